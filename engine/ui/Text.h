#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A UI text drawn in its rect. `text` is UTF-8; richText tells the renderer to read markup tags
// (<b>, <color=...>) as styling instead of showing them. An empty font name means the game's default
// font.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    // Adds to the end; allocates only when the text outgrows its capacity (a typewriter reserves
    // the whole line with SetText first).
    void AppendText(std::string_view part) { text_.append(part); }
    const std::string& font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    int fontSize() const { return fontSize_; }
    // Sizes below 1 are raised to 1.
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value) { alignment_ = value; }
    // Multiplies the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value) { lineSpacing_ = value; }
    bool richText() const { return richText_; }
    void SetRichText(bool value) { richText_ = value; }

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool richText_ = true;
};

}  // namespace engine
