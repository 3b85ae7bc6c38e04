// Loading a chapter's pictures (10 full-screen backgrounds and 100 props, all SVG) from the raster
// cache into textures, as a chapter does when it loads; and, to compare, rasterising one background.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/SdlBenchWindow.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/SvgRasterCache.h"
#include "tests/TempDir.h"

namespace {

// Pictures are numbered through both kinds: 0 to 9 are backgrounds, 10 to 109 are props.
constexpr int kBackgrounds = 10;
constexpr int kProps = 100;

// A picture in the game's style: `shapes` rounded, outlined shapes with gradients.
std::string Picture(int width, int height, int shapes, int seed) {
    // The gradient is declared once as "g", and the shapes below refer to it by that id, so the
    // two must change together.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) +
                      "\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                      "<stop offset=\"0\" stop-color=\"#d8b48a\"/><stop offset=\"1\" stop-color=\"#7a5430\"/>"
                      "</linearGradient></defs><rect width=\"100%\" height=\"100%\" fill=\"#3a2a20\"/>";
    for (int i = 0; i < shapes; ++i) {
        // Places come from fixed arithmetic, not from a random source, so the same arguments give
        // the same text in every run. With i = 1, seed = 2 and a 256 x 256 picture, x = (97 + 62)
        // % 256 = 159 and y = (53 + 34) % 256 = 87.
        const int x = (i * 97 + seed * 31) % width, y = (i * 53 + seed * 17) % height;
        // For a width of 1080 this gives 180 to 219. A shape that starts near the right or bottom
        // edge runs past it and is cut off there.
        const int w = width / 6 + i % 40, h = height / 9 + i % 30;
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
               "\" height=\"" + std::to_string(h) + "\" rx=\"12\" fill=\"url(#g)\" stroke=\"#201510\" " +
               "stroke-width=\"6\" opacity=\"0.9\"/>";
    }
    return svg + "</svg>";
}

// `folder` is declared first, so it is destroyed last, after the game that has its data path
// there.
struct Chapter {
    TempDir folder{"svg-bench"};
    std::unique_ptr<engine::SdlRuntime> game;
    std::vector<std::unique_ptr<engine::Texture2D>> textures;

    Chapter() {
        game = MakeBenchWindow(folder);
        for (int i = 0; i < kBackgrounds + kProps; ++i) {
            const bool background = i < kBackgrounds;
            const int width = background ? 1080 : 256, height = background ? 1920 : 256;
            const std::string path = folder.File("picture" + std::to_string(i) + ".svg");
            // The index is also the seed, so the pictures differ. The stream is a temporary: it
            // closes at the end of this statement, and the file is complete before anything reads
            // it.
            std::ofstream(path) << Picture(width, height, background ? 60 : 8, i);
            textures.push_back(std::make_unique<engine::Texture2D>("picture" + std::to_string(i), width, height,
                                                                   false));
            textures.back()->SetSourcePath(path);
        }
    }

    std::string rasterFolder() const { return folder.File("RasterCache"); }

    // Loads every picture into a fresh texture cache (as a new chapter does); true if all loaded.
    bool LoadAll() const {
        engine::SdlTextureCache cache(game->platform().window().renderer(), rasterFolder());
        bool all = true;
        // Find stands before `&& all` so that it still runs after a failure; the other way round,
        // the first failure would skip the rest of the pictures.
        for (const auto& texture : textures) all = cache.Find(*texture) != nullptr && all;
        return all;
    }
};

void SdlLoadAChaptersPicturesFromTheRasterCache(benchmark::State& state) {
    Chapter chapter;
    // This untimed load fills the raster folder. The timed ones use the same folder with a new
    // texture cache, so they measure reading rasters, not making them.
    if (!chapter.LoadAll()) return state.SkipWithError("the pictures cannot be rasterised (rsvg-convert missing?)");
    for (auto _ : state) benchmark::DoNotOptimize(chapter.LoadAll());
    state.counters["pictures"] = kBackgrounds + kProps;
}
BENCHMARK(SdlLoadAChaptersPicturesFromTheRasterCache)->Unit(benchmark::kMillisecond);

void SdlRasteriseOneBackground(benchmark::State& state) {
    Chapter chapter;
    int round = 0;
    for (auto _ : state) {
        // A new folder each round ("fresh0", "fresh1" and so on) keeps a raster of an earlier
        // round from being found.
        engine::SvgRasterCache cache(chapter.folder.File("fresh" + std::to_string(round++)));
        benchmark::DoNotOptimize(cache.RasterFor(chapter.textures[0]->sourcePath(), 1080, 1920));
    }
}
// The count is fixed, so the library does not choose its own number of rounds.
BENCHMARK(SdlRasteriseOneBackground)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
