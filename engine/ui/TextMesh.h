#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text in the scene, outside any canvas (labels on props). fontSize (0: the font's own size) and
// characterSize (a scale on top of it) set how big its glyphs are; `anchor` is the point of the text
// block that sits at the object's position. It sorts like a renderer; props usually copy the sorting
// of the renderer they label, so the text stays on top of it.
class TextMesh : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    const std::string& font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    Color color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float value) { characterSize_ = value; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor value) { anchor_ = value; }

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Takes the sorting layer and order of `renderer`, plus `orderOffset`.
    void CopySortingFrom(const Renderer& renderer, int orderOffset = 0) {
        sortingLayerName_ = renderer.sortingLayerName();
        sortingLayerID_ = renderer.sortingLayerID();
        sortingOrder_ = renderer.sortingOrder() + orderOffset;
    }

private:
    std::string text_;
    std::string font_;
    Color color_ = Color::white();
    int fontSize_ = 0;
    float characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    std::string sortingLayerName_ = "Default";
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
