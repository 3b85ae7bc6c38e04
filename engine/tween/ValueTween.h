#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Length of a change of a tweened value, for speed-based tweens.
inline double TweenDistance(float change) { return std::abs(change); }
inline double TweenDistance(const Vector2& change) { return glm::length(change); }
inline double TweenDistance(const Vector3& change) { return glm::length(change); }
inline double TweenDistance(const Vector4& change) { return glm::length(change); }
inline double TweenDistance(const Color& change) {
    return std::sqrt(change.r * change.r + change.g * change.g + change.b * change.b + change.a * change.a);
}

// Reads and writes a tweened value through a getter and a setter that game code gives.
template <class V>
struct FunctionAccess {
    std::function<V()> get;
    std::function<void(V)> set;

    V Get() const { return get(); }
    void Set(const V& value) const { set(value); }
};

// Tweens a value that `Access` reads and writes (Get() and Set(value)), from the value it reads
// when the tween starts to the end value.
template <class V, class Access = FunctionAccess<V>>
class ValueTween final : public Tween {
public:
    ValueTween(std::string name, Access access, const V& end, float duration)
        : Tween(std::move(name), duration), access_(std::move(access)), given_(end) {}

protected:
    void Begin() override {
        start_ = access_.Get();
        end_ = isRelative() ? start_ + given_ : given_;
    }

    void Evaluate(const Progress& progress) override { access_.Set(Interpolate(start_, end_, progress)); }

    double Distance() const override { return TweenDistance(end_ - start_); }

private:
    Access access_;
    V given_;
    V start_{};
    V end_{};
};

}  // namespace engine
