#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The key-value preferences store: the game's settings and flags (volumes, first-start and
// consent flags), kept apart from the save files in "prefs.json" in the persistent data directory.
//
// A key holds an int, a float or a string and keeps that type: reading it as another type gives
// the caller's default. The file is read when the store is made and replaced atomically after
// every change, so a crash loses nothing. Its format is one JSON object, keys sorted:
//     {"MusicVolume": {"type": "float", "value": 0.5}, "FirstGame": {"type": "int", "value": 1}}
// A float that is not finite is written as the string "NaN", "Infinity" or "-Infinity".
//
// A file that cannot be read or parsed is reported once with Log::Error and read as empty;
// entries that do not fit the format are reported the same way and skipped, the rest are kept.
// In both cases the file is moved aside to "prefs.json.corrupt" just before the first new write,
// so nothing is lost unseen. A failed write is logged once per run of failures; the values stay in
// memory and the next change (or Save) writes them all. Keys and string values must be UTF-8.
// Making the store removes the temporary files that killed runs left in the directory.
// A store made with an empty directory keeps its values in memory only.
class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kCorruptSuffix = ".corrupt";

    explicit PrefsStore(std::string persistentDataPath);
    ~PrefsStore();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now. Changes are written as they happen; this retries after a failed write.
    // True when the file holds every value.
    bool Save();

    // The file's path ("" for a store in memory only).
    const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void ReportUnreadable(const std::string& reason);
    void Set(std::string_view key, Value value);
    bool Write();
    bool MoveCorruptFileAside(std::string* error);

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool keepCorruptFile_ = false;
    bool writeFailing_ = false;
};

}  // namespace engine
