#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound as the game knows it: a name and a length. The samples are the audio backend's business
// (the headless backend has none; a clip just lasts its length).
class AudioClip : public Object {
public:
    AudioClip(std::string name, float length, int channels = 2, int frequency = 44100)
        : Object(std::move(name)), length_(length), channels_(channels), frequency_(frequency) {}

    // Seconds.
    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(length_ * static_cast<float>(frequency_)); }

private:
    float length_;
    int channels_;
    int frequency_;
};

}  // namespace engine
