#pragma once

#include <string>

#include "engine/core/Component.h"

// Plays a sound on the effects channel whenever its object becomes active (looping with `isloop`)
// and stops the effects channel when it becomes inactive, whatever plays there at that moment:
// there is one effects channel. An empty name plays nothing; deactivation still stops the channel.
class EnablePlaySingleAudio : public engine::Component {
public:
    // ---- set in the scene ----
    std::string AudioName;
    bool isloop = false;

    void OnEnable() override;
    void OnDisable() override;
};
