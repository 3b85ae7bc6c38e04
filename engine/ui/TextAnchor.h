#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where content sits inside a rect: texts, world texts and the children of layout groups.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as a point of the unit square: x 0 / 0.5 / 1 from left to right, y 1 / 0.5 / 0 from
// upper to lower.
inline Vector2 AnchorPoint(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
