/*
 * Moves a tween along its own timeline, delay included, and turns each position into a value. Time
 * arrives either as a delta through Step or as an absolute position through SeekNested. Both start
 * the tween once its delay is over, let Locate find the loop and fraction, and pass the eased
 * result to the subclass's Evaluate. Settings that shape the start are refused after it, because
 * Start derives the real duration from them. An ended tween is only marked Finished here; the
 * manager frees those it holds later, so code up the call stack can still read the state.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Frame times are sums of float deltas; a tween that ends within a microsecond of a frame ends in it.
constexpr double kTimeTolerance = 1e-6;

// One registry look-up, then the object itself (it is about to be touched anyway).
bool AliveOrUnset(const Object* object, ObjectId id) {
    // The id is checked before the pointer is followed, since the object may already have been
    // freed.
    return !object || (ObjectRegistry::IsAlive(id) && !object->isDestroying());
}

}  // namespace

Tween::Tween(std::string name, float duration) : Object(std::move(name)) {
    // Written as a negated comparison so that NaN is caught too; `duration < 0` would let it
    // through.
    if (!(duration >= 0)) {
        Log::Error("tween \"" + this->name() + "\": a duration cannot be negative; it takes none");
        duration = 0;
    }
    duration_ = duration;
}

Tween::~Tween() = default;

void Tween::Callback::Run() {
    if (!function) return;
    const uint32_t setsBefore = sets;
    std::function<void()> running = std::move(function);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. While the
    // callback runs, a nested Run then finds nothing to call.
    function = nullptr;
    running();
    // Counting calls to Set, rather than testing for an empty function, keeps a callback cleared
    // when it removed itself with Set(nullptr).
    if (sets == setsBefore) function = std::move(running);
}

// ---------------------------------------------------------------- settings

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Start resolves Default only once, so a Default set on a running tween has to be resolved
    // here.
    if (started_ && ease_ == Ease::Default && manager_) ease_ = manager_->defaultEase();
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!CanChangeStart("the delay")) return *this;
    if (!(seconds >= 0)) {
        Log::Error("tween \"" + name() + "\": a delay cannot be negative; it starts without one");
        seconds = 0;
    }
    delay_ = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (parent_) {
        Log::Error("tween \"" + name() + "\": the loops of a tween inside a sequence cannot change");
        return *this;
    }
    if (count == 0 || count < -1) {
        Log::Error("tween \"" + name() + "\": " + std::to_string(count) +
                   " is not a loop count (1 or more, or -1 for endless); it plays once");
        count = 1;
    }
    // Unlike the delay, loops may change while the tween runs, because Locate reads them on every
    // step.
    loops_ = count;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetSpeedBased(bool value) {
    if (CanChangeStart("speed-based timing")) speedBased_ = value;
    return *this;
}

Tween& Tween::SetRelative(bool value) {
    if (CanChangeStart("a relative end value")) relative_ = value;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    tweenId_ = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_ = target;
    targetId_ = target ? target->id() : ObjectId{};
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_.Set(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_.Set(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    onKill_.Set(std::move(callback));
    return *this;
}

bool Tween::CanChangeStart(const char* setting) const {
    if (parent_) {
        Log::Error("tween \"" + name() + "\": " + setting + " of a tween inside a sequence cannot change");
        return false;
    }
    if (started_) {
        Log::Error("tween \"" + name() + "\": " + setting + " has no effect once the tween has started");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- control

bool Tween::CanControl(const char* action) const {
    if (!parent_) return true;
    Log::Error("tween \"" + name() + "\" is driven by its sequence and cannot " + action + " on its own");
    return false;
}

void Tween::Kill(bool complete) {
    // The Completing state is refused as well, so a Kill from inside OnComplete does nothing and
    // the tween ends once.
    if (!CanControl("be killed") || state_ != State::Active) return;
    if (complete) {
        Guarded([this] { CompleteNow(); });
    } else {
        Guarded([this] { EndNow(false); });
    }
}

Tween& Tween::Pause() {
    if (CanControl("pause")) paused_ = true;
    return *this;
}

Tween& Tween::Play() {
    // Returning early when not paused matters: setting holdFrame_ on each call would hold back a
    // tween that is told to play every frame.
    if (!CanControl("play") || !paused_) return *this;
    paused_ = false;
    // The manager gives this frame's pass a step of 0, so time from before the resume is not
    // played.
    if (manager_) holdFrame_ = manager_->currentFrame();
    return *this;
}

bool Tween::IsActive() const { return state_ == State::Active; }

bool Tween::IsPlaying() const { return state_ == State::Active && !paused_; }

float Tween::elapsed(bool includeLoops) const {
    if (!started_) return 0;
    double played = std::max(0.0, position_ - delay_);
    if (loops_ > 0) played = std::min(played, duration_ * loops_);
    if (!includeLoops && duration_ > 0) {
        const bool ended = loops_ > 0 && played >= duration_ * loops_;
        // With a duration of 2 and 3 loops, 5 seconds played gives 5 - 2 * 2 = 1. At 6 seconds the
        // remainder would be 0, so an ended tween reports the full 2.
        played = ended ? duration_ : played - std::floor(played / duration_) * duration_;
    }
    return static_cast<float>(played);
}

float Tween::duration(bool includeLoops) const {
    if (speedBased_ && !started_) return 0;
    if (!includeLoops) return static_cast<float>(duration_);
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    return static_cast<float>(duration_ * loops_);
}

Object* Tween::target() const { return ObjectRegistry::IsAlive(targetId_) ? target_ : nullptr; }

// ---------------------------------------------------------------- playing

template <class Fn>
void Tween::Guarded(Fn&& fn) {
    // A throwing getter, setter or callback ends the tween: it would throw again every frame.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("tween \"" + name() + "\" threw and was killed: " + e.what());
        // If OnKill threw, EndNow had already set Finished, and the tween is not ended a second
        // time.
        if (state_ != State::Finished) EndNow(true);
    }
}

void Tween::Step(double deltaTime) {
    Guarded([this, deltaTime] { Advance(deltaTime); });
}

void Tween::Advance(double deltaTime) {
    if (!TargetsAlive()) {
        EndNow(true);
        return;
    }
    position_ += deltaTime;
    if (!started_) {
        if (position_ + kTimeTolerance < delay_) return;
        Start();
        if (state_ != State::Active) return;
    }
    // The tolerance can start a tween just before its delay is over, which would make the play
    // time slightly negative. Time beyond the delay is kept: a delay of 0.5 at position 0.52 plays
    // from 0.02.
    const Place place = Locate(std::max(0.0, position_ - delay_));
    if (place.atEnd) {
        CompleteNow();
        return;
    }
    Apply(ProgressOf(place.loop, place.fraction));
    if (state_ == State::Active) onUpdate_.Run();
}

// Takes an absolute position, which may lie before the last one. Reaching the end therefore leaves
// the tween Active, so it can be moved back. Exceptions pass to the caller, as nothing here is
// Guarded.
void Tween::SeekNested(double position) {
    if (state_ == State::Finished) return;
    if (!TargetsAlive()) {
        EndNow(true);
        return;
    }
    position_ = position;
    if (!started_) {
        if (position + kTimeTolerance < delay_) return;
        Start();
        if (state_ == State::Finished) return;
    }
    const Place place = Locate(std::max(0.0, position - delay_));
    Apply(place.atEnd ? FinalProgress() : ProgressOf(place.loop, place.fraction));
    if (state_ == State::Finished) return;
    onUpdate_.Run();
    if (state_ == State::Finished) return;
    if (!place.atEnd) {
        // Leaving the end re-arms OnComplete, which runs once per arrival however often the end is
        // applied.
        reachedEnd_ = false;
    } else if (!reachedEnd_) {
        reachedEnd_ = true;
        onComplete_.Run();
    }
}

void Tween::Rewind() {
    reachedEnd_ = false;
    position_ = 0;
    if (!started_ || state_ == State::Finished) return;
    if (!TargetsAlive()) {
        EndNow(true);
        return;
    }
    Apply(ProgressOf(0, 0.0));
}

void Tween::Start() {
    started_ = true;
    if (ease_ == Ease::Default) ease_ = manager_ ? manager_->defaultEase() : Ease::OutQuad;
    Begin();
    // Must follow Begin, as the distance depends on the start values. A distance of 10 at speed 4
    // gives a duration of 2.5 seconds.
    if (speedBased_) {
        const double distance = Distance();
        const double speed = duration_;
        if (distance < 0) {
            Log::Error("tween \"" + name() + "\" cannot be speed based; its speed is taken as a duration");
        } else if (!(speed > 0)) {
            Log::Error("tween \"" + name() + "\": a speed must be positive; the tween completes at once");
            duration_ = 0;
        } else {
            duration_ = distance / speed;
        }
    }
    // Locate never reports the end of an endless tween, so one without a duration would stay
    // active forever.
    if (loops_ < 0 && !(duration_ > 0)) {
        Log::Error("tween \"" + name() + "\": endless loops need a positive duration; it plays once");
        loops_ = 1;
    }
    // Computed last, because speed-based timing may have replaced duration_ above.
    loopsPerSecond_ = duration_ > 0 ? 1 / duration_ : 0;
}

void Tween::CompleteNow() {
    if (!TargetsAlive()) {
        EndNow(true);
        return;
    }
    // Completing a tween that is still delayed skips the rest of the delay, but the start values
    // must be read first.
    if (!started_) {
        Start();
        if (state_ != State::Active) return;
    }
    if (loops_ > 0) position_ = delay_ + duration_ * loops_;
    // A callback that runs while the end is applied (a sequence's items) may still kill the tween.
    Apply(FinalProgress());
    if (state_ != State::Active) return;
    // Kill and IsActive now treat the tween as ended, while the manager does not free it before it
    // is Finished.
    state_ = State::Completing;
    onUpdate_.Run();
    onComplete_.Run();
    EndNow(false);
}

void Tween::EndNow(bool silent) {
    // Set before the callbacks, so a Kill from inside OnKill returns at once.
    state_ = State::Finished;
    if (manager_) manager_->NoteEnded();
    if (!silent) onKill_.Run();
    OnEnded(silent);
}

void Tween::Apply(const Progress& progress) {
    loop_ = progress.loop;
    Evaluate(progress);
}

bool Tween::TargetsAlive() const {
    // A transform kind is bound to its target: one look-up serves both.
    return AliveOrUnset(bound_, boundId_) && (target_ == bound_ || AliveOrUnset(target_, targetId_));
}

Tween::Place Tween::Locate(double playTime) const {
    const bool endless = loops_ < 0;
    if (!(duration_ > 0)) return {endless ? 0 : loops_ - 1, 1.0, !endless};
    // The end is reported as the last loop at fraction 1, not as the next loop at 0. With a
    // duration of 0.5 and 3 loops, 1.5 seconds gives loop 2 at 1.0, while 1.2 seconds gives 2.4
    // cycles: loop 2 at 0.4.
    if (!endless && playTime + kTimeTolerance >= duration_ * loops_) return {loops_ - 1, 1.0, true};
    // playTime is never negative, so truncating is flooring.
    const double cycles = playTime * loopsPerSecond_;
    const auto loop = static_cast<int64_t>(cycles);
    return {loop, cycles - static_cast<double>(loop), false};
}

Tween::Progress Tween::ProgressOf(int64_t loop, double fraction) const {
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // The fraction is mirrored before easing, so a backward loop retraces the same curve: loop 1
    // at 0.25 is eased at 0.75.
    const double linear = backwards ? 1.0 - fraction : fraction;
    double eased = linear;
    // The ends bypass the ease because Interpolate compares with exactly 0 and 1 to return the end
    // values unchanged.
    if (ease_ != Ease::Linear && linear > 0 && linear < 1) eased = EvaluateEase(ease_, static_cast<float>(linear));
    return {linear, eased, loop};
}

Tween::Progress Tween::FinalProgress() const {
    // Completing an endless tween finishes its current loop.
    return ProgressOf(loops_ < 0 ? loop_ : loops_ - 1, 1.0);
}

// An endless tween counts as one loop. A delay of 0.5 and a duration of 2 span 6.5 seconds with 3
// loops and 2.5 with -1.
double Tween::span() const { return delay_ + duration_ * std::max(loops_, 1); }

}  // namespace engine
