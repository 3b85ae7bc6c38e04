#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows a sprite in its rect. Filled images show the part `fillAmount` of it, growing from
// `fillOrigin`: for Horizontal 0 = left, 1 = right; for Vertical 0 = bottom, 1 = top; for Radial90
// the corner 0 = bottom-left, 1 = top-left, 2 = top-right, 3 = bottom-right; for Radial180 the edge
// 0 = bottom, 1 = left, 2 = top, 3 = right; for Radial360 the start 0 = bottom, 1 = right, 2 = top,
// 3 = left. Sprites read null once they have been freed.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* value) { sprite_ = value; }
    // Shown instead of `sprite` while set (a pressed or highlighted look).
    Sprite* overrideSprite() const { return overrideSprite_.get(); }
    void SetOverrideSprite(Sprite* value) { overrideSprite_ = value; }
    Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

    Type type() const { return type_; }
    void SetType(Type value) { type_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    // Resets the fill origin to 0 when the new method has fewer origins.
    void SetFillMethod(FillMethod value);
    int fillOrigin() const { return fillOrigin_; }
    // Logs an error and keeps the old origin when `origin` does not exist for the fill method.
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not-a-number is refused with an error.
    void SetFillAmount(float value);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    bool useSpriteMesh() const { return useSpriteMesh_; }
    void SetUseSpriteMesh(bool value) { useSpriteMesh_ = value; }

    // The size at which one sprite pixel covers one canvas reference pixel: the sprite's pixel size
    // times referencePixelsPerUnit / the sprite's pixelsPerUnit. Zero without a sprite.
    Vector2 nativeSize() const;
    // Sizes the rect to nativeSize(), keeping anchors and pivot point; does nothing without a sprite.
    void SetNativeSize();

    static int FillOriginCount(FillMethod method);

private:
    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    bool useSpriteMesh_ = false;
};

}  // namespace engine
