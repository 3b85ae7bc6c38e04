/*
 * Runs actions later on behalf of an owner, by tween or by routine. DelayOnce leaves the owner
 * check to the tween; the frame and repeat timers start coroutines on the singleton and pass every
 * action through RunFor, which checks the owner just before acting.
 */
#include "util/MyTimerManager.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

void MyTimerManager::DelayOnce(const engine::Object& owner, float delay, Action action) {
    // A virtual float tweened from 0 to 1: it dies silently with its owner, and it has no target, so
    // killing tweens by target never stops a timer.
    engine::Tweens::Virtual(owner, std::max(delay, 0.0f)).OnComplete([action = std::move(action)] {
        if (action) action();
    });
}

void MyTimerManager::DelayedFrameMethod(const engine::Object& owner, int frameCount, Action method) {
    if (frameCount <= 0) {
        RunFor(Owner(&owner), method);
        return;
    }
    Instance().StartRoutine(FrameDelay(Owner(&owner), frameCount, std::move(method)));
}

void MyTimerManager::Delay(const engine::Object& owner, float delay, int count, Action everyEndAction,
                           Action overAction) {
    Instance().StartRoutine(RepeatDelay(Owner(&owner), delay, count, std::move(everyEndAction), std::move(overAction)));
}

bool MyTimerManager::RunFor(const Owner& owner, const Action& action) {
    // The result speaks of the owner alone: a null action still gives true, so a repeat without a
    // per-period action keeps counting.
    if (!engine::IsUsable(owner)) return false;
    if (action) action();
    return true;
}

// Parameters are taken by value because the coroutine outlives the call that started it, and
// references would dangle after the first wait.
engine::Routine MyTimerManager::FrameDelay(Owner owner, int frameCount, Action method) {
    for (int i = 0; i < frameCount; ++i) co_await engine::NextFrame{};
    RunFor(owner, method);
}

engine::Routine MyTimerManager::RepeatDelay(Owner owner, float delay, int count, Action everyEndAction,
                                            Action overAction) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitSeconds{delay};
        // An owner lost during a wait ends the routine here, so overAction is skipped too.
        if (!RunFor(owner, everyEndAction)) co_return;
    }
    RunFor(owner, overAction);
}
