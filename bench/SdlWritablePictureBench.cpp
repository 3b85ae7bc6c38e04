// A frame of rubbing the full-screen covering picture (1080 x 1920) in the window with the software
// renderer: the frame's stroke erased, the changed block uploaded and the picture drawn.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/SdlBenchWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/TempDir.h"
#include "util/BrushStroke.h"
#include "util/TextureEraser.h"

namespace {

void SdlWritablePictureFrame(benchmark::State& state) {
    TempDir folder{"sdl-bench"};
    std::unique_ptr<engine::SdlRuntime> game = MakeBenchWindow(folder);
    game->platform().SetPresents(false);
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(9.6f);
    cameraObject.transform().SetPosition({0, 0, -10});
    engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    canvas.SetWorldCamera(&camera);

    engine::Texture2D cover("cover", 1080, 1920);
    std::vector<engine::Color32> ink(1080 * 1920, engine::Color32{90, 80, 70, 255});
    cover.SetPixels(ink);
    TextureEraser eraser(cover);
    engine::RectTransform& rect = engine::UI::CreateRect("Cover", &canvas.rectTransform());
    rect.SetSizeDelta({1080, 1920});
    rect.gameObject().AddComponent<engine::RawImage>().SetTexture(&eraser.texture());
    game->Step(1.0 / 60);
    engine::SdlPlatform& platform = game->platform();
    platform.Render(game->runtime());

    BrushStroke stroke;
    stroke.Begin({-500, -900});
    float x = -500;
    float y = -900;
    for (auto _ : state) {
        x += 30;
        if (x > 500) {
            x = -500;
            y = y > 900 ? -900 : y + 40;
        }
        for (engine::Vector2 point : stroke.MoveTo({x, y})) eraser.EraseAt(point);
        platform.Render(game->runtime());
    }
    state.counters["erased_percent"] = eraser.ErasedPercent();
}
BENCHMARK(SdlWritablePictureFrame)->Unit(benchmark::kMillisecond);

}  // namespace
