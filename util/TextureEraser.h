#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

// A picture the player rubs away: a writable copy of a source picture (same size, 32-bit colour with
// alpha) that a round brush makes transparent, counting the pixels it erased. Points are in the
// picture's own space: its centre at the origin, one unit per pixel. Every erase applies the
// texture, and only the brushed block counts as changed, so a drawing backend re-uploads just that
// (cheap enough to rub every frame on a full-screen picture).
//
// Pixels that are transparent from the start count in total() but can never be erased.
class TextureEraser {
public:
    static constexpr int kDefaultBrushSize = 10;

    // Throws std::logic_error when `source` keeps no pixels (not readable), std::invalid_argument
    // for a brush size below 1.
    explicit TextureEraser(const engine::Texture2D& source, int brushSize = kDefaultBrushSize);

    engine::Texture2D& texture() const { return *texture_; }
    int brushSize() const { return brushSize_; }
    // Pixels erased so far, and pixels of the picture.
    float erased() const { return erased_; }
    float total() const { return total_; }
    // erased() / total() in percent, rounded to 2 decimals (halves to even).
    double ErasedPercent() const;

    // Clears the pixels within brushSize() of `point` (of the brush's square of whole pixels around
    // it) that are not transparent yet, and returns how many. A point not strictly inside the
    // picture (its half sizes rounded down) erases nothing; of the pixels around a point inside,
    // those beyond the last column or row are skipped.
    int EraseAt(engine::Vector2 point);

private:
    std::unique_ptr<engine::Texture2D> texture_;
    int brushSize_;
    float erased_ = 0;
    float total_ = 0;
};
