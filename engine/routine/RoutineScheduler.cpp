#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;
void RoutineScheduler::ResumeAll() {}
void RoutineScheduler::StopAllOf(Component&) {}
size_t RoutineScheduler::runningCount() const { return 0; }

}  // namespace engine
