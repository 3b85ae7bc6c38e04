/*
 * Plays tweens and callbacks on a common timeline. The building calls put items into a list sorted
 * by start time and take ownership of the tweens; Begin then collects the times at which something
 * starts or ends. Evaluate turns progress into a position, finishes the loops passed since the
 * last call and moves the head there mark by mark. MoveForward and MoveBackward seek the child
 * tweens and fire the callbacks. A callback may end the sequence, so the state is checked again
 * between steps.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// A linear ease keeps the head in step with time, so the children play at their own speed.
Sequence::Sequence() : Tween("Sequence", 0) { ease_ = Ease::Linear; }

// ---------------------------------------------------------------- building

Sequence& Sequence::Append(Tween& tween) {
    if (CanPlace("a tween")) PlaceTween(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    // Starts together with whatever was placed last. After an interval that is the interval's
    // start, and after a callback the callback's time.
    if (CanPlace("a tween")) PlaceTween(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    if (!CanPlace("a tween")) return *this;
    // The negated test also catches NaN, which would upset the sorted order.
    if (!(atTime >= 0)) {
        Log::Error("sequence: a tween cannot be inserted before the start; it goes in at 0");
        atTime = 0;
    }
    PlaceTween(atTime, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanPlace("an interval")) return *this;
    if (!(seconds >= 0)) {
        Log::Error("sequence: an interval cannot be negative; it is left out");
        return *this;
    }
    // With a duration of 2, an interval of 1 leaves lastStart_ at 2 and the duration at 3: a
    // following Join starts at 2, an Append at 3.
    lastStart_ = duration_;
    duration_ += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (CanPlace("a callback")) Place(duration_, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (!CanPlace("a callback")) return *this;
    if (!(atTime >= 0)) {
        Log::Error("sequence: a callback cannot be inserted before the start; it goes in at 0");
        atTime = 0;
    }
    Place(atTime, nullptr, std::move(callback));
    return *this;
}

// The layout is fixed once it has been used: a parent has already read this sequence's span, and
// Begin has already built the marks.
bool Sequence::CanPlace(const char* what) const {
    if (parent_) {
        Log::Error(std::string("sequence: ") + what + " cannot be added to a sequence inside another sequence");
        return false;
    }
    if (started_ || state_ != State::Active) {
        Log::Error(std::string("sequence: ") + what + " cannot be added once the sequence has started or ended");
        return false;
    }
    return true;
}

// Takes the tween over from the manager, or returns null and leaves it where it was. The checks
// that refuse come before Release, and the settings are adjusted afterwards, before Place reads
// the span.
std::unique_ptr<Tween> Sequence::Adopt(Tween& tween) {
    const std::string what = "sequence: tween \"" + tween.name() + "\"";
    if (&tween == this) {
        Log::Error("sequence: a sequence cannot contain itself");
        return nullptr;
    }
    if (tween.parent_) {
        Log::Error(what + " is already in a sequence");
        return nullptr;
    }
    if (tween.started_ || tween.state_ != State::Active) {
        Log::Error(what + " has already started or ended; only fresh tweens can be placed");
        return nullptr;
    }
    std::unique_ptr<Tween> owned = manager_ && tween.manager_ == manager_ ? manager_->Release(tween) : nullptr;
    if (!owned) {
        Log::Error(what + " is not held by the tween manager and cannot be placed");
        return nullptr;
    }
    // Endless loops have no finite span, and the timeline needs an end for each child.
    if (tween.loops_ < 0) {
        Log::Error(what + ": endless loops cannot be placed in a sequence; it plays once");
        tween.loops_ = 1;
    }
    if (tween.speedBased_) {
        Log::Error(what + ": speed-based tweens cannot be placed in a sequence; the speed is taken as a duration");
        tween.speedBased_ = false;
    }
    tween.parent_ = this;
    tween.paused_ = false;
    return owned;
}

void Sequence::PlaceTween(double start, Tween& tween) {
    if (std::unique_ptr<Tween> owned = Adopt(tween)) Place(start, std::move(owned), nullptr);
}

// Equal start times keep the order of placement, since upper_bound inserts after them. The
// duration grows only when the item ends later: in a sequence of 5 seconds, a tween of 2 seconds
// inserted at 1 leaves it at 5, while one appended at 5 makes it 7.
void Sequence::Place(double start, std::unique_ptr<Tween> tween, std::function<void()> callback) {
    const double end = start + (tween ? tween->span() : 0.0);
    auto at = std::upper_bound(items_.begin(), items_.end(), start,
                               [](double time, const Item& item) { return time < item.start; });
    items_.insert(at, Item{start, std::move(tween), std::move(callback)});
    duration_ = std::max(duration_, end);
    lastStart_ = start;
}

// ---------------------------------------------------------------- playing

void Sequence::Begin() {
    if (loopType_ == LoopType::Incremental) {
        Log::Error("sequence: incremental loops are not available for sequences; it restarts instead");
        loopType_ = LoopType::Restart;
    }
    // Marks are the distinct times where an item starts or ends. Tweens over 0 to 2 and 1 to 3
    // give 0, 1, 2 and 3; the duration is added for an interval at the end.
    marks_.clear();
    marks_.reserve(items_.size() * 2 + 1);
    for (const Item& item : items_) {
        marks_.push_back(item.start);
        if (item.tween) marks_.push_back(item.start + item.tween->span());
    }
    marks_.push_back(duration_);
    std::sort(marks_.begin(), marks_.end());
    marks_.erase(std::unique(marks_.begin(), marks_.end()), marks_.end());
}

void Sequence::Evaluate(const Progress& progress) {
    if (progress.loop != headLoop_) CrossLoops(progress.loop);
    if (state_ != State::Finished) MoveTo(progress.eased * duration_);
}

// Plays out the rest of the loops left behind, so that a long frame does not skip their callbacks.
// With restarting loops of 3 seconds, going from loop 0 to loop 2 runs to 3, rewinds, runs to 3
// and rewinds again. A yoyo needs no rewind, because its next loop sets off from where this one
// stopped.
void Sequence::CrossLoops(int64_t loop) {
    while (headLoop_ < loop && state_ != State::Finished) {
        MoveTo(Backwards(headLoop_) ? 0.0 : duration_);
        ++headLoop_;
        if (loopType_ != LoopType::Yoyo) RewindItems();
    }
    // Backwards over loops only when an enclosing yoyo sequence plays this one in reverse.
    while (headLoop_ > loop && state_ != State::Finished) {
        MoveTo(Backwards(headLoop_) ? duration_ : 0.0);
        --headLoop_;
        // A restarting loop entered in reverse begins at its end, so the head is brought there
        // before Evaluate moves it back.
        if (loopType_ != LoopType::Yoyo) MoveTo(duration_);
    }
}

void Sequence::Rewind() {
    reachedEnd_ = false;
    position_ = 0;
    loop_ = 0;
    headLoop_ = 0;
    RewindItems();
}

void Sequence::RewindItems() {
    // Last placed first, so that the earliest tween of a shared value leaves its start value.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween) it->tween->Rewind();
    head_ = 0;
    // Lets callbacks placed at 0 fire on the first move, which would otherwise count them as
    // already passed.
    freshLoop_ = true;
}

void Sequence::MoveTo(double to) {
    // Stop at every mark on the way, so that completions and callbacks keep their time order.
    if (to >= head_) {
        // From 0.5 to 2.5 with marks at 0, 1, 2 and 3, the head stops at 1, 2 and 2.5. A target
        // equal to the head also takes this branch, which gives callbacks at 0 their turn.
        for (auto mark = std::upper_bound(marks_.begin(), marks_.end(), head_);
             mark != marks_.end() && *mark < to && state_ != State::Finished; ++mark)
            MoveForward(*mark);
        if (state_ != State::Finished) MoveForward(to);
    } else {
        auto mark = std::lower_bound(marks_.begin(), marks_.end(), head_);
        while (mark != marks_.begin() && state_ != State::Finished) {
            --mark;
            // A mark equal to the target is left to the final step, so it is not visited twice.
            if (*mark <= to) break;
            MoveBackward(*mark);
        }
        if (state_ != State::Finished) MoveBackward(to);
    }
}

void Sequence::MoveForward(double to) {
    const double from = head_;
    const bool fresh = freshLoop_;
    head_ = to;
    freshLoop_ = false;
    for (Item& item : items_) {
        // Items are sorted by start, so the first one beyond the target ends the pass.
        if (state_ == State::Finished || item.start > to) return;
        if (!item.tween) {
            // A forward step covers the times after its start up to and including its target. A
            // callback at 1 therefore fires on arriving at 1 and not again on leaving it.
            if ((item.start > from || (fresh && item.start >= from)) && item.callback) item.callback();
            continue;
        }
        Tween& child = *item.tween;
        if (child.state_ == State::Finished) continue;
        const double local = to - item.start;
        const double span = child.span();
        // A child already at its end is left alone while the head moves on.
        if (child.reachedEnd_ && local >= span) continue;
        // Clamped to the child's span: for a child over 1 to 3, a head at 5 gives 4, which becomes
        // 2.
        child.SeekNested(std::min(local, span));
    }
}

void Sequence::MoveBackward(double to) {
    const double from = head_;
    head_ = to;
    // Runs in reverse order, so that of several tweens on one value the earliest is applied last.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (state_ == State::Finished) return;
        Item& item = *it;
        if (!item.tween) {
            // The mirror of the forward rule: the target is included and the starting point is
            // not.
            if (item.start < from && item.start >= to && item.callback) item.callback();
            continue;
        }
        Tween& child = *item.tween;
        if (!child.started_ || child.state_ == State::Finished) continue;
        // A child that starts after the target is taken back to its own start.
        const double local = std::max(0.0, to - item.start);
        if (local <= 0 && child.position_ <= 0) continue;  // already resting on its start
        child.SeekNested(std::min(local, child.span()));
    }
}

// Ends the children that are still unfinished along with the sequence and passes the silent flag
// on to them.
void Sequence::OnEnded(bool silent) {
    for (Item& item : items_)
        if (item.tween && item.tween->state_ != State::Finished) item.tween->EndNow(silent);
}

}  // namespace engine
