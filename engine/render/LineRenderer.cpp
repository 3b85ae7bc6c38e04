/*
 * Edits the points of a line; a bad index or count throws before anything changes, so the points
 * stay as they were.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

void CheckIndex(int index, size_t count) {
    // The sign is tested first, so the cast only sees values that size_t can hold.
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw std::out_of_range("line position " + std::to_string(index) + " out of range (count " +
                                std::to_string(count) + ")");
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw std::invalid_argument("line position count cannot be negative: " + std::to_string(count));
    positions_.resize(static_cast<size_t>(count), Vector3(0));
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index, positions_.size());
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    CheckIndex(index, positions_.size());
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // The span must not view positions_ itself, since assign does not allow a range from its own
    // vector.
    positions_.assign(positions.begin(), positions.end());
}

}  // namespace engine
