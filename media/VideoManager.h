#pragma once

#include "engine/core/Singleton.h"

// The cut-scene player as far as the game flow reads it: a cut-scene is on screen from the start
// of its playback to the end of its fade-out.
class VideoManager : public engine::Singleton<VideoManager> {
public:
    bool isPlaying = false;
};
