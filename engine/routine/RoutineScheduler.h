#pragma once

#include <cstddef>

namespace engine {

class Component;

// Runs every routine started on a component; the runtime resumes them in phase 5 of each frame.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Resumes each routine whose wait is over (at most once per frame).
    void ResumeAll();
    // Stops every routine started on `owner` (its object went inactive, it was disabled or destroyed).
    void StopAllOf(Component& owner);
    size_t runningCount() const;
};

}  // namespace engine
