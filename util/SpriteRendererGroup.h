#pragma once

#include "engine/core/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "util/GroupBase.h"

// Shows, hides and colours every sprite renderer it collects (GroupBase) as one. Setting a value
// stores it and gives it to the renderers that differ; a renderer that already matches is left
// alone. Values given in content are only stored: they reach the renderers when a property is set.
// The tweens belong to the group and die with it.
class SpriteRendererGroup : public GroupBase<engine::SpriteRenderer> {
public:
    bool isEnable = true;
    engine::Color color = engine::Color::white();

    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool value);
    const engine::Color& Color() const { return color; }
    void SetColor(const engine::Color& value);
    // Changes only the alpha of the stored colour, and applies it like SetColor.
    void SetAlpha(float alpha);

    engine::Tween& DoFade(float endValue, float duration);
    engine::Tween& DoFade(float startValue, float endValue, float duration);
    engine::Tween& DoColor(const engine::Color& endValue, float duration);

    // Colours closer than this (squared distance over the four channels) count as equal.
    static constexpr float kSameColor = 1e-10f;
};
