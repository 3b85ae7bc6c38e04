#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class YsCheck;

// The boot scene's controller, as far as consent and the outside SDKs go: it shows the consent
// dialog while "CheckYs" is not 1, and starts the SDKs (GameInit) once consent is there, at once
// when it was given before.
class GameEntry : public engine::Component {
public:
    engine::Ref<YsCheck> ysCheck;

    void Awake() override;
    void Start() override;

    // Starts the advertising plug-in, the analytics SDK and the channel SDK, in that order; once per
    // boot, whoever calls it first.
    void GameInit();

private:
    static bool Consented();

    bool initialised_ = false;
};
