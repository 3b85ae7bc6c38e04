// A frame of rubbing the full-screen covering picture (1080 x 1920) for the window's software
// renderer (on a surface of the design size): the frame's stroke erased and the changed block
// uploaded into the renderer's copy of the picture. With the argument 1 every frame marks the whole
// picture changed instead: what uploading all of it each frame would cost.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlTextureCache.h"
#include "tests/TempDir.h"
#include "util/BrushStroke.h"
#include "util/TextureEraser.h"

namespace {

// A fast finger: 30 pixels a frame along rows 40 pixels apart, in the picture's own space.
class Rubbing {
public:
    Rubbing() { stroke_.Begin({x_, y_}); }

    void Frame(TextureEraser& eraser) {
        x_ += 30;
        if (x_ > 500) {
            x_ = -500;
            y_ = y_ > 900 ? -900 : y_ + 40;
        }
        for (engine::Vector2 point : stroke_.MoveTo({x_, y_})) eraser.EraseAt(point);
    }

private:
    BrushStroke stroke_;
    float x_ = -500;
    float y_ = -900;
};

std::unique_ptr<engine::Texture2D> Cover() {
    auto cover = std::make_unique<engine::Texture2D>("cover", 1080, 1920);
    std::vector<engine::Color32> ink(1080 * 1920, engine::Color32{90, 80, 70, 255});
    cover->SetPixels(ink);
    return cover;
}

void SdlWritablePictureFrame(benchmark::State& state) {
    TempDir folder{"sdl-bench"};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        engine::SdlTextureCache textures(renderer, folder.path());
        TextureEraser eraser(*Cover());
        textures.Find(eraser.texture());
        Rubbing rubbing;
        for (auto _ : state) {
            rubbing.Frame(eraser);
            if (state.range(0) == 1) {
                eraser.texture().pixels();
                eraser.texture().Apply();
            }
            benchmark::DoNotOptimize(textures.Find(eraser.texture()));
            textures.EndFrame();
        }
        state.counters["erased_percent"] = eraser.ErasedPercent();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(SdlWritablePictureFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
