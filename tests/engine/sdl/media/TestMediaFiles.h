#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"

// Small media files for the sound and video tests, written with ffmpeg's encoders.
struct TestMovie {
    enum class Codec { Mpeg4, H264 };

    int width = 64;
    int height = 64;
    int framesPerSecond = 10;
    int frames = 10;
    // The colour of pixel (x, y) of a frame, y counted from the top as in a picture file.
    std::function<engine::Color32(int frame, int x, int y)> colour = [](int, int, int) {
        return engine::Color32{200, 30, 30, 255};
    };
    // A 440 Hz tone on an AAC track.
    bool sound = false;
    // MPEG-4 part 2 is always there; H.264 (as the cut-scenes are) needs an encoder ffmpeg may lack,
    // and is written with B-frames, so pictures arrive out of order.
    Codec codec = Codec::Mpeg4;
};

// Whether this ffmpeg can write H.264.
bool CanWriteH264();

// An MP4 file with an MPEG-4 picture track (and an AAC sound track); throws std::runtime_error
// with ffmpeg's message when it cannot be written.
void WriteTestMovie(const std::string& path, const TestMovie& movie);

// A 16-bit PCM WAV file of a tone.
void WriteTestWav(const std::string& path, double seconds, int frequency = 44100, int channels = 2);
