/*
 * Turns the floats of a material into a small set of clamped effect values, and draws a picture as
 * a textured mesh shaped by them. The values are worked out once for a given time; the drawing
 * then asks, for each mesh corner, where it lands, which point of the picture it shows and how
 * much light it adds. Moving, twisting and light need a fine grid, while sliding and clipping only
 * need cuts at the right edges. Light goes into a second, additive mesh over the first.
 */
#include "engine/sdl/SdlSpriteEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/sdl/SdlGeometryBatch.h"
#include "engine/sdl/SdlPainter.h"

namespace engine {

namespace {

// Cells of the mesh along each side when its corners move or its light varies.
constexpr int kMeshCells = 12;
// How far each effect moves the picture at full strength, as a part of its size.
constexpr float kDistortReach = 0.06f;
// An amount of 10 moves the picture by 0.05 of its width; from 16 on the 0.08 limit holds.
constexpr float kWaveReachPerAmount = 0.005f;
constexpr float kWaveReachMost = 0.08f;
constexpr float kRoundWaveReach = 0.08f;
constexpr float kWobbleShare = 0.03f;
// The part of the picture along its edges over which a twist eases off.
constexpr float kTwistEdge = 0.25f;
// The shine band: its half width along the diagonal, and the light at its middle.
constexpr float kShineHalfWidth = 0.12f;
constexpr float kShineGlow = 1;

// Looks a float up in the block first, then in the material, so a block overrides its material.
// Either pointer may be null; a name found in neither gives the caller's neutral value.
class Floats {
public:
    Floats(const Material* material, const MaterialPropertyBlock* block) : material_(material), block_(block) {}

    std::optional<float> Find(std::string_view name) const {
        if (block_ && block_->HasFloat(name)) return block_->GetFloat(name);
        for (const auto& [property, value] : material_ ? material_->floats() : kNone)
            if (property == name) return value;
        return std::nullopt;
    }
    float Get(std::string_view name, float neutral) const { return Find(name).value_or(neutral); }

private:
    static inline const std::vector<std::pair<std::string, float>> kNone{};
    const Material* material_;
    const MaterialPropertyBlock* block_;
};

// Floor rather than truncation keeps negative offsets in the same range: -0.25 gives 0.75. The
// subtraction is done in double so that a long scroll keeps its precision.
float Fraction(double value) { return static_cast<float>(value - std::floor(value)); }

// The cell edges from `from` to 1: even steps of `cells`, plus `seam` where the texture wraps.
std::vector<float> Edges(float from, int cells, float seam) {
    // From 0 with one cell and a seam at 0.7 the edges are 0, 0.7 and 1. Edges closer than 1e-4
    // merge, so a start of 1 leaves a single edge and no cell.
    std::vector<float> edges;
    for (int i = 0; i <= cells; ++i) edges.push_back(from + (1 - from) * static_cast<float>(i) / cells);
    if (seam > from + 1e-4f && seam < 1 - 1e-4f) edges.push_back(seam);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end(), [](float a, float b) { return b - a < 1e-4f; }), edges.end());
    return edges;
}

// Clamping comes before the conversion because a Uint8 wraps: 1.5 would otherwise end up as 127.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

