#pragma once

#include "engine/core/Component.h"

// A text drawn on a sprite sorts with it: when first enabled, the text (or renderer) on this object
// takes the sorting layer and order of its parent's renderer.
class SpriteText : public engine::Component {
public:
    void Start() override;
};
