/*
 * Opens fonts by pixel size and caches what text drawing needs from them: line textures, widths
 * and wrapped layouts. Layout measures its pieces through Measure, and Measure and RenderLine get
 * their font from Font, which reads the font file on first need and opens each size from memory.
 * Each cache entry is stamped with the frame of its last use. EndFrame advances that frame and
 * releases entries left unused too long, so it belongs after the frame's drawing.
 */
#include "engine/sdl/SdlFontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/sdl/SdlContentFiles.h"
#include "engine/sdl/SdlTextLayout.h"

namespace engine {

namespace {

// About five seconds at 60 frames per second.
constexpr uint64_t kKeepUnusedFrames = 300;

constexpr std::array<const char*, 6> kSystemFonts = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",   "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/system/fonts/NotoSansCJK-Regular.ttc",          "/system/fonts/DroidSansFallback.ttf",
};

// Sorting makes the choice repeatable, since directory iteration has no fixed order. A missing
// folder sets `error` instead of throwing and gives an empty result. Extensions are matched in
// lower case only.
std::string FirstFontIn(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".ttf" || extension == ".ttc" || extension == ".otf") found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}

// The separator keeps size and text apart: without it, size 1 with "2a" and size 12 with "a" would
// share a key. Size 24 and width 300 give "24/300", the separator, then the text; a width of 0 is
// left out.
std::string Key(int pixelSize, std::string_view text, float width = 0) {
    std::string key = std::to_string(pixelSize);
    if (width > 0) key += "/" + std::to_string(static_cast<int>(width));
    key += '\x1f';
    key += text;
    return key;
}

