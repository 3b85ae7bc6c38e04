#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's font at the pixel sizes drawn, and textures of the text lines drawn with it. Lines are
// rendered white once per text and pixel size; the drawing tints them with the text's colour, so a
// fading or recoloured text needs no new texture. Layouts (the wrapped lines of a text at a size and
// width) and measured widths are cached the same way, and so are the font's sizes. Entries unused for a while are
// dropped by EndFrame.
//
// The font is one file with CJK coverage, read once through SDL_RWops (SdlContentFiles): the path given, else the first
// of "Fonts/" in the content folder and the usual system CJK fonts that exists (DefaultFontPath). A given font that
// cannot be read or opened is reported once as a warning and the fallback font is used instead, so a mistyped
// --font costs no text. Without any font the cache reports it once and draws no text.
class SdlFontCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line
        int width = 0;
        int height = 0;
    };

    // `fallbackPath` (usually DefaultFontPath) stands in when `fontPath` cannot be used; empty: none.
    SdlFontCache(SDL_Renderer* renderer, std::string fontPath, std::string fallbackPath = {});
    ~SdlFontCache();

    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The first font file found in the content folder's "Fonts/" or among the system's CJK fonts; empty
    // when there is none.
    static std::string DefaultFontPath(const std::string& contentRoot);

    const std::string& fontPath() const { return fontPath_; }
    bool available();

    // Sizes are clamped to [1, kMaxPixelSize].
    static constexpr int kMaxPixelSize = 400;
    const Line& RenderLine(const std::string& text, int pixelSize);
    float Measure(std::string_view text, int pixelSize);
    int LineSkip(int pixelSize);
    const std::vector<std::string>& Layout(const std::string& text, int pixelSize, float maxWidth);

    void EndFrame();
    size_t lineCount() const { return lines_.size(); }
    // How many line textures were made: the drawn frame changes with it.
    uint64_t uploads() const { return uploads_; }

private:
    struct CachedLine {
        Line line;
        uint64_t lastUsed = 0;
    };
    struct CachedLayout {
        std::vector<std::string> lines;
        uint64_t lastUsed = 0;
    };
    struct CachedWidth {
        float width = 0;
        uint64_t lastUsed = 0;
    };
    struct CachedFont {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize);
    TTF_Font* Open(int pixelSize) const;
    // Reads the font file once; a given font that does not open gives way to the fallback.
    void ReadFont(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::string fallbackPath_;
    bool reported_ = false;
    bool fontRead_ = false;
    std::optional<std::string> fontData_;
    std::map<int, CachedFont> fonts_;
    std::unordered_map<std::string, CachedLine> lines_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::unordered_map<std::string, CachedWidth> widths_;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace engine
