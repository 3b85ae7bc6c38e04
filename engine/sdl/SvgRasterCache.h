#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Rasters of the game's SVG pictures, kept as PNG files in a cache folder so a picture is drawn
// from vector art once, not each time a chapter loads (a busy full-screen picture takes a third of
// a second). A raster is keyed by the picture's path, the pixel size and a hash of the picture's
// content: a changed picture or a new size makes a new raster (and the stale one for that path and
// size goes), an unchanged one is read back. Rasters are drawn by the converter program
// (rsvg-convert, which draws the whole of SVG) into a temporary file that is then renamed, so a
// crash leaves no torn raster (the next raster of that picture and size clears what a crashed run
// left). When the picture cannot be read or the converter is missing or fails, RasterFor gives
// nothing and says why once per picture; the caller falls back to drawing the picture itself.
class SvgRasterCache {
public:
    explicit SvgRasterCache(std::string folder, std::string converter = "rsvg-convert");

    const std::string& folder() const { return folder_; }
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    void SetConverter(std::string converter) { converter_ = std::move(converter); }

    // The raster file of the picture at `width` x `height` pixels, or empty.
    std::string RasterFor(const std::string& svgPath, int width, int height);
    // Draws the rasters of every SVG picture under `contentRoot` at its own size and twice it (the
    // two raster sizes a window uses), so the game finds them ready; returns how many pictures
    // have both rasters. Pictures without a usable size are reported and skipped.
    int Prepare(const std::string& contentRoot);
    // How many rasters the converter drew so far.
    int rasterisations() const { return rasterisations_; }
    // How many pictures got no raster.
    int failures() const { return static_cast<int>(reported_.size()); }

    // FNV-1a: stable across builds and machines, as a key kept on disk must be.
    static uint64_t Hash(std::string_view bytes);

private:
    // RasterFor with the picture's content already read (and a size of at least 1 x 1).
    std::string RasterOf(const std::string& svgPath, const std::string& content, int width, int height);
    bool Convert(const std::string& input, int width, int height, const std::string& output, std::string& why) const;
    void DropStale(const std::string& prefix, const std::string& keep) const;
    void Report(const std::string& svgPath, const std::string& why);

    std::string folder_;
    std::string converter_;
    int rasterisations_ = 0;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
