#pragma once

#include "engine/core/Component.h"

// A book page flipping on the effects channel, for an animation event ("PlayAudio").
class BookFlipAudio : public engine::Component {
public:
    static constexpr const char* kSound = "c_书本翻页";

    void PlayAudio();
};
