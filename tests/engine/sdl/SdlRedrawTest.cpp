#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/ScopedEnv.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::Color;

// The window shows frames: a frame is drawn and presented only when it differs from the one on
// screen or the window needs it.
class SdlRedrawTest : public sdltest::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        game->platform().SetPresents(true);
    }

    bool StepPresents() {
        game->Step(1.0 / 60);
        return game->platform().presentedLastFrame();
    }
};

TEST_F(SdlRedrawTest, OnlyAFrameThatChangedIsDrawnAndPresented) {
    engine::RectTransform& rect = engine::UI::CreateRect("Panel", scene->root);
    rect.SetSizeDelta({200, 200});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    engine::RectTransform& caption = engine::UI::CreateRect("Caption", scene->root);
    caption.SetSizeDelta({400, 100});
    auto& text = caption.gameObject().AddComponent<engine::Text>();
    text.SetText("门");
    auto painted = std::make_unique<engine::Texture2D>("painted", 4, 4);
    engine::Sprite& canvasSprite = MakeSprite("board", "", 4, 4, 10);
    PlaceSprite("Board", canvasSprite, {3, 3, 0});
    engine::Sprite paintedSprite("painted", painted.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    engine::SpriteRenderer& board = PlaceSprite("Painting", paintedSprite, {-3, -3, 0});

    EXPECT_TRUE(StepPresents()) << "the first frame";
    EXPECT_FALSE(StepPresents()) << "nothing changed";
    EXPECT_FALSE(StepPresents());

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a colour", [&] { image.SetColor(Color(1, 0, 0, 1)); }},
        {"a position",
         [&] {
             rect.SetAnchoredPosition({10, 0});
         }},
        {"a text", [&] { text.SetText("窗"); }},
        {"a turn",
         [&] {
             board.transform().SetEulerAngles({0, 0, 30});
         }},
        {"the camera's background", [&] { scene->camera->SetBackgroundColor(Color(0, 0, 1, 1)); }},
        {"new pixels in a painted picture",
         [&] {
             painted->SetPixel(1, 1, {255, 0, 0, 255});
             painted->Apply();
         }},
        {"an object switched off", [&] { caption.gameObject().SetActive(false); }},
        {"the window exposed", [&] { WindowEvent(SDL_WINDOWEVENT_EXPOSED); }},
        {"the window resized", [&] { game->platform().window().SetSize(450, 800); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_TRUE(StepPresents());
        EXPECT_FALSE(StepPresents()) << "shown once, then still";
    }
}

// The resident set of this process, in kB.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Under the address sanitizer freed memory waits in its quarantine, so the resident set says
// nothing; and SDL's offscreen driver loads Mesa's EGL and GL, which leave a few kilobytes behind
// when SDL unloads them, laid at the test's door by the leak checker. There the loop runs on the
// dummy driver and only the quit is checked (the sanitizer checks the frames' memory use).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Where presenting does not wait for a display (SDL's offscreen driver, with its GPU renderer when
// there is one), the loop still keeps to the display's rate: memory does not pile up behind frames
// nobody sees, and a quit ends the run within a frame.
TEST(SdlOffscreenRun, ALongRunKeepsMemoryFlatAndATerminateSignalEndsItAtOnce) {
    ScopedEnv video("SDL_VIDEODRIVER", kSanitized ? "dummy" : "offscreen");
    ScopedEnv renderer("SDL_RENDER_DRIVER", "");
    TempDir data("offscreen");
    engine::RuntimeOptions options;
    options.persistentDataPath = data.path();
    options.contentRoot = data.path();
    engine::SdlPlatformSettings settings;  // the program's defaults: GPU renderer, vsync asked for
    std::unique_ptr<engine::SdlRuntime> game;
    try {
        game = std::make_unique<engine::SdlRuntime>(options, settings);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no offscreen video here: " << e.what();
    }
    uitest::CanvasScene scene;
    engine::RectTransform& rect = engine::UI::CreateRect("Spinner", scene.root);
    rect.SetSizeDelta({600, 600});
    rect.gameObject().AddComponent<engine::Image>().SetColor(Color(0.8f, 0.4f, 0.1f, 1));
    // Every frame differs, so every frame is drawn and presented.
    game->runtime().AddPhaseHook(engine::FramePhase::Update, [&rect, &game] {
        rect.SetLocalEulerAngles({0, 0, static_cast<float>(game->runtime().frameCount())});
    });

    game->Run(30);
    const long warm = ResidentKilobytes();
    ASSERT_GT(warm, 0);
    EXPECT_EQ(game->Run(300), 300);
    if (!kSanitized) {
        EXPECT_LT(ResidentKilobytes() - warm, 8 * 1024) << "from " << warm << " kB to " << ResidentKilobytes() << " kB";
    }

    game->runtime().AddPhaseHook(engine::FramePhase::Update, [&game] {
        if (game->runtime().frameCount() % 5 == 0) std::raise(SIGTERM);
    });
    EXPECT_LE(game->Run(1000), 6) << "SDL turns the signal into a quit";
    EXPECT_TRUE(game->platform().quitRequested());
}

}  // namespace
