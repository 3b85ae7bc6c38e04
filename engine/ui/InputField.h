#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/IDeselectHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IUpdateSelectedHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ReferenceMap;
class Text;

// A single-line text entry. The text is UTF-8 and characterLimit counts characters (code points),
// not bytes; 0 means no limit. While focused, typed text (from the platform's text input) is added
// at the end and DeleteBackward() removes the last character. The text component shows the text; the
// placeholder is enabled only while the text is empty. Only one field has the focus at a time.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public IDeselectHandler {
public:
    Event<const std::string&> onValueChanged;
    // Raised with the text when the field loses the focus.
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cuts the text to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    int characterLimit() const { return characterLimit_; }
    // Negative limits are treated as 0 (no limit); a shorter limit cuts the current text.
    void SetCharacterLimit(int limit);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const { return focused_; }
    // Both give the field the focus if it accepts input (taking it from any other field).
    void Select() { ActivateInputField(); }
    void ActivateInputField();
    // Ends editing: drops the focus and raises onEndEdit.
    void DeactivateInputField();

    // Typing while focused. Line breaks and other control characters are dropped; malformed UTF-8
    // is refused with an error.
    void AppendText(std::string_view typed);
    void DeleteBackward();

    // Pointer events: a click focuses the field; while it is selected the frame's typed text is
    // added, Backspace deletes and Enter ends the edit; selecting something else ends it too.
    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }
    void OnUpdateSelected(PointerEventData&) override;
    void OnDeselect(PointerEventData&) override { DeactivateInputField(); }

    // The field with the focus, if any.
    static InputField* focused();

    void OnEnable() override {
        Selectable::OnEnable();
        ShowText();
    }
    void OnDisable() override {
        Selectable::OnDisable();
        DeactivateInputField();
    }
    void RemapReferences(const ReferenceMap& map) override;

private:
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
