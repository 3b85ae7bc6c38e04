#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The full-screen overlays of the global interface: the scene-change fade, the chapter title, the
// eyes-opening blink and the fade out and in with an action at the dark point. Every overlay is
// inactive when idle. Any callback may be null.
class UIAnim : public engine::Component {
public:
    using Action = std::function<void()>;

    // ---- set in the scene ----
    engine::Ref<engine::Image> FadeBg;
    engine::Ref<engine::Image> NormalBg;
    engine::Ref<engine::Image> titleImg;
    engine::Ref<engine::GameObject> raycastMask;
    // Title pictures of chapters 1 to 5, at indices 0 to 4.
    std::vector<engine::Sprite*> titles;
    engine::Ref<engine::Image> blinkBg;
    // The float of the title material that ShowTitle animates from 1 to 0.
    std::string disslove = "_FadeAmount";

    // Covers the screen: FadeBg catches pointer hits, then fades in over `fadeInTime`.
    void FadeIn(Action onStart, Action onEnd, float fadeInTime);
    // Uncovers it: FadeBg stops catching pointer hits at once and fades out over `fadeOutTime`.
    void FadeOut(Action onStart, Action onEnd, float fadeOutTime);
    // Dissolves the chapter title in over 3 s, fades it out over 3 s, then runs `onHide`; input is
    // blocked throughout.
    void ShowTitle(int sceneNum, Action onHide);
    // Closed eyes.
    void ShowBlinkBg();
    // The eyes open over 1 s, then `onOpen` runs.
    void EyesBlink(Action onOpen);
    // Fades to dark over 1 s, runs `onFadeHalf`, waits 0.5 s, fades back over 1 s, runs `onFadeOver`.
    void NormalFade(Action onFadeHalf, Action onFadeOver);

private:
    void HideTitle(const Action& onHide);
};
