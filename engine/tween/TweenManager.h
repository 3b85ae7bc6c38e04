#pragma once

#include <cstddef>

namespace engine {

// Owns and advances every tween; the runtime updates it in phase 6 of each frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    void Update(float deltaTime);
    size_t activeCount() const;
};

}  // namespace engine
