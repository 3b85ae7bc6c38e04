#pragma once

#include <string>
#include <string_view>

namespace engine {

// The game's preferences, as game code reads and writes them: the running runtime's PrefsStore
// (see there for types, the file and its errors). Every call throws NullReferenceError when no
// runtime runs.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every change is saved as it happens; this retries after a failed write.
    static bool Save();
};

}  // namespace engine
