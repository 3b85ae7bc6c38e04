/*
 * Hands out the renderer's picture for an engine texture, making it on the first Find and keeping
 * it by object id. Readable textures go through Upload; the others go through Load, which tries
 * the raster of an SVG before the file itself. The cache owns the pictures: a pointer from Find
 * holds until EndFrame drops the entry or a later Find replaces it for a new raster scale.
 * EndFrame also advances the frame count that Find stamps on entries, so it belongs once at the
 * end of each frame.
 */
#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "engine/content/SvgSize.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Ten seconds at 60 frames per second.
constexpr uint64_t kKeepUnusedFrames = 600;

}  // namespace

// Must run while the renderer still exists: SDL_DestroyRenderer frees the renderer's textures
// itself, and destroying them again afterwards would touch freed memory.
SdlTextureCache::~SdlTextureCache() {
    for (auto& [id, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlTextureCache::Find(const Texture2D& texture) {
    auto found = entries_.find(KeyOf(texture.id()));
    // A scale of 0 marks a picture that is not an SVG, which stays as it is when the raster scale
    // changes.
    if (found != entries_.end() && found->second.rasterScale != 0 && found->second.rasterScale != rasterScale_) {
        if (found->second.texture) SDL_DestroyTexture(found->second.texture);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        ++uploads_;
        Entry entry;
        entry.owner = texture.id();
        entry.texture = texture.isReadable()
                            ? Upload(texture, nullptr, PixelArea{0, 0, texture.width(), texture.height()})
                            : Load(texture, entry.rasterScale);
        entry.version = texture.version();
        // A null picture is stored as well, so a file that failed to load is not opened and
        // reported again on each Find while its entry lives.
        found = entries_.emplace(KeyOf(texture.id()), entry).first;
    } else if (texture.isReadable() && found->second.version != texture.version()) {
        // Only the rows and columns painted since the last upload travel again.
        const std::optional<PixelArea> changed = texture.ChangedSince(found->second.version);
        // No area at all means the whole picture is uploaded; an empty area means no pixel
        // differs, so only the version is noted and uploads_ stays the same.
        if (!changed || !changed->empty()) {
            ++uploads_;
            found->second.texture = Upload(texture, found->second.texture,
                                           changed.value_or(PixelArea{0, 0, texture.width(), texture.height()}));
        }
        found->second.version = texture.version();
    }
    found->second.lastUsed = frame_;
    return found->second.texture;
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry used in the frame just ended has a difference of 1 here, since frame_ has
        // already moved on.
        const bool stale =
            frame_ - it->second.lastUsed > kKeepUnusedFrames || !ObjectRegistry::IsAlive(it->second.owner);
        if (stale) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlTextureCache::Load(const Texture2D& texture, int& rasterScale) {
    const std::string& path = texture.sourcePath();
    if (path.empty()) return nullptr;
    if (SvgSize::IsSvgPath(path)) {
        // Set before the raster is tried, so the entry is loaded again at a new scale even when
        // SDL_image had to draw the SVG itself.
        rasterScale = rasterScale_;
        if (SDL_Texture* raster = LoadSvg(texture)) return raster;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;  // no picture yet: drawn as a placeholder
    // The 1 hands the file over to SDL_image, which closes it on failure too.
    SDL_Texture* loaded = IMG_LoadTexture_RW(renderer_, file, 1);
    if (!loaded) {
        Log::Error("cannot decode the picture \"" + path + "\" of \"" + texture.name() + "\": " + IMG_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(loaded, SDL_BLENDMODE_BLEND);
    return loaded;
}

SDL_Texture* SdlTextureCache::LoadSvg(const Texture2D& texture) {
    // A picture of 100 x 50 at scale 2 asks for a raster of 200 x 100 pixels.
    const std::string raster =
        rasters_.RasterFor(texture.sourcePath(), texture.width() * rasterScale_, texture.height() * rasterScale_);
    if (raster.empty()) return nullptr;
    SDL_Texture* loaded = IMG_LoadTexture(renderer_, raster.c_str());
    if (!loaded) {
        Log::Error("cannot decode the raster \"" + raster + "\" of \"" + texture.name() + "\": " + IMG_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(loaded, SDL_BLENDMODE_BLEND);
    return loaded;
}

SDL_Texture* SdlTextureCache::Upload(const Texture2D& texture, SDL_Texture* existing, PixelArea area) {
    SDL_Texture* target = existing;
    if (!target) {
        // A texture made afresh (also after an earlier failure) holds nothing yet: it takes the whole
        // picture, not only the part painted since the last upload.
        area = PixelArea{0, 0, texture.width(), texture.height()};
        // On little-endian machines this format holds red, green, blue and alpha in that byte
        // order. The rows are copied in unchanged, so Color32 must have the same layout.
        target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, texture.width(),
                                   texture.height());
        if (!target) {
            Log::Error("cannot make a texture for \"" + texture.name() + "\": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    }
    // The engine's rows run bottom-up, SDL's top-down.
    const SDL_Rect rect{area.x, texture.height() - area.y - area.height, area.width, area.height};
    // The locked memory starts at the first pixel of rect, not of the whole texture. The pitch may
    // be larger than a row's pixels, which is why the rows are copied one by one.
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target, &rect, &locked, &pitch) != 0) return target;
    const auto pixels = texture.pixels();
    const size_t rowBytes = static_cast<size_t>(area.width) * sizeof(Color32);
    for (int row = 0; row < area.height; ++row) {
        // Turns SDL's row back into the engine's. With a height of 100 and an area of 20 rows from
        // y 10, rect.y is 70: the first row copied is 100 - 1 - 70 = 29, the top of the area, and
        // the last is 10.
        const size_t sourceRow = static_cast<size_t>(texture.height() - 1 - (rect.y + row));
        const Color32* source = pixels.data() + sourceRow * texture.width() + area.x;
        SDL_memcpy(static_cast<Uint8*>(locked) + static_cast<size_t>(row) * pitch, source, rowBytes);
    }
    SDL_UnlockTexture(target);
    return target;
}

}  // namespace engine
