/*
 * Checks that media files are accepted or refused by their leading bytes, with an empty string
 * meaning a good file and other text naming the problem. Small builders assemble just enough of
 * each format's header in memory, and a table pairs those bytes with a file name, a check and the
 * expected problem. The main test writes each row to a temporary folder and runs its check on the
 * path. The remaining tests cover missing files, a real video and the choice of check by asset
 * type.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/AssetFileCheck.h"
#include "tests/TempDir.h"

using engine::AssetFileCheck;

namespace {

// Takes ints because values above 127, such as 0x89, would be a narrowing error in a list of
// signed chars. Zero bytes are kept, since each value is pushed singly and no C string is
// involved.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Each size is a four-byte big-endian number of which only the lowest byte is filled in, so width
// and height must stay within 0 to 255.
std::string Png(int width, int height) {
    return Bytes({0x89, 'P', 'N',   'G', '\r', '\n', 0x1A,   '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                  0,    0,   width, 0,   0,    0,    height, 8,    6, 0, 0, 0,  0x1F, 0x15, 0xC4, 0x89});
}

// A start marker, an APP0 segment, then a baseline frame header of the given size.
std::string Jpeg(int height, int width) {
    // The frame header stores height before width, which is why the parameters come in that order;
    // each fills only a low byte. Segment lengths count their own two bytes: 4 covers "JF" and 11
    // covers the rest of the frame header.
    return Bytes({0xFF, 0xD8, 0xFF,   0xE0, 0,     4, 'J', 'F',  0xFF, 0xC0, 0,   11,
                  8,    0,    height, 0,    width, 1, 1,   0x11, 0,    0xFF, 0xD9});
}

// Builds a 44-byte file with no samples, and the RIFF size of 36 is that total less the first 8
// bytes. The rates are fixed for 16-bit mono at 44100 Hz: 0x15888 is 88200 bytes a second. Only
// the channel count varies.
std::string Wav(int channels) {
    return std::string("RIFF") + Bytes({36, 0, 0, 0}) + "WAVEfmt " +
           Bytes({16, 0, 0, 0, 1, 0, channels, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0}) + "data" +
           Bytes({0, 0, 0, 0});
}

// The first page of a stream: flags 0x02 (its beginning), one segment holding `packet`.
std::string Ogg(int flags, const std::string& packet) {
    // The 20 zero bytes stand for the position, serial number, page number and checksum. The
    // packet's length must fit the single segment byte, so it can be at most 255.
    return std::string("OggS") + Bytes({0, flags}) + std::string(20, '\0') +
           Bytes({1, static_cast<int>(packet.size())}) + packet;
}

// An MPEG-1 layer III frame header, 128 kbit/s at 44.1 kHz.
const std::string kMp3Frame = Bytes({0xFF, 0xFB, 0x90, 0x00});

// The check is a plain function pointer, so each row picks its own check and one loop can run them
// all.
struct Case {
    const char* name;
    std::string bytes;
    std::string (*check)(const std::string&);
    const char* problem;  // "" for a good file, else a part of the problem
};

}  // namespace

TEST(AssetFileCheck, TellsGoodFilesFromBadOnes) {
    const std::string svgGood = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"><rect/></svg>)";
    // The extension, in upper or lower case, selects the format, and the content must then match
    // it: "wav.ogg" holds good WAV bytes but fails for want of an Ogg page. "cut.png" stops at
    // byte 20, after the width and before the height. "noframe.jpg" reaches its scan marker
    // without a frame header. "tagged.mp3" declares a tag of 4 bytes, so the check has to step
    // over "TAGS" to find the frame.
    const Case cases[] = {
        {"a.png", Png(16, 16), AssetFileCheck::Picture, ""},
        {"upper.PNG", Png(16, 16), AssetFileCheck::Picture, ""},
        {"empty.png", Png(0, 16), AssetFileCheck::Picture, "its size is 0"},
        {"text.png", "hello, not a picture at all", AssetFileCheck::Picture, "no PNG signature"},
        {"cut.png", Png(16, 16).substr(0, 20), AssetFileCheck::Picture, "no IHDR header"},
        {"a.jpg", Jpeg(16, 16), AssetFileCheck::Picture, ""},
        {"flat.jpeg", Jpeg(16, 0), AssetFileCheck::Picture, "its size is 0"},
        {"noframe.jpg", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2}), AssetFileCheck::Picture, "no frame header"},
        {"gif.jpg", "GIF89a", AssetFileCheck::Picture, "no start-of-image marker"},
        {"a.svg", svgGood, AssetFileCheck::Picture, ""},
        {"nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", AssetFileCheck::Picture,
         "not an SVG picture"},
        {"a.gif", "GIF89a", AssetFileCheck::Picture, "not a picture the game reads"},
        {"a.wav", Wav(1), AssetFileCheck::Sound, ""},
        {"silent.wav", Wav(0), AssetFileCheck::Sound, "no channels"},
        {"nofmt.wav", std::string("RIFF") + Bytes({4, 0, 0, 0}) + "WAVE", AssetFileCheck::Sound, "no format chunk"},
        {"a.ogg", Ogg(0x02, "\x01vorbis"), AssetFileCheck::Sound, ""},
        {"opus.ogg", Ogg(0x02, "OpusHead"), AssetFileCheck::Sound, ""},
        {"middle.ogg", Ogg(0x00, "\x01vorbis"), AssetFileCheck::Sound, "does not start a stream"},
        {"theora.ogg", Ogg(0x02, "\x80theora"), AssetFileCheck::Sound, "neither Vorbis nor Opus"},
        {"wav.ogg", Wav(1), AssetFileCheck::Sound, "no Ogg page"},
        {"a.mp3", kMp3Frame + std::string(100, '\0'), AssetFileCheck::Sound, ""},
        {"tagged.mp3", std::string("ID3") + Bytes({3, 0, 0, 0, 0, 0, 4}) + "TAGS" + kMp3Frame, AssetFileCheck::Sound,
         ""},
        {"noise.mp3", "just some words", AssetFileCheck::Sound, "no audio frame header"},
        {"a.flac", "fLaC", AssetFileCheck::Sound, "not a sound the game reads"},
        {"noise.mp4", "just some words", AssetFileCheck::Video, "not a readable MP4 video"},
        {"a.avi", "RIFF", AssetFileCheck::Video, "not a video the game reads"},
        {"a.ttf", Bytes({0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0}), AssetFileCheck::Font, ""},
        {"a.otf", std::string("OTTO") + Bytes({0, 9, 0, 0, 0, 0, 0, 0}), AssetFileCheck::Font, ""},
        {"a.ttc", std::string("ttcf") + Bytes({0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}), AssetFileCheck::Font, ""},
        {"notables.ttf", Bytes({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), AssetFileCheck::Font, "it has no tables"},
        {"text.ttf", "not a font", AssetFileCheck::Font, "no TrueType or OpenType signature"},
        {"a.woff", "wOFF", AssetFileCheck::Font, "not a font the game reads"},
    };
    TempDir dir("asset-files");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode keeps newline bytes, such as those in the PNG signature, from being
        // translated on Windows. The temporary stream closes here, before the check opens the
        // file.
        std::ofstream(dir.File(c.name), std::ios::binary) << c.bytes;
        const std::string problem = c.check(dir.File(c.name));
        // Good files need an exact comparison, because searching for an empty string succeeds in
        // whatever text is returned and would hide a problem.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST(AssetFileCheck, AMissingFileAndARealVideo) {
    TempDir dir("asset-files");
    EXPECT_EQ(AssetFileCheck::Picture(dir.File("gone.png")), "no such file");
    EXPECT_EQ(AssetFileCheck::Sound(dir.File("gone.ogg")), "no such file");
    // The video is read from the source tree through a path set at build time, so this test needs
    // that tree to be present when it runs.
    EXPECT_EQ(AssetFileCheck::Video(std::string(ESCAPE_SOURCE_DIR) + "/tests/flow/content/StreamingAssets/Video/1.mp4"),
              "");
}

TEST(AssetFileCheck, EachAssetTypeGetsItsCheck) {
    TempDir dir("asset-files");
    std::ofstream(dir.File("x.png"), std::ios::binary) << "not a picture";
    EXPECT_TRUE(AssetFileCheck::HasMediaFile("Sprite"));
    EXPECT_TRUE(AssetFileCheck::HasMediaFile("AudioClip"));
    EXPECT_TRUE(AssetFileCheck::HasMediaFile("VideoClip"));
    EXPECT_FALSE(AssetFileCheck::HasMediaFile("Prefab"));
    // One file is passed under three types. As a sprite its extension is accepted and the content
    // is refused; as a sound or video the .png extension is already refused, so the signature is
    // not mentioned.
    EXPECT_NE(AssetFileCheck::ForAssetType("Sprite", dir.File("x.png")).find("no PNG signature"), std::string::npos);
    EXPECT_NE(AssetFileCheck::ForAssetType("AudioClip", dir.File("x.png")).find("not a sound"), std::string::npos);
    EXPECT_NE(AssetFileCheck::ForAssetType("VideoClip", dir.File("x.png")).find("not a video"), std::string::npos);
}
