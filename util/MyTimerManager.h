#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

// Fire-and-forget delayed calls: once after some seconds, once after some frames, and a call
// every so many seconds with a last call at the end. No ids, no cancellation: a started timer
// runs to its end. A null action is skipped.
//
// Every timer belongs to an owner, the object whose state its actions touch (usually the
// component that starts it): once the owner is destroyed (marked for destruction counts) the timer
// never acts again, so an action capturing `this` never runs on a freed component. DelayOnce runs
// on the tween clock and survives scene loads when its owner does; the frame and repeat timers are
// routines on the manager's object and end with it.
class MyTimerManager : public engine::Singleton<MyTimerManager> {
public:
    using Action = std::function<void()>;

    // Runs `action` once, `delay` seconds of game time from now (a negative delay counts as 0);
    // never inside this call.
    static void DelayOnce(const engine::Object& owner, float delay, Action action);

    // Runs `method` after `frameCount` frames; with frameCount <= 0 at once, inside this call.
    static void DelayedFrameMethod(const engine::Object& owner, int frameCount, Action method);

    // Runs `everyEndAction` after each of `count` periods of `delay` seconds, then `overAction`
    // in the same frame as the last period; with count <= 0 only `overAction`, at once.
    static void Delay(const engine::Object& owner, float delay, int count, Action everyEndAction, Action overAction);

private:
    using Owner = engine::Ref<const engine::Object>;

    static engine::Routine FrameDelay(Owner owner, int frameCount, Action method);
    static engine::Routine RepeatDelay(Owner owner, float delay, int count, Action everyEndAction, Action overAction);
    // Runs `action` if it exists and its owner is still there; false once the owner is gone.
    static bool RunFor(const Owner& owner, const Action& action);
};
