/*
 * Plays a video by pulling packets and frames through ffmpeg on demand. Open builds the chain from
 * file reader to demuxer to decoders and leaves one decoded picture waiting. Present swaps waiting
 * pictures into view as the play position passes them, scales the shown one into the texture and
 * tops up the sound. Both tracks share one demuxer, so reading for one track queues the packets it
 * meets for the other. Failure travels through state_, which callers check after a helper returns
 * to tell an error from the end of the stream. Rewind needs the Prepared state that a successful
 * Open leaves.
 */
#include "engine/sdl/media/FfmpegVideoDecoder.h"

#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/media/SdlAudioOutput.h"
#include "engine/sdl/media/SdlAudioStream.h"

namespace engine {

namespace {

constexpr int kIoBufferSize = 64 * 1024;
// Sound is decoded this far ahead of the picture, so the mixer never runs dry between frames.
constexpr double kSoundLead = 0.3;
// A stream with this many broken packets in a row is given up.
constexpr int kBadPacketLimit = 64;
// Room past the last row for the scaler's block writes (pixels).
constexpr size_t kScalerSlackPixels = 64;
// Lets rounding in the play position pass: a picture due at 0.04 s counts as due at 0.0399995 s.
constexpr double kTimeTolerance = 1e-6;

std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Read callback for libavformat, which expects AVERROR_EOF rather than 0 when there is nothing
// more to read.
int ReadFile(void* opaque, uint8_t* buffer, int size) {
    const size_t read = SDL_RWread(static_cast<SDL_RWops*>(opaque), buffer, 1, static_cast<size_t>(size));
    return read == 0 ? AVERROR_EOF : static_cast<int>(read);
}

// Seek callback for libavformat. AVSEEK_SIZE asks for the file's size without moving, and
// AVSEEK_FORCE is only a hint, so it is masked off before the origin is compared.
int64_t SeekFile(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<SDL_RWops*>(opaque);
    if (whence & AVSEEK_SIZE) return SDL_RWsize(file);
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            return SDL_RWseek(file, offset, RW_SEEK_SET);
        case SEEK_CUR:
            return SDL_RWseek(file, offset, RW_SEEK_CUR);
        case SEEK_END:
            return SDL_RWseek(file, offset, RW_SEEK_END);
        default:
            return -1;
    }
}

}  // namespace

FfmpegVideoDecoder::FfmpegVideoDecoder(std::shared_ptr<SdlAudioOutput> audio) : audio_(std::move(audio)) {}

FfmpegVideoDecoder::~FfmpegVideoDecoder() { Close(); }

// Frees from the user down to the used: the demuxer goes before the reader it reads through, and
// the reader before the file its callbacks use. The ffmpeg free functions used here accept null
// and reset the pointer, so this also clears up after an Open that stopped halfway.
void FfmpegVideoDecoder::Close() {
    sound_.reset();
    ClearPackets();
    avcodec_free_context(&video_.codec);
    avcodec_free_context(&audioTrack_.codec);
    // With our own reader the format context leaves the reader to us.
    avformat_close_input(&format_);
    // The buffer is freed through io_, not through the pointer first allocated, because
    // libavformat may have replaced it; freeing the context does not free the buffer.
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
    if (file_) SDL_RWclose(file_);
    file_ = nullptr;
    av_frame_free(&shown_);
    av_frame_free(&next_);
    av_frame_free(&soundFrame_);
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    swr_free(&resampler_);
}

// Records the failure that Prepare, error and Present hand on. A code of 0 means ffmpeg gave no
// reason, so only `what` is written.
void FfmpegVideoDecoder::Fail(const std::string& what, int code) {
    state_ = State::Failed;
    error_ = "cannot play " + path_ + ": " + what + (code < 0 ? ": " + Describe(code) : std::string());
}

