#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The guide's pointing finger: a tap shown at a point, a swipe from one point to another, or a sweep
// that keeps starting from a (possibly moving) object towards a target. It starts hidden.
class GuideFinger : public engine::Singleton<GuideFinger> {
public:
    // Where a tap's finger starts, from the point it taps.
    static inline const engine::Vector3 kClickOffset{1, -0.5f, 0};
    // Nearer than this to the target, a sweep starts again from the followed object.
    static constexpr float kArrivedDistance = 0.1f;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> image;
    bool isFollowSwiping = false;
    engine::Ref<engine::Transform> followTrans;
    float moveSpeed = 2;
    engine::Vector3 targetPos{0, 0, 0};

    void Awake() override;
    void Update() override;

    // Stops the finger's tweens, leaves follow mode and hides it.
    void Pause();
    // From clickPos + kClickOffset to clickPos over duringTime, loopCount times (-1: without end).
    void Click(const engine::Vector3& clickPos, float duringTime, int loopCount);
    // From startPos to targetPos over duringTime, loopCount times (-1: without end).
    void Swipe(const engine::Vector3& startPos, const engine::Vector3& targetPos, float duringTime, int loopCount);
    // Sweeps from the followed object towards targetPos, a pass taking about 2 / moveSpeed seconds;
    // following the same object already, it goes on undisturbed.
    void FollowSwipe(engine::Transform& followTrans, const engine::Vector3& targetPos, float moveSpeed);

private:
    void StopTweens();
    void SetShown(bool shown);
    void PlayLoop(const engine::Vector3& from, const engine::Vector3& to, float duringTime, int loopCount);
};
