// Rubbing the full-screen covering picture (1080 x 1920) with the window's software renderer.
// SdlWritablePictureFrame: the frame's stroke erased and the changed block uploaded into the
// renderer's copy of the picture (on a surface of the design size); with the argument 1 every frame
// marks the whole picture changed instead: what uploading all of it each frame would cost.
// SdlWritablePictureDrawnFrame: the same in the 540 x 960 window, the frame drawn as well.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/SdlBenchWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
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

void SdlWritablePictureDrawnFrame(benchmark::State& state) {
    TempDir folder{"sdl-bench"};
    std::unique_ptr<engine::SdlRuntime> game = MakeBenchWindow(folder);
    game->platform().SetPresents(false);
    {
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(9.6f);
        cameraObject.transform().SetPosition({0, 0, -10});
        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        canvas.SetWorldCamera(&camera);
        TextureEraser eraser(*Cover());
        engine::RectTransform& rect = engine::UI::CreateRect("Cover", &canvas.rectTransform());
        rect.SetSizeDelta({1080, 1920});
        rect.gameObject().AddComponent<engine::RawImage>().SetTexture(&eraser.texture());
        game->Step(1.0 / 60);
        engine::SdlPlatform& platform = game->platform();
        Rubbing rubbing;
        for (auto _ : state) {
            rubbing.Frame(eraser);
            platform.Render(game->runtime());
        }
        state.counters["erased_percent"] = eraser.ErasedPercent();
    }
    game.reset();
}
BENCHMARK(SdlWritablePictureDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
