/*
 * Implements the waits of routines and the passing of control between nested ones. All frames of a
 * started routine share one chain record, in which a suspending frame notes itself as the leaf and
 * what it waits for; the scheduler works from that record. Parent and child hand control to each
 * other directly, without going through the scheduler.
 */
#include "engine/routine/Routine.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Uses TryCurrent so that a handle can still be asked when no runtime exists.
bool RoutineHandle::isRunning() const {
    const Runtime* runtime = Runtime::TryCurrent();
    return id_ != 0 && runtime && runtime->routines().IsRunning(*this);
}

// Emptying the source leaves exactly one owner, so the frame is destroyed once.
Routine::Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

// Gives up ownership: the caller must now destroy the frame, and this object's destructor does
// nothing.
detail::RoutineFrame Routine::Release() { return std::exchange(frame_, {}); }

namespace detail {

Routine RoutinePromise::get_return_object() noexcept { return Routine(RoutineFrame::from_promise(*this)); }

// Only borrows the handle. The awaited Routine keeps owning the frame and, as a temporary in the
// co_await expression, lives until the parent has resumed.
ChildAwaiter RoutinePromise::await_transform(Routine&& child) const noexcept { return {child.frame_}; }

RoutineChain& BeginWait(RoutineFrame frame, RoutineWait wait) {
    RoutineChain& chain = *frame.promise().chain;
    chain.leaf = frame;
    chain.wait = wait;
    chain.sinceFrame = Runtime::Current().frameCount();
    return chain;
}

void FrameAwaiter::await_suspend(RoutineFrame frame) const {
    RoutineChain& chain = BeginWait(frame, RoutineWait::Frames);
    // A routine never resumes twice in one frame, so a count below one waits one frame.
    chain.untilFrame = chain.sinceFrame + (frames > 1 ? frames : 1);
}

void SecondsAwaiter::await_suspend(RoutineFrame frame) const {
    if (seconds <= 0) {
        FrameAwaiter{1}.await_suspend(frame);
        return;
    }
    RoutineChain& chain = BeginWait(frame, RoutineWait::Seconds);
    chain.untilTime = Runtime::Current().time() + seconds;
}

// Runs before suspension, so the exception surfaces at the co_await with no wait recorded.
bool PredicateAwaiter::await_ready() const {
    if (!*predicate) throw std::invalid_argument(until ? "WaitUntil needs a predicate" : "WaitWhile needs a predicate");
    return false;
}

void PredicateAwaiter::await_suspend(RoutineFrame frame) {
    chain = &BeginWait(frame, until ? RoutineWait::Until : RoutineWait::While);
    chain->predicate = predicate;
}

void PredicateAwaiter::await_resume() const {
    // The predicate belongs to the awaited object, which may die after this expression, so the
    // chain must not keep pointing at it.
    chain->predicate = nullptr;
    if (chain->waitError) std::rethrow_exception(std::exchange(chain->waitError, {}));
}

bool OperationAwaiter::await_suspend(RoutineFrame frame) const {
    RoutineChain& chain = *frame.promise().chain;
    // A finished operation continues without suspending, unless the chain was stopped during this
    // step: then it must suspend so that the body runs no further.
    if (operation->isDone() && !chain.ended) return false;
    BeginWait(frame, RoutineWait::Operation);
    chain.operationDone = false;
    if (chain.ended) return true;
    // Keyed by id, not by pointer: the operation may outlive the routine, or even the runtime.
    operation->OnCompleted([id = chain.id] {
        if (Runtime* runtime = Runtime::TryCurrent()) runtime->routines().OnOperationDone(id);
    });
    return true;
}

std::coroutine_handle<> ChildAwaiter::await_suspend(RoutineFrame parent) const {
    RoutineChain& chain = *parent.promise().chain;
    if (chain.ended) {
        // Stopped during this step: suspend here and let the scheduler destroy the chain.
        chain.leaf = parent;
        return std::noop_coroutine();
    }
    RoutinePromise& promise = child.promise();
    // The child joins the parent's chain before it runs, since its own waits are recorded there.
    promise.chain = &chain;
    promise.continuation = parent;
    return child;
}

void ChildAwaiter::await_resume() const {
    // An empty child counts as ready, so the await skips suspension and arrives here directly.
    if (!child) throw std::invalid_argument("a routine awaited an empty Routine (one that was moved from)");
    if (child.promise().exception) std::rethrow_exception(child.promise().exception);
}

std::coroutine_handle<> FinalAwaiter::await_suspend(RoutineFrame frame) const noexcept {
    // Returning the parent's handle resumes it at once, in the same step; with no parent, control
    // goes back to whoever resumed the chain.
    const RoutinePromise& promise = frame.promise();
    // A stopped chain does not go back into its parent; the scheduler destroys it as it is.
    if (promise.continuation && !promise.chain->ended) return promise.continuation;
    return std::noop_coroutine();
}

}  // namespace detail
}  // namespace engine
