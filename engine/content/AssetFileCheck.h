#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether a content file is what its asset claims to be, read without decoding it, so a backend
// without a window can tell a picture, sound, video or font that would not load. Each check returns
// "" for a good file, else what is wrong ("no such file", "not a PNG picture: ...").
//
// Pictures: PNG (signature and an IHDR of a non-zero size), JPEG (start marker and a frame header of
// a non-zero size), SVG (an <svg> element with a size, SvgSize). Sounds: WAV (RIFF/WAVE with a "fmt "
// of at least one channel and a sample rate), OGG (an "OggS" page starting a Vorbis or Opus stream),
// MP3 (an ID3 tag or a frame header). Videos: MP4 (a movie header, Mp4MovieHeader). Fonts: TrueType,
// OpenType and font collections by their magic. The kind comes from the file's extension.
class AssetFileCheck {
public:
    AssetFileCheck() = delete;

    static std::string Picture(const std::string& path);
    static std::string Sound(const std::string& path);
    static std::string Video(const std::string& path);
    static std::string Font(const std::string& path);

    // The check an asset of a bundle list or resource descriptor needs ("Sprite" a picture,
    // "AudioClip" a sound, "VideoClip" a video); false for types without a media file.
    static bool HasMediaFile(std::string_view assetType);
    static std::string ForAssetType(std::string_view assetType, const std::string& path);

    // Whether a file name is a font the game can use (.ttf, .otf, .ttc, in any case).
    static bool IsFontPath(std::string_view path);
};

}  // namespace engine
