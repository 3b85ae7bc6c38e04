/*
 * Applies one enabled state and one colour to a group of sprite renderers. The setters record the
 * value, then visit the renderers through ForEachComponent; the fades are tweens that read the
 * color field and write back through those setters.
 */
#include "util/SpriteRendererGroup.h"

#include "engine/tween/Tweens.h"

namespace {

// Alpha counts like the other channels, so a change of alpha alone is noticed. The result is
// squared, and so is the scale of kSameColor.
float SquaredDistance(const engine::Color& a, const engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void SpriteRendererGroup::SetIsEnable(bool value) {
    isEnable = value;
    ForEachComponent([&](engine::SpriteRenderer& renderer) {
        if (renderer.enabled() != value) renderer.SetEnabled(value);
    });
}

void SpriteRendererGroup::SetColor(const engine::Color& value) {
    color = value;
    ForEachComponent([&](engine::SpriteRenderer& renderer) {
        // Compared with the renderer's own colour, not the last value set, so tiny tween steps add
        // up until they are written.
        if (SquaredDistance(renderer.color(), value) >= kSameColor) renderer.SetColor(value);
    });
}

void SpriteRendererGroup::SetAlpha(float alpha) {
    engine::Color faded = color;
    faded.a = alpha;
    SetColor(faded);
}

engine::Tween& SpriteRendererGroup::DoFade(float endValue, float duration) {
    return engine::Tweens::To<float>(
        *this, [this] { return color.a; }, [this](float alpha) { SetAlpha(alpha); }, endValue, duration);
}

engine::Tween& SpriteRendererGroup::DoFade(float startValue, float endValue, float duration) {
    // Set before the tween is made, so its getter reads startValue as the starting alpha.
    SetAlpha(startValue);
    return DoFade(endValue, duration);
}

// Tweens all four channels, so a DoFade running at the same time would compete for the alpha.
engine::Tween& SpriteRendererGroup::DoColor(const engine::Color& endValue, float duration) {
    return engine::Tweens::To<engine::Color>(
        *this, [this] { return color; }, [this](engine::Color value) { SetColor(value); }, endValue, duration);
}
