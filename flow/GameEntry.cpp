/*
 * Runs the boot sequence as a chain in which a step starts the next from its completion callback
 * or routine. Two paths meet at the statement panel: the end of the notice (NoticeOver) and the
 * consent (GameInit). They may come in either order, and initialised_, noticeShowing_ and
 * statementShown_ let the later one open the panel, once. After the confirm click the chain is
 * linear, fade, film, logo animation, title, with the intro sound running beside it in its own
 * routine.
 */
#include "flow/GameEntry.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "media/VideoManager.h"
#include "services/AdPluginBridge.h"
#include "services/AnalyticsStarter.h"
#include "services/YsCheck.h"
#include "util/HandyMethods.h"
#include "util/MyTimerManager.h"

using Common::HandyMethods;

void GameEntry::Awake() {
    if (ysCheck) ysCheck->gameObject().SetActive(!Consented());
    // Starts the panel at alpha 0, which gives the fade in ShowStatement something to climb from.
    if (cg_Statement) HandyMethods::SetCanvasGroup(*cg_Statement, 0, false, false);
    if (btnConfirm) btnConfirm->onClick.AddListener(*this, [this] { OnConfirm(); });
}

// Once every object of the boot scene is awake, so the SDKs find their settings.
void GameEntry::Start() {
    // Both are needed, since the picture fades in but its group fades out. With either missing the
    // notice is skipped and noticeShowing_ stays false.
    if (jkzg && jkzgGroup) {
        ShowNotice();
    } else {
        NoticeOver();
    }
}

// An unset key reads as 0, so a first launch counts as not consented.
bool GameEntry::Consented() { return engine::Prefs::GetInt(YsCheck::kConsentKey, 0) == 1; }

// The notice's words are texts on the picture: they fade in with it.
void GameEntry::ShowNotice() {
    // Set before the fades begin: a consent given meanwhile starts the SDKs in GameInit but leaves
    // the statement to NoticeOver.
    noticeShowing_ = true;
    for (engine::Graphic* words : jkzg->gameObject().GetComponentsInChildren<engine::Graphic>()) {
        // The search also returns the picture itself, which gets its own fade below, the one that
        // carries the callback.
        if (words == jkzg.get()) continue;
        HandyMethods::SetAlpha(*words, 0);
        engine::Tweens::Fade(*words, 1, kNoticeFadeInSeconds);
    }
    HandyMethods::SetAlpha(*jkzg, 0);
    // 2 s in, 2 s held and 1 s out bring NoticeOver about 5 s after the start. Each stage tests
    // self again because the object may be gone by then.
    engine::Tweens::Fade(*jkzg, 1, kNoticeFadeInSeconds).OnComplete([self = engine::Ref(this)] {
        if (!self) return;
        MyTimerManager::DelayOnce(*self, kNoticeHoldSeconds, [self] {
            if (!self || !self->jkzgGroup) return;
            HandyMethods::DOFade(*self->jkzgGroup, 0, kNoticeFadeOutSeconds, false, false, std::nullopt, [self] {
                if (self) self->NoticeOver();
            });
        });
    });
}

void GameEntry::NoticeOver() {
    // Cleared before GameInit can run, because GameInit shows the statement only while this is
    // false.
    noticeShowing_ = false;
    if (jkzgGroup) jkzgGroup->gameObject().SetActive(false);
    // Consent from an earlier launch starts everything here. Consent given during the notice has
    // already set initialised_, so GameInit returns and the check after it opens the panel.
    // Without consent nothing more happens until the dialog calls GameInit.
    if (Consented()) {
        GameInit();
    }
    // Consent given while the notice showed: its statement waited for the notice to go.
    if (initialised_) ShowStatement();
}

void GameEntry::GameInit() {
    // Reached from the dialog's accept and from NoticeOver; the flag keeps the SDKs from starting
    // twice.
    if (initialised_) return;
    initialised_ = true;
    StartSdks();
    if (!noticeShowing_) ShowStatement();
}

void GameEntry::StartSdks() {
    engine::Log::Info("GameEntry: starting the SDKs");
    AdPluginBridge::InitPlugin();
    if (AnalyticsStarter* analytics = AnalyticsStarter::TryInstance()) {
        analytics->Init();
    } else {
        engine::Log::Error("GameEntry: no AnalyticsStarter in the boot scene; analytics is not started");
    }
    engine::ChannelSdk::Init();
}

