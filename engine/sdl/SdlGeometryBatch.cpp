/*
 * Gathers triangles in shared vertex and index arrays and closes a draw call whenever the texture,
 * clip or blending changes. New triangles join the open call, which starts at openFirstVertex_ and
 * openFirstIndex_. Flush closes it, first cutting triangles whose texel arithmetic would leave the
 * renderer's range. Submit draws closed calls only, so the last triangles need a Flush before
 * Submit, and before Signature for their texture and clip to count.
 */
#include "engine/sdl/SdlGeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace engine {

namespace {

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// Hashes the raw bytes, so T must have no padding; SDL_Vertex, int and SDL_Rect have none.
template <class T>
uint64_t HashOf(std::span<const T> values) {
    const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    return std::hash<std::string_view>{}(bytes);
}

// SDL 2.26's software renderer finds a triangle's texel coordinates through a 32-bit product of a
// corner's texel coordinate and the triangle's cross product in half pixels (four times twice its
// area in pixels). Past 2^31 it wraps and the renderer reads far outside the picture: a full-screen
// 1080 x 1920 picture crashed. Triangles are kept to half that range.
constexpr double kSafeTexelProduct = 1 << 30;

// Half of a 1080 x 1920 picture has twiceArea 2073600 and largest texel 1920, so the result is 4 *
// 2073601 * 1921, about 1.59e10. The added ones keep thin triangles and small coordinates from
// counting as nothing.
double TexelProduct(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width, float height) {
    const double twiceArea =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 0;
    for (const SDL_Vertex* corner : {&a, &b, &c})
        texel = std::max({texel, std::fabs(static_cast<double>(corner->tex_coord.x) * width),
                          std::fabs(static_cast<double>(corner->tex_coord.y) * height)});
    return 4 * (twiceArea + 1) * (texel + 1);
}

// The point with weights `wa`, `wb`, `wc` (summing to `pieces`) between three corners. A point on an
// edge uses only that edge's two corners, in a sum that does not depend on their order, so the
// triangle on the other side of the edge finds exactly the same point and no gap opens between them.
SDL_Vertex Between(const SDL_Vertex& a, int wa, const SDL_Vertex& b, int wb, const SDL_Vertex& c, int wc, int pieces) {
    // Original corners come back untouched, so rounding cannot shift them.
    if (wa == pieces) return a;
    if (wb == pieces) return b;
    if (wc == pieces) return c;
    const auto mix = [&](float x, float y, float z) {
        float sum = 0;
        bool first = true;
        for (const auto& [value, weight] : {std::pair{x, wa}, std::pair{y, wb}, std::pair{z, wc}}) {
            if (weight == 0) continue;
            sum = first ? value * static_cast<float>(weight) : sum + value * static_cast<float>(weight);
            first = false;
        }
        return sum / static_cast<float>(pieces);
    };
    const auto channel = [&](Uint8 x, Uint8 y, Uint8 z) {
        // Adding half of pieces rounds to the nearest value: 10 and 20 with weights 3 and 1 of 4
        // give 52 / 4 = 13.
        return static_cast<Uint8>((x * wa + y * wb + z * wc + pieces / 2) / pieces);
    };
    return SDL_Vertex{
        {mix(a.position.x, b.position.x, c.position.x), mix(a.position.y, b.position.y, c.position.y)},
        {channel(a.color.r, b.color.r, c.color.r), channel(a.color.g, b.color.g, c.color.g),
         channel(a.color.b, b.color.b, c.color.b), channel(a.color.a, b.color.a, c.color.a)},
        {mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
}

}  // namespace

// The shifted signature enters the sum, so the order of the values matters as well as the values
// themselves.
uint64_t SdlGeometryBatch::Mix(uint64_t signature, uint64_t value) {
    return signature ^ (value + 0x9e3779b97f4a7c15ULL + (signature << 6) + (signature >> 2));
}

// Triangles not yet flushed are dropped too, and texture, clip and blending return to their
// defaults.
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
    // Flush stamps the current state on the call, so it must run before the field changes; SetClip
    // and Use keep the same order.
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
    // Indices count from the open call's first vertex, because Submit passes SDL a pointer to that
    // vertex.
    const int base = OpenVertices();
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
}

void SdlGeometryBatch::AddFan(SDL_Texture* texture, std::span<const SDL_Vertex> vertices) {
    if (vertices.size() < 3) return;
    Use(texture);
    const int base = OpenVertices();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Five vertices give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void SdlGeometryBatch::AddMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices) {
    // Checked before Use, so a mesh without triangles does not split the open call.
    if (vertices.empty() || indices.size() < 3) return;
    Use(texture);
    const int base = OpenVertices();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // The indices are shifted without a range check: the caller must keep them within `vertices`.
    for (int index : indices) indices_.push_back(base + index);
}

int SdlGeometryBatch::PiecesPerEdge() const {
    int width = 0, height = 0;
    // Without a texture there is no texel product to overflow.
    if (!texture_ || SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height) != 0) return 1;
    double worst = 0;
    for (size_t i = openFirstIndex_; i + 2 < indices_.size(); i += 3)
        worst = std::max(worst, TexelProduct(vertices_[openFirstVertex_ + indices_[i]],
                                             vertices_[openFirstVertex_ + indices_[i + 1]],
                                             vertices_[openFirstVertex_ + indices_[i + 2]], static_cast<float>(width),
                                             static_cast<float>(height)));
    // Cutting each edge into n pieces divides a triangle's area by n squared, hence the root. The
    // half picture worked out at TexelProduct is 14.8 times the limit, its root is 3.85, and so
    // each edge is cut into 4. The worst triangle decides for the whole call.
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(worst / kSafeTexelProduct))));
}

