/*
 * Keeps a chosen index within the options and shows it in the caption, and builds the pick list
 * from a template on demand. Changes of value pass through ClampIndex(), which is what lets the
 * caption index the options directly. Show() wires each entry to SelectOption(), which sets the
 * value and closes the list; list_ both holds the open list and tells whether there is one.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Sibling indices from `root` down to `node`; a clone of root has the copy of node at the same path.
std::vector<int> IndexPath(const Transform& root, const Transform& node) {
    // The node must be root or lie below it, or the climb runs past the top. Indices are gathered
    // from the bottom up and then reversed: child 0 of root's child 2 gives {2, 0}.
    std::vector<int> path;
    for (const Transform* t = &node; t != &root; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

Transform& Follow(Transform& root, const std::vector<int>& path) {
    Transform* t = &root;
    for (int index : path) t = t->GetChild(index);
    return *t;
}

}  // namespace

std::string Dropdown::ItemName(size_t index, const std::string& option) {
    return "Item " + std::to_string(index) + ": " + option;
}

bool Dropdown::IsItemName(std::string_view name) {
    constexpr std::string_view prefix = "Item ";
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    // The first ": " ends the index, so an option text may hold more of them. "Item 12: Red"
    // leaves "12: Red" with the colon at 2; a colon at 0 means there are no digits.
    const size_t colon = name.find(": ");
    return colon != 0 && colon != std::string_view::npos &&
           std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // With value 3, a new list of two options moves the value to 1.
    value_ = ClampIndex(value_);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    // The value needs no clamping as the list only grows, but the caption may go from empty to the
    // first option.
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() { SetOptions({}); }

void Dropdown::SetValue(int index) {
    const int previous = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, asking for 9 stays at 2 and raises
    // nothing.
    if (value_ != previous) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = ClampIndex(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText_.get())
        caption->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
}

void Dropdown::SetCaptionText(Text* text) {
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::SetListTemplate(RectTransform* listTemplate, Selectable* item, Text* itemText) {
    // An open list was built from the old template, so it is closed before the template is
    // replaced.
    Hide();
    template_ = listTemplate;
    item_ = item;
    itemText_ = itemText;
}

void Dropdown::Show() {
    if (isExpanded() || !AcceptsInput()) return;
    if (!TemplateIsValid()) {
        Log::Error("Dropdown \"" + gameObject().name() +
                   "\" cannot open: it needs a list template holding an item (a Button or Toggle) with its text");
        return;
    }
    // Paths are taken on the template and replayed on its copies, so both need the ancestry that
    // TemplateIsValid() has just checked.
    const std::vector<int> itemPath = IndexPath(*template_, item_->transform());
    const std::vector<int> labelPath = IndexPath(item_->transform(), itemText_->transform());

    // The clone starts inactive like the template, so nothing of it wakes before it is filled.
    GameObject& list = GameObject::Instantiate(template_->gameObject(), template_->parent());
    list.SetName(kListName);
    // This copy serves as the pattern for the entries and is removed once they are made.
    GameObject& itemCopy = Follow(list.transform(), itemPath).gameObject();
    Transform* itemParent = itemCopy.transform().parent();
    for (size_t i = 0; i < options_.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject& entry = GameObject::Instantiate(itemCopy, itemParent);
        entry.SetName(ItemName(i, options_[i]));
        if (Text* label = Follow(entry.transform(), labelPath).gameObject().GetComponent<Text>())
            label->SetText(options_[i]);
        if (auto* toggle = entry.GetComponent<Toggle>()) {
            // Set before the listener is added and without notifying, so filling the list selects
            // nothing.
            toggle->SetIsOnWithoutNotify(index == value_);
            // The new state is ignored: a click that turns the chosen toggle off still picks its
            // option and closes the list.
            toggle->onValueChanged.AddListener(*this, [this, index](bool) { SelectOption(index); });
        } else if (auto* button = entry.GetComponent<Button>()) {
            button->onClick.AddListener(*this, [this, index] { SelectOption(index); });
        }
    }
    itemCopy.SetActive(false);
    GameObject::Destroy(&itemCopy);
    list.SetActive(true);
    list_ = &list;
}

void Dropdown::Hide() {
    GameObject* list = list_.get();
    // Cleared before the list is switched off, so a nested call to Hide() finds nothing left to
    // do.
    list_ = nullptr;
    if (!list) return;
    list->SetActive(false);
    GameObject::Destroy(list);
}

void Dropdown::SelectOption(int index) {
    // Listeners of onValueChanged run while the list is still open.
    SetValue(index);
    Hide();
}

bool Dropdown::Press() {
    if (!AcceptsInput()) return false;
    if (isExpanded()) {
        Hide();
    } else {
        Show();
    }
    // Tells that the press was accepted, even if Show() found no valid template.
    return true;
}

void Dropdown::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(captionText_);
    map.Remap(template_);
    map.Remap(item_);
    map.Remap(itemText_);
    // A copy starts closed; a list cloned along with the tree goes away.
    if (Object* listCopy = map.Find(list_.get())) GameObject::Destroy(listCopy);
    // Only forgotten, not hidden: the reference still points to the original's list, which must
    // stay open.
    list_ = nullptr;
}

int Dropdown::ClampIndex(int index) const {
    // Handled apart because clamp needs an upper bound no lower than 0, and here it would be -1.
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

bool Dropdown::TemplateIsValid() const {
    if (!template_ || !item_ || !itemText_) return false;
    const Transform& itemTransform = item_->transform();
    // The item may not be the template itself: entries go under the item's parent, so they would
    // land beside the list instead of in it.
    if (&itemTransform == template_.get() || !itemTransform.IsChildOf(*template_)) return false;
    if (!itemText_->transform().IsChildOf(itemTransform)) return false;
    // Show() can attach a listener to these two kinds only.
    return dynamic_cast<Button*>(item_.get()) || dynamic_cast<Toggle*>(item_.get());
}

}  // namespace engine
