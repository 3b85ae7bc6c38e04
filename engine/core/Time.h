#pragma once

namespace engine {

// Game time as the game reads it: scaled, advanced only by the runtime's frames. Nothing in the
// game reads the wall clock.
class Time {
public:
    // Seconds of scaled game time since the runtime started, at the start of this frame.
    static float time();
    static double timeAsDouble();
    // Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float fixedDeltaTime();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
