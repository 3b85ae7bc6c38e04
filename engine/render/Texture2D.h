#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

// A block of whole pixels of a texture: columns x .. x + width - 1, rows y .. y + height - 1 (rows
// bottom-up like the pixels).
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest area holding both (an empty area adds nothing).
    PixelArea Union(const PixelArea& other) const;
    bool operator==(const PixelArea&) const = default;
};

// A picture. The engine keeps a CPU copy of the pixels when the texture is readable (needed to
// read and write pixels at run time); Apply() marks the pixels changed so the backend re-uploads.
// Pixels are rows bottom-up: (0, 0) is the lower-left corner. A non-readable texture keeps no CPU
// copy (the backend holds the picture), so every pixel access on it throws std::logic_error.
//
// Changed pixels are remembered by area so that a drawing backend re-uploads only what changed:
// SetPixel and EditPixels mark their area, pixels() and SetPixels mark the whole picture, and each
// Apply() closes the marked area under the new version (ChangedSince answers for the last few).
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
    // Writable pixels; the whole picture counts as changed.
    std::span<Color32> pixels();
    std::span<const Color32> pixels() const;
    // Writable pixels for a caller that changes only those inside `area` (clamped to the picture),
    // which alone count as changed.
    std::span<Color32> EditPixels(const PixelArea& area);
    // Replaces every pixel (bottom-up rows); throws std::invalid_argument unless the count is
    // width * height.
    void SetPixels(std::span<const Color32> colors);
    void Apply();
    uint64_t version() const { return version_; }
    // The pixels changed by the Apply calls after `version` up to now (empty when none), or nothing
    // when that is not known any more (too long ago): then the whole picture must be taken.
    std::optional<PixelArea> ChangedSince(uint64_t version) const;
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
    PixelArea Clamped(const PixelArea& area) const;
    void MarkChanged(const PixelArea& area) { pending_ = pending_.Union(Clamped(area)); }
    PixelArea whole() const { return {0, 0, width_, height_}; }

    // The areas of the latest Apply calls, newest last: version and area.
    static constexpr size_t kKeptAreas = 64;

    int width_;
    int height_;
    bool readable_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 0;
    std::string sourcePath_;
    PixelArea pending_;
    std::deque<std::pair<uint64_t, PixelArea>> applied_;
};

}  // namespace engine
