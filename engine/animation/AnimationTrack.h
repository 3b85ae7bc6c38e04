#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a track of a clip writes (AnimatorController.h gives each its name in the content format).
enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,
    LocalScale,
    SpriteRendererColor,
    SpriteRendererAlpha,
    ImageColor,
    ImageAlpha,
    CanvasGroupAlpha,
    SpriteRendererSprite,
    ImageSprite,
    Active,
    SpriteRendererMaterialFloat,
    ImageMaterialFloat,
};

enum class Interpolation { Constant, Linear, Smooth };

// One key of a track: continuous tracks read `value` (as many channels as the property has), sprite
// tracks `sprite` (a sprite's name, "" for none), activation tracks `value.x` (0 or 1).
struct Keyframe {
    float time = 0;
    Vector4 value{0, 0, 0, 0};
    std::string sprite;
};

// Keys in time order on one property of one object below the animator's object.
struct AnimationTrack {
    std::string path;  // "" for the animator's own object
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string materialProperty;  // the material float tracks' property name
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;

    // How many channels of Keyframe::value the property uses (0 for sprites).
    static int ChannelsOf(AnimatedProperty property);
    // Sprite swaps and activation have no in-between values.
    static bool IsDiscrete(AnimatedProperty property);

    // The value at `time` (held before the first key and after the last).
    Vector4 Sample(float time) const;
    // The index of the key in force at `time` (constant interpolation; sprite and activation tracks).
    size_t KeyAt(float time) const;
};

}  // namespace engine
