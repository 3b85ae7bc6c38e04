#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The base of the engine's asynchronous work (scene loads, asset loads): a progress value and a
// done flag that the producer sets, and callbacks for whoever waits. Routines can await it
// (`co_await operation;`) and resume in the first routine phase after it is done.
//
// Everything runs on the main thread, like every engine call: producers call SetProgress and
// Complete from engine work, and completion callbacks run inside Complete. The operation must not be
// copied (waiters are bound to it); if it is destroyed before it completes, its callbacks never run
// and routines awaiting it keep waiting until they are stopped.
class AsyncOperation {
public:
    AsyncOperation();
    virtual ~AsyncOperation();

    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return done_; }
    // From 0 to 1; reads 1 once done.
    float progress() const { return progress_; }

    // Runs `callback` when the operation completes, or at once when it already has. Callbacks run in
    // the order they were added; one that throws is logged as an error and the others still run.
    void OnCompleted(std::function<void()> callback);
    // The callback is dropped if `owner` is destroyed before the operation completes.
    void OnCompleted(const Object& owner, std::function<void()> callback);

    // ---- for producers ----
    // Clamped to [0, 1]; ignored once done. Reaching 1 does not complete the operation (a scene
    // load may sit at its last step until it is allowed to activate).
    void SetProgress(float value);
    // Marks the operation done (progress 1) and runs the callbacks. Completing twice does nothing.
    void Complete();

private:
    struct Callback {
        std::function<void()> run;
        ObjectId owner;
        bool owned = false;
    };

    void Add(Callback callback);
    static void Invoke(const Callback& callback);

    std::vector<Callback> callbacks_;
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace engine
