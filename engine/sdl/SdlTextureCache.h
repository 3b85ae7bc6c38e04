#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/sdl/SvgRasterCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;
struct PixelArea;

// The renderer's copies of the engine's textures. A texture that keeps CPU pixels (painted or video
// pictures) is uploaded from them and again whenever its version() changes, only as far as its
// pixels changed (Texture2D::ChangedSince); one without is decoded
// from its content file (Texture2D::sourcePath) with SDL_image, read through SDL_RWops so packaged
// assets work too. A texture with neither has no picture: Find gives null and the caller draws a
// placeholder. A file that exists but cannot be decoded is reported once. Entries unused for a while
// (or whose texture was freed) are dropped by EndFrame.
//
// An SVG picture is loaded from its raster in the raster cache (SvgRasterCache), drawn there on first
// use at the texture's size times the raster scale (1 for windows up to the design size, 2 above, so
// pictures stay sharp); a new scale reloads it. Without a raster (no converter) SDL_image draws the
// picture itself at its own size, with a warning.
class SdlTextureCache {
public:
    // Rasters of SVG pictures are kept in `rasterFolder`.
    SdlTextureCache(SDL_Renderer* renderer, std::string rasterFolder)
        : renderer_(renderer), rasters_(std::move(rasterFolder)) {}
    ~SdlTextureCache();

    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    SDL_Texture* Find(const Texture2D& texture);
    void EndFrame();
    size_t size() const { return entries_.size(); }
    SvgRasterCache& rasters() { return rasters_; }
    int rasterScale() const { return rasterScale_; }
    void SetRasterScale(int scale) { rasterScale_ = scale < 1 ? 1 : scale; }
    // How many times a picture was made or changed: the drawn frame changes with it.
    uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        ObjectId owner;
        int rasterScale = 0;  // of an SVG picture's raster; 0 for other pictures
    };

    static uint64_t KeyOf(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    SDL_Texture* Load(const Texture2D& texture, int& rasterScale);
    SDL_Texture* LoadSvg(const Texture2D& texture);
    // Copies `area` of the texture's pixels into `existing` (a new picture when null).
    SDL_Texture* Upload(const Texture2D& texture, SDL_Texture* existing, PixelArea area);

    SDL_Renderer* renderer_;
    SvgRasterCache rasters_;
    int rasterScale_ = 1;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace engine
