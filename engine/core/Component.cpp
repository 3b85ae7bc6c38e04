/*
 * Connects a component to the runtime, which carries out enabling and routines on its behalf.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::Component() = default;

// The other fields keep their defaults (no game object, slots at -1), so the copy is not taken for
// one already registered.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
    if (isEssential() || !gameObject_) {
        // Without an object there are no hooks to run, so the flag is just stored; an essential
        // component ends up enabled whatever was asked.
        enabled_ = value || isEssential();
        return;
    }
    Runtime::Current().SetComponentEnabled(*this, value);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && enableCalled_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Current().routines().Stop(*this, handle); }

void Component::StopAllRoutines() {
    // With no routines this needs no current runtime.
    if (routineCount_ > 0) Runtime::Current().routines().StopAllOf(*this);
}

}  // namespace engine
