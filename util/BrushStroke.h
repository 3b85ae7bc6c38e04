#pragma once

#include <vector>

#include "engine/core/Math.h"

// The path of a finger rubbing with a pen, smoothed: each move further than kLeastMove from the last
// point is filled in along a quadratic curve from the last point to the new one (the point before
// the last steering it), with a point about every kSpacing units and at most kMostSteps steps, so a
// fast stroke leaves no gaps. Points are in the units the pointer moves in (screen pixels).
class BrushStroke {
public:
    static constexpr float kSpacing = 2;
    static constexpr float kLeastMove = 1;
    static constexpr int kMostSteps = 10;

    // The pen comes down at `point`.
    void Begin(engine::Vector2 point);
    // The pen moves to `point` over the picture: the points to rub, from the last point to this
    // one, or none (the first move, or a move of kLeastMove or less, which only becomes the last point).
    std::vector<engine::Vector2> MoveTo(engine::Vector2 point);
    // The pen moves to `point` off the picture: the stroke breaks there.
    void Leave(engine::Vector2 point);
    // The pen goes up.
    void End();

    bool drawing() const { return drawing_; }

private:
    bool drawing_ = false;
    bool twoPoints_ = false;
    engine::Vector2 lastPos_{0, 0};
    engine::Vector2 penultPos_{0, 0};
};
