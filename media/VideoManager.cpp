/*
 * Runs a cut-scene from loading to clean-up. PlayVideo hides the bar, ducks the music, stores the
 * callbacks and starts a routine that waits until the player is prepared. StartPlaying then fades
 * the picture in. A skip, the clip's end and an error during playback all lead through SkipVideo
 * to FinishCutScene, which stops the player, restores the bar, runs the end callback and brings
 * the music back. isPlaying and ending_ keep these steps from running twice, and Start must have
 * wired the player's events first.
 */
#include "media/VideoManager.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "flow/SceneUIManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/PlaySingleAudio.h"
#include "util/HandyMethods.h"

namespace {

UIPlayerItemsListCtrl* ItemsBar() {
    SceneUIManager* hub = SceneUIManager::TryInstance();
    return hub ? hub->PlayerItemsListCtrl.get() : nullptr;
}

void Run(const VideoManager::Action& action) {
    if (action) action();
}

}  // namespace

void VideoManager::Start() {
    if (!videoPlayer) {
        engine::Log::Error("VideoManager has no video player: cut-scenes cannot play");
        return;
    }
    videoPlayer->prepareCompleted.AddListener(*this, [this] { VideoPrepared(); });
    videoPlayer->loopPointReached.AddListener(*this, [this] { VideoEndReached(); });
    videoPlayer->errorReceived.AddListener(*this, [this](const std::string& message) { VideoErrorReceived(message); });
    videoPlayer->SetPlayOnAwake(false);
    if (skipButton) skipButton->onClick.AddListener(*this, [this] { SkipVideo(); });
    audioSource = videoPlayer->gameObject().GetComponent<engine::AudioSource>();
    ProvideSurface();
}

void VideoManager::ProvideSurface() {
    // A target texture set in the scene is kept; one is made only when both the player and the
    // image lack it.
    if (videoPlayer->targetTexture() || !canvasGroup) return;
    auto* surface = canvasGroup->gameObject().GetComponent<engine::RawImage>();
    if (!surface || surface->texture()) return;
    surface_ = &engine::Object::Create<engine::Texture2D>("VideoSurface", kSurfaceWidth, kSurfaceHeight, true);
    videoPlayer->SetTargetTexture(surface_.get());
    surface->SetTexture(surface_.get());
}

void VideoManager::OnDestroy() {
    // Only a texture made by ProvideSurface is held here, so one assigned in the scene is left
    // alone.
    if (surface_) engine::GameObject::Destroy(surface_.get());
}

void VideoManager::PlayVideo(const std::string& videoName, Action onVideoStart, Action onVideoEnd) {
    if (UIPlayerItemsListCtrl* bar = ItemsBar()) bar->Hide(false);
    // One duck for a chain of cut-scenes: ducking again would take the ducked volume as the music's.
    if (!musicDucked_ && PlaySingleAudio::instance) {
        PlaySingleAudio::instance->SubBgmVolume();
        musicDucked_ = true;
    }
    onVideoStartCallback = std::move(onVideoStart);
    onVideoEndCallback = std::move(onVideoEnd);
    // Counted before the routine starts, so FinishCutScene can see that its end callback called
    // PlayVideo.
    ++cutScenesStarted_;
    // An earlier routine may still be waiting for its film; left running, it would go on beside
    // the new one.
    StopRoutine(playback_);
    playback_ = StartRoutine(Playback(engine::Application::streamingAssetsPath() + "/Video/" + videoName + ".mp4"));
}

// The path is taken by value because the routine outlives the call: a reference to the caller's
// temporary string would dangle after the first wait.
engine::Routine VideoManager::Playback(std::string path) {
    engine::VideoPlayer& player = *videoPlayer;
    player.SetSource(engine::VideoPlayer::Source::Url);
    player.SetUrl(path);
    player.Prepare();
    player.SetAudioOutputMode(engine::VideoPlayer::AudioOutputMode::AudioSource);
    player.SetTargetAudioSource(0, audioSource.get());
    player.SetPlayOnAwake(false);
    if (audioSource) audioSource->SetVolume(1);
    while (!player.isPrepared()) co_await engine::NextFrame{};
    StartPlaying();
}

void VideoManager::VideoPrepared() { StartPlaying(); }

// Both the per-frame check and the prepared notice start the playback; the first one does.
void VideoManager::StartPlaying() {
    if (isPlaying) return;
    videoPlayer->Play();
    isPlaying = true;
    if (!canvasGroup) return;
    Common::HandyMethods::DOFade(*canvasGroup, 1, fadeDuration, true, true, std::nullopt, [self = engine::Ref(this)] {
        if (!self) return;
        // Emptied before it runs, so the callback cannot fire a second time.
        Run(std::exchange(self->onVideoStartCallback, nullptr));
        if (self->skipButton) self->skipButton->gameObject().SetActive(true);
    });
}

void VideoManager::SkipVideo() {
    if (!isPlaying || ending_) return;
    // Stays set through the fade-out, so a second skip or the clip's end returns at the check
    // above; FinishCutScene clears it.
    ending_ = true;
    if (!canvasGroup) {
        FinishCutScene();
        return;
    }
    Common::HandyMethods::DOFade(*canvasGroup, 0, fadeDuration, false, false, std::nullopt, [self = engine::Ref(this)] {
        if (self) self->FinishCutScene();
    });
}

void VideoManager::FinishCutScene() {
    videoPlayer->Stop();
    // This and ending_ must be cleared before the end callback: if that starts another cut-scene,
    // StartPlaying would refuse to play while isPlaying is still true.
    isPlaying = false;
    videoPlayer->SetClip(nullptr);
    UIPlayerItemsListCtrl* bar = ItemsBar();
    if (bar && bar->isShow) bar->Show(false);
    ending_ = false;
    // Taken out before it runs: an end callback that starts the next cut-scene (chapter 5 chains
    // two) sets the callback of that one while it still runs.
    const int cutScene = cutScenesStarted_;
    // With the count at 1, a callback that calls PlayVideo raises it to 2, and the music stays
    // ducked. When the second film ends the count is still 2, so the volume is restored.
    Run(std::exchange(onVideoEndCallback, nullptr));
    // The caller's callback first, then the music comes back, unless the next cut-scene has begun.
    if (cutScenesStarted_ != cutScene || !musicDucked_) return;
    musicDucked_ = false;
    if (PlaySingleAudio::instance) PlaySingleAudio::instance->ResetBgmVolume();
}

void VideoManager::VideoEndReached() { SkipVideo(); }

void VideoManager::VideoErrorReceived(const std::string& message) {
    engine::Log::Error("Video playback error: " + message);
    // During a fade-out the end is already on its way, so the error is only logged.
    if (ending_) return;
    if (isPlaying) {
        SkipVideo();
        return;
    }
    // It never started: nothing to fade out.
    StopRoutine(playback_);
    ending_ = true;
    FinishCutScene();
}

void VideoManager::PauseVideo() {
    if (!isPlaying) return;
    videoPlayer->Pause();
    // ResumeVideo acts only while this is false, so a pause has to clear it.
    isPlaying = false;
}

void VideoManager::ResumeVideo() {
    if (isPlaying) return;
    videoPlayer->Play();
    isPlaying = true;
}

void VideoManager::SetLoop(bool loop) {
    if (videoPlayer) videoPlayer->SetLooping(loop);
}

std::string VideoManager::GetVideoPath(const std::string& videoName) {
    return "jar:file://" + engine::Application::dataPath() + "!/assets/Video/" + videoName;
}
