#pragma once

#include <optional>
#include <string>

namespace engine {

// Reads the game's content through SDL's file layer (SDL_RWops), which on Android also finds the
// app package's assets by their relative path. It is the content reader (ContentFiles) for as long
// as an instance lives; the platform owns one.
class SdlContentFiles {
public:
    SdlContentFiles();
    ~SdlContentFiles();
    SdlContentFiles(const SdlContentFiles&) = delete;
    SdlContentFiles& operator=(const SdlContentFiles&) = delete;

    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error);
    // Whether the file opens for reading (app-package assets cannot be asked anything else).
    static bool Exists(const std::string& path);
};

}  // namespace engine
