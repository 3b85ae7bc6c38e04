#pragma once

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class SdlGeometryBatch;
struct UvRect;

// The sprite effects that a material's floats ask for (a property block's floats override the
// material's), drawn without shaders as the look a player recognises: the picture is laid on a mesh
// whose corners move (a distortion, a wave along the rows, a round wave out of the centre, a
// wobble), whose texture coordinates turn (a twist around a point, inside the picture's frame),
// slide and wrap (offsets, scrolling), cut from the bottom (clip), or lit by a second, additive pass (a shine band
// sweeping along the diagonal, an intensity above 1). The floats and their neutral values:
//   _Alpha 1 (a factor on the alpha), _FadeAmount and _dissolve 0 (fading out towards 1),
//   _Intensity 1 (below darkens, above brightens), _TwistUvAmount 0 (radians at the centre) with
//   _TwistUvPosX/_TwistUvPosY 0.5 and _TwistUvRadius 0.75 (parts of the picture), _DistortAmount 0,
//   _WaveAmount 0, _RoundWaveStrength 0, _ShineLocation unset (0 and 1 put the band on the corners),
//   _OffsetUvX/_OffsetUvY 0, _TextureScrollXSpeed/_TextureScrollYSpeed 0 (pictures per second),
//   _ClipUvDown 0 (the part cut from the bottom), _MotionBlurDist 0.
class SdlSpriteEffect {
public:
    // What `material` and `block` (either may be null) ask for at game time `time` (seconds).
    static SdlSpriteEffect Of(const Material* material, const MaterialPropertyBlock* block, double time);

    // The factor for the drawn alpha, and the one for red, green and blue.
    float alpha() const { return alpha_; }
    float shade() const { return shade_; }
    // A picture drawn as one plain quad.
    bool plain() const;

    // Draws `local` (object space) through `toOutput` with `texture` (null: a plain colour) showing the
    // part `uv` of it, in `color` (already multiplied by alpha() and shade()).
    void Draw(SdlGeometryBatch& batch, const Matrix4& toOutput, const Rect& local, SDL_Texture* texture,
              const UvRect& uv, const Color& color) const;
    // `toOutput` moved by the wobble, for what is drawn as one piece (placeholders).
    Matrix4 Wobbled(const Matrix4& toOutput, const Rect& local) const;

private:
    // Where the mesh point (s, t) of the quad (0..1 from its lower-left corner) is drawn.
    Vector2 Displaced(float s, float t) const;
    // The point of the picture shown at (s, t): turned about the twist's centre, inside the picture.
    Vector2 Twisted(float s, float t) const;
    // The extra light of the additive pass at (s, t), 0 for none.
    float Light(float s, float t) const;
    bool moves() const;
    bool twists() const;
    bool lit() const { return shine_ || extraLight_ > 0; }

    double time_ = 0;
    float alpha_ = 1;
    float shade_ = 1;
    float extraLight_ = 0;
    bool shine_ = false;
    float shineLocation_ = 0;
    float twistAmount_ = 0;
    Vector2 twistCentre_{0.5f, 0.5f};
    float twistRadius_ = 0.75f;
    float distort_ = 0;
    float wave_ = 0;
    float roundWave_ = 0;
    Vector2 uvOffset_{0, 0};  // wrapped into [0, 1)
    float clipDown_ = 0;
    Vector2 wobble_{0, 0};  // as a part of the quad's size
};

}  // namespace engine
