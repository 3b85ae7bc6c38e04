/*
 * Gets a movie's time scale and duration by stepping from box header to box header, without
 * reading the media data in between. Read checks the first box, finds moov at the top level and
 * mvhd among its children, then decodes the fields there. Parse and ReadFile differ only in how
 * they fetch bytes, from memory or from an open file.
 */
#include "engine/video/Mp4MovieHeader.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// A box's payload: [begin, end) in the data.
struct Span {
    uint64_t begin;
    uint64_t end;
};

// The first byte is the most significant: 00 00 03 E8 gives 3 * 256 + 232 = 1000. A count above 8
// would push the leading bytes out of the result.
uint64_t BigEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// Accepts four printable ASCII characters, space included, which also keeps the type readable in
// error messages.
bool IsBoxType(const uint8_t* type) {
    for (int i = 0; i < 4; ++i)
        if (type[i] < 0x20 || type[i] > 0x7e) return false;
    return true;
}

class BoxReader {
public:
    BoxReader(const Mp4MovieHeader::ReadAt& read, uint64_t size) : read_(read), size_(size) {}

    uint64_t size() const { return size_; }

    void Bytes(uint64_t offset, uint8_t* out, size_t count) const {
        // Testing offset first keeps size_ - offset from wrapping, and comparing count with that
        // rest avoids an overflow in offset + count.
        if (offset > size_ || count > size_ - offset || !read_(offset, out, count))
            throw Mp4FormatError("the file ends inside a box header at offset " + std::to_string(offset));
    }

    // The payload of the first box of type `wanted` among the boxes that fill `within`.
    Span Find(const Span& within, const char* wanted) const {
        uint64_t offset = within.begin;
        // The size checks below keep offset from passing within.end, so this unsigned subtraction
        // cannot wrap. A tail of fewer than 8 bytes cannot hold a header and is skipped.
        while (within.end - offset >= 8) {
            std::array<uint8_t, 16> header{};
            Bytes(offset, header.data(), 8);
            const std::string type(reinterpret_cast<const char*>(header.data() + 4), 4);
            if (!IsBoxType(header.data() + 4))
                throw Mp4FormatError("no MP4 box starts at offset " + std::to_string(offset));
            uint64_t boxSize = BigEndian(header.data(), 4);
            uint64_t headerSize = 8;
            // A 32-bit size of 1 means that the real size follows the type as 64 bits, which makes
            // the header 16 bytes long.
            if (boxSize == 1) {
                if (within.end - offset < 16) throw Mp4FormatError("box '" + type + "' is cut inside its 64-bit size");
                Bytes(offset + 8, header.data() + 8, 8);
                boxSize = BigEndian(header.data() + 8, 8);
                headerSize = 16;
            } else if (boxSize == 0) {
                boxSize = within.end - offset;  // the box runs to the end of its container
            }
            // A smaller size would put the payload's begin past its end, and a 64-bit size of 0
            // would leave offset where it is and loop forever.
            if (boxSize < headerSize)
                throw Mp4FormatError("box '" + type + "' at offset " + std::to_string(offset) + " has a size of " +
                                     std::to_string(boxSize) + " bytes");
            if (boxSize > within.end - offset)
                throw Mp4FormatError("box '" + type + "' at offset " + std::to_string(offset) + " claims " +
                                     std::to_string(boxSize) + " bytes, only " + std::to_string(within.end - offset) +
                                     " are left");
            // Sizes include the header: a 100-byte box at offset 24 with an 8-byte header has the
            // payload [32, 124), and the next box starts at 124.
            if (type == wanted) return {offset + headerSize, offset + boxSize};
            offset += boxSize;
        }
        throw Mp4FormatError(std::string("no '") + wanted + "' box");
    }

private:
    // Held by reference, so the callback must outlive the reader; Read keeps the reader as a local
    // for that reason.
    const Mp4MovieHeader::ReadAt& read_;
    uint64_t size_;
};

