#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

// A picture. The engine keeps a CPU copy of the pixels when the texture is readable (needed to
// read and write pixels at run time); Apply() marks the pixels changed so the backend re-uploads.
// Pixels are rows bottom-up: (0, 0) is the lower-left corner. A non-readable texture keeps no CPU
// copy (the backend holds the picture), so every pixel access on it throws std::logic_error.
class Texture2D : public Object {
public:
    // A new readable texture starts fully transparent. Throws std::invalid_argument unless both
    // sizes are at least 1.
    Texture2D(std::string name, int width, int height, bool readable = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return readable_; }

    // Throws std::logic_error when the texture is not readable; coordinates are clamped.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    std::span<Color32> pixels();
    std::span<const Color32> pixels() const;
    // Replaces every pixel (bottom-up rows); throws std::invalid_argument unless the count is
    // width * height.
    void SetPixels(std::span<const Color32> colors);
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    // The content file holding the picture (empty for pictures made at run time); a drawing backend
    // decodes it when the texture keeps no CPU copy.
    const std::string& sourcePath() const { return sourcePath_; }
    void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }

    // A new readable texture with a copy of `source`'s pixels (for pictures the game paints on), of
    // the same name. Throws std::logic_error when `source` is not readable.
    static std::unique_ptr<Texture2D> CreateWritableCopy(const Texture2D& source);

private:
    void RequireReadable() const;
    size_t IndexOf(int x, int y) const;

    int width_;
    int height_;
    bool readable_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 0;
    std::string sourcePath_;
};

}  // namespace engine