SdlSpriteEffect SdlSpriteEffect::Of(const Material* material, const MaterialPropertyBlock* block, double time) {
    const Floats floats(material, block);
    SdlSpriteEffect effect;
    effect.time_ = time;
    effect.alpha_ = std::clamp(floats.Get("_Alpha", 1), 0.0f, 1.0f);
    // The fades multiply: an alpha of 0.8 with both fades at 0.5 leaves 0.2.
    for (const char* fade : {"_FadeAmount", "_dissolve"})
        effect.alpha_ *= 1 - std::clamp(floats.Get(fade, 0), 0.0f, 1.0f);
    // Intensity is split because a tint can only darken. 0.4 gives shade 0.4 and no extra light;
    // 1.6 gives shade 1 and extra light 0.6, and anything above 2 adds no more.
    const float intensity = std::max(floats.Get("_Intensity", 1), 0.0f);
    effect.shade_ = std::min(intensity, 1.0f);
    effect.extraLight_ = std::min(intensity - effect.shade_, 1.0f);
    // The shine is switched on by the float being present, not by its value, since 0 is a usable
    // location.
    if (const auto shine = floats.Find("_ShineLocation")) {
        effect.shine_ = true;
        effect.shineLocation_ = *shine;
    }
    effect.twistAmount_ = floats.Get("_TwistUvAmount", 0);
    effect.twistCentre_ = {floats.Get("_TwistUvPosX", 0.5f), floats.Get("_TwistUvPosY", 0.5f)};
    effect.twistRadius_ = floats.Get("_TwistUvRadius", 0.75f);
    effect.distort_ = std::clamp(floats.Get("_DistortAmount", 0), -2.0f, 2.0f);
    effect.wave_ = std::clamp(floats.Get("_WaveAmount", 0) * kWaveReachPerAmount, -kWaveReachMost, kWaveReachMost);
    effect.roundWave_ = std::clamp(floats.Get("_RoundWaveStrength", 0), -1.0f, 1.0f);
    effect.uvOffset_ = {Fraction(floats.Get("_OffsetUvX", 0) + time * floats.Get("_TextureScrollXSpeed", 0)),
                        Fraction(floats.Get("_OffsetUvY", 0) + time * floats.Get("_TextureScrollYSpeed", 0))};
    effect.clipDown_ = std::clamp(floats.Get("_ClipUvDown", 0), 0.0f, 1.0f);
    const float blur = std::min(std::fabs(floats.Get("_MotionBlurDist", 0)), 1.0f);
    if (blur > 0) effect.wobble_ = Vector2(std::sin(time * 9.0), std::cos(time * 7.0)) * (kWobbleShare * blur);
    return effect;
}

bool SdlSpriteEffect::moves() const { return distort_ != 0 || wave_ != 0 || roundWave_ != 0; }

bool SdlSpriteEffect::twists() const { return twistAmount_ != 0 && twistRadius_ > 0; }

// Alpha, shade and wobble are not looked at, so a plain effect can still have them; Wobbled can
// carry the wobble in the matrix instead of the mesh.
bool SdlSpriteEffect::plain() const {
    return !moves() && !twists() && !lit() && uvOffset_ == Vector2(0, 0) && clipDown_ == 0;
}

// The shift is multiplied in on the right, so it is in the picture's own units and turns and
// scales with it. Displaced adds the same wobble, so a matrix from here passed on to Draw would
// shift the picture twice.
Matrix4 SdlSpriteEffect::Wobbled(const Matrix4& toOutput, const Rect& local) const {
    if (wobble_ == Vector2(0, 0)) return toOutput;
    return toOutput * glm::translate(Matrix4(1.0f), Vector3(wobble_.x * local.width, wobble_.y * local.height, 0));
}

// Gives the point of the picture to show at (s, t); the corner itself stays where it is. The turn
// is in radians and falls to zero at the radius.
Vector2 SdlSpriteEffect::Twisted(float s, float t) const {
    const Vector2 p(s, t);
    if (!twists()) return p;
    const Vector2 fromCentre = p - twistCentre_;
    const float distance = glm::length(fromCentre);
    if (distance >= twistRadius_) return p;
    // The turn eases off towards the picture's edges, and where it would still look beyond the
    // picture (near the corners) it is halved until it does not, so the picture stays whole.
    const float edge = std::min({s, 1 - s, t, 1 - t});
    // With the centre at 0.5, 0.5 and radius 0.75, the point (0.5, 0.125) is 0.375 away, giving
    // half the turn; its edge distance of 0.125 halves that again, to a quarter of the amount.
    float turn = twistAmount_ * (twistRadius_ - distance) / twistRadius_ * std::clamp(edge / kTwistEdge, 0.0f, 1.0f);
    for (int tries = 0; tries < 8; ++tries, turn /= 2) {
        const float c = std::cos(turn), sn = std::sin(turn);
        const Vector2 turned =
            twistCentre_ + Vector2(c * fromCentre.x - sn * fromCentre.y, sn * fromCentre.x + c * fromCentre.y);
        if (turned.x >= 0 && turned.x <= 1 && turned.y >= 0 && turned.y <= 1) return turned;
    }
    return p;
}

