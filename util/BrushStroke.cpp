/*
 * Turns successive pointer positions into closely spaced points, carrying the last point and a
 * steering point from one move to the next. Begin, Leave and End clear twoPoints_, so the next
 * MoveTo only sets a starting point and no curve spans the break.
 */
#include "util/BrushStroke.h"

#include <algorithm>

void BrushStroke::Begin(engine::Vector2 point) {
    drawing_ = true;
    twoPoints_ = false;
    penultPos_ = point;
}

std::vector<engine::Vector2> BrushStroke::MoveTo(engine::Vector2 point) {
    drawing_ = true;
    const float moved = glm::distance(lastPos_, point);
    if (!twoPoints_ || moved <= kLeastMove) {
        twoPoints_ = true;
        lastPos_ = point;
        return {};
    }
    // A move of 9 gives 4 steps and 5 points; 1.5 truncates to 0, is raised to 1 and gives just
    // the two ends; 50 is held to 10 steps.
    const int steps = std::clamp(static_cast<int>(moved / kSpacing), 1, kMostSteps);
    std::vector<engine::Vector2> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    points.push_back(lastPos_);
    for (int k = 1; k < steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const float u = 1 - t;
        points.push_back(u * u * lastPos_ + 2 * u * t * penultPos_ + t * t * point);
    }
    points.push_back(point);
    lastPos_ = point;
    // The point just before the end steers the next curve; a one-step move has no inner point and
    // keeps the old one.
    if (points.size() > 2) penultPos_ = points[points.size() - 2];
    return points;
}

void BrushStroke::Leave(engine::Vector2 point) {
    drawing_ = false;
    twoPoints_ = false;
    lastPos_ = penultPos_ = point;
}

void BrushStroke::End() {
    drawing_ = false;
    twoPoints_ = false;
}
