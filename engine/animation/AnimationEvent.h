#pragma once

#include <string>

namespace engine {

// A call of a method, by name, on the components of the animator's object when a state's time
// passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

}  // namespace engine
