/*
 * Turns a track's sorted keys into the value at a given time. Sample handles numeric values and
 * uses KeyAt to find the key before the time; sprite tracks have no channels and use KeyAt alone.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

namespace engine {

int AnimationTrack::ChannelsOf(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalEulerAngles:
        case AnimatedProperty::LocalScale:
            return 3;
        case AnimatedProperty::SpriteRendererColor:
        case AnimatedProperty::ImageColor:
            return 4;
        case AnimatedProperty::SpriteRendererSprite:
        case AnimatedProperty::ImageSprite:
            return 0;
        default:
            return 1;
    }
}

bool AnimationTrack::IsDiscrete(AnimatedProperty property) {
    return property == AnimatedProperty::SpriteRendererSprite || property == AnimatedProperty::ImageSprite ||
           property == AnimatedProperty::Active;
}

size_t AnimationTrack::KeyAt(float time) const {
    // The last key at or before `time`; the first key before it.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    // With keys at 0, 1 and 2 s, 1.5 finds the key at 2 and steps back to index 1. Of several keys
    // at one time the last wins.
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly before the last key, so index + 1 exists and
    // lies later than the time, which keeps the division below from being by zero.
    const size_t index = KeyAt(time);
    const Keyframe& from = keys[index];
    const Keyframe& to = keys[index + 1];
    if (interpolation == Interpolation::Constant || IsDiscrete(property)) return from.value;
    float t = (time - from.time) / (to.time - from.time);
    // Smooth eases out of one key and into the next (flat tangents at both keys).
    if (interpolation == Interpolation::Smooth) t = t * t * (3 - 2 * t);
    // From 0 at 0 s to 10 at 2 s, the time 0.5 gives t = 0.25: 2.5 when linear, about 1.56 when
    // smooth.
    return from.value + (to.value - from.value) * t;
}

}  // namespace engine
