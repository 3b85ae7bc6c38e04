#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/video/VideoPlayer.h"

// The story cut-scenes: one video player shows "Video/<name>.mp4" from the streaming assets full
// screen over the game. A cut-scene fades in, can be skipped, and fades out; meanwhile the music is
// ducked and the inventory bar hidden. The caller hears when the picture has faded in and when the
// cut-scene is over, skipped or not. `isPlaying` also holds the idle-hint clock.
//
// A cut-scene ends once: a skip or the clip's end during a fade-out changes nothing. A cut-scene
// that fails to play (a missing or broken file) is logged and ends as if skipped, so the music and
// the bar come back and the end callback runs. Each callback runs once, and the end callback may
// start the next cut-scene (the music then stays ducked for it).
//
// The film's pictures go to the player's target texture. A video surface (a RawImage on the canvas
// group's object) that has no texture of its own gets one made at start, 540 x 960, shared with the
// player, and freed with the manager.
class VideoManager : public engine::Singleton<VideoManager> {
public:
    using Action = std::function<void()>;

    // ---- set in the scene ----
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Button> skipButton;
    // Holds the video surface and the skip button, which fades away with it.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeDuration = 1;

    // ---- state ----
    // From the start of playback until the fade-out has finished.
    bool isPlaying = false;
    // The current cut-scene's callbacks, cleared as they run.
    Action onVideoEndCallback;
    Action onVideoStartCallback;
    engine::Ref<engine::AudioSource> audioSource;

    static constexpr int kSurfaceWidth = 540;
    static constexpr int kSurfaceHeight = 960;

    void Start() override;
    void OnDestroy() override;

    void PlayVideo(const std::string& videoName, Action onVideoStart, Action onVideoEnd);
    void SkipVideo();
    void PauseVideo();
    void ResumeVideo();
    void SetLoop(bool loop);
    // The file's name inside an Android package, without the extension (not used for playing).
    static std::string GetVideoPath(const std::string& videoName);

private:
    engine::Routine Playback(std::string path);
    void StartPlaying();
    void VideoPrepared();
    void VideoEndReached();
    void VideoErrorReceived(const std::string& message);
    void FinishCutScene();

    void ProvideSurface();

    engine::Ref<engine::Texture2D> surface_;
    engine::RoutineHandle playback_;
    bool ending_ = false;
    // Tells the end of a cut-scene whether its end callback started the next one.
    int cutScenesStarted_ = 0;
    bool musicDucked_ = false;
};
