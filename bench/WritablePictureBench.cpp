// Rubbing a full-screen covering picture (1080 x 1920): one frame's pointer move of a fast stroke,
// smoothed into its points and erased with the brush of 10 pixels.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/Texture2D.h"
#include "util/BrushStroke.h"
#include "util/TextureEraser.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void WritablePictureStrokeFrame(benchmark::State& state) {
    engine::Texture2D cover("cover", kWidth, kHeight);
    std::vector<engine::Color32> ink(static_cast<size_t>(kWidth) * kHeight, engine::Color32{90, 80, 70, 255});
    cover.SetPixels(ink);
    TextureEraser eraser(cover);
    BrushStroke stroke;
    stroke.Begin({-500, -900});
    // A fast finger: 30 pixels a frame along rows 40 pixels apart, filled in with the stroke's points.
    float x = -500;
    float y = -900;
    size_t points = 0;
    for (auto _ : state) {
        x += 30;
        if (x > 500) {
            x = -500;
            y = y > 900 ? -900 : y + 40;
        }
        for (engine::Vector2 point : stroke.MoveTo({x, y})) {
            benchmark::DoNotOptimize(eraser.EraseAt(point));
            ++points;
        }
    }
    state.counters["points_per_frame"] = static_cast<double>(points) / static_cast<double>(state.iterations());
    state.counters["erased_percent"] = eraser.ErasedPercent();
}
BENCHMARK(WritablePictureStrokeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
