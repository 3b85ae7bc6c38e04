#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The table of scenes in the build: build index -> name -> scene file. It is data, kept in the
// content folder as Scenes/BuildSettings.json:
//
//     {"scenes": [{"name": "Boot", "file": "Scenes/Boot.json"}, "SceneEnter", ...]}
//
// An entry's position is its build index. "file" is relative to the content folder; a plain name
// stands for {"name": name, "file": "Scenes/" + name + ".json"}. Names must be unique.
class BuildSettings {
public:
    struct Entry {
        std::string name;
        std::string file;
    };

    static constexpr const char* kDefaultFile = "Scenes/BuildSettings.json";

    BuildSettings() = default;
    explicit BuildSettings(std::vector<Entry> scenes) : scenes_(std::move(scenes)) {}

    // Nullopt, with the reason in `error`, when the text is not a valid table.
    static std::optional<BuildSettings> Parse(std::string_view text, std::string* error = nullptr);
    // Reads and parses a table file; nullopt (logged as an error) when it is missing or invalid.
    static std::optional<BuildSettings> Load(const std::string& path);

    const std::vector<Entry>& scenes() const { return scenes_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // The entry of a build index, or null when the index is not in the table.
    const Entry* At(int buildIndex) const;
    // The build index of a scene name, or -1.
    int IndexOf(std::string_view name) const;

private:
    std::vector<Entry> scenes_;
};

}  // namespace engine
