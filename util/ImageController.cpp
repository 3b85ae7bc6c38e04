/*
 * Fades a photo's sprites in or out and moves or scales the photo by touch while it is shown. Show
 * and Hide both go through FadeSprites and then leave a timer to finish the job, while Update
 * sorts the touches into Pan or Pinch. isShow gates the gestures, and fades_ lets a late Hide
 * timer notice that a newer call has replaced it.
 */
#include "util/ImageController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "util/MyTimerManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// In pixels, with all four edges counted as inside.
bool InsideScreen(const Vector2& point) {
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(engine::Screen::width()) &&
           point.y <= static_cast<float>(engine::Screen::height());
}

// Without a main camera the pixel coordinates themselves serve as the world point.
Vector3 WorldPointOf(const Vector2& screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(Vector3(screenPoint, 0)) : Vector3(screenPoint, 0);
}

}  // namespace

void ImageController::FadeSprites(float alpha, float timer) {
    // The search runs once, inactive children included; a sprite added below the object later is
    // not faded.
    if (!spritesFound_) {
        spritesFound_ = true;
        for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprites_.emplace_back(sprite);
    }
    // Raised before Hide captures it, so the timer of a Hide carries that call's own number.
    ++fades_;
    for (const engine::Ref<engine::SpriteRenderer>& sprite : sprites_) {
        // The list is never refreshed, so a renderer destroyed since the search shows up as an
        // empty Ref.
        if (!sprite) continue;
        // The new fade replaces one still running, which would otherwise pull the other way.
        engine::Tweens::Kill(sprite.get());
        engine::Tweens::Fade(*sprite, alpha, timer);
    }
}

void ImageController::Show(float timer, std::function<void()> action) {
    gameObject().SetActive(true);
    isShow = true;
    FadeSprites(1, timer);
    MyTimerManager::DelayOnce(*this, timer, std::move(action));
}

void ImageController::Hide(float timer, std::function<void()> action) {
    // Cleared at once, so gestures stop while the photo is still fading out.
    isShow = false;
    FadeSprites(0, timer);
    MyTimerManager::DelayOnce(*this, timer, [this, fade = fades_, action = std::move(action)] {
        // If Hide captured 2 and a Show then raised the count to 3, the object stays active; the
        // action runs either way.
        if (fade == fades_) gameObject().SetActive(false);
        if (action) action();
    });
}

void ImageController::Update() {
    if (!isShow) return;
    std::vector<engine::Touch> touches;
    for (int index = 0; index < engine::Input::touchCount(); ++index) {
        const engine::Touch touch = engine::Input::GetTouch(index);
        // Touches off the screen are dropped before counting, so one finger inside and one outside
        // still pan.
        if (InsideScreen(touch.position)) touches.push_back(touch);
    }
    if (touches.size() == 1) {
        const engine::Touch& touch = touches.front();
        if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved)
            Pan(touch.position, touch.phase == engine::TouchPhase::Began);
    } else if (touches.size() == 2) {
        Pinch(touches[0].position, touches[0].deltaPosition, touches[1].position, touches[1].deltaPosition);
    }
}

void ImageController::Pan(const Vector2& screenPoint, bool began) {
    const Vector3 finger = WorldPointOf(screenPoint);
    if (began) {
        // Keeps the grabbed spot under the finger: with the photo at x 2 and the finger at 5 the
        // offset is -3, and moving the finger to 6 puts the photo at 3.
        dragOffset_ = transform().position() - finger;
        return;
    }
    const Vector3 placed = finger + dragOffset_;
    transform().SetPosition({placed.x, placed.y, 0});
}

void ImageController::Pinch(const Vector2& first, const Vector2& firstDelta, const Vector2& second,
                            const Vector2& secondDelta) {
    const float now = glm::distance(first, second);
    // Subtracting the deltas gives the previous finger positions. If the gap grows from 200 to 250
    // pixels, the scale gains 0.01 * 50 = 0.5.
    const float before = glm::distance(first - firstDelta, second - secondDelta);
    const float scale = transform().localScale().x + kPinchFactor * (now - before);
    // Past a limit the photo keeps the size it has.
    if (scale < kMinScale || scale > kMaxScale) return;
    transform().SetLocalScale({scale, scale, 0});
}
