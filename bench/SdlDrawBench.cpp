// Drawing one frame of a busy room with the software renderer at 540 x 960: 300 sprites, 200 UI
// images and 50 texts.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SdlBenchWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/TempDir.h"

namespace {

// The destructor and the order of the members matter together. Members are destroyed in reverse
// order, so without the explicit reset the sprites and textures would go first, while the game's
// renderers and images had been given pointers to them. With it the game goes first, then the
// pictures, and the folder last.
struct BusyRoom {
    TempDir folder{"sdl-bench"};
    std::unique_ptr<engine::SdlRuntime> game;
    std::vector<std::unique_ptr<engine::Texture2D>> textures;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;

    BusyRoom() {
        game = MakeBenchWindow(folder);
        game->platform().SetPresents(false);
        Build();
        // One frame is stepped here, outside the timed loop, so that the room has been through a
        // frame before the first measured Render.
        game->Step(1.0 / 60);
    }

    ~BusyRoom() { game.reset(); }

    // Each picture goes through a real PNG file, and the texture gets only its path. The returned
    // reference stays good while `sprites` grows, because the vector moves the unique_ptrs and not
    // the sprites.
    engine::Sprite& Picture(const std::string& name, SDL_Color color) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        const std::string path = folder.File(name + ".png");
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        auto texture = std::make_unique<engine::Texture2D>(name, 64, 64, false);
        texture->SetSourcePath(path);
        // The sprite takes the raw pointer before the texture is moved into `textures`; after the
        // move `texture` is null, but the object it pointed to has not moved.
        sprites.push_back(std::make_unique<engine::Sprite>(name, texture.get(), engine::Rect{0, 0, 64, 64},
                                                           engine::Vector2(0.5f, 0.5f), 64));
        textures.push_back(std::move(texture));
        return *sprites.back();
    }

    void Build() {
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(9.6f);
        cameraObject.transform().SetPosition({0, 0, -10});
        engine::Sprite* pictures[3] = {&Picture("a", {200, 80, 80, 255}), &Picture("b", {80, 200, 80, 255}),
                                       &Picture("c", {80, 80, 200, 255})};
        // Props stand in 15 rows of 20, the row coming from an integer division: number 299 is at
        // x = -5 + 19 * 0.5 = 4.5 and y = -9 + 14 * 1.2 = 7.8. Consecutive props have different
        // textures.
        for (int i = 0; i < 300; ++i) {
            engine::GameObject& object = engine::GameObject::Create("Prop" + std::to_string(i));
            object.transform().SetPosition({-5 + (i % 20) * 0.5f, -9 + (i / 20) * 1.2f, 0});
            object.AddComponent<engine::SpriteRenderer>().SetSprite(pictures[i % 3]);
        }
        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        canvas.SetWorldCamera(&camera);
        for (int i = 0; i < 200; ++i) {
            engine::RectTransform& rect = engine::UI::CreateRect("Slot" + std::to_string(i), &canvas.rectTransform());
            // Ten slots a row, 20 rows: slot 199 is at (400, 810). With a size of 80 they leave
            // gaps of 20 across and 10 between rows.
            rect.SetAnchoredPosition({-500.0f + (i % 10) * 100, -900.0f + (i / 10) * 90});
            rect.SetSizeDelta({80, 80});
            rect.gameObject().AddComponent<engine::Image>().SetSprite(pictures[i % 3]);
        }
        for (int i = 0; i < 50; ++i) {
            engine::RectTransform& rect = engine::UI::CreateRect("Tip" + std::to_string(i), &canvas.rectTransform());
            // Five tips a row, 10 rows. They are 300 wide but only 150 apart, so neighbours in a
            // row overlap by half.
            rect.SetAnchoredPosition({-300.0f + (i % 5) * 150, -900.0f + (i / 5) * 180});
            rect.SetSizeDelta({300, 60});
            auto& text = rect.gameObject().AddComponent<engine::Text>();
            text.SetText("线索 " + std::to_string(i));
            text.SetFontSize(36);
        }
    }
};

// The room is built before the loop and the game is not stepped inside it, so the time is that of
// Render alone on an unchanging scene. The counter is read after the loop and tells of the last
// frame drawn.
void SdlDrawFrameOfABusyRoom(benchmark::State& state) {
    BusyRoom room;
    engine::SdlPlatform& platform = room.game->platform();
    for (auto _ : state) platform.Render(room.game->runtime());
    state.counters["drawCalls"] = platform.renderer().lastDrawCalls();
}
BENCHMARK(SdlDrawFrameOfABusyRoom)->Unit(benchmark::kMillisecond);

}  // namespace
