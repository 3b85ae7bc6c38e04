/*
 * Plays a video by moving from idle through preparing to prepared, with Update taking the decoder
 * one step further each frame. Play before that point only records a request; the outcome arrives
 * in Update and is announced through events. While playing, game time advances the position and
 * the decoder is told which moment to show. Stop drops the decoder and returns to idle, and
 * disabling, failing or changing the source in use all go through it.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"

namespace engine {

// Takes over the settings only. Decoder, position and play flags are left out, so a copy never
// shares a running decoder.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      source_(other.source_),
      url_(other.url_),
      clip_(other.clip_),
      targetTexture_(other.targetTexture_),
      targetAudioSources_(other.targetAudioSources_),
      audioOutputMode_(other.audioOutputMode_),
      playOnAwake_(other.playOnAwake_),
      isLooping_(other.isLooping_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetSource(Source value) {
    if (value == source_) return;
    Stop();
    source_ = value;
}

void VideoPlayer::SetUrl(std::string value) {
    if (value == url_) return;
    // Changing the URL interrupts playback only while the URL is the source in use; SetClip
    // follows the same rule.
    if (source_ == Source::Url) Stop();
    url_ = std::move(value);
}

void VideoPlayer::SetClip(VideoClip* value) {
    if (value == clip_.get()) return;
    if (source_ == Source::VideoClip) Stop();
    clip_ = value;
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const {
    if (track < 0 || track >= static_cast<int>(targetAudioSources_.size())) return nullptr;
    return targetAudioSources_[static_cast<size_t>(track)].get();
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track < 0) {
        Log::Error("a video's audio track number cannot be negative (got " + std::to_string(track) + ")");
        return;
    }
    // Grows the list to reach the track: setting track 2 on an empty list makes three entries.
    if (track >= static_cast<int>(targetAudioSources_.size()))
        targetAudioSources_.resize(static_cast<size_t>(track) + 1);
    targetAudioSources_[static_cast<size_t>(track)] = source;
}

double VideoPlayer::length() const {
    // Until the decoder knows the real length, the clip's stated one is used; a URL has none and
    // gives 0.
    if (state_ == State::Prepared) return decoder_->length();
    const VideoClip* clip = source_ == Source::VideoClip ? clip_.get() : nullptr;
    return clip ? clip->length() : 0.0;
}

std::string VideoPlayer::PathToPlay() const {
    if (source_ == Source::Url) return url_;
    const VideoClip* clip = clip_.get();
    return clip ? clip->path() : std::string();
}

void VideoPlayer::Prepare() {
    // Calling again while preparing or prepared changes nothing.
    if (state_ != State::Idle) return;
    const std::string path = PathToPlay();
    state_ = State::Preparing;
    if (path.empty()) {
        // Reported in the next Update, like every other outcome of preparing.
        pendingError_ = source_ == Source::Url ? "the video player has no URL to play" : "the video player has no clip";
        return;
    }
    decoder_ = VideoDecoder::Create();
    decoder_->Open(path);
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play a disabled video player on \"" + gameObject().name() + "\"");
        return;
    }
    if (state_ == State::Prepared) {
        StartPlayback();
        return;
    }
    // Read by UpdatePreparation once the decoder is ready. If preparing is already under way, this
    // request is all that Play adds.
    playRequested_ = true;
    Prepare();
}

void VideoPlayer::Pause() {
    // Pausing during preparation withdraws the pending play, but preparing goes on.
    playRequested_ = false;
    if (!playing_ || paused_) return;
    paused_ = true;
    decoder_->SetPaused(true);
}

void VideoPlayer::Stop() {
    decoder_.reset();
    pendingError_.clear();
    state_ = State::Idle;
    time_ = 0;
    playRequested_ = false;
    playing_ = false;
    paused_ = false;
    ended_ = false;
}

void VideoPlayer::StartPlayback() {
    playRequested_ = false;
    // Resuming keeps both the position and startFrame_.
    if (playing_ && paused_) {
        paused_ = false;
        decoder_->SetPaused(false);
        return;
    }
    if (playing_) return;
    // After a normal end the decoder is still prepared, so playing again needs only a rewind.
    if (ended_) {
        decoder_->Rewind();
        time_ = 0;
        ended_ = false;
    }
    playing_ = true;
    paused_ = false;
    startFrame_ = Time::frameCount();
    decoder_->SetPaused(false);
}

void VideoPlayer::OnEnable() {
    // With nothing to play this stays silent, whereas an explicit Play would report an error.
    if (playOnAwake_ && !PathToPlay().empty()) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (state_ == State::Preparing) UpdatePreparation();
    // Not an else branch: preparation may have started playback in this same frame. The state is
    // tested again because a failure or a listener may have stopped the player.
    if (state_ == State::Prepared && isPlaying()) UpdatePlayback();
}

void VideoPlayer::UpdatePreparation() {
    // No decoder exists when an error is pending, so this must come before the decoder is asked.
    if (!pendingError_.empty()) {
        Fail(std::move(pendingError_));
        return;
    }
    switch (decoder_->Prepare()) {
        case VideoDecoder::State::Preparing:
            return;
        case VideoDecoder::State::Failed:
            Fail(decoder_->error());
            return;
        case VideoDecoder::State::Prepared:
            break;
    }
    state_ = State::Prepared;
    const bool play = playRequested_;
    // Starts before Present, so the output handed over below already reflects playing.
    if (play) StartPlayback();
    // The first picture shows at once, whether or not playing has started.
    if (decoder_->Present(time_, Output()) == VideoDecoder::Progress::Failed) {
        Fail(decoder_->error());
        return;
    }
    prepareCompleted.Invoke();
}

void VideoPlayer::UpdatePlayback() {
    // The frame playing starts in does not count: time runs from that frame's game time.
    if (Time::frameCount() != startFrame_) time_ += Time::deltaTime();
    const VideoDecoder::Progress progress = decoder_->Present(time_, Output());
    if (progress == VideoDecoder::Progress::Failed) {
        Fail(decoder_->error());
        return;
    }
    if (progress == VideoDecoder::Progress::Playing) return;
    const double length = decoder_->length();
    if (isLooping_) {
        // A 4 s clip at 4.1 s continues from 0.1 s. If the decoder ends before the stated length
        // is passed, the next round starts at 0.
        decoder_->Rewind();
        // The time past the end carries into the next round, as an audio source's loop does.
        time_ = length > 0 && time_ > length ? std::fmod(time_, length) : 0.0;
        decoder_->Present(time_, Output());
    } else {
        playing_ = false;
        ended_ = true;
        time_ = length;
    }
    // Raised at the end of each loop round as well as at the final end. It comes last because a
    // listener may call Stop, which destroys the decoder.
    loopPointReached.Invoke();
}

// The message is taken by value because callers pass the decoder's own string, which Stop
// destroys. Stopping before the event lets a listener start a new attempt without having it reset
// afterwards.
void VideoPlayer::Fail(std::string message) {
    Stop();
    errorReceived.Invoke(message);
}

VideoOutput VideoPlayer::Output() const {
    VideoOutput output;
    output.texture = targetTexture_.get();
    output.playing = isPlaying();
    // Only track 0 is ever handed to the decoder.
    if (audioOutputMode_ == AudioOutputMode::AudioSource) output.audioSource = GetTargetAudioSource(0);
    return output;
}

void VideoPlayer::RemapReferences(const ReferenceMap& map) {
    for (Ref<AudioSource>& source : targetAudioSources_) map.Remap(source);
}

}  // namespace engine
