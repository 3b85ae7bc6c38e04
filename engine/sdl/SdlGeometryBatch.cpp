#include "engine/sdl/SdlGeometryBatch.h"

#include <functional>
#include <string_view>

namespace engine {

namespace {

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

template <class T>
uint64_t HashOf(std::span<const T> values) {
    const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    return std::hash<std::string_view>{}(bytes);
}

}  // namespace

uint64_t SdlGeometryBatch::Mix(uint64_t signature, uint64_t value) {
    return signature ^ (value + 0x9e3779b97f4a7c15ULL + (signature << 6) + (signature >> 2));
}

void SdlGeometryBatch::Begin() {
    vertices_.clear();
    indices_.clear();
    calls_.clear();
    openFirstVertex_ = openFirstIndex_ = 0;
    texture_ = nullptr;
    clip_.reset();
    additive_ = false;
}

void SdlGeometryBatch::SetAdditive(bool additive) {
    if (additive == additive_) return;
    Flush();
    additive_ = additive;
}

void SdlGeometryBatch::SetClip(const std::optional<SDL_Rect>& clip) {
    if (SameClip(clip, clip_)) return;
    Flush();
    clip_ = clip;
}

void SdlGeometryBatch::Use(SDL_Texture* texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void SdlGeometryBatch::AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
    Use(texture);
    const int base = OpenVertices();
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
}

void SdlGeometryBatch::AddFan(SDL_Texture* texture, std::span<const SDL_Vertex> vertices) {
    if (vertices.size() < 3) return;
    Use(texture);
    const int base = OpenVertices();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void SdlGeometryBatch::AddMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    Use(texture);
    const int base = OpenVertices();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) indices_.push_back(base + index);
}

void SdlGeometryBatch::Flush() {
    const int indexCount = static_cast<int>(indices_.size()) - openFirstIndex_;
    if (indexCount == 0) return;
    calls_.push_back({texture_, clip_, additive_, openFirstVertex_, OpenVertices(), openFirstIndex_, indexCount});
    openFirstVertex_ = static_cast<int>(vertices_.size());
    openFirstIndex_ = static_cast<int>(indices_.size());
}

void SdlGeometryBatch::Submit() const {
    std::optional<SDL_Rect> clip;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const Call& call : calls_) {
        if (!SameClip(call.clip, clip)) {
            clip = call.clip;
            SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
        }
        // A picture's blend mode is its own state: an additive call borrows it for its triangles.
        const SDL_BlendMode blend = call.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (call.texture) SDL_SetTextureBlendMode(call.texture, blend);
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, call.texture, vertices_.data() + call.firstVertex, call.vertexCount,
                           indices_.data() + call.firstIndex, call.indexCount);
        if (call.additive && call.texture) SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

uint64_t SdlGeometryBatch::Signature() const {
    uint64_t signature = Mix(HashOf(std::span<const SDL_Vertex>(vertices_)), HashOf(std::span<const int>(indices_)));
    for (const Call& call : calls_) {
        signature = Mix(signature, reinterpret_cast<uintptr_t>(call.texture) ^ static_cast<uint64_t>(call.additive));
        signature =
            Mix(signature, static_cast<uint64_t>(call.vertexCount) << 32 | static_cast<uint32_t>(call.indexCount));
        signature = Mix(signature, call.clip ? HashOf(std::span<const SDL_Rect>(&*call.clip, 1)) : 1);
    }
    return signature;
}

}  // namespace engine
