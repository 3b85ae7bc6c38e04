/*
 * Checks that a media file has the structure its extension promises, by reading headers and not by
 * decoding the content. The picture, sound, video and font checks first match the extension, then
 * load the whole file and examine its bytes. An empty string means the file passed; any other
 * result is the reason it did not. The format checkers share one byte reader and must ask Has
 * before they read a number.
 */
#include "engine/content/AssetFileCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/content/SvgSize.h"
#include "engine/core/ContentFiles.h"
#include "engine/video/Mp4MovieHeader.h"

namespace engine {

namespace {

// The bytes of a file, with bounds-checked reads of big- and little-endian numbers.
class Bytes {
public:
    explicit Bytes(std::string data) : data_(std::move(data)) {}

    size_t size() const { return data_.size(); }
    const std::string& data() const { return data_; }
    // Compares by subtraction because offset + count could overflow: with 10 bytes and offset 8, a
    // count above 2 fails however large it is.
    bool Has(size_t offset, size_t count) const { return offset <= data_.size() && count <= data_.size() - offset; }
    // Does not check the offset, nor do Big and Little; callers ask Has first. The cast keeps a
    // byte such as 0xFF from turning negative where char is signed.
    uint8_t At(size_t offset) const { return static_cast<uint8_t>(data_[offset]); }
    bool Matches(size_t offset, std::string_view text) const {
        return Has(offset, text.size()) && data_.compare(offset, text.size(), text) == 0;
    }
    // `count` is at most 4, the width of the result. Bytes 00 00 01 00 give 256.
    uint32_t Big(size_t offset, int count) const {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = value << 8 | At(offset + i);
        return value;
    }
    // Starts from the last byte, the most significant: 10 00 00 00 gives 16.
    uint32_t Little(size_t offset, int count) const {
        uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i) value = value << 8 | At(offset + i);
        return value;
    }

private:
    std::string data_;
};

std::string LowerExtension(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "v1.2/readme" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
    std::string extension(path.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The file's bytes, or the reason it cannot be had in `problem`.
std::optional<Bytes> ReadFile(const std::string& path, std::string& problem) {
    if (!ContentFiles::Exists(path)) {
        problem = "no such file";
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = ContentFiles::ReadAllText(path, &error);
    if (!text) {
        problem = "cannot be read: " + error;
        return std::nullopt;
    }
    return Bytes(std::move(*text));
}

std::string CheckPng(const Bytes& b) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!b.Matches(0, kSignature)) return "not a PNG picture: no PNG signature";
    // 25 bytes are the whole IHDR chunk: length 4, type 4, data 13, checksum 4. It also covers the
    // width at 16 and the height at 20, read next.
    if (!b.Has(8, 25) || b.Big(8, 4) != 13 || !b.Matches(12, "IHDR")) return "not a PNG picture: no IHDR header";
    if (b.Big(16, 4) == 0 || b.Big(20, 4) == 0) return "not a PNG picture: its size is 0";
    return "";
}

// C4, C8 and CC lie within the range but do not start a frame, so they carry no picture size.
bool IsJpegFrameMarker(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::string CheckJpeg(const Bytes& b) {
    if (!b.Has(0, 3) || b.At(0) != 0xFF || b.At(1) != 0xD8) return "not a JPEG picture: no start-of-image marker";
    size_t at = 2;
    // Walks the segments until a frame header turns up.
    while (b.Has(at, 4)) {
        if (b.At(at) != 0xFF) return "not a JPEG picture: a segment does not start with a marker";
        const uint8_t marker = b.At(at + 1);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // Image data or the end of the picture came before any frame header, which is reported as
        // a failure below.
        if (marker == 0xDA || marker == 0xD9) break;
        const uint32_t length = b.Big(at + 2, 2);
        if (length < 2 || !b.Has(at + 2, length)) return "not a JPEG picture: a segment runs past the end";
        if (IsJpegFrameMarker(marker)) {
            // 8 bytes hold the length (2), precision (1), height (2), width (2) and component
            // count (1), so the reads at +5 and +7 stay inside the segment.
            if (length < 8) return "not a JPEG picture: a frame header is cut short";
            if (b.Big(at + 5, 2) == 0 || b.Big(at + 7, 2) == 0) return "not a JPEG picture: its size is 0";
            return "";
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + length;
    }
    return "not a JPEG picture: no frame header";
}

std::string CheckSvg(const Bytes& b) {
    std::string error;
    if (!SvgSize::Read(b.data(), &error)) return "not an SVG picture: " + error;
    return "";
}

std::string CheckWav(const Bytes& b) {
    if (!b.Matches(0, "RIFF") || !b.Matches(8, "WAVE")) return "not a WAV sound: no RIFF/WAVE header";
    bool format = false;
    // Chunks begin after the 12-byte RIFF/WAVE header.
    size_t at = 12;
    while (b.Has(at, 8)) {
        const uint32_t size = b.Little(at + 4, 4);
        if (!b.Has(at + 8, size)) return "not a WAV sound: a chunk runs past the end";
        if (b.Matches(at, "fmt ")) {
            if (size < 16) return "not a WAV sound: its format chunk is cut short";
            // The chunk's data starts at +8, with the channel count 2 bytes in and the sample rate
            // 4 bytes in.
            if (b.Little(at + 10, 2) == 0 || b.Little(at + 12, 4) == 0)
                return "not a WAV sound: no channels or no sample rate";
            format = true;
        } else if (b.Matches(at, "data")) {
            return format ? "" : "not a WAV sound: its samples come before its format";
        }
        // Chunks are padded to an even size: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return format ? "not a WAV sound: no sample data" : "not a WAV sound: no format chunk";
}

std::string CheckOgg(const Bytes& b) {
    if (!b.Matches(0, "OggS") || !b.Has(0, 27) || b.At(4) != 0) return "not an OGG sound: no Ogg page";
    if ((b.At(5) & 0x02) == 0) return "not an OGG sound: the first page does not start a stream";
    const size_t segments = b.At(26);
    // The page header is 27 bytes plus one byte per segment, so with one segment the first packet
    // starts at 28.
    const size_t packet = 27 + segments;
    if (!b.Has(27, segments)) return "not an OGG sound: the first page is cut short";
    if (b.Matches(packet, "\x01vorbis") || b.Matches(packet, "OpusHead")) return "";
    return "not an OGG sound: the stream is neither Vorbis nor Opus";
}

std::string CheckMp3(const Bytes& b) {
    size_t at = 0;
    if (b.Matches(0, "ID3")) {
        if (!b.Has(0, 10)) return "not an MP3 sound: its ID3 tag is cut short";
        for (size_t i = 6; i < 10; ++i)
            if (b.At(i) & 0x80) return "not an MP3 sound: its ID3 tag size is malformed";
        // The tag size holds 7 bits per byte, hence the check of the high bits above. Bytes 00 00
        // 02 01 give 2 * 128 + 1 = 257, so the audio starts at 267, or at 277 with a footer.
        const uint32_t tag = (b.At(6) << 21) | (b.At(7) << 14) | (b.At(8) << 7) | b.At(9);
        at = 10 + tag + ((b.At(5) & 0x10) ? 10 : 0);
    }
    if (!b.Has(at, 4)) return "not an MP3 sound: no audio frame";
    const uint8_t b1 = b.At(at + 1);
    const uint8_t b2 = b.At(at + 2);
    const bool sync = b.At(at) == 0xFF && (b1 & 0xE0) == 0xE0;
    // Refuses the reserved version, layer and sample rate values and the forbidden bitrate index
    // 15.
    const bool valid = ((b1 >> 3) & 3) != 1 && ((b1 >> 1) & 3) != 0 && (b2 >> 4) != 15 && ((b2 >> 2) & 3) != 3;
    if (!sync || !valid) return "not an MP3 sound: no audio frame header";
    return "";
}

}  // namespace

std::string AssetFileCheck::Picture(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension != ".png" && extension != ".jpg" && extension != ".jpeg" && extension != ".svg")
        return "not a picture the game reads (.png, .jpg, .svg)";
    std::string problem;
    const std::optional<Bytes> bytes = ReadFile(path, problem);
    if (!bytes) return problem;
    if (extension == ".png") return CheckPng(*bytes);
    if (extension == ".svg") return CheckSvg(*bytes);
    // Both ".jpg" and ".jpeg" end up here.
    return CheckJpeg(*bytes);
}

std::string AssetFileCheck::Sound(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension != ".wav" && extension != ".ogg" && extension != ".mp3")
        return "not a sound the game reads (.wav, .ogg, .mp3)";
    std::string problem;
    const std::optional<Bytes> bytes = ReadFile(path, problem);
    if (!bytes) return problem;
    if (extension == ".wav") return CheckWav(*bytes);
    if (extension == ".ogg") return CheckOgg(*bytes);
    return CheckMp3(*bytes);
}

std::string AssetFileCheck::Video(const std::string& path) {
    if (LowerExtension(path) != ".mp4") return "not a video the game reads (.mp4)";
    std::string problem;
    const std::optional<Bytes> bytes = ReadFile(path, problem);
    if (!bytes) return problem;
    try {
        // Only a view of `bytes`, which has to outlive the parsing.
        const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data().data()), bytes->size());
        Mp4MovieHeader::Parse(data);
    } catch (const Mp4FormatError& e) {
        return std::string("not a readable MP4 video: ") + e.what();
    }
    return "";
}

