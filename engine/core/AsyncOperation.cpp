/*
 * Holds callbacks until Complete runs them, and runs those added later at once. Both ways end in
 * Invoke, which checks the owner and catches what the callback throws, so one failure does not
 * stop the rest.
 */
#include "engine/core/AsyncOperation.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

AsyncOperation::AsyncOperation() = default;

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::OnCompleted(std::function<void()> callback) { Add({std::move(callback), ObjectId{}, false}); }

void AsyncOperation::OnCompleted(const Object& owner, std::function<void()> callback) {
    Add({std::move(callback), owner.id(), true});
}

void AsyncOperation::SetProgress(float value) {
    if (done_) return;
    // Written so that NaN reads as no progress.
    progress_ = value >= 0 ? (value <= 1 ? value : 1.0f) : 0.0f;
}

void AsyncOperation::Complete() {
    if (done_) return;
    // Set before any callback runs: a callback that calls Complete again returns at once, and one
    // that adds another has it run by Add instead of left in a list nobody will visit again.
    done_ = true;
    progress_ = 1;
    // A callback may add callbacks (they run at once) or even destroy this operation.
    std::vector<Callback> pending;
    pending.swap(callbacks_);
    for (const Callback& callback : pending) Invoke(callback);
}

void AsyncOperation::Add(Callback callback) {
    if (!callback.run) return;
    if (done_) {
        Invoke(callback);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Invoke(const Callback& callback) {
    // The owner is held as an id, so its end can be noticed without touching freed memory.
    if (callback.owned && !ObjectRegistry::IsAlive(callback.owner)) return;
    try {
        callback.run();
    } catch (const std::exception& e) {
        Log::Error(std::string("a completion callback of an async operation threw: ") + e.what());
    } catch (...) {
        Log::Error("a completion callback of an async operation threw an unknown exception");
    }
}

}  // namespace engine
