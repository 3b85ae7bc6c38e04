#pragma once

#include "engine/core/Component.h"

// A paper page turning on the effects channel, for an animation event ("PlayAudio").
class bookAudio : public engine::Component {
public:
    static constexpr const char* kSound = "c_纸张翻页";

    void PlayAudio();
};