Mp4MovieHeader ReadMovieHeader(const BoxReader& reader, const Span& mvhd) {
    const uint64_t available = mvhd.end - mvhd.begin;
    if (available < 4) throw Mp4FormatError("the movie header is cut before its version");
    uint8_t version = 0;
    reader.Bytes(mvhd.begin, &version, 1);
    if (version > 1) throw Mp4FormatError("the movie header has an unknown version " + std::to_string(version));
    // After version and flags: creation and modification times, time scale, duration (version 1
    // widens the times and the duration to 64 bits).
    const int timeBytes = version == 1 ? 8 : 4;
    // Version 0 needs 4 + 8 + 4 + 4 = 20 bytes, version 1 needs 4 + 16 + 4 + 8 = 32.
    const uint64_t needed = 4 + 2 * timeBytes + 4 + timeBytes;
    if (available < needed)
        throw Mp4FormatError("the movie header is cut: " + std::to_string(available) + " of " + std::to_string(needed) +
                             " bytes");
    std::array<uint8_t, 12> fields{};
    // Skips version, flags and both times, 12 bytes in version 0 or 20 in version 1. The read then
    // takes 8 or 12 bytes, so the array fits either.
    reader.Bytes(mvhd.begin + 4 + 2 * timeBytes, fields.data(), 4 + timeBytes);
    const auto timescale = static_cast<uint32_t>(BigEndian(fields.data(), 4));
    const uint64_t duration = BigEndian(fields.data() + 4, timeBytes);
    // length() divides by the time scale, so zero must not get through.
    if (timescale == 0) throw Mp4FormatError("the movie header has a time scale of 0");
    // A duration with all its bits set means unknown, so the value depends on the field's width.
    const uint64_t unknown = version == 1 ? UINT64_MAX : UINT32_MAX;
    if (duration == unknown) throw Mp4FormatError("the movie header does not know the duration");
    return {timescale, duration};
}

// Files start with one of these boxes; anything else is some other kind of file.
void RequireMp4Start(const BoxReader& reader) {
    // Too short for a header; Find then reports the missing moov box.
    if (reader.size() < 8) return;
    std::array<uint8_t, 8> header{};
    reader.Bytes(0, header.data(), header.size());
    if (!IsBoxType(header.data() + 4)) throw Mp4FormatError("no MP4 box starts at offset 0");
    const std::string type(reinterpret_cast<const char*>(header.data() + 4), 4);
    for (const char* first : {"ftyp", "styp", "moov", "mdat", "free", "skip", "wide", "pdin", "uuid"})
        if (type == first) return;
    throw Mp4FormatError("not an MP4 file: it starts with '" + type + "'");
}

}  // namespace

Mp4MovieHeader Mp4MovieHeader::Read(const ReadAt& read, uint64_t size) {
    const BoxReader reader(read, size);
    RequireMp4Start(reader);
    const Span moov = reader.Find({0, size}, "moov");
    return ReadMovieHeader(reader, reader.Find(moov, "mvhd"));
}

Mp4MovieHeader Mp4MovieHeader::Parse(std::span<const uint8_t> data) {
    // The span is copied but not its bytes, which must stay alive until Read returns.
    const ReadAt read = [data](uint64_t offset, uint8_t* out, size_t count) {
        if (offset > data.size() || count > data.size() - offset) return false;
        std::memcpy(out, data.data() + offset, count);
        return true;
    };
    return Read(read, data.size());
}

Mp4MovieHeader Mp4MovieHeader::ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A failed size query lands in ec instead of throwing its own exception type, so callers see
    // one kind of error.
    if (!file || ec) throw Mp4FormatError("cannot open " + path);
    const ReadAt read = [&file](uint64_t offset, uint8_t* out, size_t count) {
        // A read that hit the end leaves flags set that would make later reads fail, so each call
        // starts by clearing them.
        file.clear();
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        // A short read counts as a failure, which Bytes turns into an exception.
        return file.gcount() == static_cast<std::streamsize>(count);
    };
    return Read(read, size);
}

}  // namespace engine
