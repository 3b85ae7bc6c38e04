#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A part of the interface that grows with the player's interface scale (the dialogue panel, the
// inventory bar, the buttons): its scale is the one the scene gave it times the stored scale, from
// the first frame and whenever the setting changes. A part stretched across its parent's width
// keeps its width on screen: its rect narrows by the same factor, so its contents grow taller and
// wrap earlier instead of running off the screen.
class InterfaceScaleTarget : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    int appliedPercent() const { return appliedPercent_; }

private:
    void Apply();

    engine::Vector3 sceneScale_{1, 1, 1};
    // Of a rect stretched across its parent's width: its width and size delta as the scene gave them.
    bool stretchedWidth_ = false;
    float sceneWidth_ = 0;
    float sceneSizeDeltaX_ = 0;
    int appliedPercent_ = 0;
};
