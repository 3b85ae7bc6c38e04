#pragma once

#include "engine/video/VideoDecoder.h"

namespace engine {

// The decoder without pictures or sound: a frame after Open it is prepared with the length of the
// file's MP4 movie header, or failed when the file is missing or not a readable MP4; it ends once
// the play position reaches that length. The cut-scene rules run on the simulated clock with it.
class HeadlessVideoDecoder : public VideoDecoder {
public:
    void Open(const std::string& path) override;
    State Prepare() override;
    const std::string& error() const override { return error_; }
    double length() const override { return length_; }
    Progress Present(double time, const VideoOutput& output) override;
    void SetPaused(bool) override {}
    void Rewind() override {}

private:
    std::string path_;
    std::string error_;
    double length_ = 0;
    State state_ = State::Preparing;
    bool opened_ = false;
};

}  // namespace engine
