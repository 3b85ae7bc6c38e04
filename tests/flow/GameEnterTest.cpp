/*
 * Plays the title screen on a headless session: the chapter selector, the start, clean and
 * settings buttons, the delayed music and the blur. The fixture gives consent and restarts, and
 * each test then calls ToTitle before touching the title's objects. Choices are checked across
 * restarts and on disk, because the selector, the static scene index and the save folder have to
 * agree. Selector entries and build indices differ by 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue/CommonTip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameEnter.h"
#include "flow/ScenesGlobalManager.h"
#include "media/PlaySingleAudio.h"
#include "media/SettingsController.h"
#include "persistence/SaveSystem.h"
#include "services/YsCheck.h"
#include "tests/flow/TitleSession.h"

using namespace engine;

namespace {

// The static helpers look their objects up on every call, since a restart replaces the scene's
// objects. Those that go through Enter need the title to be loaded, as it dereferences what it
// finds.
class Title : public TitleSession {
protected:
    Title() {
        // The base class has already launched a session, so consent is stored first and the
        // restart makes the next launch read it.
        Prefs::SetInt(YsCheck::kConsentKey, 1);
        session->Restart();
    }

    static GameEnter& Enter() { return *Runtime::Current().FindObjectOfType<GameEnter>(); }
    static Dropdown& Selector() { return *Enter().dropdown; }
    static std::string Caption() { return Find("Title/ChapterSelector/Label")->GetComponent<Text>()->text(); }
    static const Sprite* Card() { return Enter().chapterCard->sprite(); }
    static float Blur() { return Enter().bg->material()->GetFloat(GameEnter::kMotionBlurProperty); }
    bool SaveFolderExists() const { return std::filesystem::exists(data.path() + "/GameDatas"); }

    // Enters chapter `entry` of the selector, then launches again to the title.
    void EnterAndRelaunch(int entry) {
        Selector().SetValue(entry);
        Press("Title/StartButton");
        // Lets the chapter load and be saved; the restart that follows would otherwise find the
        // old choice.
        Advance(3);
        session->Restart();
        ToTitle();
    }
};

}  // namespace

TEST_F(Title, AFreshInstallShowsTheGuideChapter) {
    ToTitle();
    EXPECT_EQ(Selector().value(), 0);
    EXPECT_EQ(Caption(), "序章 · 书房");
    EXPECT_EQ(Card(), Enter().chapterCards[0].get());
    EXPECT_EQ(Selector().options().size(), 6u);
}

// Entry i stands for build index i + 2, both ways: entering saves it, the next title shows it.
TEST_F(Title, TheTitleMusicStartsThreeSecondsAfterTheTitleShows) {
    ToTitle();
    const AudioSource* music = PlaySingleAudio::instance->BackgroundaudioSource.get();
    ASSERT_NE(music, nullptr);
    Advance(2.9);
    // Other music may play until then; only the title's own clip counts as too early. The two
    // waits, 2.9 s and then 0.15 s, bracket the 3 s mark.
    EXPECT_FALSE(music->isPlaying() && music->clip() && music->clip()->name() == GameEnter::kTitleMusic);
    Advance(0.15);
    ASSERT_TRUE(music->isPlaying());
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name(), GameEnter::kTitleMusic);
    EXPECT_FLOAT_EQ(music->pitch(), 1);
    EXPECT_TRUE(music->loop());
}

TEST_F(Title, TheSelectorShowsTheSavedChapterAfterARestart) {
    ToTitle();
    // The order goes up, down and ends at 0, so a selector that kept only the highest chapter or
    // fell back to a default would fail. Entry 3, for one, is saved as index 5 and has to come
    // back as 3.
    for (const int entry : {3, 5, 1, 0}) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        EnterAndRelaunch(entry);
        EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, entry + 2);
        EXPECT_EQ(Selector().value(), entry);
        EXPECT_EQ(Card(), Enter().chapterCards[static_cast<size_t>(entry)].get());
    }
}

TEST_F(Title, EnteringStartsTheChosenChapterAndSavesIt) {
    ToTitle();
    Selector().SetValue(4);
    Press("Title/StartButton");
    Advance(3);
    EXPECT_EQ(SceneName(), "Chapter4");
    // Entry 4 plus 2 is build index 6, although the scene is called Chapter4.
    EXPECT_EQ(ScenesGlobalManager::data.currentSceneIndex, 6);
    EXPECT_TRUE(std::filesystem::exists(data.path() + "/GameDatas/ScenesGlobalManager"));
}

TEST_F(Title, CancellingTheCleanKeepsEverything) {
    ToTitle();
    EnterAndRelaunch(3);
    Press("Title/CleanButton");
    // Gives the confirmation box time to come up before its text is read and its button pressed.
    Advance(0.3);
    EXPECT_EQ(Find("ScenesGlobalManager/Canvas/CommonTip/Box/Message")->GetComponent<Text>()->text(),
              GameEnter::kCleanQuestion);
    Press("ScenesGlobalManager/Canvas/CommonTip/Box/Cancel");
    Advance(1);
    EXPECT_TRUE(SaveFolderExists());
    EXPECT_EQ(Prefs::GetInt(YsCheck::kConsentKey), 1);
    EXPECT_EQ(Selector().value(), 3);
}

TEST_F(Title, CleanDeletesEverySaveAndPreferenceAndGoesBackToTheGuide) {
    ToTitle();
    EnterAndRelaunch(3);
    Press("Title/CleanButton");
    Advance(0.3);
    Press("ScenesGlobalManager/Canvas/CommonTip/Box/Confirm");
    // Checked with no time advanced since the press: the deletion happens within the confirm
    // itself.
    EXPECT_FALSE(SaveFolderExists());
    EXPECT_FALSE(Prefs::HasKey(YsCheck::kConsentKey));
    EXPECT_FALSE(Prefs::HasKey("FirstGame"));
    EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, 0);
    // The index is now 0, and 0 - 2 gives the -2 that has to be held at entry 0.
    EXPECT_EQ(Selector().value(), 0) << "-2 is below the selector: its first entry";
    EXPECT_EQ(Caption(), "序章 · 书房");

    // Entering without touching the selector starts the guide chapter and saves it.
    Press("Title/StartButton");
    Advance(3);
    EXPECT_EQ(SceneName(), "Guide");
    EXPECT_EQ(ScenesGlobalManager::data.currentSceneIndex, 2);

    // A plain restart, not a fresh install, so the missing consent can only come from the clean.
    session->Restart();
    EXPECT_TRUE(Active("Canvas/Consent")) << "the privacy question is due again";
}

TEST_F(Title, TheCleanBlursTheBackgroundForOneSecondAndBack) {
    ToTitle();
    ASSERT_FLOAT_EQ(Blur(), 0);
    // Called directly, without the button and its question, so the clock starts here. The checks
    // fall at 0.5, 0.99, 1.49 and 2.04 s; the loose bounds at the halfway points leave the easing
    // open.
    Enter().Clean();
    Advance(0.5);
    EXPECT_GT(Blur(), 0.2);
    EXPECT_LT(Blur(), 0.95);
    Advance(0.49);
    EXPECT_NEAR(Blur(), 1, 0.01) << "at its height after 1 s";
    Advance(0.5);
    EXPECT_GT(Blur(), 0.05);
    EXPECT_LT(Blur(), 0.95);
    Advance(0.55);
    EXPECT_FLOAT_EQ(Blur(), 0) << "back after 2 s";
}

TEST_F(Title, TheSettingsButtonSlidesTheSettingsPanelIn) {
    ToTitle();
    SettingsController* settings = Enter().settingsPanel->GetComponent<SettingsController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsOpen());
    Press("Title/SettingsButton");
    EXPECT_TRUE(settings->IsOpen());
}

TEST_F(Title, AnEmptySettingsSpotIsReportedNotIgnored) {
    ToTitle();
    GameObject& empty = GameObject::Create("EmptySpot");
    empty.SetActive(false);
    // Points the panel at an object without a SettingsController, which leaves the button nothing
    // to slide in. The capture starts after this, so the one error counted comes from the press.
    Enter().settingsPanel = &empty;
    LogCapture log;
    Press("Title/SettingsButton");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(empty.activeSelf());
}
