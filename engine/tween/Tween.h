#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,      // every loop plays from the start value to the end value
    Yoyo,         // every second loop plays backwards, from the end value to the start value
    Incremental,  // every loop starts where the previous one ended: start and end move by (end - start)
};

// One running animation of a value, owned by the tween manager (or by the sequence it was placed
// in). Game code gets a Tween& from the Tweens factory functions and keeps it, if at all, through
// Ref<Tween>: the manager frees a tween after the pass in which it was killed or completed.
// The timing rules are written beside the Tweens facade.
class Tween : public Object {
public:
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings; those that shape the start (delay, speed, relative) apply only before it ----
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count >= 1 plays that many loops; -1 loops endlessly.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The duration argument becomes a speed in units (degrees for rotations) per second; the
    // duration is the distance over the speed, computed when the tween starts.
    Tween& SetSpeedBased(bool value = true);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool value = true);
    Tween& SetId(std::string id);
    // The object the tween animates: Tweens::Kill and IsTweening find the tween by it, and the tween
    // dies silently once the object is destroyed.
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // ---- control ----
    // Ends the tween. With complete the end value is applied and OnUpdate, OnComplete run first;
    // OnKill runs in both cases. A tween that already ended is left alone.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    Tween& Pause();
    Tween& Play();

    // ---- state ----
    // Neither killed nor completed (a paused or delayed tween is active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool isStarted() const { return started_; }
    // Seconds played since the tween started (after its delay), over all loops or within the current one.
    float elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinite for endless loops). A speed-based tween knows its
    // duration once it has started.
    float duration(bool includeLoops = true) const;
    Ease ease() const { return ease_; }
    float delay() const { return static_cast<float>(delay_); }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool isSpeedBased() const { return speedBased_; }
    bool isRelative() const { return relative_; }
    // The id given with SetId (id() is the object's registry slot).
    const std::string& tweenId() const { return tweenId_; }
    Object* target() const;
    // The sequence that drives this tween, or null when the manager drives it.
    Sequence* sequence() const { return parent_; }

protected:
    // `duration`: seconds of one loop (the speed, for a speed-based tween); negative counts as 0.
    Tween(std::string name, float duration);

    struct Progress {
        double linear;  // time fraction of the current loop; runs backwards in the backward loops of a yoyo
        double eased;   // linear through the ease; exactly 0 and 1 at the ends
        int64_t loop;   // index of the current loop
    };

    // Reads the start values; runs once, when the tween starts after its delay.
    virtual void Begin() {}
    // Applies the value at `progress`.
    virtual void Evaluate(const Progress& progress) = 0;
    // Distance covered in one loop, for speed-based tweens; negative for kinds that cannot have a speed.
    virtual double Distance() const { return -1; }
    // Puts a started tween back on its start value, without callbacks (a sequence restarting).
    virtual void Rewind();
    // The tween has ended; `silent` when its callbacks must not run (its target was destroyed).
    virtual void OnEnded(bool /*silent*/) {}

    // Loops that incremental looping has added by `loop` (0 for other loop types).
    int64_t IncrementSteps(int64_t loop) const { return loopType_ == LoopType::Incremental ? loop : 0; }
    // The value between `start` and `end` at `progress`, shifted by the loops incremental looping
    // has added; the ends are returned as they are, so a tween stops exactly on them.
    template <class V>
    V Interpolate(const V& start, const V& end, const Progress& progress) const {
        V from = start;
        V to = end;
        if (const int64_t steps = IncrementSteps(progress.loop)) {
            const V shift = (end - start) * static_cast<float>(steps);
            from = start + shift;
            to = end + shift;
        }
        if (progress.eased == 0) return from;
        if (progress.eased == 1) return to;
        return from + (to - from) * static_cast<float>(progress.eased);
    }

private:
    friend class Sequence;
    friend class TweenManager;
    friend class Tweens;

    enum class State : uint8_t { Active, Completing, Finished };

    struct Place {
        int64_t loop;
        double fraction;
        bool atEnd;
    };

    // A callback the tween keeps. The callback may replace or clear itself while it runs (an
    // OnUpdate that sets the next OnUpdate), so it runs from a moved-out copy, which goes back only
    // when nothing was set meanwhile.
    struct Callback {
        std::function<void()> function;
        uint32_t sets = 0;

        void Set(std::function<void()> callback) {
            function = std::move(callback);
            ++sets;
        }
        void Run();
    };

    // The tween may touch `object` through the functions it holds, so it dies silently with it.
    void Bind(const Object& object) {
        bound_ = &object;
        boundId_ = object.id();
    }

    void Step(double deltaTime);
    void Advance(double deltaTime);
    void SeekNested(double position);
    void Start();
    void CompleteNow();
    void EndNow(bool silent);
    void Apply(const Progress& progress);
    bool TargetsAlive() const;
    bool CanChangeStart(const char* setting) const;
    bool CanControl(const char* action) const;
    Place Locate(double playTime) const;
    Progress ProgressOf(int64_t loop, double fraction) const;
    Progress FinalProgress() const;
    double span() const;
    template <class Fn>
    void Guarded(Fn&& fn);

    // What every pass reads comes first, close together.
    TweenManager* manager_ = nullptr;
    const Object* bound_ = nullptr;
    Object* target_ = nullptr;
    ObjectId boundId_;
    ObjectId targetId_;
    double delay_ = 0;
    double duration_ = 0;        // one loop; the speed of a speed-based tween until it starts
    double position_ = 0;        // seconds on the tween's own timeline, delay included
    double loopsPerSecond_ = 0;  // 1 / duration_, set when the tween starts
    int64_t loop_ = 0;           // loop of the value applied last
    int holdFrame_ = -1;         // the frame whose pass must not advance the tween (it was created or resumed in it)
    int loops_ = 1;
    Ease ease_ = Ease::Default;
    LoopType loopType_ = LoopType::Restart;
    State state_ = State::Active;
    bool started_ = false;
    bool paused_ = false;
    bool speedBased_ = false;
    bool relative_ = false;
    bool reachedEnd_ = false;  // inside a sequence: OnComplete ran and the play head has not gone back
    Sequence* parent_ = nullptr;
    size_t slot_ = 0;  // index in the manager's list
    Callback onUpdate_;
    Callback onComplete_;
    Callback onKill_;
    std::string tweenId_;
};

}  // namespace engine
