#include "engine/render/Texture2D.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, bool readable)
    : Object(std::move(name)), width_(width), height_(height), readable_(readable) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("texture '" + this->name() + "' needs a positive size, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    if (readable_) pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 0});
}

void Texture2D::RequireReadable() const {
    if (!readable_) throw std::logic_error("texture '" + name() + "' is not readable");
}

size_t Texture2D::IndexOf(int x, int y) const {
    const int cx = std::clamp(x, 0, width_ - 1);
    const int cy = std::clamp(y, 0, height_ - 1);
    return static_cast<size_t>(cy) * static_cast<size_t>(width_) + static_cast<size_t>(cx);
}

Color32 Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    return pixels_[IndexOf(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    RequireReadable();
    pixels_[IndexOf(x, y)] = color;
}

std::span<Color32> Texture2D::pixels() {
    RequireReadable();
    return pixels_;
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
}

std::unique_ptr<Texture2D> Texture2D::CreateWritableCopy(const Texture2D& source) {
    source.RequireReadable();
    auto copy = std::make_unique<Texture2D>(source.name(), source.width_, source.height_, true);
    copy->pixels_ = source.pixels_;
    return copy;
}

}  // namespace engine