void SdlGeometryBatch::CutOpenTriangles(int pieces) {
    // Copies are needed because the open part of both arrays is emptied and rebuilt in place.
    const std::vector<SDL_Vertex> vertices(vertices_.begin() + openFirstVertex_, vertices_.end());
    const std::vector<int> indices(indices_.begin() + openFirstIndex_, indices_.end());
    vertices_.resize(openFirstVertex_);
    indices_.resize(openFirstIndex_);
    // Each triangle becomes pieces x pieces like ones: rows of corners (i along b, j along c).
    std::vector<int> at;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        at.clear();
        // Two pieces per edge give rows of 3, 2 and 1 corners, six in all, and four triangles.
        for (int j = 0; j <= pieces; ++j)
            for (int i = 0; i + j <= pieces; ++i) {
                at.push_back(OpenVertices());
                vertices_.push_back(Between(a, pieces - i - j, b, i, c, j, pieces));
            }
        // The index of corner (i, j): rows above j hold pieces + 1, pieces, ... corners.
        const auto corner = [&](int i, int j) { return at[j * (pieces + 1) - j * (j - 1) / 2 + i]; };
        // With two pieces, corner (0, 1) is at 3 and corner (0, 2) at 6 - 1 = 5.
        for (int j = 0; j < pieces; ++j)
            for (int i = 0; i + j < pieces; ++i) {
                for (int index : {corner(i, j), corner(i + 1, j), corner(i, j + 1)}) indices_.push_back(index);
                // The upside-down triangle between two upright ones is missing at the end of each
                // row, where corner (i + 1, j + 1) would lie outside.
                if (i + j + 1 < pieces)
                    for (int index : {corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)})
                        indices_.push_back(index);
            }
    }
}

void SdlGeometryBatch::Flush() {
    const int indexCount = static_cast<int>(indices_.size()) - openFirstIndex_;
    if (indexCount == 0) return;
    if (const int pieces = PiecesPerEdge(); pieces > 1) CutOpenTriangles(pieces);
    // The counts are read after the cutting, which changes the size of both arrays.
    calls_.push_back({texture_, clip_, additive_, openFirstVertex_, OpenVertices(), openFirstIndex_,
                      static_cast<int>(indices_.size()) - openFirstIndex_});
    openFirstVertex_ = static_cast<int>(vertices_.size());
    openFirstIndex_ = static_cast<int>(indices_.size());
}

void SdlGeometryBatch::Submit() const {
    // `clip` mirrors what the renderer has set, so the clip call is made only on a change; the
    // reset below makes the two agree at the start.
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
        // SDL takes the blend mode from the texture when there is one and from the renderer's draw
        // state otherwise, so both are set.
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
        // A call's start positions are left out: calls lie one after another, so the counts
        // already fix them.
        signature = Mix(signature, reinterpret_cast<uintptr_t>(call.texture) ^ static_cast<uint64_t>(call.additive));
        signature =
            Mix(signature, static_cast<uint64_t>(call.vertexCount) << 32 | static_cast<uint32_t>(call.indexCount));
        // The 1 stands for no clip, so every call folds in a value here.
        signature = Mix(signature, call.clip ? HashOf(std::span<const SDL_Rect>(&*call.clip, 1)) : 1);
    }
    return signature;
}

}  // namespace engine
