#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound as the game knows it: a name, a length and the file its samples come from. Decoding the
// file is the audio backend's business (the headless backend reads none; a clip just lasts its
// length). A clip without a file plays silence.
class AudioClip : public Object {
public:
    AudioClip(std::string name, float length) : AudioClip(std::move(name), {}, length) {}
    AudioClip(std::string name, std::string path, float length)
        : Object(std::move(name)), path_(std::move(path)), length_(length) {}

    // The sample file ("" for none).
    const std::string& path() const { return path_; }

    // Seconds.
    float length() const { return length_; }

private:
    std::string path_;
    float length_;
};

}  // namespace engine
