/*
 * Runs the overlays as chains of tweens, where the completion of one step starts the next and runs
 * the caller's callbacks. An overlay is given its starting alpha, switched on, faded, and switched
 * off once it is clear again. The completion callbacks outlive the call that made them, so they
 * hold references to the images or the component and not plain pointers.
 */
#include "dialogue/UIAnim.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "util/Debug_Vorn.h"
#include "util/HandyMethods.h"
#include "util/MyTimerManager.h"

using engine::Tweens;

namespace {

void Run(const UIAnim::Action& action) {
    // Calling an empty std::function throws, so a null callback is filtered here for every
    // overlay.
    if (action) action();
}

void Show(engine::Image& image, float alpha) {
    // Alpha is set before activation, so the image never appears with the alpha left by its last
    // use.
    Common::HandyMethods::SetAlpha(image, alpha);
    image.gameObject().SetActive(true);
}

}  // namespace

void UIAnim::FadeIn(Action onStart, Action onEnd, float fadeInTime) {
    engine::Image& bg = *FadeBg;
    bg.SetRaycastTarget(true);
    Run(onStart);
    Show(bg, 0);
    // FadeBg stays active and opaque after this; FadeOut is what switches it off again.
    Tweens::Fade(bg, 1, fadeInTime).OnComplete([onEnd = std::move(onEnd)] { Run(onEnd); });
}

void UIAnim::FadeOut(Action onStart, Action onEnd, float fadeOutTime) {
    engine::Image& bg = *FadeBg;
    bg.SetRaycastTarget(false);
    Run(onStart);
    Show(bg, 1);
    Tweens::Fade(bg, 0, fadeOutTime).OnComplete([bg = FadeBg, onEnd = std::move(onEnd)] {
        bg->gameObject().SetActive(false);
        Run(onEnd);
    });
}

void UIAnim::ShowTitle(int sceneNum, Action onHide) {
    engine::Image& title = *titleImg;
    raycastMask->SetActive(true);
    // The number is an index: 0 picks the first picture. With 5 pictures, 5 is logged and the
    // image keeps its former sprite, but the sequence still runs, so onHide is not lost.
    if (sceneNum >= 0 && sceneNum < static_cast<int>(titles.size())) {
        title.SetSprite(titles[static_cast<size_t>(sceneNum)]);
    } else {
        engine::Log::Error("UIAnim has no title picture for scene number " + std::to_string(sceneNum));
    }
    Common::HandyMethods::SetAlpha(title, 1);
    engine::Material* material = title.material();
    if (material) material->SetFloat(disslove, 1);
    title.gameObject().SetActive(true);

    // The tweens live on the images; the callbacks check that this component is still there.
    auto fadeOut = [self = engine::Ref<UIAnim>(this), onHide = std::move(onHide)] {
        if (!self) return;
        // The second step captures the component again because it can be destroyed during these 3
        // s as well.
        Tweens::Fade(*self->titleImg, 0, 3).OnComplete([self, onHide] {
            if (self) self->HideTitle(onHide);
        });
    };
    if (material) {
        Tweens::Float(*material, disslove, 0, 3).OnComplete(fadeOut);
    } else {
        // The title keeps its timing without the dissolve effect.
        engine::Log::Error("UIAnim's title image has no material to dissolve");
        // This tween changes nothing visible and only serves as a 3 s timer, so onHide comes after
        // 6 s with or without a material.
        Tweens::Virtual(title, 3).SetTarget(&title).OnComplete(fadeOut);
    }
    Utility::Debug_Vorn::LogCor("显示章节名称" + std::to_string(sceneNum), engine::Color::green());
}

void UIAnim::HideTitle(const Action& onHide) {
    // onHide runs while the title and the input mask are still up, so what it sets up is in place
    // before input returns.
    Run(onHide);
    raycastMask->SetActive(false);
    titleImg->gameObject().SetActive(false);
}

void UIAnim::ShowBlinkBg() { Show(*blinkBg, 1); }

void UIAnim::EyesBlink(Action onOpen) {
    Tweens::Fade(*blinkBg, 0, 1).OnComplete([bg = blinkBg, onOpen = std::move(onOpen)] {
        Run(onOpen);
        bg->gameObject().SetActive(false);
    });
}

void UIAnim::NormalFade(Action onFadeHalf, Action onFadeOver) {
    Show(*NormalBg, 0);
    Tweens::Fade(*NormalBg, 1, 1)
        .OnComplete([bg = NormalBg, owner = engine::Ref<UIAnim>(this), onFadeHalf = std::move(onFadeHalf),
                     onFadeOver = std::move(onFadeOver)] {
            Run(onFadeHalf);
            // onFadeHalf may destroy this component, and the timer below needs it as its owner.
            if (!owner) return;
            MyTimerManager::DelayOnce(*owner, 0.5f, [bg, onFadeOver] {
                if (!bg) return;
                Tweens::Fade(*bg, 0, 1).OnComplete([bg, onFadeOver] {
                    Run(onFadeOver);
                    bg->gameObject().SetActive(false);
                });
            });
        });
}