void FfmpegVideoDecoder::Open(const std::string& path) {
    Close();
    path_ = path;
    state_ = State::Preparing;
    if (!OpenInput(path)) return;
    if (!OpenTrack(AVMEDIA_TYPE_VIDEO, video_)) return;
    // A video without a usable sound track still plays, silent.
    if (av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0 &&
        !OpenTrack(AVMEDIA_TYPE_AUDIO, audioTrack_)) {
        // OpenTrack has already set the state to Failed through Fail, so it is set back here. The
        // codec is freed before the track is reset, which would lose the pointer; the reset index
        // of -1 then matches no packet.
        Log::Warning(error_ + " (the video plays without sound)");
        state_ = State::Preparing;
        avcodec_free_context(&audioTrack_.codec);
        audioTrack_ = Track{};
    }
    // The average rate is preferred, with the stream's base rate as the fallback. The duration is
    // the inverse, so 25/1 gives 0.04 s, and 0 stands for an unknown rate.
    AVRational rate = video_.stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = video_.stream->r_frame_rate;
    frameDuration_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.0;
    // The container counts in AV_TIME_BASE units (microseconds), so 12500000 is 12.5 s; the
    // stream's own duration counts in its time base.
    if (format_->duration > 0)
        length_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    else if (video_.stream->duration > 0)
        length_ = static_cast<double>(video_.stream->duration) * av_q2d(video_.stream->time_base);
    // Sound read before the first picture is kept until the first Present says where it goes.
    wantSound_ = audioTrack_.codec != nullptr;
    shown_ = av_frame_alloc();
    next_ = av_frame_alloc();
    soundFrame_ = av_frame_alloc();
    // False means either the end or a failure. Only a plain end still needs its message, since a
    // failure has already set one.
    if (!DecodeNextPicture()) {
        if (state_ != State::Failed) Fail("the video has no picture");
        return;
    }
    // With no length in the file, the end of the first picture stands in; Present's end test then
    // follows endTime_, which grows as pictures are decoded.
    if (length_ <= 0) length_ = endTime_;
    state_ = State::Prepared;
}

bool FfmpegVideoDecoder::OpenInput(const std::string& path) {
    file_ = SDL_RWFromFile(path.c_str(), "rb");
    if (!file_) {
        state_ = State::Failed;
        error_ = "file not found: " + path + " (" + SDL_GetError() + ")";
        return false;
    }
    // This must come from av_malloc, as libavformat may free or replace the buffer itself.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    io_ = avio_alloc_context(buffer, kIoBufferSize, 0, file_, ReadFile, nullptr, SeekFile);
    format_ = avformat_alloc_context();
    if (!buffer || !io_ || !format_) {
        // Until the reader exists nothing else owns the buffer; once it does, Close frees it
        // through io_.
        if (!io_) av_free(buffer);
        Fail("out of memory");
        return false;
    }
    // Set before opening, so libavformat reads through our callbacks instead of opening the path
    // itself.
    format_->pb = io_;
    // On failure this call frees format_ and sets it to null, so Close finds nothing left to free
    // there.
    if (int code = avformat_open_input(&format_, path.c_str(), nullptr, nullptr); code < 0) {
        Fail("the file is not a video", code);
        return false;
    }
    // Reads some packets ahead to fill in stream details that the header alone may not give.
    if (int code = avformat_find_stream_info(format_, nullptr); code < 0) {
        Fail("the video's streams cannot be read", code);
        return false;
    }
    return true;
}

bool FfmpegVideoDecoder::OpenTrack(int type, Track& track) {
    const auto mediaType = static_cast<AVMediaType>(type);
    const char* kind = mediaType == AVMEDIA_TYPE_VIDEO ? "picture" : "sound";
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format_, mediaType, -1, -1, &codec, 0);
    if (index < 0) {
        Fail(std::string("no ") + kind + " track", index);
        return false;
    }
    if (!codec) {
        Fail(std::string("no decoder for the ") + kind + " track");
        return false;
    }
    track.index = index;
    // The stream belongs to format_ and is valid only as long as that is open.
    track.stream = format_->streams[index];
    track.codec = avcodec_alloc_context3(codec);
    if (!track.codec) {
        Fail("out of memory");
        return false;
    }
    if (int code = avcodec_parameters_to_context(track.codec, track.stream->codecpar); code < 0) {
        Fail(std::string("the ") + kind + " track's settings are unusable", code);
        return false;
    }
    if (int code = avcodec_open2(track.codec, codec, nullptr); code < 0) {
        Fail(std::string("the ") + kind + " decoder does not open", code);
        return false;
    }
    return true;
}

