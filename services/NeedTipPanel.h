#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/CanvasGroup.h"

// The idle hint prompt: offered after a minute of play without progress while a hint is locked.
// Its "do not show" toggle lasts as long as the prompt object and is never saved.
class NeedTipPanel : public engine::Singleton<NeedTipPanel> {
public:
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::GameObject> noShowImg;
    bool noShow = false;

    // Finds the group and wires "quit", "noShowBtn" and "adBtn" below it.
    void Awake() override;

    void Show();
    // Closes the prompt and starts the idle minute again.
    void Quit();

private:
    void NoShow();
    // A rewarded video whose reward is ShowTip.
    void ShowAd();
    // The reward: the prompt goes and the hint panel opens on the current step, unlocked.
    void ShowTip();
};
