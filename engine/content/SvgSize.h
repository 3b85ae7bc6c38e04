#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The size in pixels an SVG picture declares, read from its root element without drawing it, so a
// backend without a renderer (headless) knows a vector picture's size. From the "width" and
// "height" attributes in user units or pixels ("256", "256px"); a missing one, or one in another
// unit, follows from the "viewBox" (its size, or its aspect with the other attribute).
class SvgSize {
public:
    // Nullopt, with the reason in `error`, when the text has no <svg> element or no usable size.
    static std::optional<Vector2> Read(std::string_view svgText, std::string* error = nullptr);
    // Whether a content file is an SVG picture (by its extension, in any case).
    static bool IsSvgPath(std::string_view path);
};

}  // namespace engine
