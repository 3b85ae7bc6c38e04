/*
 * Swings a transform's local position, rotation or scale around the value it had when the tween
 * started, and returns it there at the end. Punch and Shake configure two variants of one class.
 * Begin stores the rest value and, for a shake, lays out a random path; it has to run before
 * Evaluate, which turns eased progress into an offset from a fading sine or from that path.
 * ApplyOffset then writes the result.
 */
#include "engine/tween/VibrateTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

const char* PunchName(VibrateTween::Property property) {
    switch (property) {
        case VibrateTween::Property::Position:
            return "PunchPosition";
        case VibrateTween::Property::Rotation:
            return "PunchRotation";
        case VibrateTween::Property::Scale:
            return "PunchScale";
    }
    // Reached only by a value outside the three enumerators.
    return "Punch";
}

const char* ShakeName(VibrateTween::Property property) {
    switch (property) {
        case VibrateTween::Property::Position:
            return "ShakePosition";
        case VibrateTween::Property::Rotation:
            return "ShakeRotation";
        case VibrateTween::Property::Scale:
            return "ShakeScale";
    }
    return "Shake";
}

}  // namespace

VibrateTween::VibrateTween(const char* name, Transform& transform, Property property, const Vector3& amount,
                           float duration, int vibrato)
    : Tween(name, duration), transform_(&transform), property_(property), amount_(amount), vibrato_(vibrato) {}

std::unique_ptr<VibrateTween> VibrateTween::Punch(Transform& transform, Property property, const Vector3& punch,
                                                  float duration, int vibrato, float elasticity) {
    std::unique_ptr<VibrateTween> tween(new VibrateTween(PunchName(property), transform, property, punch, duration,
                                                         vibrato));
    // Scales just the backward half of each wave: 0 removes the swing past the start, 1 makes it
    // as strong as the forward one.
    tween->elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

std::unique_ptr<VibrateTween> VibrateTween::Shake(Transform& transform, Property property, float duration,
                                                  const Vector3& strength, int vibrato, float randomness,
                                                  bool fadeOut) {
    std::unique_ptr<VibrateTween> tween(new VibrateTween(ShakeName(property), transform, property, strength, duration,
                                                         vibrato));
    tween->shake_ = true;
    // At 0 each swing goes straight back; at 180 it may turn so far that it repeats the previous
    // direction.
    tween->randomness_ = std::clamp(randomness, 0.0f, 180.0f);
    tween->fadeOut_ = fadeOut;
    return tween;
}

int VibrateTween::Swings() const {
    // The vibrato is a rate per second: 10 over 0.5 s gives 5 swings. Negative rates count as 0,
    // and the result is at least 1 because PunchOffset divides by it.
    return std::max(1, static_cast<int>(std::lround(std::max(vibrato_, 0) * duration(false))));
}

void VibrateTween::Begin() {
    switch (property_) {
        case Property::Position:
            startValue_ = transform_->localPosition();
            break;
        case Property::Rotation:
            startRotation_ = transform_->localRotation();
            break;
        case Property::Scale:
            startValue_ = transform_->localScale();
            break;
    }
    // Drawn once per Begin, so that successive updates follow one continuous path.
    if (shake_) BuildShakePath();
}

void VibrateTween::Evaluate(const Progress& progress) {
    // Eases that overshoot are cut to the range 0 to 1, and both ends of it mean rest.
    const double t = std::clamp(progress.eased, 0.0, 1.0);
    if (t <= 0 || t >= 1) return ApplyOffset(Vector3(0));
    ApplyOffset(shake_ ? ShakeOffset(t) : PunchOffset(t));
}

void VibrateTween::ApplyOffset(const Vector3& offset) {
    // At rest the stored value itself is written, without a sum or quaternion product, so no
    // rounding error is left behind.
    const bool rest = offset == Vector3(0);
    switch (property_) {
        case Property::Position:
            transform_->SetLocalPosition(rest ? startValue_ : startValue_ + offset);
            break;
        case Property::Scale:
            transform_->SetLocalScale(rest ? startValue_ : startValue_ + offset);
            break;
        case Property::Rotation:
            transform_->SetLocalRotation(rest ? startRotation_ : startRotation_ * QuaternionFromEuler(offset));
            break;
    }
}

Vector3 VibrateTween::PunchOffset(double t) const {
    const double swings = Swings();
    const double wave = std::sin(2 * std::numbers::pi * swings * t);
    const double swing = wave >= 0 ? wave : wave * elasticity_;
    // The fade starts after the first peak, so that the first swing reaches the punch.
    const double firstPeak = 0.25 / swings;
    // With 5 swings the first peak is at t = 0.05, where the fade is 0.95 / 0.95 = 1. The first
    // backward peak, at t = 0.15, is scaled by 0.85 / 0.95, about 0.89, and by the elasticity.
    const double fade = std::min(1.0, (1 - t) / (1 - firstPeak));
    return amount_ * static_cast<float>(swing * fade);
}

Vector3 VibrateTween::ShakeOffset(double t) const {
    const double segments = static_cast<double>(path_.size() - 1);
    const double at = t * segments;
    // With 7 points there are 6 segments: t = 0.75 gives 4.5, halfway between points 4 and 5. The
    // cap keeps index + 1 inside the path.
    const size_t index = std::min(static_cast<size_t>(at), path_.size() - 2);
    const float f = static_cast<float>(at - static_cast<double>(index));
    return path_[index] + (path_[index + 1] - path_[index]) * f;
}

Vector3 VibrateTween::RandomDirection() const {
    // Axes with a zero amount are masked out, so (1, 1, 0) shakes within the xy plane. Draws too
    // short to normalize reliably are repeated.
    const Vector3 mask(amount_.x != 0, amount_.y != 0, amount_.z != 0);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const Vector3 v = Random::insideUnitSphere() * mask;
        if (glm::length(v) > 1e-3f) return glm::normalize(v);
    }
    // BuildShakePath returns early for a zero amount, so z is active whenever x and y are not.
    return mask.x != 0 ? Vector3(1, 0, 0) : mask.y != 0 ? Vector3(0, 1, 0) : Vector3(0, 0, mask.z);
}

void VibrateTween::BuildShakePath() {
    const int count = Swings();
    path_.assign(1, Vector3(0));
    path_.reserve(static_cast<size_t>(count) + 2);
    // No axis is active, so there is no direction to draw. Two points are the least that
    // ShakeOffset can interpolate between.
    if (amount_ == Vector3(0)) {
        path_.push_back(Vector3(0));
        return;
    }
    Vector3 direction = RandomDirection();
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            // Back the other way, turned aside by up to `randomness` degrees.
            const Vector3 back = -direction;
            const Vector3 aside = RandomDirection();
            // The part of `aside` at right angles to `back`. With a single active axis it
            // vanishes, and the swing simply reverses.
            Vector3 across = aside - glm::dot(aside, back) * back;
            direction = back;
            if (glm::length(across) > 1e-3f) {
                const float angle = glm::radians(Random::Range(0.0f, randomness_));
                direction = glm::normalize(back * std::cos(angle) + glm::normalize(across) * std::sin(angle));
            }
        }
        // Five fading swings get 1, 0.8, 0.6, 0.4 and 0.2; the zero point after the loop brings
        // the path back to rest.
        const float amplitude = fadeOut_ ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
        path_.push_back(direction * amount_ * amplitude);
    }
    path_.push_back(Vector3(0));
}

}  // namespace engine
