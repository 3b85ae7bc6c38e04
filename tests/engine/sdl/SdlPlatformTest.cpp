/*
 * Checks how the SDL platform passes window events, quits and file access on to the game. Events
 * are queued first and take effect in the next Step or Run, after which the recorded hooks,
 * notices or contacts are compared. Focus and minimising feed two separate channels, the
 * platform's pause hooks and the components' own notices, which need not report the same changes.
 * The last test also ends the platform, to see that content can still be found afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/ContentFiles.h"
#include "engine/input/InputState.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

// Keeps focus and pause notices in one list, so that their order relative to each other can be
// checked.
struct FocusLog : engine::Component {
    std::vector<std::string> notices;
    void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
};

using SdlPlatformTest = sdltest::SdlFixture;

TEST_F(SdlPlatformTest, FrameHooksRunOncePerFrameAndPauseHooksOnFocusAndMinimise) {
    int frames = 0;
    std::vector<bool> pauses;
    game->runtime().AddPhaseHook(engine::FramePhase::PlatformEvents, [&frames] { ++frames; });
    game->platform().AddPauseHook([&pauses](bool paused) { pauses.push_back(paused); });
    auto& log = engine::GameObject::Create("Listener").AddComponent<FocusLog>();
    game->Step(1.0 / 60);
    game->Step(1.0 / 60);
    EXPECT_EQ(frames, 2);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    game->Step(1.0 / 60);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    game->Step(1.0 / 60);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    game->Step(1.0 / 60);
    // Focus comes back while still minimised: the media stay paused.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    game->Step(1.0 / 60);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    game->Step(1.0 / 60);
    // Five events give four pause changes: blur pauses, focus resumes, minimising pauses, the
    // focus regained while minimised changes nothing, and restoring resumes. The components still
    // hear that fourth event as "focus".
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(log.notices, (std::vector<std::string>{"blur", "focus", "pause", "focus", "resume"}));
}

TEST_F(SdlPlatformTest, APauseHookMayAddAnotherWhileItRuns) {
    std::vector<std::string> heard;
    // Small enough to sit inside the function object, which moves when the list grows.
    game->platform().AddPauseHook([this, &heard](bool paused) {
        // The list grows in the middle of this hook's own call, and the captures are used again
        // afterwards. If the running function object moved, `heard` would be read from storage it
        // no longer occupies.
        if (paused)
            game->platform().AddPauseHook([&heard](bool p) { heard.push_back(p ? "added pause" : "added resume"); });
        heard.push_back(paused ? "pause" : "resume");  // its captures are still there
    });
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    game->Step(1.0 / 60);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    game->Step(1.0 / 60);
    // The added hook misses the pause that created it, so "added pause" is absent; on the resume
    // it runs after the older hook.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "added resume"}))
        << "a hook added during a change first hears the next one";
}

TEST_F(SdlPlatformTest, LosingTheFocusCancelsAHeldPress) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 100;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    game->Step(1.0 / 60);
    ASSERT_NE(engine::InputState::Current().primary(), nullptr);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    game->Step(1.0 / 60);
    // The mouse contact is found under id -1, while fingers are numbered from 0. It still exists
    // in the frame of the focus loss, but as cancelled.
    const engine::InputState::Contact* contact = engine::InputState::Current().FindContact(-1);
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->phase, engine::TouchPhase::Canceled);
}

TEST_F(SdlPlatformTest, TheGameSeesTheDesignScreenAndQuitEndsTheLoop) {
    EXPECT_EQ(game->platform().screenSize().width, 1080);
    EXPECT_EQ(game->platform().screenSize().height, 1920);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The quit is already queued, so the run stops after the first of its 100 permitted frames,
    // and that frame is counted.
    EXPECT_EQ(game->Run(100, 1000), 1);
    EXPECT_TRUE(game->platform().quitRequested());
}

}  // namespace

TEST_F(SdlPlatformTest, ContentIsReadThroughSdlWhileThePlatformLives) {
    std::filesystem::create_directories(content.File("Resources/Json"));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. Resources are then asked for it relative to the Resources folder
    // and without the extension.
    std::ofstream(content.File("Resources/Json/Table.json")) << R"([{"ID": 1}])";
    ASSERT_NE(engine::Resources::LoadTextAsset("Json/Table"), nullptr);
    EXPECT_EQ(engine::Resources::LoadTextAsset("Json/Table")->text(), R"([{"ID": 1}])");

    // SDL's reader is the one in use: a failure carries SDL's own reason.
    EXPECT_TRUE(engine::ContentFiles::Exists(content.File("Resources/Json/Table.json")));
    EXPECT_FALSE(engine::ContentFiles::Exists(content.File("missing.json")));
    std::string error;
    EXPECT_FALSE(engine::ContentFiles::ReadAllText(content.File("missing.json"), &error));
    // Opening the same missing file directly makes SDL set its error text afresh, which gives the
    // reason to look for in `error`.
    ASSERT_EQ(SDL_RWFromFile(content.File("missing.json").c_str(), "rb"), nullptr);
    EXPECT_NE(error.find(SDL_GetError()), std::string::npos) << error;

    // Ends the platform while the content folder remains. `game` is null from here on.
    game.reset();
    EXPECT_TRUE(engine::ContentFiles::Exists(content.File("Resources/Json/Table.json"))) << "the plain reader is back";
}
