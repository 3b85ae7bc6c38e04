/*
 * Stands in for a real decoder by reading just a movie's length and comparing play positions with
 * it. Open records the path, Prepare does the file work, and Present answers from the stored
 * length.
 */
#include "engine/video/HeadlessVideoDecoder.h"

#include "engine/core/FileSystem.h"
#include "engine/video/Mp4MovieHeader.h"

namespace engine {

void HeadlessVideoDecoder::Open(const std::string& path) {
    path_ = path;
    opened_ = true;
    state_ = State::Preparing;
}

VideoDecoder::State HeadlessVideoDecoder::Prepare() {
    // An outcome sticks until the next Open, so further calls do not read the file again.
    if (state_ != State::Preparing) return state_;
    if (!opened_) {
        error_ = "no video file was opened";
        return state_ = State::Failed;
    }
    if (!FileSystem::Exists(path_)) {
        error_ = "file not found: " + path_;
        return state_ = State::Failed;
    }
    try {
        // If this throws, length_ and state_ are untouched and the handler below records the
        // failure.
        length_ = Mp4MovieHeader::ReadFile(path_).length();
        return state_ = State::Prepared;
    } catch (const Mp4FormatError& e) {
        error_ = "cannot play " + path_ + ": " + e.what();
        return state_ = State::Failed;
    }
}

VideoDecoder::Progress HeadlessVideoDecoder::Present(double time, const VideoOutput&) {
    if (state_ == State::Failed) return Progress::Failed;
    // The same tolerance as audio clips: 1 s played over ten 0.1 s frames ends on the tenth.
    return time + 1e-6 >= length_ ? Progress::Ended : Progress::Playing;
}

}  // namespace engine