std::string AssetFileCheck::Font(const std::string& path) {
    if (!IsFontPath(path)) return "not a font the game reads (.ttf, .otf, .ttc)";
    std::string problem;
    const std::optional<Bytes> bytes = ReadFile(path, problem);
    if (!bytes) return problem;
    if (bytes->Matches(0, "ttcf"))
        return bytes->Has(0, 16) && bytes->Big(8, 4) > 0 ? "" : "not a font: an empty collection";
    // The length is given because the signature starts with a zero byte, which would end a plain C
    // string at once.
    const bool magic =
        bytes->Matches(0, std::string_view("\0\1\0\0", 4)) || bytes->Matches(0, "true") || bytes->Matches(0, "OTTO");
    if (!magic) return "not a font: no TrueType or OpenType signature";
    if (!bytes->Has(0, 12) || bytes->Big(4, 2) == 0) return "not a font: it has no tables";
    return "";
}

// Has to name the same types as ForAssetType, whose empty result for any other type means that
// nothing was checked.
bool AssetFileCheck::HasMediaFile(std::string_view assetType) {
    return assetType == "Sprite" || assetType == "AudioClip" || assetType == "VideoClip";
}

std::string AssetFileCheck::ForAssetType(std::string_view assetType, const std::string& path) {
    if (assetType == "Sprite") return Picture(path);
    if (assetType == "AudioClip") return Sound(path);
    if (assetType == "VideoClip") return Video(path);
    return "";
}

bool AssetFileCheck::IsFontPath(std::string_view path) {
    const std::string extension = LowerExtension(path);
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

}  // namespace engine
