#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

// A photo the player looks at closely: it fades in and out with its sprites, and while shown one
// finger drags it and two fingers pinch it larger or smaller, within kMinScale to kMaxScale.
class ImageController : public engine::Component {
public:
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 10;
    // Scale gained per screen pixel that the fingers move apart.
    static constexpr float kPinchFactor = 0.01f;

    bool isShow = false;

    void Show(float timer, std::function<void()> action);
    void Hide(float timer, std::function<void()> action);
    void Update() override;

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites_;
    bool spritesFound_ = false;
    // Counts the calls of Show and Hide: a hide whose time ends after a later Show or Hide was
    // overtaken, and leaves the photo on screen.
    int fades_ = 0;
    engine::Vector3 dragOffset_{0, 0, 0};

    void FadeSprites(float alpha, float timer);
    void Pan(const engine::Vector2& screenPoint, bool began);
    void Pinch(const engine::Vector2& first, const engine::Vector2& firstDelta, const engine::Vector2& second,
               const engine::Vector2& secondDelta);
};
