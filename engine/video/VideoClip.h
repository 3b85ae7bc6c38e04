#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A cut-scene as the game knows it: a name, the file it plays from and its length in seconds.
// Decoding is the video backend's business.
class VideoClip : public Object {
public:
    VideoClip(std::string name, std::string path, double length)
        : Object(std::move(name)), path_(std::move(path)), length_(length) {}

    const std::string& path() const { return path_; }
    double length() const { return length_; }

private:
    std::string path_;
    double length_;
};

}  // namespace engine