// Every term is computed from the original s and t, not from the sum so far, so the effects add up
// without depending on their order.
Vector2 SdlSpriteEffect::Displaced(float s, float t) const {
    Vector2 p(s, t);
    const float time = static_cast<float>(time_);
    if (distort_ != 0)
        p += kDistortReach * distort_ *
             Vector2(std::sin(t * 23 + time * 3.1f) * std::cos(s * 17 - time * 2.3f),
                     std::sin(s * 19 - time * 2.7f) * std::cos(t * 13 + time * 1.9f));
    if (wave_ != 0) p.x += wave_ * std::sin(t * glm::two_pi<float>() * 2 + time * 5);
    if (roundWave_ != 0) {
        const Vector2 fromCentre = Vector2(s, t) - Vector2(0.5f, 0.5f);
        const float distance = glm::length(fromCentre);
        // The centre has no direction to move in, and dividing by its distance would give NaN.
        if (distance > 1e-4f)
            p += fromCentre / distance * (kRoundWaveReach * roundWave_ * std::sin(distance * 30 - time * 6));
    }
    return p + wobble_;
}

float SdlSpriteEffect::Light(float s, float t) const {
    float light = extraLight_;
    if (shine_) {
        const float along = (s + t) / 2;
        light += kShineGlow * std::max(0.0f, 1 - std::fabs(along - shineLocation_) / kShineHalfWidth);
    }
    return std::min(light, 1.0f);
}

// The colour is used as given: alpha_ and shade_ are not multiplied in here.
void SdlSpriteEffect::Draw(SdlGeometryBatch& batch, const Matrix4& toOutput, const Rect& local, SDL_Texture* texture,
                           const UvRect& uv, const Color& color) const {
    if (color.a <= 0 || local.width == 0 || local.height == 0) return;
    const int cells = moves() || twists() || lit() ? kMeshCells : 1;
    // The picture slides by the offset: source (s + offset) wraps at 1, so no cell crosses the seam.
    const std::vector<float> columns = Edges(0, cells, 1 - uvOffset_.x);
    // Rows start at the clip rather than being squeezed into it, so what remains keeps its place.
    // A clip of 1 leaves one edge, hence the early return.
    const std::vector<float> rows = Edges(clipDown_, cells, 1 - uvOffset_.y);
    if (rows.size() < 2) return;
    const SDL_Color tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> light;
    std::vector<int> indices;
    const size_t quads = (columns.size() - 1) * (rows.size() - 1);
    vertices.reserve(quads * 4);
    indices.reserve(quads * 6);
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        const float t0 = rows[row], t1 = rows[row + 1];
        // The cell's middle decides the wrap, as a corner on the seam could belong to either side.
        // With offset 0.3 the cell 0 to 0.7 has its middle at 0.65 and wraps by 0; the cell 0.7 to
        // 1 has it at 1.15 and wraps by 1, so its source runs from 0 to 0.3.
        const float wrapT = std::floor((t0 + t1) / 2 + uvOffset_.y);
        for (size_t column = 0; column + 1 < columns.size(); ++column) {
            const float s0 = columns[column], s1 = columns[column + 1];
            const float wrapS = std::floor((s0 + s1) / 2 + uvOffset_.x);
            // Cells don't share corners: at a seam the same position needs a different texel on
            // each side.
            const int base = static_cast<int>(vertices.size());
            for (const auto& [s, t] :
                 std::array<std::pair<float, float>, 4>{{{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}}}) {
                const Vector2 at = Displaced(s, t);
                const Vector4 p =
                    toOutput * Vector4(local.xMin() + at.x * local.width, local.yMin() + at.y * local.height, 0, 1);
                const Vector2 source = Twisted(s, t);
                const float u = source.x + uvOffset_.x - wrapS, v = source.y + uvOffset_.y - wrapT;
                // t grows upwards from v1 to v0, so v is flipped against u.
                const SDL_FPoint texel{uv.u0 + (uv.u1 - uv.u0) * u, uv.v1 + (uv.v0 - uv.v1) * v};
                vertices.push_back({{p.x, p.y}, tint, texel});
                if (lit()) {
                    // The glow reuses position and texel, so it follows the picture's shape, and
                    // its alpha scales with the colour's so that it fades along with it.
                    SDL_Color glow = tint;
                    glow.a = Channel(color.a * Light(s, t));
                    light.push_back({{p.x, p.y}, glow, texel});
                }
            }
            for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(base + index);
        }
    }
    batch.AddMesh(texture, vertices, indices);
    if (!lit()) return;
    // The light goes on after the picture it brightens, and additive mode is turned off again so
    // that later meshes in the batch blend normally.
    batch.SetAdditive(true);
    batch.AddMesh(texture, light, indices);
    batch.SetAdditive(false);
}

}  // namespace engine