// Gives the track's oldest queued packet, reading the file until one turns up. If the file holds
// sound, sound, picture and a picture is asked for, both sound packets are queued on the way. The
// caller owns the packet and must free it. Null means the file has ended, and stays the answer for
// an empty queue until Rewind clears demuxEnded_.
AVPacket* FfmpegVideoDecoder::NextPacket(Track& track) {
    while (track.packets.empty()) {
        if (demuxEnded_) return nullptr;
        AVPacket* packet = av_packet_alloc();
        const int code = av_read_frame(format_, packet);
        if (code < 0) {
            av_packet_free(&packet);
            demuxEnded_ = true;
            // A read error after the start ends the video where it broke, like the end of the file.
            if (code != AVERROR_EOF) Log::Warning("the video " + path_ + " ends early: " + Describe(code));
            return nullptr;
        }
        // Sound packets are kept only while sound is wanted; otherwise they would pile up with
        // nobody taking them.
        if (packet->stream_index == video_.index)
            video_.packets.push_back(packet);
        else if (packet->stream_index == audioTrack_.index && wantSound_)
            audioTrack_.packets.push_back(packet);
        else
            av_packet_free(&packet);
    }
    AVPacket* packet = track.packets.front();
    track.packets.pop_front();
    return packet;
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more input, since
// one packet may yield no frame or several.
int FfmpegVideoDecoder::NextFrame(Track& track, AVFrame* frame) {
    while (true) {
        int code = avcodec_receive_frame(track.codec, frame);
        if (code == 0) return 0;
        // A drained decoder gets no more input, so a request for more counts as the end too.
        if (code == AVERROR_EOF || (code == AVERROR(EAGAIN) && track.drained)) {
            track.ended = true;
            return AVERROR_EOF;
        }
        if (code != AVERROR(EAGAIN)) return code;
        AVPacket* packet = NextPacket(track);
        // No packet: tell the decoder the stream ended, so it gives its last frames.
        code = avcodec_send_packet(track.codec, packet);
        if (!packet) track.drained = true;
        // The caller keeps ownership of a sent packet, as the decoder takes its own reference if
        // it needs one. Freeing the null end marker does nothing.
        av_packet_free(&packet);
        // Up to 63 broken packets in a row are skipped; the 64th falls through and is returned as
        // an error. An accepted packet sets the count back to 0.
        if (code == AVERROR_INVALIDDATA && ++badPackets_ < kBadPacketLimit) continue;
        if (code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_EOF) return code;
        if (code == 0) badPackets_ = 0;
    }
}

// Time in seconds from the track's own start: a pts of 95000 with a start of 5000 and a time base
// of 1/90000 gives 1.0. A frame without a timestamp gives -1.
double FfmpegVideoDecoder::SecondsOf(const Track& track, const AVFrame& frame) const {
    int64_t pts = frame.best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame.pts;
    if (pts == AV_NOPTS_VALUE) return -1;
    if (track.stream->start_time != AV_NOPTS_VALUE) pts -= track.stream->start_time;
    return static_cast<double>(pts) * av_q2d(track.stream->time_base);
}

// Fills next_ with the following picture and its time. False means the end or a failure, and only
// a failure changes state_.
bool FfmpegVideoDecoder::DecodeNextPicture() {
    av_frame_unref(next_);
    const int code = NextFrame(video_, next_);
    if (code == AVERROR_EOF) return false;
    if (code < 0) {
        Fail("a picture cannot be decoded", code);
        return false;
    }
    // At 25 pictures a second, a picture without a time after one at 1.00 s is placed at 1.04 s;
    // the very first is placed at 0.
    double time = SecondsOf(video_, *next_);
    // A picture without a time follows the one before it.
    if (time < 0) time = lastTime_ < 0 ? 0 : lastTime_ + frameDuration_;
    // Without a frame rate, a picture lasts as long as the gap before it.
    const double duration = frameDuration_ > 0 ? frameDuration_ : lastTime_ >= 0 ? time - lastTime_ : 0.0;
    nextTime_ = time;
    lastTime_ = time;
    endTime_ = std::max(endTime_, time + duration);
    haveNext_ = true;
    return true;
}

VideoDecoder::Progress FfmpegVideoDecoder::Present(double time, const VideoOutput& output) {
    if (state_ == State::Failed) return Progress::Failed;
    if (state_ != State::Prepared) return Progress::Playing;
    // The first picture shows whatever its time; after it, the last one due by `time`.
    while (haveNext_ && (!haveShown_ || nextTime_ <= time + kTimeTolerance)) {
        // With pictures at 0, 0.04 and 0.08 s and a position of 0.05, the loop passes 0 and stops
        // with 0.04 shown and 0.08 waiting. Swapping reuses the two frames, and pictures passed
        // over are decoded but never scaled, because ShowPicture runs after the loop.
        std::swap(shown_, next_);
        haveShown_ = true;
        haveNext_ = false;
        pictureChanged_ = true;
        if (!DecodeNextPicture() && state_ == State::Failed) return Progress::Failed;
    }
    if (output.texture && haveShown_) ShowPicture(*output.texture);
    // Decided anew on each call, as the target source can come and go; NextPacket reads this flag
    // when it sorts packets.
    wantSound_ = output.audioSource && audioTrack_.codec && audio_ && audio_->isOpen();
    if (!wantSound_) {
        for (AVPacket*& packet : audioTrack_.packets) av_packet_free(&packet);
        audioTrack_.packets.clear();
    } else if (output.playing) {
        QueueSound(time, *output.audioSource);
    }
    if (state_ == State::Failed) return Progress::Failed;
    // The end is the last picture's end, or the container's length when a longer sound track sets it.
    const bool last = video_.ended && !haveNext_;
    // With the last picture ending at 10.0 s and a length of 10.5 s, the video ends at 10.5.
    return last && time + kTimeTolerance >= std::max(endTime_, length_) ? Progress::Ended : Progress::Playing;
}

void FfmpegVideoDecoder::ShowPicture(Texture2D& texture) {
    // Nothing to do while the same picture is on the same texture at the version our last Apply
    // left. A new texture or version has the picture drawn again.
    if (!pictureChanged_ && shownOn_ == texture.id() && shownVersion_ == texture.version()) return;
    if (!texture.isReadable()) {
        if (shownOn_ != texture.id())
            Log::Error("video pictures cannot go to texture '" + texture.name() + "': it is not readable");
        // Remembering the texture keeps the error to one entry instead of one for each call.
        shownOn_ = texture.id();
        shownVersion_ = texture.version();
        return;
    }
    const int width = texture.width();
    const int height = texture.height();
    // Reuses the scaler while sizes and format stay the same, and replaces it when one of them
    // changes.
    scaler_ = sws_getCachedContext(scaler_, shown_->width, shown_->height, static_cast<AVPixelFormat>(shown_->format),
                                   width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
        Fail("the picture format cannot be converted");
        return;
    }
    // The scaler's vector code writes whole blocks of pixels: a width that is not a multiple of its
    // block runs past the last row's end (540 does), so the buffer has room for that. The library's
    // own code is not instrumented, so the sanitizer build does not see the overrun; a plain build
    // corrupts its heap without the room.
    rgba_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) + kScalerSlackPixels);
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(rgba_.data()), nullptr, nullptr, nullptr};
    // Bytes in a row: 4 for each RGBA pixel, so a width of 540 gives 2160.
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler_, shown_->data, shown_->linesize, 0, shown_->height, planes, strides);
    // ffmpeg's rows run top-down, the texture's bottom-up.
    std::span<Color32> pixels = texture.pixels();
    // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(rgba_.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
    texture.Apply();
    pictureChanged_ = false;
    // Taken after Apply, so the version remembered is the one that holds this picture.
    shownOn_ = texture.id();
    shownVersion_ = texture.version();
}

