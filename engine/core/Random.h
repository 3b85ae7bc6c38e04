#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The game's one source of randomness, seeded by the runtime so a test or a bot can repeat a run.
// The mapping from the generator's bits to ranges is the engine's own, so a seed gives the same
// numbers with every standard library.
class Random {
public:
    static void Seed(uint32_t seed);
    // An int in [min, max): max is excluded (min when max <= min).
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
};

}  // namespace engine
