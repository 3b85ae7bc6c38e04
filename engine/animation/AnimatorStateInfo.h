#pragma once

#include <string>
#include <string_view>

namespace engine {

// What an animator's layer plays: the state, how far it is and how long its clip lasts.
struct AnimatorStateInfo {
    std::string name;  // "" when the animator plays nothing
    // Seconds played over the clip's length: a looping clip counts on past 1 (2.5 is half-way
    // through its third round), a clip played once stops at 1. A state without a clip reads 0.
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;   // the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
