#include "util/MyTimerManager.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

void MyTimerManager::DelayOnce(float delay, Action action) {
    // A virtual float tweened from 0 to 1: the tween has no target, so killing tweens by target
    // never stops a timer, and it lives in the tween manager across scene loads.
    engine::Tweens::Virtual(std::max(delay, 0.0f)).OnComplete([action = std::move(action)] {
        if (action) action();
    });
}

void MyTimerManager::DelayOnce(float delay, Action action, const engine::Object& owner) {
    DelayOnce(delay, GuardedBy(owner, std::move(action)));
}

void MyTimerManager::DelayedFrameMethod(int frameCount, Action method) {
    MyTimerManager& manager = Instance();
    manager.StartRoutine(FrameDelay(frameCount, std::move(method)));
}

void MyTimerManager::DelayedFrameMethod(int frameCount, Action method, const engine::Object& owner) {
    DelayedFrameMethod(frameCount, GuardedBy(owner, std::move(method)));
}

void MyTimerManager::Delay(float delay, int count, Action everyEndAction, Action overAction) {
    MyTimerManager& manager = Instance();
    manager.StartRoutine(RepeatDelay(delay, count, std::move(everyEndAction), std::move(overAction)));
}

MyTimerManager::Action MyTimerManager::GuardedBy(const engine::Object& owner, Action action) {
    if (!action) return nullptr;
    return [owner = engine::Ref<const engine::Object>(&owner), action = std::move(action)] {
        if (owner) action();
    };
}

engine::Routine MyTimerManager::FrameDelay(int frameCount, Action method) {
    for (int i = 0; i < frameCount; ++i) co_await engine::NextFrame{};
    if (method) method();
}

engine::Routine MyTimerManager::RepeatDelay(float delay, int count, Action everyEndAction, Action overAction) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitSeconds{delay};
        if (everyEndAction) everyEndAction();
    }
    if (overAction) overAction();
}
