/*
 * Plays the settings panel and the conversation recap through simulated taps and drags, then
 * checks the mixer, the stored preferences and the objects on screen. Each test launches its own
 * play session over a data folder; a restart within a test keeps that folder, which shows what was
 * really saved. Helpers look objects up by name on each call, so they also work after a restart.
 * Timed checks stop one frame before a tween should end and then step that last frame, so both too
 * early and too late fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "dialogue/ConversationRecap.h"
#include "dialogue/DialogSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/ScenesGlobalManager.h"
#include "media/DragSlider.h"
#include "media/GameEffectSetting.h"
#include "media/InterfaceScaleTarget.h"
#include "media/SettingsController.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/bots/TestContentComponents.h"

namespace {

// Subtracted from a tween's length to stop one frame before its end.
constexpr double kFrame = PlaySession::kFrameTime;

// The settings fixture (tests/media/content-settings/): a chapter with the dialogue panel, the
// recap and the settings panel, played through the pointer path.
class SettingsTest : public ::testing::Test {
protected:
    // Static because it runs while the session member is being built. The component types are
    // registered here, before the session loads the content that uses them.
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterTestContentComponents();
        return TestContentOptions(data.path(), "media/content-settings");
    }

    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        // Gives the scene's components a few frames to start before a test uses them.
        session.StepFrames(3);
        ASSERT_NE(SettingsController::TryInstance(), nullptr);
    }

    static engine::GameObject& Object(std::string_view name) {
        engine::GameObject* found = GameProbe::Find(name);
        // Throws because ASSERT macros cannot be used in a function that returns a value.
        // GoogleTest reports the exception as a failure of the running test.
        if (!found) throw std::runtime_error("no object " + std::string(name));
        return *found;
    }
    static SettingsController& controller() { return SettingsController::Instance(); }
    static GameEffectSetting& setting() { return *controller().gameEffectSetting; }
    static DragSlider& Slider(std::string_view name) { return *Object(name).GetComponent<DragSlider>(); }
    static float Mixer(const char* parameter) {
        float value = 0;
        // EXPECT is used since this helper returns a value. The recorded failure matters, because
        // a returned 0 would look like the default level of 0 dB.
        EXPECT_TRUE(setting().audioMixer->GetFloat(parameter, value));
        return value;
    }
    static engine::CanvasGroup& Panel() { return *Object("SettingsPanel/Panel").GetComponent<engine::CanvasGroup>(); }
    static bool Hittable(std::string_view name) { return GameProbe::IsHittable(Object(name)); }

    void Tap(std::string_view name) { session.input().Tap(*GameProbe::ScreenPointOf(Object(name))); }
    void OpenSettings() {
        Tap("SettingsButton");
        // The panel slides in for 0.5 s and takes no input before that, so 0.6 s leaves a small
        // margin. The check after it confirms the sliders can be reached.
        session.Advance(0.6);
        ASSERT_TRUE(Hittable("BgmSlider/Handle"));
    }
    // Drags a slider's handle to `x` in its bar's space.
    void DragHandle(std::string_view slider, float x) {
        engine::GameObject& handle = Object(std::string(slider) + "/Handle");
        const engine::Vector2 from = *GameProbe::ScreenPointOf(handle);
        // The handle's position is in the bar's space and the drag is in screen units; the two are
        // taken as equal, which suits an interface at 100% scale. From 0 to 119 the pointer moves
        // 119 to the right.
        const float shift = x - handle.transform().localPosition().x;
        session.input().Drag(from, {from.x + shift, from.y}, 0.3, 12);
    }

    // Must stay above session: the session is built from its path, and the folder has to outlive
    // the session.
    TempDir data{"settings"};
    PlaySession session{Options(data)};
};

}  // namespace

// ---------------------------------------------------------------- the sliders

TEST_F(SettingsTest, AStoredHandlePositionGivesTheFillAndTheDecibels) {
    DragSlider& slider = Slider("BgmSlider");
    // The bar is 476 units wide and the fill is (x + 238) / 476. The cases below depend on these
    // ends.
    ASSERT_FLOAT_EQ(slider.minX, -238);
    ASSERT_FLOAT_EQ(slider.maxX, 238);
    struct Case {
        float x;
        float fill;
        float decibels;
        const char* what;
    };
    // The level is -20 + 40 * fill dB, except that a fill of 0 jumps down to -80. So x = 0 gives a
    // fill of 0.5 and 0 dB, and x = -237 gives 1/476 and about -19.92 dB.
    const Case cases[] = {
        {-238, 0, -80, "an empty bar silences the group"},
        {-237, 1.0f / 476, -20 + 40.0f / 476, "one step right of the left end is just above -20 dB"},
        {238, 1, 20, "a full bar"},
        {0, 0.5f, 0, "midway"},
        {400, 1, 20, "beyond the right end the level is clamped"},
        {-500, 0, -80, "beyond the left end too"},
    };
    for (const Case& c : cases) {
        // The preference is stored under the slider's own object name and holds the handle's x,
        // not the volume.
        engine::Prefs::SetFloat("BgmSlider", c.x);
        setting().ResetVolume();
        // The handle takes the stored x even beyond the bar, such as 400; only the fill and the
        // level are limited.
        EXPECT_FLOAT_EQ(Object("BgmSlider/Handle").transform().localPosition().x, c.x) << c.what;
        EXPECT_NEAR(slider.currentValue, c.fill, 1e-6) << c.what;
        EXPECT_NEAR(Mixer("BgmVolume"), c.decibels, 1e-4) << c.what;
    }
}

TEST_F(SettingsTest, TheDefaultPositionIsMaxXTimesTheDefaultVolume) {
    DragSlider& slider = Slider("EffectSlider");
    slider.defaultVolume = 0.5f;
    // Nothing is stored for this slider yet, so the default applies: 238 * 0.5 = 119. The fill is
    // then (119 + 238) / 476 = 0.75 and the level -20 + 40 * 0.75 = 10 dB.
    slider.ResetVolume();
    EXPECT_FLOAT_EQ(Object("EffectSlider/Handle").transform().localPosition().x, 119);
    EXPECT_NEAR(slider.currentValue, 0.75f, 1e-6);
    EXPECT_NEAR(Mixer("EffectVolume"), 10, 1e-4);
    slider.defaultVolume = 0;
    slider.ResetVolume();
    EXPECT_NEAR(Mixer("EffectVolume"), 0, 1e-4) << "the shipped default: the middle, 0 dB";
}

TEST_F(SettingsTest, DraggingChangesTheLevelLiveAndStoresItWhenTheDragEnds) {
    OpenSettings();
    engine::GameObject& handle = Object("DialogSlider/Handle");
    const engine::Vector2 from = *GameProbe::ScreenPointOf(handle);
    // Press, moves and release are sent one by one, because DragHandle would finish the drag
    // before the mixer could be read halfway.
    session.input().Press(from);
    session.StepFrames(1);
    // Ten steps of 30 move the pointer 300 to the left, further than the 238 from the middle to
    // the end, so the handle must stop at the end.
    for (int step = 1; step <= 10; ++step) {
        session.input().Move({from.x - 30.0f * step, from.y});
        session.StepFrames(1);
    }
    EXPECT_LT(Mixer("DialogVolume"), -5) << "live while the finger moves";
    EXPECT_FALSE(engine::Prefs::HasKey("DialogSlider")) << "stored only when the drag ends";
    session.input().Release({from.x - 300, from.y});
    session.StepFrames(1);
    // The fallback 999 lies far off the bar, so a missing preference cannot pass for a stored one.
    EXPECT_NEAR(engine::Prefs::GetFloat("DialogSlider", 999), handle.transform().localPosition().x, 1e-3);
    EXPECT_NEAR(handle.transform().localPosition().x, -238, 1e-3) << "the handle stops at the bar's end";
    // At the left end the fill is 0, which gives -80 and not -20.
    EXPECT_FLOAT_EQ(Mixer("DialogVolume"), -80);
}

TEST_F(SettingsTest, APressWithoutADragMovesAndStoresNothing) {
    OpenSettings();
    const float before = Object("BgmSlider/Handle").transform().localPosition().x;
    Tap("BgmSlider/Handle");
    session.StepFrames(2);
    EXPECT_FLOAT_EQ(Object("BgmSlider/Handle").transform().localPosition().x, before);
    // Storing on a plain tap would turn an untouched default into a saved value.
    EXPECT_FALSE(engine::Prefs::HasKey("BgmSlider"));
}

TEST_F(SettingsTest, VolumesAreKeptAcrossARestartAndReachTheMixerAtStartUp) {
    OpenSettings();
    // 119 aims at 10 dB and -119 at -10 dB. The limits of 5 and -5 below leave room for small
    // errors of the drag; the exact values are compared after the restart.
    DragHandle("BgmSlider", 119);
    DragHandle("EffectSlider", -119);
    session.StepFrames(2);
    const float bgm = Mixer("BgmVolume");
    const float effect = Mixer("EffectVolume");
    EXPECT_GT(bgm, 5);
    EXPECT_LT(effect, -5);
    session.Restart();
    session.StepFrames(3);
    EXPECT_NEAR(Mixer("BgmVolume"), bgm, 1e-4);
    EXPECT_NEAR(Mixer("EffectVolume"), effect, 1e-4);
    EXPECT_NEAR(Mixer("DialogVolume"), 0, 1e-4) << "an untouched slider stays at its default";
}

// ---------------------------------------------------------------- the panel's slide

TEST_F(SettingsTest, ShowingSlidesInAndTakesInputWhenTheFadeEnds) {
    engine::GameObject& button = *ScenesGlobalManager::Instance().btnSettings;
    ASSERT_TRUE(button.activeSelf());
    Tap("SettingsButton");
    EXPECT_FALSE(button.activeSelf()) << "the settings button hides at once";
    // The fade starts at 0.8, not at 0, so the panel is clearly visible while it slides in.
    EXPECT_FLOAT_EQ(Panel().alpha(), 0.8f);
    EXPECT_FALSE(Panel().interactable());
    // The show takes 0.5 s. Input must still be off one frame before that and on with the next.
    session.Advance(0.5 - kFrame);
    EXPECT_FALSE(Panel().interactable());
    session.Advance(kFrame);
    EXPECT_TRUE(Panel().interactable());
    EXPECT_FLOAT_EQ(Panel().alpha(), 1);
    EXPECT_EQ(Object("SettingsPanel/Panel").GetComponent<engine::RectTransform>()->anchoredPosition(),
              engine::Vector2(0, 0));
}

TEST_F(SettingsTest, HidingStopsInputAtOnceAndShowsTheButtonInAChapterAfterTheSlide) {
    OpenSettings();
    engine::GameObject& button = *ScenesGlobalManager::Instance().btnSettings;
    Tap("SettingsPanel/Panel/Frame/Close");
    // Checked before time is advanced: input goes off with the tap, so a second tap during the
    // slide cannot reach the panel.
    EXPECT_FALSE(Panel().interactable());
    EXPECT_FALSE(Panel().blocksRaycasts());
    // Hiding has two parts, a 0.5 s slide and then a 0.5 s fade. The settings button comes back
    // between them, not at the very end.
    session.Advance(0.5 - kFrame);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FLOAT_EQ(Panel().alpha(), 1) << "it fades only once it is up";
    session.Advance(kFrame);
    EXPECT_TRUE(button.activeSelf()) << "build index 3 is a chapter";
    session.Advance(0.5);
    EXPECT_FLOAT_EQ(Panel().alpha(), 0);
    EXPECT_FALSE(controller().IsOpen());
}

TEST_F(SettingsTest, ReopeningWhileItSlidesAwayEndsShown) {
    OpenSettings();
    Tap("SettingsPanel/Panel/Frame/Close");
    // Stops in the middle of the 0.5 s slide, with the fade-out still to come.
    session.Advance(0.3);
    // Called directly because the settings button is still hidden at this point and cannot be
    // tapped.
    controller().ShowSettingTrans();
    // The interrupted hide had 0.7 s left and the new show needs 0.5 s, so after 1.5 s a fade-out
    // left running would have shown itself.
    session.Advance(1.5);
    EXPECT_FLOAT_EQ(Panel().alpha(), 1) << "the hide's fade-out must not run after the new show";
    EXPECT_TRUE(Panel().interactable());
}

TEST_F(SettingsTest, BackClosesTheOpenPanel) {
    OpenSettings();
    session.PressBack();
    // Covers the 0.5 s slide and the 0.5 s fade with a little to spare.
    session.Advance(1.1);
    EXPECT_FALSE(controller().IsOpen());
    EXPECT_FLOAT_EQ(Panel().alpha(), 0);
}

// ---------------------------------------------------------------- dialogue switch, speed, scale

TEST_F(SettingsTest, TheDialogueSwitchFlipsTheCaptionsDrivesTheDialogueAndIsKept) {
    OpenSettings();
    // One caption is shown at a time, and ClickPlay stands for the default, with automatic
    // dialogue off.
    EXPECT_TRUE(Object("DialogSwitch/ClickPlay").activeSelf());
    EXPECT_FALSE(Object("DialogSwitch/AutoPlay").activeSelf());
    Tap("DialogSwitch");
    EXPECT_TRUE(setting().isAutoPlayDialog);
    EXPECT_FALSE(Object("DialogSwitch/ClickPlay").activeSelf());
    EXPECT_TRUE(Object("DialogSwitch/AutoPlay").activeSelf());
    controller().HideSettingTrans();
    session.Advance(1.1);
    DialogSystem::Instance().Play(101);
    // Seven characters at 0.1 s, then 0.5 s.
    session.Advance(1.25);
    // Typing and waiting take 7 * 0.1 + 0.5 = 1.2 s, so at 1.25 s the next line has just begun,
    // without a tap.
    EXPECT_EQ(DialogSystem::Instance().dialogueData->DialogID, 102) << "automatic dialogue goes on by itself";
    session.Restart();
    session.StepFrames(3);
    // Reads the switch of the relaunched game, so the value can only have come from the stored
    // preference.
    EXPECT_TRUE(setting().isAutoPlayDialog);
    EXPECT_TRUE(Object("DialogSwitch/AutoPlay").activeSelf());
}

TEST_F(SettingsTest, TheTextSpeedSetsTheTypingPace) {
    struct Case {
        const char* button;
        // Per character this makes 0.2 s for slow, 0.1 s for normal, 0.05 s for fast and no time
        // for instant.
        double seconds;  // for the seven characters of line 101
    };
    for (const Case& c :
         {Case{"SpeedSlow", 1.4}, Case{"SpeedNormal", 0.7}, Case{"SpeedFast", 0.35}, Case{"SpeedInstant", 0}}) {
        OpenSettings();
        Tap(c.button);
        EXPECT_TRUE(Object(std::string(c.button) + "/Chosen").activeSelf()) << c.button;
        controller().HideSettingTrans();
        session.Advance(1.1);
        DialogSystem& dialog = DialogSystem::Instance();
        dialog.Play(101);
        // Counts frames of game time until the line is fully typed. The limit of 5 s ends the loop
        // if typing never finishes, and the comparison below then fails.
        const double start = engine::Time::timeAsDouble();
        while (dialog.isDialogue && engine::Time::timeAsDouble() - start < 5) session.StepFrames(1);
        // The end of typing is noticed only on a frame, so the measured time may be off by one
        // frame.
        EXPECT_NEAR(engine::Time::timeAsDouble() - start, c.seconds, kFrame + 1e-6) << c.button;
        EXPECT_EQ(dialog.dialogueContent->text(), "灯怎么忽然灭了");
        // Ends the conversation so that the next round can open the panel and play the line again.
        dialog.Close();
    }
    EXPECT_FALSE(Object("SpeedSlow/Chosen").activeSelf()) << "one speed is marked at a time";
    session.Restart();
    session.StepFrames(3);
    // Instant was the last speed tapped in the loop, so it is the one the restart has to bring
    // back.
    EXPECT_EQ(GameEffectSetting::StoredTextSpeed(), GameEffectSetting::TextSpeed::Instant);
    EXPECT_TRUE(Object("SpeedInstant/Chosen").activeSelf());
}

// A panel with more speed buttons than speeds: the extra one is refused, the chosen speed stays.
TEST_F(SettingsTest, ASpeedBeyondInstantIsRefusedAndTheChosenOneKept) {
    setting().SetTextSpeed(GameEffectSetting::TextSpeed::Fast);
    engine::LogCapture log;
    // One past the last speed. It must not be stored, shown as chosen or limited to Instant.
    setting().SetTextSpeed(static_cast<GameEffectSetting::TextSpeed>(4));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Fast is stored as 2, so the refused 4 has left the preference alone.
    EXPECT_EQ(engine::Prefs::GetInt(GameEffectSetting::TextSpeedPreference), 2);
    EXPECT_TRUE(Object("SpeedFast/Chosen").activeSelf());
}

TEST_F(SettingsTest, TheInterfaceScaleGoesFromOneHundredToOneHundredFiftyPercent) {
    OpenSettings();
    engine::Transform& bar = Object("PlayerItemsList").transform();
    engine::Transform& dialoguePanel = Object("DialogSystem/Panel").transform();
    EXPECT_FALSE(Object("ScaleDown").GetComponent<engine::Button>()->interactable()) << "already the smallest";
    // Five steps of 10 lead from 100% to 150%. The two extra taps check that the limit holds.
    for (int tap = 0; tap < 7; ++tap) Tap("ScaleUp");
    session.StepFrames(1);
    EXPECT_EQ(Object("ScaleValue").GetComponent<engine::Text>()->text(), "150%");
    EXPECT_FALSE(Object("ScaleUp").GetComponent<engine::Button>()->interactable());
    EXPECT_FLOAT_EQ(bar.localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(dialoguePanel.localScale().y, 1.5f);
    // Stretched across the screen, they keep their width on it and grow taller.
    EXPECT_NEAR(bar.asRectTransform()->rect().width * 1.5f, 1080, 1e-3);
    // To stay 1000 wide on screen at scale 1.5, the panel is laid out about 667 wide. Its height
    // is not made up for in this way: 420 becomes 630.
    EXPECT_NEAR(dialoguePanel.asRectTransform()->rect().width * 1.5f, 1000, 1e-3);
    EXPECT_NEAR(dialoguePanel.asRectTransform()->rect().height * 1.5f, 630, 1e-3);
    Tap("ScaleDown");
    session.StepFrames(1);
    // One step down from 150% is 140%, which is also the value that must survive the restart
    // below.
    EXPECT_FLOAT_EQ(bar.localScale().x, 1.4f);
    session.Restart();
    session.StepFrames(3);
    EXPECT_EQ(Object("ScaleValue").GetComponent<engine::Text>()->text(), "140%");
    EXPECT_FLOAT_EQ(Object("PlayerItemsList").transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(Object("SettingsButton").transform().localScale().y, 1.4f) << "the buttons grow too";
}

TEST_F(SettingsTest, StoredValuesFromAnotherBuildReadAsTheDefaultsOrTheirLimits) {
    engine::Prefs::SetInt(GameEffectSetting::TextSpeedPreference, 9);
    engine::Prefs::SetInt(GameEffectSetting::InterfaceScalePreference, 400);
    // An unknown speed falls back to the default, Normal, while a scale outside its range goes to
    // the nearer limit: 400 reads as 150 and 20 as 100.
    EXPECT_EQ(GameEffectSetting::StoredTextSpeed(), GameEffectSetting::TextSpeed::Normal);
    EXPECT_EQ(GameEffectSetting::StoredInterfaceScale(), 150);
    engine::Prefs::SetInt(GameEffectSetting::InterfaceScalePreference, 20);
    EXPECT_EQ(GameEffectSetting::StoredInterfaceScale(), 100);
}

// ---------------------------------------------------------------- a data wipe

TEST_F(SettingsTest, AWipeShowsEveryDefaultAtOnce) {
    OpenSettings();
    // Each setting is first moved off its default; otherwise the checks after the wipe would pass
    // without any reset.
    DragHandle("BgmSlider", 200);
    Tap("DialogSwitch");
    Tap("SpeedFast");
    Tap("ScaleUp");
    session.StepFrames(2);
    // At x = 200 the fill is 438/476, about 0.92, which gives roughly 16.8 dB.
    ASSERT_GT(Mixer("BgmVolume"), 10);
    Tap("SettingsPanel/Panel/Frame/Close");
    session.Advance(1.1);
    Tap("CleanData");
    // The test advances no time between the tap and these checks, so the panel has to show the
    // defaults as part of the wipe itself.
    EXPECT_FLOAT_EQ(Object("BgmSlider/Handle").transform().localPosition().x, 0);
    EXPECT_NEAR(Mixer("BgmVolume"), 0, 1e-4);
    EXPECT_FALSE(setting().isAutoPlayDialog);
    EXPECT_TRUE(Object("DialogSwitch/ClickPlay").activeSelf());
    EXPECT_TRUE(Object("SpeedNormal/Chosen").activeSelf());
    EXPECT_FALSE(Object("SpeedFast/Chosen").activeSelf());
    EXPECT_EQ(Object("ScaleValue").GetComponent<engine::Text>()->text(), "100%");
    // The scaled objects are given one frame to follow the new value before they are measured.
    session.StepFrames(1);
    EXPECT_FLOAT_EQ(Object("PlayerItemsList").transform().localScale().x, 1);
}

// ---------------------------------------------------------------- the conversation recap

namespace {

// Reads the recap in child order as "speaker:line". In an entry, child 1 holds the speaker and
// child 0 the spoken text.
std::vector<std::string> Entries() {
    std::vector<std::string> lines;
    for (engine::Transform* entry : GameProbe::Find("RecapView/ScrollView/Viewport/Content")->transform().children()) {
        // An entry being destroyed can still hang under the list, so it is skipped together with
        // the inactive ones.
        if (!entry->gameObject().activeSelf() || entry->gameObject().isDestroying()) continue;
        lines.push_back(entry->GetChild(1)->gameObject().GetComponent<engine::Text>()->text() + ":" +
                        entry->GetChild(0)->gameObject().GetComponent<engine::Text>()->text());
    }
    return lines;
}

}  // namespace

TEST_F(SettingsTest, TheRecapListsLinesNewestFirstAndKeepsThemAcrossARestart) {
    Tap("Talk");
    // The limit of 10 taps keeps a conversation that never ends from hanging the test; the check
    // after the loop then fails.
    for (int tap = 0; tap < 10 && DialogSystem::Instance().InConversation(); ++tap) Tap("TapArea");
    ASSERT_FALSE(DialogSystem::Instance().InConversation());
    const std::vector<std::string> shown = {"苏:快点回来", "林:别动，我去找蜡烛", "苏:灯怎么忽然灭了"};
    EXPECT_EQ(Entries(), shown);
    const auto record = SaveSystem::LoadFromJSON<ConversationRecapData>("ConversationRecap");
    ASSERT_TRUE(record);
    // The save holds ids in the order they were spoken, oldest first, while the list on screen
    // runs the other way.
    EXPECT_EQ(record->id, (std::vector<int>{101, 102, 103}));
    session.Restart();
    session.StepFrames(3);
    EXPECT_EQ(Entries(), shown);
    Tap("TalkMore");
    EXPECT_EQ(Entries().front(), "林:找到了，就在抽屉里");
    DialogSystem::Instance().Close();
    DialogSystem::Instance().Play(101);
    EXPECT_EQ(Entries().size(), 5u) << "a replayed line is a second entry";
    EXPECT_EQ(ConversationRecap::Instance().diacount, (std::vector<int>{101, 102, 103, 104, 101}));
}

TEST_F(SettingsTest, OpeningTheRecapHidesTheSettingsButtonUntilItHasClosed) {
    engine::GameObject& button = *ScenesGlobalManager::Instance().btnSettings;
    // The recap's button cannot be tapped until its fade has ended, so the test waits just over 2
    // s.
    session.Advance(2.1);
    ASSERT_TRUE(Hittable("RecapButton")) << "the recap's button fades in after entering";
    Tap("RecapButton");
    EXPECT_FALSE(button.activeSelf()) << "at once";
    auto& view = *Object("RecapView").GetComponent<engine::CanvasGroup>();
    session.Advance(1 - kFrame);
    // As with the settings panel, input stays off until the last frame of the tween, which takes 1
    // s here.
    EXPECT_FALSE(view.interactable());
    session.Advance(kFrame);
    EXPECT_TRUE(view.interactable());
    // The list has grown to its full height of 1000 by the time it takes input.
    EXPECT_FLOAT_EQ(Object("RecapView/ScrollView").GetComponent<engine::RectTransform>()->sizeDelta().y, 1000);
    Tap("RecapView/ScrollView/Close");
    EXPECT_FALSE(view.interactable());
    session.Advance(1 - kFrame);
    EXPECT_FALSE(button.activeSelf()) << "only when the 1 s tween has finished";
    // Input went off with the tap on Close, but the settings button waits for this last frame, so
    // it does not appear over a closing recap.
    session.Advance(kFrame);
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(SettingsTest, AStoredLineWithoutARowIsLeftOutOfTheList) {
    // Id 999 has no row in the dialogue data. The record is written before the restart so that the
    // relaunched recap has to read it.
    SaveSystem::SaveByJSON("ConversationRecap", ConversationRecapData{{101, 999, 104}}, true);
    session.Restart();
    session.StepFrames(3);
    // The unknown line is skipped without ending the list: 104 comes first as the newest, then
    // 101.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"林:找到了，就在抽屉里", "苏:灯怎么忽然灭了"}));
    EXPECT_EQ(ConversationRecap::Instance().diacount, (std::vector<int>{101, 999, 104})) << "the record keeps it";
}
