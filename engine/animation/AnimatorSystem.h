#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Runtime;

// The animators of one runtime that are active and enabled, advanced in its Animators phase on the
// scaled clock. Made with the runtime's first enabled animator (and replaced when a later runtime
// asks). An animator enabled during the pass waits for the next one; one disabled or destroyed
// during it is skipped from then on.
class AnimatorSystem {
public:
    static AnimatorSystem& For(Runtime& runtime);

    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    void Pass();
    void Compact();

    uint64_t runtimeSerial_ = 0;
    std::vector<Ref<Animator>> animators_;
    size_t removed_ = 0;
};

}  // namespace engine
