#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

// A picture. The engine keeps a CPU copy of the pixels when the texture is readable (needed to
// read and write pixels at run time); Apply() marks the pixels changed so the backend re-uploads.
// Pixels are rows bottom-up: (0, 0) is the lower-left corner.
class Texture2D : public Object {
public:
    Texture2D(std::string name, int width, int height, bool readable = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return readable_; }

    // Throws std::logic_error when the texture is not readable; coordinates are clamped.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    std::span<Color32> pixels();
    std::span<const Color32> pixels() const;
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    // A new readable texture with a copy of `source`'s pixels (for pictures the game paints on).
    static std::unique_ptr<Texture2D> CreateWritableCopy(const Texture2D& source);

private:
    int width_;
    int height_;
    bool readable_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 0;
};

}  // namespace engine
