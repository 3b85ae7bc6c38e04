#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// The renderer's copies of the engine's textures. A texture that keeps CPU pixels (painted or video
// pictures) is uploaded from them and again whenever its version() changes; one without is decoded
// from its content file (Texture2D::sourcePath) with SDL_image, read through SDL_RWops so packaged
// assets work too. A texture with neither has no picture: Find gives null and the caller draws a
// placeholder. A file that exists but cannot be decoded is reported once. Entries unused for a while
// (or whose texture was freed) are dropped by EndFrame.
class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();

    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    SDL_Texture* Find(const Texture2D& texture);
    void EndFrame();
    size_t size() const { return entries_.size(); }
    // How many times a picture was made or changed: the drawn frame changes with it.
    uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        ObjectId owner;
    };

    static uint64_t KeyOf(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    SDL_Texture* Load(const Texture2D& texture);
    SDL_Texture* Upload(const Texture2D& texture, SDL_Texture* existing);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace engine
