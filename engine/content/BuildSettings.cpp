/*
 * Turns JSON text into the ordered table of scenes and answers lookups by build index or by name.
 * Load reads a file and hands its text to Parse, which passes the array elements to ReadEntry one
 * by one. The first bad element ends the parse with nullopt, so a caller gets a whole table or
 * none.
 */
#include "engine/content/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Returns false so that a caller can give the reason and leave in one statement; `error` may be
// null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Expects `entry` to come in empty, since a missing "file" leaves entry.file untouched and the
// default path depends on that. The index in messages counts from 0, like build indices.
bool ReadEntry(const Json& json, size_t index, BuildSettings::Entry& entry, std::string* error) {
    const std::string where = "scene " + std::to_string(index) + ": ";
    if (json.is_string()) {
        entry.name = json.get<std::string>();
    } else if (json.is_object() && json.contains("name") && json["name"].is_string()) {
        entry.name = json["name"].get<std::string>();
        if (auto it = json.find("file"); it != json.end()) {
            if (!it->is_string()) return Fail(error, where + "\"file\" must be a string");
            entry.file = it->get<std::string>();
        }
    } else {
        return Fail(error, where + "expected a name or {\"name\": ..., \"file\": ...}");
    }
    if (entry.name.empty()) return Fail(error, where + "the name is empty");
    // Covers the plain name, a missing "file" and an empty one alike: "Boot" gives
    // "Scenes/Boot.json".
    if (entry.file.empty()) entry.file = "Scenes/" + entry.name + ".json";
    return true;
}

}  // namespace

std::optional<BuildSettings> BuildSettings::Parse(std::string_view text, std::string* error) {
    std::string reason;
    const std::optional<Json> document = JsonReader::Parse(text, &reason);
    if (!document) {
        Fail(error, "malformed JSON: " + reason);
        return std::nullopt;
    }
    const Json& json = *document;
    // The contains test must come before the lookup, because operator[] on a const Json must not
    // be given a missing key.
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        Fail(error, "expected {\"scenes\": [...]}");
        return std::nullopt;
    }
    BuildSettings settings;
    for (size_t i = 0; i < json["scenes"].size(); ++i) {
        Entry entry;
        if (!ReadEntry(json["scenes"][i], i, entry, error)) return std::nullopt;
        // Compares with the entries already accepted, so of two equal names the later one is
        // reported.
        if (settings.IndexOf(entry.name) >= 0) {
            Fail(error, "scene " + std::to_string(i) + ": the name \"" + entry.name + "\" is already used");
            return std::nullopt;
        }
        settings.scenes_.push_back(std::move(entry));
    }
    return settings;
}

std::optional<BuildSettings> BuildSettings::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ContentFiles::ReadAllText(path, &error);
    std::optional<BuildSettings> settings;
    // Skipped when the read failed; `settings` then stays empty, and the single check below logs
    // either failure.
    if (text) settings = Parse(*text, &error);
    if (!settings) Log::Error("cannot read the build settings " + path + ": " + error);
    return settings;
}

const BuildSettings::Entry* BuildSettings::At(int buildIndex) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (buildIndex < 0 || buildIndex >= sceneCount()) return nullptr;
    return &scenes_[static_cast<size_t>(buildIndex)];
}

// Exact, case-sensitive match; the lowest index wins.
int BuildSettings::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
