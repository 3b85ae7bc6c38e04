/*
 * Plays sessions of the probe content in a temporary data folder and checks what the rest of the
 * program relies on: the launch, the simulated clock, gestures, a restart, a fresh install and the
 * saved screen. The fixture builds the options and owns the folder, while each test makes its own
 * PlaySession and looks at launched() before it goes on. The probe components report through the
 * log, so a logged line shows that an event reached its object. The restart tests put a component
 * in the scene that writes during teardown, then compare the disk with what was there before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "engine/content/SceneManager.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"
#include "tests/bots/ProbeComponents.h"
#include "tests/bots/ProbeSession.h"

namespace {

// Saves a record and removes a file beside the saves as it goes: what a kill must lose.
class SavesOnTheWayOut : public engine::Component {
public:
    // Tries three different changes: QuitRecord exists by then and would be overwritten, NewRecord
    // would be added, and beside.txt would disappear. AKillLeavesTheSavesAsTheyWere looks for each
    // of them afterwards.
    void OnDestroy() override {
        SaveSystem::SaveByJSON("QuitRecord", std::vector<int>{2}, true);
        SaveSystem::SaveByJSON("NewRecord", std::vector<int>{3}, true);
        SaveSystem::DeleteFile("beside.txt");
    }
};

class PlaySessionTest : public ::testing::Test {
protected:
    PlaySessionOptions Options(std::string startScene = "") const {
        PlaySessionOptions options = ProbeSessionOptions(data.path());
        options.seed = 7;
        // An empty name leaves the choice to the content, which starts in "Probe"; a name that the
        // content lacks makes the launch fail.
        options.startScene = std::move(startScene);
        return options;
    }

    // As a fixture member it is destroyed after the test body, so it outlives the sessions that
    // play in it.
    TempDir data{"session"};
};

TEST_F(PlaySessionTest, LaunchesTheStartSceneAndKeepsTheSimulatedTime) {
    PlaySession session(Options());
    ASSERT_TRUE(session.launched()) << session.launchError();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Probe");
    // The launch itself plays one frame. With the 59 below that makes 60, which is one simulated
    // second, and Advance(0.5) adds 30 more for a total of 90.
    EXPECT_EQ(session.frames(), 1);
    session.StepFrames(59);
    EXPECT_NEAR(session.simulatedSeconds(), 1.0, 1e-9);
    session.Advance(0.5);
    EXPECT_EQ(session.frames(), 90);
    EXPECT_EQ(session.runtime().options().randomSeed, 7u);
    EXPECT_EQ(session.log().errorCount(), 0u);
}

TEST_F(PlaySessionTest, ALaunchThatCannotStartSaysWhy) {
    PlaySession unknownScene(Options("Attic"));
    EXPECT_FALSE(unknownScene.launched());
    EXPECT_NE(unknownScene.launchError().find("cannot start in the scene \"Attic\""), std::string::npos);
    // The message also lists the scenes that could have been named.
    EXPECT_NE(unknownScene.launchError().find("Probe Other"), std::string::npos) << unknownScene.launchError();

    // Only the data folder is taken away, so the failure can have no other cause than that.
    PlaySessionOptions noData = Options();
    noData.dataDir.clear();
    PlaySession withoutData(noData);
    EXPECT_FALSE(withoutData.launched());
    EXPECT_NE(withoutData.launchError().find("data folder"), std::string::npos);
}

TEST_F(PlaySessionTest, GesturesGoThroughThePointerPath) {
    PlaySession session(Options());
    ASSERT_TRUE(session.launched()) << session.launchError();
    session.input().Tap(*GameProbe::ScreenPointOf(*GameProbe::Find("Door")));
    EXPECT_TRUE(session.log().Contains("tapped Door"));
    // A press and a release: two frames of the session's clock.
    EXPECT_EQ(session.frames(), 3);
    session.input().Drag(*GameProbe::ScreenPointOf(*GameProbe::Find("Crate")),
                         *GameProbe::ScreenPointOf(*GameProbe::Find("Basket")), 0.5, 12);
    EXPECT_TRUE(session.log().Contains("drag began on Crate"));
    // ProbeDropLog takes the name from eventData.pointerDrag, so this line also shows that the
    // drop event carried the dragged object.
    EXPECT_TRUE(session.log().Contains("dropped Crate on Basket"));
}

TEST_F(PlaySessionTest, AKillWritesNothingAfterItsMoment) {
    PlaySession session(Options());
    ASSERT_TRUE(session.launched()) << session.launchError();
    engine::GameObject::Create("Writer").AddComponent<ProbeQuitWriter>();
    // The file and the preference start with a text that ProbeQuitWriter never writes; "disabled"
    // or "destroyed" in either would show that a teardown write got through.
    engine::Prefs::SetString("quitWriter", "before the kill");
    const std::string file = data.File(ProbeQuitWriter::kFile);
    ASSERT_TRUE(engine::FileSystem::WriteAllText(file, "before the kill"));
    session.StepFrames(2);
    // Marks the end of the log before the kill, so that the loop below looks only at lines added
    // since.
    const size_t linesBefore = session.log().lines().size();

    session.Restart();
    ASSERT_TRUE(session.launched()) << session.launchError();
    // Its OnDisable and OnDestroy ran in the teardown, and neither the file nor the preferences
    // took what they wrote.
    EXPECT_EQ(engine::FileSystem::ReadAllText(file).value_or(""), "before the kill");
    EXPECT_EQ(engine::Prefs::GetString("quitWriter"), "before the kill");
    // The lost writes must also be silent: a "cannot write" line would be an error that a player's
    // script never caused.
    for (size_t i = linesBefore; i < session.log().lines().size(); ++i)
        EXPECT_EQ(session.log().lines()[i].text.find("cannot write"), std::string::npos)
            << session.log().lines()[i].text;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Probe");
    // The count runs on across the restart: one launch frame, two steps and one frame for the
    // second launch.
    EXPECT_EQ(session.frames(), 4);
    // Writes work again in the new run.
    engine::Prefs::SetString("quitWriter", "after");
    EXPECT_EQ(engine::Prefs::GetString("quitWriter"), "after");
    EXPECT_TRUE(engine::FileSystem::WriteAllText(file, "after"));
}

TEST_F(PlaySessionTest, AKillLeavesTheSavesAsTheyWere) {
    PlaySession session(Options());
    ASSERT_TRUE(session.launched()) << session.launchError();
    SaveSystem::SaveByJSON("QuitRecord", std::vector<int>{1}, true);
    ASSERT_TRUE(engine::FileSystem::WriteAllText(data.File("beside.txt"), "kept"));
    engine::GameObject::Create("Saver").AddComponent<SavesOnTheWayOut>();
    // Taken after QuitRecord is saved and before the kill, so the comparison below catches any
    // change to this text, not just one to the two records.
    const std::string index =
        engine::FileSystem::ReadAllText(SaveSystem::SaveDirectory() + "/AllFileText").value_or("");
    session.Restart();
    ASSERT_TRUE(session.launched());
    EXPECT_EQ(SaveSystem::LoadFromJSON<std::vector<int>>("QuitRecord"), std::vector<int>{1});
    EXPECT_FALSE(SaveSystem::LoadFromJSON<std::vector<int>>("NewRecord"));
    EXPECT_EQ(engine::FileSystem::ReadAllText(SaveSystem::SaveDirectory() + "/AllFileText").value_or(""), index);
    EXPECT_TRUE(engine::FileSystem::Exists(data.File("beside.txt")));
}

TEST_F(PlaySessionTest, AFreshInstallStartsWithAnEmptyDataFolder) {
    PlaySession session(Options());
    ASSERT_TRUE(session.launched());
    engine::Prefs::SetInt("kept", 3);
    ASSERT_TRUE(engine::FileSystem::WriteAllText(data.File("left.txt"), "x"));
    session.FreshInstall();
    ASSERT_TRUE(session.launched()) << session.launchError();
    EXPECT_FALSE(engine::FileSystem::Exists(data.File("left.txt")));
    EXPECT_FALSE(engine::Prefs::HasKey("kept"));
    // The folder has to exist again after it was emptied, because the new run writes into it.
    EXPECT_TRUE(engine::FileSystem::DirExists(data.path()));
}

TEST_F(PlaySessionTest, SaveScreenWritesTheVisibleTreeHeadless) {
    PlaySession session(Options());
    ASSERT_TRUE(session.launched());
    // The name is given without an extension; a headless session adds ".txt" and returns the full
    // name. The suffix is joined without a slash, so the file lands beside the data folder, not in
    // it, and is removed by hand below.
    const std::string written = session.SaveScreen(data.path() + "-screen");
    ASSERT_EQ(written, data.path() + "-screen.txt");
    const std::string text = engine::FileSystem::ReadAllText(written).value_or("");
    std::filesystem::remove(written);
    EXPECT_NE(text.find("scene Probe"), std::string::npos) << text;
    EXPECT_NE(text.find("Label: text \"Welcome to the probe\""), std::string::npos) << text;
    EXPECT_NE(text.find("Door: image [hittable]"), std::string::npos) << text;
    // An object that cannot be tapped is listed with the reason, here the path of what lies over
    // it.
    EXPECT_NE(text.find("Vase: image [not hittable: covered by 'Canvas/Shelf']"), std::string::npos) << text;
    EXPECT_NE(text.find("Hidden (inactive)"), std::string::npos) << text;
}

}  // namespace
