/*
 * Rubs a round brush over a private copy of a picture, leaving the source untouched. EraseAt turns
 * a centred point into pixel columns and rows, clears alpha there and adds the count to the
 * running sum that ErasedPercent divides by the pixel total fixed at construction.
 */
#include "util/TextureEraser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

TextureEraser::TextureEraser(const engine::Texture2D& source, int brushSize)
    : texture_(engine::Texture2D::CreateWritableCopy(source)), brushSize_(brushSize) {
    // The copy is made first, so an unreadable source is reported before a bad brush size.
    if (brushSize < 1)
        throw std::invalid_argument("a brush needs a size of at least 1, got " + std::to_string(brushSize));
    total_ = static_cast<float>(texture_->width()) * static_cast<float>(texture_->height());
}

double TextureEraser::ErasedPercent() const { return engine::MathX::RoundTo(erased_ / total_ * 100, 2); }

int TextureEraser::EraseAt(engine::Vector2 point) {
    const int width = texture_->width(), height = texture_->height();
    const int halfWidth = width / 2, halfHeight = height / 2;
    // Written as a negated test so that a NaN coordinate is turned away too.
    if (!(point.x > -halfWidth && point.x < halfWidth && point.y > -halfHeight && point.y < halfHeight)) return 0;
    const int centreX = static_cast<int>(std::trunc(point.x)), centreY = static_cast<int>(std::trunc(point.y));
    // The brush's square in pixel columns and rows, cut to the picture.
    const int left = std::max(centreX - brushSize_ + halfWidth, 0);
    // Brush 10 at x = 0 on a width of 100 gives columns 40 to 59.
    const int right = std::min(centreX + brushSize_ - 1 + halfWidth, width - 1);
    const int bottom = std::max(centreY - brushSize_ + halfHeight, 0);
    const int top = std::min(centreY + brushSize_ - 1 + halfHeight, height - 1);
    if (right < left || top < bottom) return 0;
    // The rectangle names the changed block, but rows below are indexed from the start of the
    // whole picture.
    const std::span<engine::Color32> pixels = texture_->EditPixels({left, bottom, right - left + 1, top - bottom + 1});
    const float reach = static_cast<float>(brushSize_) * static_cast<float>(brushSize_);
    int count = 0;
    for (int y = bottom; y <= top; ++y) {
        const float dy = static_cast<float>(y - halfHeight) - point.y;
        engine::Color32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = left; x <= right; ++x) {
            const float dx = static_cast<float>(x - halfWidth) - point.x;
            // Skipping alpha 0 keeps a pixel from being counted twice when strokes overlap.
            if (dx * dx + dy * dy > reach || row[x].a == 0) continue;
            row[x].a = 0;
            ++count;
        }
    }
    erased_ += static_cast<float>(count);
    texture_->Apply();
    return count;
}
