/*
 * Interpolates a rotation along Euler angles. Begin captures the start and works out the end, both
 * as angles for the path and as quaternions for the exact ends. Evaluate picks between the two and
 * writes through Write, which like Read uses local or world space as chosen at construction.
 */
#include "engine/tween/RotateTween.h"

#include "engine/core/Transform.h"

namespace engine {

RotateTween::RotateTween(Transform& transform, bool local, const Vector3& euler, RotateMode mode, float duration)
    : Tween(local ? "LocalRotate" : "Rotate", duration),
      transform_(&transform),
      given_(euler),
      mode_(mode),
      local_(local) {}

Quaternion RotateTween::Read() const { return local_ ? transform_->localRotation() : transform_->rotation(); }

void RotateTween::Write(const Quaternion& rotation) {
    if (local_) {
        transform_->SetLocalRotation(rotation);
    } else {
        transform_->SetRotation(rotation);
    }
}

void RotateTween::Begin() {
    startRotation_ = Read();
    if (mode_ == RotateMode::LocalAxisAdd) {
        // The angles measure the added turn here, from zero to the given one, and Evaluate
        // multiplies it onto the start rotation.
        startEuler_ = Vector3(0);
        endEuler_ = given_;
        endRotation_ = startRotation_ * QuaternionFromEuler(given_);
        return;
    }
    startEuler_ = EulerFromQuaternion(startRotation_);
    const Vector3 target = isRelative() ? startEuler_ + given_ : given_;
    if (mode_ == RotateMode::Fast) {
        // The end is placed relative to the start, so turning from 350 to 10 runs to 370, a turn
        // of 20 instead of -340.
        endEuler_ = startEuler_ + Vector3(MathX::DeltaAngle(startEuler_.x, target.x),
                                          MathX::DeltaAngle(startEuler_.y, target.y),
                                          MathX::DeltaAngle(startEuler_.z, target.z));
    } else {
        endEuler_ = target;
    }
    endRotation_ = QuaternionFromEuler(target);
}

void RotateTween::Evaluate(const Progress& progress) {
    const int64_t steps = IncrementSteps(progress.loop);
    // The ends use the stored quaternions, so the start is restored as it was read and not rebuilt
    // from angles.
    if (steps == 0 && progress.eased == 0) return Write(startRotation_);
    if (steps == 0 && progress.eased == 1) return Write(endRotation_);
    // Completed increments extend the path: 2 steps and an eased value of 0.5 give 2.5 times the
    // difference.
    const Vector3 euler = startEuler_ + (endEuler_ - startEuler_) * static_cast<float>(steps + progress.eased);
    Write(mode_ == RotateMode::LocalAxisAdd ? startRotation_ * QuaternionFromEuler(euler) : QuaternionFromEuler(euler));
}

double RotateTween::Distance() const { return glm::length(endEuler_ - startEuler_); }

}  // namespace engine
