#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween. A tween placed in a
// sequence is driven by it from then on: it starts (reads its start value) when the play head
// reaches it, runs its OnUpdate and OnComplete as it plays, and ends with the sequence. Placing
// must happen before the sequence starts, and only fresh tweens (not yet started) can be placed.
//
// The play head moves through every item in time order, even in a long frame. Callbacks run when
// the head reaches them going forward, and again when it comes back to them going backward (yoyo
// loops). A restarting loop puts every started tween back on its start value, last placed first.
// Sequences ease linearly unless given an ease, which then shapes the whole timeline.
class Sequence final : public Tween {
public:
    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // At the start of the item placed last.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atTime, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    size_t itemCount() const { return items_.size(); }

protected:
    void Begin() override;
    void Evaluate(const Progress& progress) override;
    void Rewind() override;
    void OnEnded(bool silent) override;

private:
    friend class Tweens;

    struct Item {
        double start = 0;
        std::unique_ptr<Tween> tween;    // null for a callback
        std::function<void()> callback;  // the callback item's function
    };

    Sequence();

    bool CanPlace(const char* what) const;
    std::unique_ptr<Tween> Adopt(Tween& tween);
    void Place(double start, std::unique_ptr<Tween> tween, std::function<void()> callback);
    void PlaceTween(double start, Tween& tween);
    bool Backwards(int64_t loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }
    void CrossLoops(int64_t loop);
    void RewindItems();
    void MoveTo(double to);
    void MoveForward(double to);
    void MoveBackward(double to);

    std::vector<Item> items_;    // by start time; items with equal starts in the order placed
    std::vector<double> marks_;  // every start, end and callback time, sorted
    double lastStart_ = 0;
    double head_ = 0;  // play head on the timeline
    int64_t headLoop_ = 0;
    bool freshLoop_ = true;  // the head sits at the start of a loop: callbacks at 0 are due
};

}  // namespace engine
