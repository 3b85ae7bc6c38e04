#include "engine/sdl/SdlGeometryBatch.h"

namespace engine {

namespace {

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

void SdlGeometryBatch::SetClip(const std::optional<SDL_Rect>& clip) {
    if (SameClip(clip, clip_)) return;
    Flush();
    clip_ = clip;
    if (clip_)
        SDL_RenderSetClipRect(renderer_, &*clip_);
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGeometryBatch::Use(SDL_Texture* texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void SdlGeometryBatch::AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
}

void SdlGeometryBatch::AddFan(SDL_Texture* texture, std::span<const SDL_Vertex> vertices) {
    if (vertices.size() < 3) return;
    Use(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void SdlGeometryBatch::Flush() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
