#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class ReferenceMap;

// Plays a video file: the one named by `url` (source Url) or the clip's (source VideoClip).
//
// Preparing opens the file with the runtime's decoder (VideoDecoder); it completes in the Update
// of a later frame, which raises prepareCompleted (or errorReceived, after which the player is
// unprepared again). Play prepares first when needed and starts once prepared. The play position
// moves with game time from the frame after playing started, like an audio source's; pictures go to
// `targetTexture`, the sound to the target audio source of track 0 when the audio output mode is
// AudioSource. When the position passes the end, loopPointReached is raised; a looping player
// starts over, the time past the end carried into the new round; any other stops there (isPlaying
// false, still prepared; Play starts over). Pause keeps the position and Play resumes from it; a
// Pause before preparing completes cancels the pending play. Stop unprepares and rewinds; so does
// a change of the file it plays (the source, or the URL or clip in use). Disabling the player or its object stops
// it; with playOnAwake it plays each time it is enabled with a source set. Every event is raised in
// the player's Update, never inside the call that led to it.
class VideoPlayer : public Component {
public:
    enum class Source { Url, VideoClip };
    enum class AudioOutputMode { None, AudioSource };

    Event<> prepareCompleted;
    Event<> loopPointReached;
    Event<std::string> errorReceived;

    VideoPlayer() = default;
    // Copies the settings; the copy is stopped and unprepared.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    Source source() const { return source_; }
    void SetSource(Source value);
    const std::string& url() const { return url_; }
    // A different file unprepares the player.
    void SetUrl(std::string value);
    VideoClip* clip() const { return clip_.get(); }
    void SetClip(VideoClip* value);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool isLooping() const { return isLooping_; }
    void SetLooping(bool value) { isLooping_ = value; }
    AudioOutputMode audioOutputMode() const { return audioOutputMode_; }
    void SetAudioOutputMode(AudioOutputMode value) { audioOutputMode_ = value; }
    AudioSource* GetTargetAudioSource(int track) const;
    // Logs an error for a negative track.
    void SetTargetAudioSource(int track, AudioSource* source);
    Texture2D* targetTexture() const { return targetTexture_.get(); }
    void SetTargetTexture(Texture2D* value) { targetTexture_ = value; }

    void Prepare();
    bool isPrepared() const { return state_ == State::Prepared; }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the video.
    double time() const { return time_; }
    // Seconds: the decoder's once prepared, else the clip's (0 without one).
    double length() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    enum class State { Idle, Preparing, Prepared };

    std::string PathToPlay() const;
    void UpdatePreparation();
    void UpdatePlayback();
    void StartPlayback();
    void Fail(std::string message);
    VideoOutput Output() const;

    Source source_ = Source::Url;
    std::string url_;
    Ref<VideoClip> clip_;
    Ref<Texture2D> targetTexture_;
    std::vector<Ref<AudioSource>> targetAudioSources_;
    AudioOutputMode audioOutputMode_ = AudioOutputMode::AudioSource;
    bool playOnAwake_ = true;
    bool isLooping_ = false;

    std::unique_ptr<VideoDecoder> decoder_;
    std::string pendingError_;
    State state_ = State::Idle;
    double time_ = 0;
    int startFrame_ = -1;
    bool playRequested_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
};

}  // namespace engine
