#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows a whole texture, or the part of it given by `uvRect` in normalised texture coordinates. The
// texture reads null once it has been freed.
class RawImage : public Graphic {
public:
    Texture2D* texture() const { return texture_.get(); }
    void SetTexture(Texture2D* value) { texture_ = value; }
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& value) { uvRect_ = value; }

private:
    Ref<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
