#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

namespace detail {

enum class RoutineWait : uint8_t { Start, Frames, Seconds, Until, While, Operation };

// One started routine with the routines nested under it: the scheduler's record of what the chain
// waits for and which frame to resume.
struct RoutineChain {
    uint64_t id = 0;
    Component* owner = nullptr;
    ObjectId ownerId;
    RoutineFrame root;
    std::coroutine_handle<> leaf;  // the innermost routine of the chain, the one that waits
    RoutineWait wait = RoutineWait::Start;
    int sinceFrame = 0;  // the frame in which the wait began
    int untilFrame = 0;
    double untilTime = 0;
    const std::function<bool()>* predicate = nullptr;  // lives in the waiting frame
    std::exception_ptr waitError;                      // thrown by the predicate, rethrown at the await
    bool operationDone = false;
    bool running = false;
    bool ended = false;
};

// Puts the chain of `frame` to wait; the awaiters call it as they suspend.
RoutineChain& BeginWait(RoutineFrame frame, RoutineWait wait);

}  // namespace detail

// Runs every routine started on a component (see Routine.h for the rules); the runtime resumes them
// in phase 5 of each frame. Routines are resumed in the order they were started. A routine started
// while the pass runs (from inside another routine) is first resumed in the next frame's pass.
// Waiting costs no allocation per frame: a chain's record and frames are allocated once, at start.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Component::StartRoutine. Runs the body up to its first wait. On an owner that is not active and
    // enabled it logs an error, runs nothing and returns a handle that is not running.
    RoutineHandle Start(Component& owner, Routine routine);
    // Component::StopRoutine: stops the routine if it still runs. A handle of another component's
    // routine is an error (logged); that routine goes on.
    void Stop(Component& owner, RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes each routine whose wait is over (at most once per frame).
    void ResumeAll();
    // Stops every routine started on `owner` (its object went inactive, it was disabled or destroyed).
    void StopAllOf(Component& owner);
    size_t runningCount() const { return running_; }

private:
    friend struct detail::OperationAwaiter;

    detail::RoutineChain* Find(uint64_t id) const;
    static bool IsReady(detail::RoutineChain& chain, int frame, double time);
    static bool CheckPredicate(detail::RoutineChain& chain);
    void Run(detail::RoutineChain& chain);
    void Stop(detail::RoutineChain& chain);
    void Retire(detail::RoutineChain& chain);
    static void DestroyFrames(detail::RoutineChain& chain);
    void Compact();
    void OnOperationDone(uint64_t id);
    static void LogEscaped(const detail::RoutineChain& chain, const std::exception_ptr& error);
    static std::string Describe(const Component& owner);
    static std::string RefusalOf(const Component& owner);

    // In start order, so ids ascend. Records stay put while the vector grows during a pass.
    std::vector<std::unique_ptr<detail::RoutineChain>> chains_;
    size_t running_ = 0;
    size_t retired_ = 0;  // ended chains still in chains_
    int passDepth_ = 0;
};

}  // namespace engine
