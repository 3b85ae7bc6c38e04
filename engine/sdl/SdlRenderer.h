#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlDrawList.h"
#include "engine/sdl/SdlFontCache.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlSpriteEffect.h"
#include "engine/sdl/SdlTextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Camera;
class Graphic;
class Image;
class Material;
class MaterialPropertyBlock;
class Runtime;
class Sprite;

// Draws a runtime's render data into an SDL renderer: the main camera's view of the scene and its
// canvases, letterboxed into the renderer's output, in the order SdlDrawList defines. Every quad is
// projected through its full world matrix. Pictures come from the texture cache; an object whose
// sprite has no picture is drawn as its placeholder (PlaceholderLook). The effect floats of a
// sprite's, mesh's or image's material (SdlSpriteEffect) shape how its picture is drawn.
class SdlRenderer {
public:
    // Rasters of SVG pictures are kept in `rasterFolder` (SvgRasterCache).
    SdlRenderer(SDL_Renderer* renderer, std::string fontPath, std::string fallbackFontPath, std::string rasterFolder);

    // Clears the output (black bars, the camera's background) and draws the frame; does not present.
    void Draw(Runtime& runtime, const Letterbox& fit);
    // The two halves of Draw. Record works out the frame (what to draw, pictures and text lines
    // loaded) without drawing and returns its signature: equal signatures give equal pictures, so a
    // frame equal to the one on screen need not be drawn. Submit draws the recorded frame.
    uint64_t Record(Runtime& runtime, const Letterbox& fit);
    void Submit();
    // The output as it stands, as a new RGBA surface (the caller frees it), or null on failure.
    SDL_Surface* ReadPixels() const;
    // Writes the output as a PNG; false (with an error logged) when it cannot.
    bool SavePng(const std::string& path) const;

    SdlTextureCache& textures() { return textures_; }
    SdlFontCache& fonts() { return fonts_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct Background {
        SDL_Rect area;
        SDL_Color color;
    };

    uint64_t Signature(const Letterbox& fit) const;
    void ClipTo(const std::optional<SDL_Rect>& clip);
    void DrawItem(const SdlDrawItem& item);
    void DrawSprite(Component& component);
    void DrawMesh(Component& component);
    void DrawGraphic(Graphic& graphic);
    void DrawImage(Image& image, const Matrix4& toOutput, const Rect& local, const Color& color,
                   const SdlSpriteEffect& effect);
    void DrawLine(Component& component);
    void DrawTrail(Component& component);
    void DrawParticles(Component& component);
    void DrawTextMesh(Component& component);
    // Draws the sprite's picture over `local`, or its placeholder labelled `name` when it has none.
    void DrawSpriteQuad(Sprite& sprite, const Matrix4& toOutput, const Rect& local, const Color& color, bool flipX,
                        bool flipY, const std::string& name, const SdlSpriteEffect& effect);
    std::optional<SDL_Rect> ClipFor(Graphic& graphic) const;
    std::optional<SDL_Rect> ProjectedRect(const Matrix4& toOutput, const Rect& local) const;
    SdlSpriteEffect EffectOf(const Material* material, const MaterialPropertyBlock* block) const;

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlFontCache fonts_;
    SdlPainter painter_;
    SdlDrawList drawList_;
    Matrix4 worldToOutput_{1.0f};
    Matrix4 screenToOutput_{1.0f};
    Vector3 viewDirection_{0, 0, 1};
    std::optional<SDL_Rect> cameraClip_;
    std::optional<SDL_Rect> screenClip_;
    std::optional<Background> background_;
    std::vector<SDL_Rect> bars_;
    double time_ = 0;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
