#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Utility {

// Coloured information lines for the engine log.
class Debug_Vorn {
public:
    // Writes "<color=#RRGGBB>info</color>", RRGGBB the colour's channels in upper-case hex.
    static void LogCor(std::string_view info, const engine::Color& color);
    // The "<color=#RRGGBB>" part of a line, for tests and for composing.
    static std::string ColorTag(const engine::Color& color);
};

}  // namespace Utility
