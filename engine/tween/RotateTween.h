#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // to the given Euler angles, each axis the shortest way (never more than 180 degrees)
    FastBeyond360,  // along the raw Euler path from the current read-back angles to the given ones
    LocalAxisAdd,   // turns by the given Euler angles about the object's own axes (always relative)
};

// Turns a transform, in world or local space, through Euler angles.
class RotateTween final : public Tween {
public:
    RotateTween(Transform& transform, bool local, const Vector3& euler, RotateMode mode, float duration);

protected:
    void Begin() override;
    void Evaluate(const Progress& progress) override;
    double Distance() const override;

private:
    Quaternion Read() const;
    void Write(const Quaternion& rotation);

    Transform* transform_;
    Vector3 given_;
    RotateMode mode_;
    bool local_;
    Quaternion startRotation_{1, 0, 0, 0};
    Quaternion endRotation_{1, 0, 0, 0};
    Vector3 startEuler_{0, 0, 0};  // LocalAxisAdd: 0, the turn added so far
    Vector3 endEuler_{0, 0, 0};
};

}  // namespace engine
