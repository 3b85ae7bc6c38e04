#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

namespace engine {

// Collects textured triangles for SDL_RenderGeometry and sends them in as few calls as the texture
// and clip changes allow. Clip rects are in renderer pixels; none draws everywhere.
class SdlGeometryBatch {
public:
    explicit SdlGeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    void SetClip(const std::optional<SDL_Rect>& clip);
    // Corners in the order lower-left, upper-left, upper-right, lower-right (two triangles).
    void AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    // A fan around vertices[0].
    void AddFan(SDL_Texture* texture, std::span<const SDL_Vertex> vertices);
    void Flush();
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    void Use(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::optional<SDL_Rect> clip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace engine
