/*
 * Answers from three sources: the folders and Quit come from the current Runtime, the build kind
 * and platform name are fixed by the preprocessor, and the default data folder comes from the
 * environment. The two functions that work out the data folder do not ask for the current Runtime,
 * so a runtime can call them while it is still starting.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr const char* kGameFolder = "escape";
// Used when the user has no home folder at all (a service account).
constexpr const char* kFallbackFolder = "escape-data";

// An environment variable that names an absolute path; relative ones are ignored, as the XDG rules say.
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty value is refused here too, since its first character is the terminator.
    if (!value || value[0] != '/') return "";
    return value;
}

}  // namespace

const std::string& Application::persistentDataPath() { return Runtime::Current().options().persistentDataPath; }
const std::string& Application::contentRoot() { return Runtime::Current().options().contentRoot; }
const std::string& Application::dataPath() { return contentRoot(); }
std::string Application::streamingAssetsPath() { return FileSystem::Combine(contentRoot(), "StreamingAssets"); }

void Application::Quit() { Runtime::Current().platform().RequestQuit(); }
// TryCurrent gives null without a runtime, so this question can be asked at any time, unlike the
// folders above.
bool Application::isPlaying() { return Runtime::TryCurrent() != nullptr; }

bool Application::isDevelopmentBuild() {
#if ESCAPE_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

// A system that matches none of the three tests is reported as Linux.
std::string Application::platformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

std::string Application::DefaultPersistentDataPath() {
    if (std::string dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty())
        return FileSystem::Combine(dataHome, kGameFolder);
    if (std::string home = AbsoluteFromEnvironment("HOME"); !home.empty())
        return FileSystem::Combine(home, std::string(".local/share/") + kGameFolder);
    return "";
}

std::string Application::ResolvePersistentDataPath(const std::string& configured) {
    std::string path = configured.empty() ? DefaultPersistentDataPath() : configured;
    if (path.empty()) {
        path = kFallbackFolder;
        Log::Warning(std::string("neither XDG_DATA_HOME nor HOME is set; the game keeps its data in ./") + path);
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // "/home/a/../b/" becomes "/home/b/" here and "/home/b" on the next line, which leaves a bare
    // "/" alone. If the path cannot be made absolute, it stays as it was given.
    if (!ec) path = absolute.lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!FileSystem::CreateDir(path))
        Log::Error("the data folder \"" + path + "\" cannot be created; nothing can be saved");
    return path;
}

}  // namespace engine
