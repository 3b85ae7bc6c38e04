/*
 * Forwards to the current Runtime, which holds the clock, so nothing is cached here. time() and
 * fixedDeltaTime() narrow to float; timeAsDouble() returns the runtime's time without that
 * narrowing.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::time() { return static_cast<float>(Runtime::Current().time()); }
double Time::timeAsDouble() { return Runtime::Current().time(); }
float Time::deltaTime() { return Runtime::Current().deltaTime(); }
float Time::fixedDeltaTime() { return static_cast<float>(Runtime::Current().fixedDeltaTime()); }
int Time::frameCount() { return Runtime::Current().frameCount(); }
float Time::timeScale() { return Runtime::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }

}  // namespace engine
