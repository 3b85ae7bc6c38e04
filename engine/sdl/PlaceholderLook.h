#pragma once

#include <string_view>

#include "engine/core/Color.h"

namespace engine {

// How an object without a picture is drawn: a rectangle filled with a colour derived from the
// object's name (a stable hash picks the hue, so the same name always looks the same), outlined in a
// darker shade and labelled with the name in black or white, whichever reads better on the fill.
class PlaceholderLook {
public:
    static Color FillColor(std::string_view name);
    static Color OutlineColor(std::string_view name);
    static Color LabelColor(std::string_view name);
    // FNV-1a over the name's bytes.
    static uint32_t Hash(std::string_view name);
};

}  // namespace engine
