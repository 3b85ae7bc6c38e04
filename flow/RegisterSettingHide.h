#pragma once

#include "engine/core/Component.h"

// Marks a full-screen puzzle view: while its object is on, the settings button is hidden and the
// idle-hint clock holds (ScenesGlobalManager::inMiniGame).
class RegisterSettingHide : public engine::Component {
public:
    void OnEnable() override;
    // During a scene teardown the global manager may be gone first; then nothing is left to tell.
    void OnDisable() override;
};
