#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"

// Fire-and-forget delayed calls: once after some seconds, once after some frames, and a call
// every so many seconds with a last call at the end. No ids, no cancellation: a started timer
// runs to its end. A null action is skipped.
//
// DelayOnce runs on the tween clock and survives scene loads; the frame and repeat timers are
// routines on the manager's object and end with it. The overloads taking an owner skip the action
// when the owner has been destroyed in the meantime.
class MyTimerManager : public engine::Singleton<MyTimerManager> {
public:
    using Action = std::function<void()>;

    // Runs `action` once, `delay` seconds of game time from now (a negative delay counts as 0);
    // never inside this call.
    static void DelayOnce(float delay, Action action);
    static void DelayOnce(float delay, Action action, const engine::Object& owner);

    // Runs `method` after `frameCount` frames; with frameCount <= 0 at once, inside this call.
    static void DelayedFrameMethod(int frameCount, Action method);
    static void DelayedFrameMethod(int frameCount, Action method, const engine::Object& owner);

    // Runs `everyEndAction` after each of `count` periods of `delay` seconds, then `overAction`
    // in the same frame as the last period; with count <= 0 only `overAction`, at once.
    static void Delay(float delay, int count, Action everyEndAction, Action overAction);

private:
    static Action GuardedBy(const engine::Object& owner, Action action);
    static engine::Routine FrameDelay(int frameCount, Action method);
    static engine::Routine RepeatDelay(float delay, int count, Action everyEndAction, Action overAction);
};
