#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class YsCheck;

// The boot scene's controller: from launch to the title scene.
//
// 1. The health notice (`jkzg` in `jkzgGroup`) fades in over 2 s, holds 2 s and fades out over 1 s;
//    meanwhile the consent dialog (`ysCheck`) asks while "CheckYs" is not 1.
// 2. With consent (given before, or when the dialog's accept calls GameInit) the outside SDKs start,
//    and once the notice is gone the statement panel (`cg_Statement`) fades in over 0.2 s.
// 3. Its confirm button (`btnConfirm`) fades it out over 0.3 s and, 4 s after the click, plays the
//    intro sound (clip 0 of `AudioClip` on the boot object's audio source).
// 4. Then the intro film `introVideo` ("Video/<name>.mp4", skippable) if the build has it, then the
//    logo animation (state "start" of `loginAnimator`); on the first frame that state has played
//    through, the splash advert is asked for and the title scene "SceneEnter" loads.
//
// A boot scene without a notice goes on at once; one without a statement panel ends with the SDKs
// (a warning says so). A missing intro film is passed over with a warning; a missing animator loads
// the title at once with an error line. So no missing piece stops the road to the title.
class GameEntry : public engine::Component {
public:
    static constexpr const char* kTitleScene = "SceneEnter";
    static constexpr const char* kIntroState = "start";
    static constexpr float kNoticeFadeInSeconds = 2;
    static constexpr float kNoticeHoldSeconds = 2;
    static constexpr float kNoticeFadeOutSeconds = 1;
    static constexpr float kStatementFadeInSeconds = 0.2f;
    static constexpr float kStatementFadeOutSeconds = 0.3f;
    static constexpr float kIntroSoundLeadSeconds = 4;

    // ---- set in the scene ----
    engine::Ref<engine::Animator> loginAnimator;
    engine::Ref<engine::CanvasGroup> cg_Statement;
    engine::Ref<engine::Button> btnConfirm;
    std::vector<engine::Ref<engine::AudioClip>> AudioClip;
    engine::Ref<YsCheck> ysCheck;
    engine::Ref<engine::Image> jkzg;
    engine::Ref<engine::CanvasGroup> jkzgGroup;
    // The intro film's name in "StreamingAssets/Video/" without ".mp4"; empty for none.
    std::string introVideo;

    // ---- state ----
    // Taken from the boot object when the intro starts.
    engine::Ref<engine::AudioSource> audio;

    void Awake() override;
    void Start() override;

    // Starts the advertising plug-in, the analytics SDK and the channel SDK, in that order, and
    // brings the statement panel once the notice is gone; once per boot, whoever calls it first.
    void GameInit();

private:
    static bool Consented();
    static void StartSdks();

    void ShowNotice();
    void NoticeOver();
    void ShowStatement();
    void OnConfirm();
    void PlayIntroVideo();
    void PlayIntroAnimation();
    engine::Routine IntroSound(int clipIndex, float leadSeconds);
    engine::Routine WaitForIntroEnd();
    static void LoadTitle();

    bool initialised_ = false;
    bool noticeShowing_ = false;
    bool statementShown_ = false;
    bool confirmed_ = false;
};
