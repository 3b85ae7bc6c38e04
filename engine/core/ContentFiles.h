#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The game's content files (build settings, scenes, templates, bundle lists, resources) as the
// platform reads them: plain files by default; a backend that reads from an app package (SDL on a
// phone reads the APK's assets) installs its reader. Saves and preferences are not content: they
// go through FileSystem.
class ContentFiles {
public:
    struct Reader {
        // The whole file, or nullopt with the reason in `error` (when given).
        std::function<std::optional<std::string>(const std::string& path, std::string* error)> read;
        std::function<bool(const std::string& path)> exists;
    };

    ContentFiles() = delete;

    // Installs `reader` for the whole process; a reader with an empty function puts the plain one back
    // (the backend that installed a reader does so when it goes).
    static void SetReader(Reader reader);

    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);

private:
    static Reader& Current();
};

}  // namespace engine
