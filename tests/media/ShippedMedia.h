#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a content folder ships of sound and video, read from its lists and files the way the game
// finds them, for the tests that hold the files to what the lists say.
namespace shippedmedia {

// One sound clip as a bundle list or a resource descriptor declares it.
struct ListedClip {
    // The list or descriptor, relative to the content folder ("AssetBundles/effectaudio/bundle.json").
    std::string listedIn;
    // The bundle the clip is in ("" for a resource).
    std::string bundle;
    // The asset's name in its bundle, or the resource path ("BGM/诡异风铃_mix2").
    std::string name;
    // The sound file, a full path.
    std::string file;
    // The declared length in seconds.
    double length = 0;
    // For a voice line, the text it speaks (its entry's "line"; "" when there is none).
    std::string line;
};

// The game's own content folder.
std::string ShippedContentRoot();

// Every AudioClip of the bundles (AssetBundles/*/bundle.json) and of the resource descriptors
// (Resources/**/*.asset.json) of a content folder, in a stable order. Throws std::runtime_error for
// a list that does not parse.
std::vector<ListedClip> ListedClips(const std::string& contentRoot);

// The length in seconds that an Ogg Vorbis or PCM WAV file's own headers give (an Ogg stream's
// last granule position over its sample rate; a WAV file's data size over its byte rate), or
// nothing when the file cannot be read as either.
std::optional<double> SoundFileSeconds(const std::string& path);

// Whether a dialogue line has words to speak, not only punctuation and spaces ("……" has none),
// as the voicing script decides which rows get a voice line.
bool HasWordsToSpeak(std::string_view text);

}  // namespace shippedmedia
