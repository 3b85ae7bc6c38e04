#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A part of the interface that grows with the player's interface scale (the dialogue panel, the
// inventory bar, the buttons): its scale is the one the scene gave it times the stored scale, from
// the first frame and whenever the setting changes.
class InterfaceScaleTarget : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    int appliedPercent() const { return appliedPercent_; }

private:
    void Apply();

    engine::Vector3 sceneScale_{1, 1, 1};
    int appliedPercent_ = 0;
};
