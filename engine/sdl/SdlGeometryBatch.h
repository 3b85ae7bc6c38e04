#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Collects a frame's textured triangles for SDL_RenderGeometry as a list of draw calls, as few as
// the texture and clip changes allow, and sends them in with Submit. Clip rects are in renderer
// pixels; none draws everywhere. Recording first lets the frame be compared with the one on screen
// (Signature) before anything is drawn: the same calls with the same vertices give the same picture.
class SdlGeometryBatch {
public:
    explicit SdlGeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Forgets the recorded calls: a new frame starts.
    void Begin();
    void SetClip(const std::optional<SDL_Rect>& clip);
    // Triangles from now on add their light to what lies below (a shine) instead of covering it.
    void SetAdditive(bool additive);
    // Corners in the order lower-left, upper-left, upper-right, lower-right (two triangles).
    void AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    // A fan around vertices[0].
    void AddFan(SDL_Texture* texture, std::span<const SDL_Vertex> vertices);
    // Triangles over `vertices`, three indices each (into `vertices`).
    void AddMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    // Ends the current draw call; the next triangles start another.
    void Flush();
    // Draws the recorded calls in order (the renderer's clip is reset afterwards).
    void Submit() const;
    // A hash of everything recorded: textures, clips, vertices and indices.
    uint64_t Signature() const;
    int drawCalls() const { return static_cast<int>(calls_.size()); }
    // Folds `value` into `signature`, for what else a frame's picture depends on.
    static uint64_t Mix(uint64_t signature, uint64_t value);

private:
    struct Call {
        SDL_Texture* texture = nullptr;
        std::optional<SDL_Rect> clip;
        bool additive = false;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Use(SDL_Texture* texture);
    int OpenVertices() const { return static_cast<int>(vertices_.size()) - openFirstVertex_; }
    // How many pieces each edge of the open call's triangles must be cut into for the software
    // renderer to draw them safely (see SdlGeometryBatch.cpp); 1 leaves them whole.
    int PiecesPerEdge() const;
    void CutOpenTriangles(int pieces);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::optional<SDL_Rect> clip_;
    bool additive_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // relative to their call's first vertex
    std::vector<Call> calls_;
    int openFirstVertex_ = 0;
    int openFirstIndex_ = 0;
};

}  // namespace engine
