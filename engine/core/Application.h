#pragma once

#include <string>

namespace engine {

// What the game asks about the program it runs in: where its files are, how it was built, and the
// way out. The folders and Quit belong to the running runtime (NullReferenceError without one).
//
// Folders:
// - persistentDataPath: the writable folder for saves and preferences. It is
//   RuntimeOptions::persistentDataPath (the program's --data-dir) or, when that is empty, the
//   user's data folder for the game: $XDG_DATA_HOME/escape, else $HOME/.local/share/escape. The
//   runtime makes the path absolute and creates the folder when it starts (see
//   ResolvePersistentDataPath).
// - contentRoot: the game's content folder (RuntimeOptions::contentRoot; the program passes the
//   content/ folder of the source tree unless told otherwise). dataPath is the same folder.
// - streamingAssetsPath: contentRoot + "/StreamingAssets", files used as they are (videos).
class Application {
public:
    static const std::string& persistentDataPath();
    static const std::string& contentRoot();
    static const std::string& dataPath();
    static std::string streamingAssetsPath();

    // Asks the platform to end the program after the current frame.
    static void Quit();
    // True while a runtime runs.
    static bool isPlaying();
    // True in builds configured with ESCAPE_DEVELOPMENT_BUILD (off by default: the build players get).
    static bool isDevelopmentBuild();
    // The operating system: "Linux", "Android", "macOS" or "Windows".
    static std::string platformName();

    // The user's data folder for the game, or "" when neither XDG_DATA_HOME nor HOME names one.
    static std::string DefaultPersistentDataPath();
    // The folder a runtime uses for `configured`: the default folder when it is empty (or
    // "escape-data" in the working directory when there is no default), made absolute and created
    // if missing. A folder that cannot be created is reported with Log::Error and still returned, so
    // later writes fail where they can be seen instead of landing somewhere else.
    static std::string ResolvePersistentDataPath(const std::string& configured);
};

}  // namespace engine
