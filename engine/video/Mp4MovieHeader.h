#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown for data that is not a readable MP4 file; the message says what is wrong and where.
class Mp4FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The movie header of an MP4 file (the "mvhd" box inside "moov"): the time scale and the duration
// in its units, which give the movie's length. The reader walks box headers only, checks every
// box's size against the box or file that holds it before going on, and never reads outside the
// data, so cut or corrupt files fail with a Mp4FormatError instead of reading garbage.
class Mp4MovieHeader {
public:
    // Copies `count` bytes at `offset` into `out`; false when they cannot be read.
    using ReadAt = std::function<bool(uint64_t offset, uint8_t* out, size_t count)>;

    Mp4MovieHeader(uint32_t timescale, uint64_t duration) : timescale_(timescale), duration_(duration) {}

    static Mp4MovieHeader Read(const ReadAt& read, uint64_t size);
    static Mp4MovieHeader Parse(std::span<const uint8_t> data);
    // Also throws Mp4FormatError when the file cannot be opened.
    static Mp4MovieHeader ReadFile(const std::string& path);

    // Units per second.
    uint32_t timescale() const { return timescale_; }
    uint64_t duration() const { return duration_; }
    // Seconds.
    double length() const { return static_cast<double>(duration_) / timescale_; }

private:
    uint32_t timescale_;
    uint64_t duration_;
};

}  // namespace engine
