/*
 * Shows a finger image and moves it in one of two ways: a looping tween for Click and Swipe, or
 * per-frame steps in Update for FollowSwipe. Both write the same transform, so starting either one
 * first stops the other, and Pause stops both.
 */
#include "util/GuideFinger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using engine::Tweens;
using engine::Vector3;

void GuideFinger::Awake() {
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
    image = gameObject().GetComponent<engine::Image>();
    // Comes after the image lookup, since hiding needs it.
    Pause();
}

void GuideFinger::StopTweens() { Tweens::Kill(&transform()); }

void GuideFinger::SetShown(bool shown) {
    // Only the image is switched, so the component itself stays enabled.
    if (image) image->SetEnabled(shown);
}

void GuideFinger::Pause() {
    StopTweens();
    isFollowSwiping = false;
    SetShown(false);
}

void GuideFinger::PlayLoop(const Vector3& from, const Vector3& to, float duringTime, int loopCount) {
    // Left set, this would have Update moving the finger against the tween.
    isFollowSwiping = false;
    StopTweens();
    transform().SetPosition(from);
    SetShown(true);
    Tweens::Move(transform(), to, duringTime).SetLoops(loopCount, engine::LoopType::Restart);
}

void GuideFinger::Click(const Vector3& clickPos, float duringTime, int loopCount) {
    // A tap at (3, 2, 0) starts from (4, 1.5, 0).
    PlayLoop(clickPos + kClickOffset, clickPos, duringTime, loopCount);
}

void GuideFinger::Swipe(const Vector3& startPos, const Vector3& targetPos, float duringTime, int loopCount) {
    PlayLoop(startPos, targetPos, duringTime, loopCount);
}

void GuideFinger::FollowSwipe(engine::Transform& follow, const Vector3& target, float speed) {
    // A repeated call for the same object also leaves the current target and speed as they are.
    if (isFollowSwiping && followTrans.get() == &follow) return;
    StopTweens();
    followTrans = &follow;
    targetPos = target;
    moveSpeed = speed;
    transform().SetPosition(follow.position());
    SetShown(true);
    isFollowSwiping = true;
}

void GuideFinger::Update() {
    if (!isFollowSwiping || !followTrans) return;
    const Vector3 position = transform().position();
    const float left = glm::distance(position, targetPos);
    if (left <= kArrivedDistance) {
        transform().SetPosition(followTrans->position());
        return;
    }
    // The step scales with the whole pass, so a pass takes the same time whatever its length.
    const float step = glm::distance(followTrans->position(), targetPos) * 0.5f * engine::Time::deltaTime() * moveSpeed;
    // At 10 units, speed 2 and frames of 0.02 s, a step is 0.2, so a pass takes about 1 s. A step
    // that would overshoot lands on the target, and left is above kArrivedDistance here, so the
    // division is never by zero.
    transform().SetPosition(step >= left ? targetPos : position + (targetPos - position) / left * step);
}
