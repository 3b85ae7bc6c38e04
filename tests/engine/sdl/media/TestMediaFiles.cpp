/*
 * Makes small media files: movies encoded through ffmpeg's libraries and WAV files written field
 * by field. WriteTestMovie fills one Writer in a fixed order: container, encoders with their
 * streams, output file, header, then frame, packet and scaler. Pictures go from RGBA to YUV to
 * packets, the encoder is drained, the optional sound follows the same way, and the trailer
 * finishes the file. Packets reach the container only through Encode, and negative ffmpeg codes
 * become exceptions in Check.
 */
#include "tests/engine/sdl/media/TestMediaFiles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ffmpeg reports errors as negative numbers; zero and positive results count as success and pass
// through.
void Check(int code, const char* what) {
    if (code >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    throw std::runtime_error(std::string(what) + ": " + text);
}

// Owns what a movie writer opens and frees it on every way out.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* picture = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* pictureStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;

    // A throw can leave any of these still null, which the free functions accept. The streams
    // belong to the container and go with it, and the file is closed first because its handle is
    // stored inside the container.
    ~Writer() {
        avcodec_free_context(&picture);
        avcodec_free_context(&sound);
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // The settings and the global header flag must be in place before avcodec_open2, which reads
    // them. The stream is described only afterwards, because opening is what fills in the codec's
    // header data.
    AVCodecContext* OpenEncoder(AVCodecID id, const std::function<void(AVCodecContext&)>& setUp, AVStream*& stream) {
        const AVCodec* codec = avcodec_find_encoder(id);
        if (!codec) throw std::runtime_error(std::string("no encoder ") + avcodec_get_name(id));
        AVCodecContext* context = avcodec_alloc_context3(codec);
        setUp(*context);
        if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Check(avcodec_open2(context, codec, nullptr), "open encoder");
        stream = avformat_new_stream(format, nullptr);
        stream->time_base = context->time_base;
        Check(avcodec_parameters_from_context(stream->codecpar, context), "stream settings");
        return context;
    }

    // One frame in does not mean one packet out: an encoder may hold pictures back, so this takes
    // packets until it asks for more input (EAGAIN) or is drained (EOF). A null input starts the
    // draining, after which the encoder takes no more frames.
    void Encode(AVCodecContext* context, AVStream* stream, AVFrame* input) {
        Check(avcodec_send_frame(context, input), "encode");
        while (true) {
            const int code = avcodec_receive_packet(context, packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
            Check(code, "encode");
            // A picture lasts one frame; the container's length then counts the last one too.
            if (context->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
            // The muxer may replace the stream's time base when it writes the header, so encoder
            // ticks are converted here. If it chose 1/10240 for a 1/10 encoder, picture 3 would
            // move from 3 to 3072.
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves the packet blank, so the same one
            // serves the next round.
            Check(av_interleaved_write_frame(format, packet), "write");
        }
    }
};

void WritePicture(Writer& w, const TestMovie& movie, int index) {
    std::vector<uint8_t> rgba(static_cast<size_t>(movie.width * movie.height * 4));
    for (int y = 0; y < movie.height; ++y)
        for (int x = 0; x < movie.width; ++x) {
            const engine::Color32 c = movie.colour(index, x, y);
            uint8_t* p = &rgba[static_cast<size_t>((y * movie.width + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    // The encoder may still refer to the previous picture's buffer. This gives the frame a buffer
    // of its own in that case, so the drawing below cannot change a queued picture.
    Check(av_frame_make_writable(w.frame), "frame");
    const uint8_t* planes[1] = {rgba.data()};
    const int strides[1] = {movie.width * 4};
    sws_scale(w.scaler, planes, strides, 0, movie.height, w.frame->data, w.frame->linesize);
    // The encoder's time base is one frame, so the index is the time stamp.
    w.frame->pts = index;
    w.Encode(w.picture, w.pictureStream, w.frame);
}

void WriteSound(Writer& w, double seconds) {
    AVFrame* frame = av_frame_alloc();
    // The encoder takes blocks of a fixed size. Size, format and channel layout must be set before
    // av_frame_get_buffer, which works out the allocation from them.
    frame->nb_samples = w.sound->frame_size;
    frame->format = w.sound->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &w.sound->ch_layout);
    frame->sample_rate = w.sound->sample_rate;
    Check(av_frame_get_buffer(frame, 0), "sound frame");
    const auto total = static_cast<int64_t>(seconds * w.sound->sample_rate);
    // The last block is written whole, so the track can run slightly long: one second at 44100 Hz
    // in blocks of 1024 takes 44 blocks, or 45056 samples.
    for (int64_t start = 0; start < total; start += frame->nb_samples) {
        Check(av_frame_make_writable(frame), "sound frame");
        for (int c = 0; c < frame->ch_layout.nb_channels; ++c) {
            auto* samples = reinterpret_cast<float*>(frame->data[c]);
            for (int i = 0; i < frame->nb_samples; ++i)
                samples[i] = 0.5f * static_cast<float>(std::sin(2 * kPi * 440 * (start + i) / w.sound->sample_rate));
        }
        frame->pts = start;
        w.Encode(w.sound, w.soundStream, frame);
    }
    av_frame_free(&frame);
    w.Encode(w.sound, w.soundStream, nullptr);
}

}  // namespace

// Uses the same lookup as OpenEncoder, so false here means WriteTestMovie would throw for H.264.
bool CanWriteH264() { return avcodec_find_encoder(AV_CODEC_ID_H264) != nullptr; }

void WriteTestMovie(const std::string& path, const TestMovie& movie) {
    Writer w;
    Check(avformat_alloc_output_context2(&w.format, nullptr, "mp4", path.c_str()), "output");
    const bool h264 = movie.codec == TestMovie::Codec::H264;
    w.picture = w.OpenEncoder(
        h264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_MPEG4,
        [&](AVCodecContext& c) {
            c.width = movie.width;
            c.height = movie.height;
            c.time_base = AVRational{1, movie.framesPerSecond};
            c.framerate = AVRational{movie.framesPerSecond, 1};
            c.pix_fmt = AV_PIX_FMT_YUV420P;
            // Key pictures are at most five apart, so the default ten-picture movie has one
            // part-way through as well as at the start.
            c.gop_size = 5;
            c.max_b_frames = h264 ? 2 : 0;
            c.bit_rate = 400000;
        },
        w.pictureStream);
    // The sound stream has to exist before the header is written, since the header lists the
    // tracks.
    if (movie.sound)
        w.sound = w.OpenEncoder(
            AV_CODEC_ID_AAC,
            [](AVCodecContext& c) {
                c.sample_fmt = AV_SAMPLE_FMT_FLTP;
                c.sample_rate = 44100;
                av_channel_layout_default(&c.ch_layout, 2);
                c.time_base = AVRational{1, 44100};
                c.bit_rate = 96000;
            },
            w.soundStream);
    Check(avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
    Check(avformat_write_header(w.format, nullptr), "header");
    w.frame = av_frame_alloc();
    w.frame->format = AV_PIX_FMT_YUV420P;
    w.frame->width = movie.width;
    w.frame->height = movie.height;
    Check(av_frame_get_buffer(w.frame, 0), "frame");
    w.packet = av_packet_alloc();
    w.scaler = sws_getContext(movie.width, movie.height, AV_PIX_FMT_RGBA, movie.width, movie.height, AV_PIX_FMT_YUV420P,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
    for (int i = 0; i < movie.frames; ++i) WritePicture(w, movie, i);
    // Draining releases the pictures the encoder still holds; without it the last ones would be
    // missing.
    w.Encode(w.picture, w.pictureStream, nullptr);
    // The cast keeps fractions: 15 pictures at 10 per second give 1.5 seconds of sound, not 1.
    if (movie.sound) WriteSound(w, static_cast<double>(movie.frames) / movie.framesPerSecond);
    Check(av_write_trailer(w.format), "trailer");
}

// Integers are written in the machine's byte order, so this relies on a little-endian host, as WAV
// stores them that way.
void WriteTestWav(const std::string& path, double seconds, int frequency, int channels) {
    const auto frames = static_cast<uint32_t>(seconds * frequency);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: the 44-byte header minus 8, plus the
    // samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(8000 * std::sin(2 * kPi * 440 * i / frequency));
        for (int c = 0; c < channels; ++c) u16(static_cast<uint16_t>(value));
    }
    // Stream errors stick, so one check covers a failed open and earlier failed writes.
    if (!out) throw std::runtime_error("cannot write " + path);
}
