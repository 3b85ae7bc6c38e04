/*
 * Collects the AudioClip entries of a content folder, measures sound files by their headers and
 * decides whether a text has anything to say. ListedClips walks the bundle lists, then the
 * resource descriptors, parsing each and turning entries into ListedClip records. SoundFileSeconds
 * loads a whole file into a string and offers it to the Ogg reader, then the WAV reader.
 * HasWordsToSpeak decodes UTF-8 one code point at a time. Nothing is cached, so each call reads
 * the disk again.
 */
#include "tests/media/ShippedMedia.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace shippedmedia {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, which the length readers answer with
// nothing and ReadJson turns into an error naming the path.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

nlohmann::json ReadJson(const fs::path& path) {
    try {
        return nlohmann::json::parse(ReadBytes(path));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// Reads from the highest byte down, so the bytes 44 AC 00 00 give 0xAC44, or 44100. The caller
// must have checked that at + count lies within b.
uint64_t Little(const std::string& b, size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(b[at + i]);
    return value;
}

ListedClip ClipOf(const nlohmann::json& entry, const fs::path& folder, std::string listedIn, std::string bundle,
                  std::string name) {
    ListedClip clip;
    clip.listedIn = std::move(listedIn);
    clip.bundle = std::move(bundle);
    clip.name = std::move(name);
    clip.file = (folder / entry.value("file", std::string())).string();
    // An entry without a length gets -1, which no real file's length can match.
    clip.length = entry.value("length", -1.0);
    clip.line = entry.value("line", std::string());
    return clip;
}

std::optional<double> OggSeconds(const std::string& b) {
    // The identification header follows the first page's segment table: "\x01vorbis", version,
    // channels, then the sample rate.
    if (b.size() < 27 || b.compare(0, 4, "OggS") != 0) return std::nullopt;
    // Byte 26 counts the segment table's entries, one byte each: with one segment the packet
    // starts at 28 and its sample rate at 40.
    const size_t packet = 27 + static_cast<uint8_t>(b[26]);
    if (b.size() < packet + 16 || b.compare(packet, 7, "\x01vorbis") != 0) return std::nullopt;
    const uint64_t rate = Little(b, packet + 12, 4);
    // The last page's granule position counts all samples up to the end: 88200 at a rate of 44100
    // gives 2.0 seconds.
    const size_t last = b.rfind("OggS");
    if (rate == 0 || last == std::string::npos || b.size() < last + 14) return std::nullopt;
    return static_cast<double>(Little(b, last + 6, 8)) / static_cast<double>(rate);
}

std::optional<double> WavSeconds(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    uint64_t byteRate = 0;
    // Steps from chunk to chunk, each an id, a four-byte size and a body. The "fmt " chunk must
    // come before "data", since without a byte rate there is no length to give.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint64_t size = Little(b, at + 4, 4);
        if (b.compare(at, 4, "fmt ") == 0 && at + 16 <= b.size()) byteRate = Little(b, at + 16, 4);
        if (b.compare(at, 4, "data") == 0)
            return byteRate ? std::optional<double>(static_cast<double>(size) / byteRate) : std::nullopt;
        // Chunk bodies are padded to an even length, so one of 5 bytes moves on by 14; without the
        // pad byte every later id would be misread.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// The code point at `at` of UTF-8 text, moving `at` past it (a broken byte reads as itself).
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<uint8_t>(text[at++]);
    // The lead byte tells how many bytes follow. For "…" (E2 80 A6) that is two: E2 keeps its low
    // four bits, and the parts join to 0x2026.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra && at < text.size(); ++i) point = point << 6 | (static_cast<uint8_t>(text[at++]) & 0x3F);
    return point;
}

bool IsPunctuationOrSpace(char32_t c) {
    // In ASCII only letters and digits count as words, so control characters fall in with the
    // spaces. The full-width ranges below likewise leave gaps for full-width digits and letters.
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    return (c >= 0x2000 && c <= 0x206F) ||  // general punctuation: … — “ ” ‘ ’
           (c >= 0x3000 && c <= 0x303F) ||  // CJK punctuation: 。 、 《 》
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65) ||  // full-width ， ！ ？ ： ； （ ） ～
           c == 0x00B7 || c == 0x00A0;
}

}  // namespace

std::string ShippedContentRoot() { return std::string(ESCAPE_SOURCE_DIR) + "/content"; }

std::vector<ListedClip> ListedClips(const std::string& contentRoot) {
    const fs::path root(contentRoot);
    std::vector<ListedClip> clips;
    std::vector<fs::path> lists;
    if (fs::is_directory(root / "AssetBundles"))
        for (const auto& folder : fs::directory_iterator(root / "AssetBundles"))
            if (fs::is_regular_file(folder.path() / "bundle.json")) lists.push_back(folder.path() / "bundle.json");
    // Directory iteration has no set order; sorting makes the result the same on each run.
    std::sort(lists.begin(), lists.end());
    for (const fs::path& list : lists) {
        const std::string bundle = list.parent_path().filename().string();
        // Copied by value because at() returns a reference into a temporary that is gone after
        // this statement.
        const nlohmann::json assets = ReadJson(list).at("assets");
        for (const nlohmann::json& entry : assets)
            if (entry.value("type", std::string()) == "AudioClip")
                clips.push_back(ClipOf(entry, list.parent_path(), fs::relative(list, root).string(), bundle,
                                       entry.value("name", std::string())));
    }
    std::vector<fs::path> descriptors;
    const std::string suffix = ".asset.json";
    if (fs::is_directory(root / "Resources"))
        for (const auto& file : fs::recursive_directory_iterator(root / "Resources")) {
            const std::string name = file.path().filename().string();
            if (name.size() > suffix.size() && name.ends_with(suffix)) descriptors.push_back(file.path());
        }
    std::sort(descriptors.begin(), descriptors.end());
    for (const fs::path& descriptor : descriptors) {
        const nlohmann::json entry = ReadJson(descriptor);
        if (entry.value("type", std::string()) != "AudioClip") continue;
        std::string path = fs::relative(descriptor, root / "Resources").string();
        // Cuts the suffix so that "BGM/x.asset.json" is named "BGM/x".
        path.resize(path.size() - suffix.size());
        clips.push_back(ClipOf(entry, descriptor.parent_path(), fs::relative(descriptor, root).string(), "", path));
    }
    return clips;
}

std::optional<double> SoundFileSeconds(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    if (std::optional<double> ogg = OggSeconds(bytes)) return ogg;
    return WavSeconds(bytes);
}

bool HasWordsToSpeak(std::string_view text) {
    // The loop has no step of its own: NextCodePoint moves at by at least one byte, so it ends
    // even on broken text.
    for (size_t at = 0; at < text.size();)
        if (!IsPunctuationOrSpace(NextCodePoint(text, at))) return true;
    return false;
}

}  // namespace shippedmedia
