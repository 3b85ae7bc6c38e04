#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class RoutineScheduler;

// ---------------------------------------------------------------- what a routine can await
//
// A routine is a coroutine started on a component (Component::StartRoutine). It runs in steps: the
// first step inside StartRoutine, each later one in the Routines phase (phase 5) of a frame, never
// twice in one frame. Between the steps it waits for one of the following:
//
//   co_await NextFrame{};            awaited in frame N: resumes in frame N + 1
//   co_await WaitFrames{n};          resumes in frame N + n; n <= 0 waits one frame like NextFrame
//   co_await WaitSeconds{s};         awaited at game time t: resumes in the first frame whose
//                                    Runtime::time() >= t + s (scaled time, 1e-6 s tolerance, so
//                                    ten 0.1 s frames make 1 s; it does not end while the time
//                                    scale is 0); s <= 0 waits one frame
//   co_await WaitUntil{predicate};   checked once per frame from frame N + 1 on; resumes in the first
//                                    frame it returns true
//   co_await WaitWhile{predicate};   the same, resuming in the first frame it returns false
//   co_await operation;              an AsyncOperation&: goes on at once when it is already done,
//                                    else resumes in the first routine phase after it completes
//   co_await Child();                another Routine: see "Nested routines" below
//
// A routine awaits nothing else (other awaitables do not compile), so the scheduler always knows
// what each waiting routine waits for. Predicates are stored once for the whole wait; an exception
// a predicate throws is rethrown inside the routine at its co_await, and an empty one is an error
// (std::invalid_argument at the co_await). A lambda written inside the co_await must own nothing:
// `WaitUntil{[this] { return doorOpen_; }}` is fine; one that captures a string or a std::function
// by value does not compile (g++ 12 would destroy that temporary twice), so name it first and pass
// it by name: `auto ready = [name] { ... }; co_await WaitUntil{ready};`.

struct NextFrame {};

struct WaitFrames {
    int count = 1;
};

struct WaitSeconds {
    double seconds = 0;
};

namespace detail {

// A predicate passed to WaitUntil or WaitWhile. g++ 12 destroys a temporary that a co_await
// expression passes to a constructor a second time (without having built it there), so a
// temporary predicate must be trivially destructible; a named one is bound by reference and copied.
class RoutinePredicate {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, RoutinePredicate> && std::is_invocable_r_v<bool, F&>)
        RoutinePredicate(F&& predicate)
        : predicate_(std::forward<F>(predicate)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<F>,
                      "a temporary predicate of WaitUntil/WaitWhile must not own anything (capture by "
                      "reference, `this` or plain values), or pass a named predicate");
    }

    const std::function<bool()>& function() const { return predicate_; }

private:
    std::function<bool()> predicate_;
};

}  // namespace detail

struct WaitUntil {
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, WaitUntil>) WaitUntil(F&& predicate)
        : predicate(std::forward<F>(predicate)) {}

    detail::RoutinePredicate predicate;
};

struct WaitWhile {
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, WaitWhile>) WaitWhile(F&& predicate)
        : predicate(std::forward<F>(predicate)) {}

    detail::RoutinePredicate predicate;
};

// Names one started routine. A small copyable value: it reads as not running once the routine has
// finished, thrown or been stopped, and a default handle never runs.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool isRunning() const;
    uint64_t id() const { return id_; }

    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(uint64_t id) : id_(id) {}

    uint64_t id_ = 0;
};

class Routine;

namespace detail {

struct RoutineChain;
class RoutinePromise;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

// Waits until a frame number (NextFrame, WaitFrames, and WaitSeconds of zero or less).
struct FrameAwaiter {
    int frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}
};

struct PredicateAwaiter {
    const std::function<bool()>* predicate;
    bool until;
    RoutineChain* chain = nullptr;
    bool await_ready() const;
    void await_suspend(RoutineFrame frame);
    void await_resume() const;
};

struct OperationAwaiter {
    AsyncOperation* operation;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    RoutineFrame child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(RoutineFrame parent) const;
    void await_resume() const;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineFrame frame) const noexcept;
    void await_resume() const noexcept {}
};

// The promise of every routine frame. Engine internals only.
class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    FrameAwaiter await_transform(NextFrame) const noexcept { return {1}; }
    FrameAwaiter await_transform(WaitFrames wait) const noexcept { return {wait.count}; }
    SecondsAwaiter await_transform(WaitSeconds wait) const noexcept { return {wait.seconds}; }
    PredicateAwaiter await_transform(const WaitUntil& wait) const noexcept {
        return {&wait.predicate.function(), true};
    }
    PredicateAwaiter await_transform(const WaitWhile& wait) const noexcept {
        return {&wait.predicate.function(), false};
    }
    OperationAwaiter await_transform(AsyncOperation& operation) const noexcept { return {&operation}; }
    ChildAwaiter await_transform(Routine&& child) const noexcept;

    RoutineChain* chain = nullptr;         // the started routine this frame runs in
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr exception;          // escaped the body; passed on to the awaiting routine
};

}  // namespace detail

// The return type of a routine: `Routine Blink() { co_await WaitSeconds{0.5}; ... }`. A move-only
// task that owns its coroutine frame; the body does not run until the routine is started on a
// component or awaited by another routine. Destroying a routine that was never started frees the
// frame without running any of the body.
//
// Starting (Component::StartRoutine) runs the body at once, inside the call, up to its first wait; a
// routine that never waits finishes inside the call. From then on the scheduler owns it. The owner
// must be enabled, on an object active in the hierarchy (Awake may start routines): otherwise
// starting logs an error, runs nothing and returns a handle that is not running. It ends when
// the body returns, when an exception escapes it (logged as an error naming the owner's type and
// object; other routines keep running), or when it is stopped: by its handle, by StopAllRoutines, or
// because its owner is disabled, its object becomes inactive in the hierarchy, or it is destroyed.
// Stopping destroys the coroutine frame, so the destructors of its locals run. A routine stopped
// while it runs (it deactivates its own object, say) goes on only until its next co_await, where it
// is destroyed without being resumed again.
//
// Nested routines: `co_await Child();` runs the child at once, inside the parent's step, up to the
// child's first wait. From then on the chain waits for whatever its innermost routine waits for, and
// when the child returns the parent goes on in the same step (the same frame). Stopping a routine
// stops the whole chain under it, innermost locals first. An exception escaping the child is rethrown
// in the parent at its co_await, like one escaping a function call: the parent may catch it, and if
// nobody does, it ends the whole chain and is logged once.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // False for a routine that was moved from (or default-made): it has no body to run.
    bool isValid() const { return static_cast<bool>(frame_); }

private:
    friend class detail::RoutinePromise;
    friend class RoutineScheduler;

    explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
    detail::RoutineFrame Release();

    detail::RoutineFrame frame_;
};

}  // namespace engine
