#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Jumps a 2D or 3D point to an end point: the point moves along the straight line (through the
// ease) while its y rises `power` above the line and comes back `jumps` times, the hops evenly
// spaced in time.
template <class V>
class JumpTween final : public Tween {
public:
    JumpTween(std::string name, std::function<V()> getter, std::function<void(V)> setter, const V& end, float power,
              int jumps, float duration)
        : Tween(std::move(name), duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          given_(end),
          power_(power),
          jumps_(std::max(jumps, 1)) {}

    // Height above the straight line at time fraction t, in units of the jump power.
    static double Hop(double t, int jumps) {
        if (t <= 0 || t >= 1) return 0;
        const double at = t * jumps;
        const double f = at - std::floor(at);
        return 4 * f * (1 - f);
    }

protected:
    void Begin() override {
        start_ = getter_();
        end_ = isRelative() ? start_ + given_ : given_;
    }

    void Evaluate(const Progress& progress) override {
        V value = Interpolate(start_, end_, progress);
        const double hop = Hop(progress.linear, jumps_);
        if (hop != 0) value.y += power_ * static_cast<float>(hop);
        setter_(value);
    }

    double Distance() const override { return glm::length(end_ - start_); }

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V given_;
    float power_;
    int jumps_;
    V start_{};
    V end_{};
};

}  // namespace engine
