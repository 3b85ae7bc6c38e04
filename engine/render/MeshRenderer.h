#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws the object's mesh: a flat quad over `bounds` in the object's local space (by default the
// unit quad around the pivot), showing the material's "_MainTex" (a plain quad without one) tinted
// by "_Color", which a property block overrides per renderer so renderers keep sharing a material.
class MeshRenderer : public Renderer {
public:
    const Rect& bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds) { bounds_ = bounds; }

private:
    Rect bounds_{-0.5f, -0.5f, 1, 1};
};

}  // namespace engine
