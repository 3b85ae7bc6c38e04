#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlRuntime.h"
#include "tests/TempDir.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace sdltest {

// A frame read back from the renderer; frees the surface when it goes.
class Frame {
public:
    explicit Frame(SDL_Surface* surface) : surface_(surface) {}
    ~Frame() { SDL_FreeSurface(surface_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool valid() const { return surface_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }
    // The pixel at (x, y) of the output, from the upper-left corner.
    engine::Color32 At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
        const Uint8* p = row + static_cast<size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_;
};

// The colours the pictures of the drawing tests are painted in.
inline constexpr engine::Color32 kRed{230, 30, 30, 255};
inline constexpr engine::Color32 kBlue{30, 60, 220, 255};

inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 12) {
    const auto off = [&](uint8_t a, uint8_t b) {
        return std::abs(static_cast<int>(a) - static_cast<int>(b)) > tolerance;
    };
    if (!off(actual.r, expected.r) && !off(actual.g, expected.g) && !off(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << +actual.r << ", " << +actual.g << ", " << +actual.b
                                         << ") is not (" << +expected.r << ", " << +expected.g << ", " << +expected.b
                                         << ")";
}

inline engine::Color32 ToColor32(const engine::Color& c) {
    const auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// A hidden window on SDL's dummy video driver with the software renderer (SdlTestDrivers picks
// them), frames drawn but not shown, a temporary content and data folder, and the game's camera and
// canvas (uitest::CanvasScene: the camera at z = -10 with orthographic size 9.6, so at 540 x 960 one
// world unit is 50 pixels and world (0, 0) is pixel (270, 480)).
class SdlFixture : public ::testing::Test {
protected:
    static constexpr float kPixelsPerUnit = 50;

    void SetUp() override { Open(540, 960); }

    void Open(int width, int height) {
        game.reset();
        engine::RuntimeOptions options;
        options.persistentDataPath = data.path();
        options.contentRoot = content.path();
        engine::SdlPlatformSettings settings;
        settings.window.width = width;
        settings.window.height = height;
        settings.window.hidden = true;
        settings.window.softwareRenderer = true;
        settings.window.vsync = false;
        settings.contentRoot = content.path();
        game = std::make_unique<engine::SdlRuntime>(options, settings);
        game->platform().SetPresents(false);
        scene = std::make_unique<uitest::CanvasScene>();
        game->Step(1.0 / 60);
    }

    void TearDown() override {
        scene.reset();
        game.reset();
    }

    Frame Draw() { return Frame(game->platform().RenderToSurface(game->runtime())); }

    // Output pixel of a world point (540 x 960 window).
    static SDL_Point PixelOf(float worldX, float worldY) {
        return {static_cast<int>(std::lround(270 + worldX * kPixelsPerUnit)),
                static_cast<int>(std::lround(480 - worldY * kPixelsPerUnit))};
    }
    static engine::Color32 At(const Frame& frame, float worldX, float worldY) {
        const SDL_Point p = PixelOf(worldX, worldY);
        return frame.At(p.x, p.y);
    }

    // Queues a window event for the game's window; the next frame's events handle it.
    void WindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = game->platform().window().id();
        event.window.event = id;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // A PNG of width x height in the content folder: the left half `left`, the right half `right`.
    std::string WritePicture(const std::string& name, int width, int height, engine::Color32 left,
                             engine::Color32 right) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_Rect half{0, 0, width / 2, height};
        SDL_FillRect(surface, &half, SDL_MapRGBA(surface->format, left.r, left.g, left.b, left.a));
        half.x = width / 2;
        SDL_FillRect(surface, &half, SDL_MapRGBA(surface->format, right.r, right.g, right.b, right.a));
        const std::string path = content.File(name + ".png");
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return path;
    }

    // A sprite whose picture is `file` (empty: no picture file), size x size pixels at `pixelsPerUnit`.
    engine::Sprite& MakeSprite(const std::string& name, const std::string& file, int width, int height,
                               float pixelsPerUnit) {
        auto texture = std::make_unique<engine::Texture2D>(name, width, height, false);
        texture->SetSourcePath(file);
        auto sprite =
            std::make_unique<engine::Sprite>(name, texture.get(),
                                             engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
                                             engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
        engine::Sprite& result = *sprite;
        textures.push_back(std::move(texture));
        sprites.push_back(std::move(sprite));
        return result;
    }

    engine::SpriteRenderer& PlaceSprite(const std::string& objectName, engine::Sprite& sprite,
                                        const engine::Vector3& position) {
        engine::GameObject& object = engine::GameObject::Create(objectName);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(&sprite);
        return renderer;
    }

    TempDir content{"sdl-content"};
    TempDir data{"sdl-data"};
    std::vector<std::unique_ptr<engine::Texture2D>> textures;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::unique_ptr<engine::SdlRuntime> game;
    std::unique_ptr<uitest::CanvasScene> scene;
};

}  // namespace sdltest