void GameEntry::ShowStatement() {
    // With an earlier consent NoticeOver gets here twice, through GameInit and then directly; the
    // second call must not restart the fade.
    if (statementShown_) return;
    statementShown_ = true;
    if (!cg_Statement) {
        engine::Log::Warning("GameEntry: this boot scene has no statement panel; the start-up ends with the SDKs");
        return;
    }
    cg_Statement->gameObject().SetActive(true);
    HandyMethods::DOFade(*cg_Statement, 1, kStatementFadeInSeconds, true, true);
}

void GameEntry::OnConfirm() {
    // A second click during the 0.3 s fade would start another sound and another run of film and
    // animation.
    if (confirmed_) return;
    confirmed_ = true;
    audio = gameObject().GetComponent<engine::AudioSource>();
    // The 4 s count from the click, not from the start of the film, and nothing waits for this
    // routine to end.
    StartRoutine(IntroSound(0, kIntroSoundLeadSeconds));
    HandyMethods::DOFade(*cg_Statement, 0, kStatementFadeOutSeconds, false, false, std::nullopt,
                         [self = engine::Ref(this)] {
                             if (self) self->PlayIntroVideo();
                         });
}

engine::Routine GameEntry::IntroSound(int clipIndex, float leadSeconds) {
    co_await engine::WaitSeconds{leadSeconds};
    const size_t index = static_cast<size_t>(clipIndex);
    // Checked after the wait, as the audio source may have gone in those seconds. An empty clip
    // list fails here too, since index 0 is not below size 0.
    if (!audio || index >= AudioClip.size() || !AudioClip[index]) {
        engine::Log::Warning("GameEntry: no intro sound " + std::to_string(clipIndex) +
                             " or no audio source on the boot object; the intro plays silent");
        co_return;
    }
    engine::AudioSource& source = *audio;
    source.SetClip(AudioClip[index].get());
    source.Play();
    // Holds its own reference, so a source destroyed while playing ends the wait.
    auto playing = [source = engine::Ref(&source)] { return source && source->isPlaying(); };
    co_await engine::WaitWhile{playing};
    if (audio) audio->Stop();
}

void GameEntry::PlayIntroVideo() {
    if (cg_Statement) cg_Statement->gameObject().SetActive(false);
    if (introVideo.empty()) {
        PlayIntroAnimation();
        return;
    }
    const std::string path = engine::Application::streamingAssetsPath() + "/Video/" + introVideo + ".mp4";
    VideoManager* video = VideoManager::TryInstance();
    // The player gives no film without its file, so both are checked first; otherwise the
    // animation would hang on a callback from a film that cannot play.
    if (!video || !engine::ContentFiles::Exists(path)) {
        engine::Log::Warning("GameEntry: the intro film " + path + (video ? " is missing" : " has no video player") +
                             "; the logo follows at once");
        PlayIntroAnimation();
        return;
    }
    video->PlayVideo(introVideo, nullptr, [self = engine::Ref(this)] {
        if (self) self->PlayIntroAnimation();
    });
}

void GameEntry::PlayIntroAnimation() {
    if (!loginAnimator) {
        engine::Log::Error("GameEntry: no intro animator; the title loads at once");
        LoadTitle();
        return;
    }
    loginAnimator->gameObject().SetActive(true);
    loginAnimator->SetEnabled(true);
    loginAnimator->Play(kIntroState);
    StartRoutine(WaitForIntroEnd());
}

engine::Routine GameEntry::WaitForIntroEnd() {
    // A destroyed animator counts as finished, so the title still loads.
    auto playedThrough = [animator = loginAnimator] {
        if (!animator) return true;
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // The name is tested too, because right after Play the animator may still report its
        // previous state, whose time could already be past 1. A normalizedTime of 1 is one full
        // pass.
        return state.IsName(kIntroState) && state.normalizedTime >= 1;
    };
    co_await engine::WaitUntil{playedThrough};
    LoadTitle();
}

void GameEntry::LoadTitle() {
    AdPluginBridge::ShowSplash();
    engine::SceneManager::LoadScene(kTitleScene);
}
