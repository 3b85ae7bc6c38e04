/*
 * Holds a texture's CPU pixels and tracks which of them changed. Writes grow one pending area,
 * Apply files that area under the next version number, and ChangedSince joins the filed areas a
 * reader has not seen yet. Writes made after the last Apply therefore stay invisible to
 * ChangedSince until the next one.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, bool readable)
    : Object(std::move(name)), width_(width), height_(height), readable_(readable) {
    // Checked before the allocation below, where a negative size cast to size_t would become huge.
    if (width < 1 || height < 1)
        throw std::invalid_argument("texture '" + this->name() + "' needs a positive size, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    if (readable_) pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 0});
}

void Texture2D::RequireReadable() const {
    if (!readable_) throw std::logic_error("texture '" + name() + "' is not readable");
}

// Rows are stored one after another: in a 4 x 3 texture (2, 1) is index 6, and (9, -1) clamps to
// (3, 0), index 3.
size_t Texture2D::IndexOf(int x, int y) const {
    const int cx = std::clamp(x, 0, width_ - 1);
    const int cy = std::clamp(y, 0, height_ - 1);
    return static_cast<size_t>(cy) * static_cast<size_t>(width_) + static_cast<size_t>(cx);
}

PixelArea PixelArea::Union(const PixelArea& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    const int left = std::min(x, other.x), bottom = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int top = std::max(y + height, other.y + other.height);
    return {left, bottom, right - left, top - bottom};
}

// Clamps the edges rather than the size, so an area partly outside keeps its inner part: x -2 with
// width 5 becomes x 0 with width 3. One wholly outside comes back empty and adds nothing to the
// pending area.
PixelArea Texture2D::Clamped(const PixelArea& area) const {
    const int left = std::clamp(area.x, 0, width_), bottom = std::clamp(area.y, 0, height_);
    const int right = std::clamp(area.x + area.width, 0, width_);
    const int top = std::clamp(area.y + area.height, 0, height_);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

Color32 Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    return pixels_[IndexOf(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    RequireReadable();
    const size_t index = IndexOf(x, y);
    pixels_[index] = color;
    // Recovers the coordinates from the index, so the pixel marked is the clamped one that was
    // written, not the one asked for.
    MarkChanged({static_cast<int>(index % width_), static_cast<int>(index / width_), 1, 1});
}

std::span<Color32> Texture2D::pixels() {
    RequireReadable();
    MarkChanged(whole());
    return pixels_;
}

// The span covers the whole picture, not just the area, so callers index it as they would
// pixels(). Writes outside the area are not tracked.
std::span<Color32> Texture2D::EditPixels(const PixelArea& area) {
    RequireReadable();
    MarkChanged(area);
    return pixels_;
}

void Texture2D::Apply() {
    ++version_;
    // Filed even when nothing is pending, so the kept versions have no gaps, which ChangedSince
    // relies on.
    applied_.emplace_back(version_, pending_);
    if (applied_.size() > kKeptAreas) applied_.pop_front();
    pending_ = {};
}

std::optional<PixelArea> Texture2D::ChangedSince(uint64_t version) const {
    if (version >= version_) return PixelArea{};
    // After 70 calls of Apply versions 7 to 70 are kept: a reader at version 6 can still be
    // answered, one at version 5 has missed an area already dropped.
    if (applied_.empty() || applied_.front().first > version + 1) return std::nullopt;
    PixelArea changed;
    for (const auto& [applied, area] : applied_)
        if (applied > version) changed = changed.Union(area);
    return changed;
}

std::span<const Color32> Texture2D::pixels() const {
    RequireReadable();
    return pixels_;
}

void Texture2D::SetPixels(std::span<const Color32> colors) {
    RequireReadable();
    if (colors.size() != pixels_.size())
        throw std::invalid_argument("texture '" + name() + "' has " + std::to_string(pixels_.size()) + " pixels, got " +
                                    std::to_string(colors.size()));
    std::copy(colors.begin(), colors.end(), pixels_.begin());
    MarkChanged(whole());
}

std::unique_ptr<Texture2D> Texture2D::CreateWritableCopy(const Texture2D& source) {
    source.RequireReadable();
    auto copy = std::make_unique<Texture2D>(source.name(), source.width_, source.height_, true);
    // Only the pixels are taken over; the copy starts at version 0 with no pending area and no
    // source path.
    copy->pixels_ = source.pixels_;
    return copy;
}

}  // namespace engine
