/*
 * Supplies file reading and existence checks through SDL, installing them as the content reader on
 * construction and resetting the reader on destruction. Both functions are static and stateless,
 * so they also work when called directly.
 */
#include "engine/sdl/SdlContentFiles.h"

#include <SDL.h>

#include "engine/core/ContentFiles.h"

namespace engine {

namespace {

void Fail(std::string* error, const std::string& path) {
    if (error) *error = "cannot read \"" + path + "\": " + SDL_GetError();
}

}  // namespace

SdlContentFiles::SdlContentFiles() { ContentFiles::SetReader({ReadAllText, Exists}); }

SdlContentFiles::~SdlContentFiles() { ContentFiles::SetReader({}); }

std::optional<std::string> SdlContentFiles::ReadAllText(const std::string& path, std::string* error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Fail(error, path);
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    // Reads in chunks until SDL returns 0, so no size is needed in advance; an empty file gives an
    // empty string, not nullopt.
    for (;;) {
        const size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (got == 0) break;
        text.append(buffer, got);
    }
    SDL_RWclose(file);
    return text;
}

bool SdlContentFiles::Exists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace engine
