#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/video/VideoDecoder.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SDL_RWops;
struct SwrContext;
struct SwsContext;

namespace engine {

class SdlAudioOutput;
class SdlAudioStream;

// Decodes MP4 (or anything libavformat opens) with ffmpeg on the main thread, from the player's
// Update. The file is read through SDL_RWops, so files inside an app package read as well as plain
// ones. Opening reads the container, opens the video decoder (and the audio decoder when there is
// an audio track) and decodes the first picture; then it is prepared. Present shows the last
// picture whose time is at or before the play position, converted to RGBA (scaled to the target
// texture's size, bottom-up rows) and applied; it ends once the stream has no more pictures and the
// position has passed the last one's end. The audio track is decoded a little ahead of the
// position, resampled to the mixer's format and pushed to a stream channel whose volume follows
// the target audio source (no target: the track is skipped). Errors carry ffmpeg's message.
class FfmpegVideoDecoder : public VideoDecoder {
public:
    // `audio` may be null or closed: the video is then silent.
    explicit FfmpegVideoDecoder(std::shared_ptr<SdlAudioOutput> audio);
    ~FfmpegVideoDecoder() override;
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    void Open(const std::string& path) override;
    State Prepare() override { return state_; }
    const std::string& error() const override { return error_; }
    double length() const override { return length_; }
    Progress Present(double time, const VideoOutput& output) override;
    void SetPaused(bool paused) override;
    void Rewind() override;

    int width() const;
    int height() const;
    // The sound channel of the video, -1 before its sound has started.
    int soundChannel() const;

private:
    struct Track {
        int index = -1;
        AVStream* stream = nullptr;
        AVCodecContext* codec = nullptr;
        std::deque<AVPacket*> packets;
        bool drained = false;  // the decoder was told the stream ended
        bool ended = false;    // and has given its last frame
    };

    bool OpenInput(const std::string& path);
    bool OpenTrack(int type, Track& track);
    AVPacket* NextPacket(Track& track);
    // 0 with a frame, AVERROR_EOF at the end of the track, another negative value on failure.
    int NextFrame(Track& track, AVFrame* frame);
    bool DecodeNextPicture();
    void ShowPicture(Texture2D& texture);
    void QueueSound(double time, AudioSource& source);
    void PushSound(const AVFrame& frame);
    double SecondsOf(const Track& track, const AVFrame& frame) const;
    void ClearPackets();
    void Fail(const std::string& what, int code = 0);
    void Close();

    std::shared_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<SdlAudioStream> sound_;
    std::string path_;
    SDL_RWops* file_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    Track video_;
    Track audioTrack_;
    AVFrame* shown_ = nullptr;
    AVFrame* next_ = nullptr;
    AVFrame* soundFrame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    std::vector<Color32> rgba_;
    std::vector<int16_t> soundSamples_;
    ObjectId shownOn_;
    uint64_t shownVersion_ = 0;
    double nextTime_ = 0;
    double lastTime_ = -1;
    double endTime_ = 0;
    double frameDuration_ = 0;
    double soundQueuedUntil_ = 0;
    double length_ = 0;
    bool haveNext_ = false;
    bool haveShown_ = false;
    bool pictureChanged_ = false;
    bool demuxEnded_ = false;
    bool wantSound_ = false;
    bool paused_ = false;
    int badPackets_ = 0;
    State state_ = State::Preparing;
    std::string error_;
};

}  // namespace engine
