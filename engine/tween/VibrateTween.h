#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Punches and shakes: a transform's local position, rotation (Euler offsets about its own axes)
// or scale swings about the value it had when the tween started and comes to rest exactly on it.
// The ease shapes the time of the run; loops replay the same swings.
class VibrateTween final : public Tween {
public:
    enum class Property { Position, Rotation, Scale };

    // Swings towards `punch` and back, `vibrato` times a second (at least once), fading out: the
    // first swing reaches the punch, and with elasticity 1 the swings reach as far the other way,
    // with 0 they turn back at the start value.
    static std::unique_ptr<VibrateTween> Punch(Transform& transform, Property property, const Vector3& punch,
                                               float duration, int vibrato, float elasticity);
    // Moves between random offsets of up to `strength` per axis, `vibrato` of them a second (at least
    // one); each new direction turns away from the opposite of the previous one by up to
    // `randomness` degrees (0 to 180). With fadeOut the offsets shrink towards the end. Random
    // numbers come from engine::Random when the shake starts.
    static std::unique_ptr<VibrateTween> Shake(Transform& transform, Property property, float duration,
                                               const Vector3& strength, int vibrato, float randomness, bool fadeOut);

protected:
    void Begin() override;
    void Evaluate(const Progress& progress) override;

private:
    VibrateTween(const char* name, Transform& transform, Property property, const Vector3& amount, float duration,
                 int vibrato);

    int Swings() const;
    Vector3 PunchOffset(double t) const;
    Vector3 ShakeOffset(double t) const;
    void BuildShakePath();
    Vector3 RandomDirection() const;
    void ApplyOffset(const Vector3& offset);

    Transform* transform_;
    Property property_;
    Vector3 amount_;  // the punch, or the strength of a shake
    int vibrato_;
    bool shake_ = false;
    float elasticity_ = 1;
    float randomness_ = 90;
    bool fadeOut_ = true;
    Vector3 startValue_{0, 0, 0};
    Quaternion startRotation_{1, 0, 0, 0};
    std::vector<Vector3> path_;  // shake offsets in order, from 0 back to 0
};

}  // namespace engine