template <class Map, class Release>
void DropUnused(Map& map, uint64_t frame, Release release) {
    for (auto it = map.begin(); it != map.end();) {
        // No stamp is later than `frame`, so the unsigned difference cannot wrap. An entry last
        // used in frame 10 survives at 310 and goes at 311.
        if (frame - it->second.lastUsed > kKeepUnusedFrames) {
            release(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SdlFontCache::SdlFontCache(SDL_Renderer* renderer, std::string fontPath, std::string fallbackPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), fallbackPath_(std::move(fallbackPath)) {}

// The renderer and SDL_ttf must still be running here, as the textures and fonts are released
// through them.
SdlFontCache::~SdlFontCache() {
    for (auto& [key, cached] : lines_)
        if (cached.line.texture) SDL_DestroyTexture(cached.line.texture);
    for (auto& [size, cached] : fonts_) TTF_CloseFont(cached.font);
}

std::string SdlFontCache::DefaultFontPath(const std::string& contentRoot) {
    if (!contentRoot.empty()) {
        std::string inContent = FirstFontIn(contentRoot + "/Fonts");
        if (!inContent.empty()) return inContent;
    }
    for (const char* path : kSystemFonts)
        if (SdlContentFiles::Exists(path)) return path;
    return {};
}

// Tries a real size, so the first call may read the font file and log the error about a font that
// will not open.
bool SdlFontCache::available() { return Font(16) != nullptr; }

TTF_Font* SdlFontCache::Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto found = fonts_.find(pixelSize); found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    if (!fontRead_) ReadFont(pixelSize);
    TTF_Font* font = Open(pixelSize);
    if (!font) {
        // A failed open is not cached, so later calls try again, but the error is logged once.
        if (!reported_)
            Log::Error(fontPath_.empty() ? std::string("no font with Chinese characters found: texts are not drawn "
                                                       "(install fonts-wqy-microhei or give --font)")
                                         : "cannot open the font \"" + fontPath_ + "\": " + TTF_GetError());
        reported_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = {font, frame_};
    return font;
}

// SDL_RWFromConstMem does not copy the bytes, so fontData_ must stay unchanged while a font opened
// from it is in use. The argument 1 makes the font close the stream when it is closed itself.
TTF_Font* SdlFontCache::Open(int pixelSize) const {
    if (!fontData_ || fontData_->empty()) return nullptr;
    return TTF_OpenFontRW(SDL_RWFromConstMem(fontData_->data(), static_cast<int>(fontData_->size())), 1, pixelSize);
}

void SdlFontCache::ReadFont(int pixelSize) {
    // The file is read once; every size opens from the bytes in memory.
    fontRead_ = true;
    if (!fontPath_.empty()) fontData_ = SdlContentFiles::ReadAllText(fontPath_, nullptr);
    if (fallbackPath_.empty() || fallbackPath_ == fontPath_) return;
    // With no main font given, the fallback takes its place without a warning.
    if (fontPath_.empty()) {
        fontPath_ = fallbackPath_;
        fontData_ = SdlContentFiles::ReadAllText(fontPath_, nullptr);
        return;
    }
    // Opens the main font as a test and closes it at once, so no font still uses fontData_ if the
    // fallback replaces it below.
    if (TTF_Font* probe = Open(pixelSize)) return TTF_CloseFont(probe);
    const std::string reason = fontData_ ? TTF_GetError() : "the file cannot be read";
    Log::Warning("cannot open the font \"" + fontPath_ + "\" (" + reason + "): using \"" + fallbackPath_ + "\"");
    fontPath_ = fallbackPath_;
    fontData_ = SdlContentFiles::ReadAllText(fontPath_, nullptr);
}

// The returned line may have no texture, for empty text or when rendering fails, so callers must
// check. Such an entry is cached like the rest and is not rendered again until it has been
// dropped.
const SdlFontCache::Line& SdlFontCache::RenderLine(const std::string& text, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto [it, added] = lines_.try_emplace(Key(pixelSize, text));
    it->second.lastUsed = frame_;
    if (!added) return it->second.line;
    ++uploads_;
    TTF_Font* font = Font(pixelSize);
    if (!font || text.empty()) {
        // An empty line keeps the font's height, so it can still take up its space in a text.
        it->second.line.height = font ? TTF_FontHeight(font) : 0;
        return it->second.line;
    }
    // White pixels let SDL's colour modulation give the same texture any text colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return it->second.line;
    Line& line = it->second.line;
    line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    line.width = surface->w;
    line.height = surface->h;
    // The texture holds its own copy of the pixels, so the surface can go.
    SDL_FreeSurface(surface);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return line;
}

float SdlFontCache::Measure(std::string_view text, int pixelSize) {
    // The clamp puts sizes beyond the limit under the same key as the size Font really opens.
    auto [it, added] = widths_.try_emplace(Key(std::clamp(pixelSize, 1, kMaxPixelSize), text));
    it->second.lastUsed = frame_;
    if (!added) return it->second.width;
    TTF_Font* font = Font(pixelSize);
    if (!font || text.empty()) return 0;
    int width = 0, height = 0;
    // A string_view need not end in a null character, which SDL_ttf relies on, hence the temporary
    // string.
    TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height);
    return it->second.width = static_cast<float>(width);
}

int SdlFontCache::LineSkip(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    // Without a font the pixel size stands in, so line spacing does not collapse to zero.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

const std::vector<std::string>& SdlFontCache::Layout(const std::string& text, int pixelSize, float maxWidth) {
    // Whole pixels, so the cache key and the wrap width agree.
    const float width = maxWidth > 0 ? std::floor(maxWidth) : 0;
    // A maxWidth of 300.7 becomes 300, so one entry serves all widths from 300 up to 301.
    auto [it, added] = layouts_.try_emplace(Key(pixelSize, text, width));
    it->second.lastUsed = frame_;
    if (added)
        it->second.lines =
            SdlTextLayout::Wrap(text, width, [&](std::string_view piece) { return Measure(piece, pixelSize); });
    return it->second.lines;
}

// Destroys textures and closes fonts, so a Line, a layout or a font pointer obtained earlier
// should not be kept past this call.
void SdlFontCache::EndFrame() {
    ++frame_;
    DropUnused(lines_, frame_, [](CachedLine& cached) {
        if (cached.line.texture) SDL_DestroyTexture(cached.line.texture);
    });
    DropUnused(layouts_, frame_, [](CachedLayout&) {});
    DropUnused(widths_, frame_, [](CachedWidth&) {});
    // Sizes follow the text's scale on screen, so a scale tween passes through many of them.
    DropUnused(fonts_, frame_, [](CachedFont& cached) { TTF_CloseFont(cached.font); });
}

}  // namespace engine
