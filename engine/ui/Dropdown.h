#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class RectTransform;
class ReferenceMap;
class Text;

// A choice among text options. `value` is the index of the chosen option; the caption text shows it.
//
// The list the player picks from is built from a template: an inactive object holding one item (a
// Button or a Toggle, with `itemText` somewhere inside it). Show() clones the template beside it
// and fills the clone with one item per option (the Toggle of the chosen item is on); picking an
// item selects its option and hides the list. Arranging the items is left to a layout group in the
// template. The clone is named kListName and its items "Item <index>: <option>" (ItemName).
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static constexpr const char* kListName = "Dropdown List";
    static std::string ItemName(size_t index, const std::string& option);
    // Whether `name` is of the form ItemName gives (a script may name the items so).
    static bool IsItemName(std::string_view name);

    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Replacing or clearing the options keeps the value inside the new range (without notifying).
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int value() const { return value_; }
    // An index below the range selects the first option, one above it the last; raises
    // onValueChanged when the value changes. Without options the value stays 0.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Writes the chosen option into the caption text (empty without options).
    void RefreshShownValue();

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* text);
    RectTransform* listTemplate() const { return template_.get(); }
    Selectable* item() const { return item_.get(); }
    Text* itemText() const { return itemText_.get(); }
    // `item` and `itemText` must lie inside `listTemplate`; Show() reports a template that breaks this.
    void SetListTemplate(RectTransform* listTemplate, Selectable* item, Text* itemText);

    bool isExpanded() const { return static_cast<bool>(list_); }
    // Opens the list if the drop-down accepts input; logs an error for a missing or broken template.
    void Show();
    void Hide();
    // What a click on the list's item `index` does.
    void SelectOption(int index);
    // A click on the drop-down itself opens its list.
    bool Press();

    void OnPointerClick(PointerEventData&) override { Press(); }

    void OnDisable() override {
        Selectable::OnDisable();
        Hide();
    }
    void RemapReferences(const ReferenceMap& map) override;

private:
    int ClampIndex(int index) const;
    bool TemplateIsValid() const;

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<RectTransform> template_;
    Ref<Selectable> item_;
    Ref<Text> itemText_;
    Ref<GameObject> list_;
};

}  // namespace engine
