#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlGeometryBatch.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class SdlFontCache;

// Texture coordinates in SDL's orientation: (0, 0) is the upper-left corner of the picture.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

    // The part `rect` (texture pixels, rows bottom-up as the engine has them) of a width x height picture.
    static UvRect FromPixels(const Rect& rect, float width, float height);
};

struct TextStyle {
    float fontSize = 14;  // in local units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    bool caret = false;  // an input field's blinking caret after the text
};

// Draws quads given in an object's local space through a matrix to renderer pixels (the object's
// local-to-world matrix followed by the camera's view and the letterbox), so turns about x and y
// foreshorten and negative scales mirror. Everything goes through one geometry batch.
class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlFontCache& fonts) : batch_(renderer), fonts_(fonts) {}

    // Starts recording a frame (the batch forgets the last one).
    void BeginFrame(double time) {
        time_ = time;
        batch_.Begin();
    }
    void SetClip(const std::optional<SDL_Rect>& clip) { batch_.SetClip(clip); }
    void Flush() { batch_.Flush(); }
    SdlGeometryBatch& batch() { return batch_; }
    const SdlGeometryBatch& batch() const { return batch_; }
    double time() const { return time_; }

    void Quad(const Matrix4& toOutput, const Rect& local, SDL_Texture* texture, const UvRect& uv, const Color& color);
    void Solid(const Matrix4& toOutput, const Rect& local, const Color& color) {
        Quad(toOutput, local, nullptr, {}, color);
    }
    // Part of a quad seen from `centre` (local), from the direction `startDegrees` sweeping
    // `sweepDegrees` (negative: clockwise), as a fan: the radial fills of images.
    void Sector(const Matrix4& toOutput, const Rect& local, SDL_Texture* texture, const UvRect& uv, const Color& color,
                const Vector2& centre, float startDegrees, float sweepDegrees);
    // A polyline in world space with widths running from startWidth to endWidth and a colour per point.
    void Strip(const Matrix4& worldToOutput, const std::vector<Vector3>& points, const Vector3& viewDirection,
               float startWidth, float endWidth, SDL_Texture* texture, const std::vector<Color>& colors);
    void Text(const Matrix4& toOutput, const Rect& local, const std::string& text, const TextStyle& style,
              const Color& color);
    void Placeholder(const Matrix4& toOutput, const Rect& local, const std::string& name, float alpha);

    // Renderer pixels per local unit along the matrix's x axis.
    static float PixelsPerUnit(const Matrix4& toOutput);

private:
    SDL_Vertex Vertex(const Matrix4& toOutput, float x, float y, const SDL_Color& color, float u, float v) const;

    SdlGeometryBatch batch_;
    SdlFontCache& fonts_;
    double time_ = 0;
};

}  // namespace engine
