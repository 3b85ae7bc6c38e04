#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound as the game knows it: a name, a length and the file its samples come from. Decoding the
// file is the audio backend's business (the headless backend reads none; a clip just lasts its
// length). A clip without a file plays silence.
class AudioClip : public Object {
public:
    AudioClip(std::string name, float length, int channels = 2, int frequency = 44100)
        : Object(std::move(name)), length_(length), channels_(channels), frequency_(frequency) {}
    AudioClip(std::string name, std::string path, float length, int channels = 2, int frequency = 44100)
        : AudioClip(std::move(name), length, channels, frequency) {
        path_ = std::move(path);
    }

    // The sample file ("" for none).
    const std::string& path() const { return path_; }

    // Seconds.
    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(length_ * static_cast<float>(frequency_)); }

private:
    std::string path_;
    float length_;
    int channels_;
    int frequency_;
};

}  // namespace engine