// Decodes sound until it reaches kSoundLead past the position: at 2.0 s it stops once the queue
// reaches 2.3 s. The stream is opened on first use, and tried again on the next call if none was
// given.
void FfmpegVideoDecoder::QueueSound(double time, AudioSource& source) {
    if (!sound_) {
        sound_ = audio_->OpenStream();
        if (!sound_) return;
        // A pause may have been set before the stream existed.
        sound_->SetPaused(paused_);
    }
    sound_->SetVolume(source.effectiveVolume());
    while (!audioTrack_.ended && soundQueuedUntil_ < time + kSoundLead) {
        const int code = NextFrame(audioTrack_, soundFrame_);
        if (code == AVERROR_EOF) return;
        if (code < 0) {
            // The picture goes on; the rest of the track is silent.
            Log::Warning("the sound of " + path_ + " stops: " + Describe(code));
            audioTrack_.ended = true;
            return;
        }
        const double start = SecondsOf(audioTrack_, *soundFrame_);
        // 1024 samples at 48000 Hz last about 0.021 s. The floor of 1 avoids a division by zero.
        const double duration = static_cast<double>(soundFrame_->nb_samples) / std::max(soundFrame_->sample_rate, 1);
        // A frame without a time is taken to follow the sound before it.
        soundQueuedUntil_ = (start < 0 ? soundQueuedUntil_ : start) + duration;
        // Sound for moments already past (the game stalled) is dropped, so it never lags the picture.
        if (soundQueuedUntil_ >= time) PushSound(*soundFrame_);
        av_frame_unref(soundFrame_);
    }
}

