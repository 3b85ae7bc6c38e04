/*
 * Edits a UTF-8 string at its end and keeps the text component and placeholder in step with it.
 * Typing, deleting and shortening the limit go through SetText(), which cuts and stores the text,
 * refreshes the display and then raises the change event. Focus is a flag on each field; its
 * holder is found by searching the fields, and a field taking the focus first ends the edit in the
 * previous holder.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length in bytes of the UTF-8 sequence starting with `lead`, or 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong encodings; bytes above
    // 0xF4 would lie beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // text is refused without reading past it.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        i += length;
    }
    return true;
}

// The first `count` characters of `text`.
std::string_view FirstCharacters(std::string_view text, int count) {
    // The end moves a whole character at a time, so a cut never splits one: with a two-byte second
    // character, a count of 1 gives 1 byte and a count of 2 gives 3.
    size_t end = 0;
    for (int n = 0; n < count && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
    }
    return text.substr(0, end);
}

int CharacterCount(std::string_view text) {
    int count = 0;
    // A character has one byte that is not a continuation byte, so counting those counts
    // characters.
    for (char c : text) count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

std::string WithoutControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept.push_back(c);
    return kept;
}

}  // namespace

void InputField::SetText(std::string_view value) {
    // Compared after the cut: with a limit of 3, adding "d" to "abc" leaves "abc" and raises
    // nothing.
    const std::string previous = text_;
    SetTextWithoutNotify(value);
    if (text_ != previous) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    // The new string is complete before it is assigned, so value may be a view of text_ itself, as
    // it is from DeleteBackward() and SetCharacterLimit().
    text_ = characterLimit_ > 0 ? std::string(FirstCharacters(value, characterLimit_)) : std::string(value);
    ShowText();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    if (characterLimit_ > 0 && CharacterCount(text_) > characterLimit_) SetText(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    ShowText();
}

void InputField::ActivateInputField() {
    if (focused_ || !AcceptsInput()) return;
    // The other field raises onEndEdit here, before this one is marked as focused.
    if (InputField* other = focused()) other->DeactivateInputField();
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again returns at once
    // instead of raising onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
    if (!focused_) return;
    if (!IsValidUtf8(typed)) {
        Log::Error("InputField \"" + gameObject().name() + "\": typed text is not valid UTF-8");
        return;
    }
    const std::string kept = WithoutControlCharacters(typed);
    if (kept.empty()) return;
    SetText(text_ + kept);
}

void InputField::OnUpdateSelected(PointerEventData&) {
    if (!focused_) return;
    // Typed text is added before the keys are handled, so text arriving in the same frame as Enter
    // is part of what onEndEdit reports. A change handler may drop the focus midway; the later
    // calls then do nothing.
    const std::string typed = Input::inputString();
    if (!typed.empty()) AppendText(typed);
    if (Input::GetKeyDown(Key::Backspace)) DeleteBackward();
    if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::DeleteBackward() {
    if (!focused_ || text_.empty()) return;
    // Steps back from the last byte to the start of its character: for "a" plus a two-byte
    // character, end goes from 2 to 1 and "a" remains.
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    SetText(std::string_view(text_).substr(0, end));
}

InputField* InputField::focused() {
    for (InputField* field : Runtime::Current().FindObjectsOfType<InputField>())
        if (field->focused_) return field;
    return nullptr;
}

void InputField::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent_);
    map.Remap(placeholder_);
    focused_ = false;  // a copy starts without the focus
}

void InputField::ShowText() {
    if (Text* shown = textComponent_.get()) shown->SetText(text_);
    if (Graphic* hint = placeholder_.get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