void FfmpegVideoDecoder::PushSound(const AVFrame& frame) {
    const int channels = audio_->channels();
    // Made from the first frame, whose layout, format and rate it needs, and kept until Rewind or
    // Close frees it.
    if (!resampler_) {
        AVChannelLayout out;
        AVChannelLayout in;
        av_channel_layout_default(&out, channels);
        av_channel_layout_copy(&in, &frame.ch_layout);
        const int code = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, audio_->frequency(), &in,
                                             static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        if (code < 0 || swr_init(resampler_) < 0) {
            Log::Warning("the sound of " + path_ + " cannot be converted: " + Describe(code));
            swr_free(&resampler_);
            audioTrack_.ended = true;
            return;
        }
    }
    // An upper bound in samples per channel that also counts those still held in the resampler,
    // hence the multiplication by channels for the buffer.
    const int capacity = swr_get_out_samples(resampler_, frame.nb_samples);
    if (capacity <= 0) return;
    soundSamples_.resize(static_cast<size_t>(capacity) * static_cast<size_t>(channels));
    uint8_t* out = reinterpret_cast<uint8_t*>(soundSamples_.data());
    const int converted =
        swr_convert(resampler_, &out, capacity, const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    // Zero is normal here: the resampler may hold back its first samples until more arrive.
    if (converted <= 0) return;
    sound_->Push(std::span<const int16_t>(soundSamples_.data(), static_cast<size_t>(converted) * channels));
}

void FfmpegVideoDecoder::SetPaused(bool paused) {
    // Kept even without a stream, so QueueSound can apply it to one opened later.
    paused_ = paused;
    if (sound_) sound_->SetPaused(paused);
}

void FfmpegVideoDecoder::ClearPackets() {
    for (Track* track : {&video_, &audioTrack_})
        for (AVPacket*& packet : track->packets) av_packet_free(&packet);
    video_.packets.clear();
    audioTrack_.packets.clear();
}

// Goes back to the start without reopening the file. After the seek, everything read from the old
// position must go: queued packets, decoder contents, resampler remainder and queued sound.
void FfmpegVideoDecoder::Rewind() {
    if (state_ != State::Prepared) return;
    const int64_t start = format_->start_time == AV_NOPTS_VALUE ? 0 : format_->start_time;
    if (int code = av_seek_frame(format_, -1, start, AVSEEK_FLAG_BACKWARD); code < 0) {
        Fail("the video cannot go back to its start", code);
        return;
    }
    ClearPackets();
    for (Track* track : {&video_, &audioTrack_}) {
        // Also needed after the end, since a drained decoder takes no packets until it is flushed.
        if (track->codec) avcodec_flush_buffers(track->codec);
        track->drained = false;
        track->ended = false;
    }
    if (resampler_) swr_free(&resampler_);
    if (sound_) sound_->Clear();
    demuxEnded_ = false;
    haveNext_ = false;
    // Makes Present show the first picture again whatever the position.
    haveShown_ = false;
    lastTime_ = -1;
    endTime_ = 0;
    soundQueuedUntil_ = 0;
    badPackets_ = 0;
    // Leaves one picture waiting, as Open does.
    if (!DecodeNextPicture() && state_ != State::Failed) Fail("the video has no picture after going back to its start");
}

int FfmpegVideoDecoder::width() const { return video_.codec ? video_.codec->width : 0; }

int FfmpegVideoDecoder::height() const { return video_.codec ? video_.codec->height : 0; }

int FfmpegVideoDecoder::soundChannel() const { return sound_ ? sound_->channel() : -1; }

}  // namespace engine
