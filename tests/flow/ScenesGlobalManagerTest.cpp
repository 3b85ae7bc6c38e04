/*
 * Drives ScenesGlobalManager through whole sessions and checks which scene is active, what is
 * saved and what is shown. Most tests begin at the title: a chapter index is read from its record,
 * entering or passing a chapter saves an index, and only then do the scene and its content load.
 * Timed steps are checked by stopping one frame short of the edge and then stepping over it. The
 * index and the current chapter manager are static, and the records outlive a restart within a
 * test, so the order of Start, Enter and Saved matters. The fixtures at the end skip the title and
 * load a chapter scene directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "dialogue/UIAnim.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/SaveSystem.h"
#include "services/NeedTipPanel.h"
#include "tests/ContentFolder.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;
using flowtest::GameFlow;
using flowtest::TestChapterManager;
using flowtest::TestPersistent;

// Saved yields an optional, so the false check means that no record exists at all, not that it is
// empty. The guide index is therefore a default held in memory.
TEST_F(GameFlow, AFreshInstallOffersTheGuideChapterAndWritesNothingYet) {
    EXPECT_EQ(activeBuildIndex(), ScenesGlobalManager::kTitleSceneIndex);
    EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, ScenesGlobalManager::kGuideSceneIndex);
    EXPECT_FALSE(Saved("ScenesGlobalManager"));
    EXPECT_FALSE(manager().isGaming);
    // The manager sits in the persistent scene, which is how it can carry a chapter change through
    // while the active scene is replaced.
    EXPECT_TRUE(manager().gameObject().scene() == runtime->runtime().persistentScene());
    EXPECT_EQ(ScenesGlobalManager::MainCam.get(), Camera::main());
}

TEST_F(GameFlow, ASavedIndexThatIsNoChapterIsReportedAndTheGuideChapterIsOffered) {
    // One record has the wrong type and five are out of range. Chapters span 2 to 7, so 1 and 8
    // test the values just outside each end.
    const char* records[] = {R"({"currentSceneIndex":"three"})", R"({"currentSceneIndex":-5})",
                             R"({"currentSceneIndex":99})",      R"({"currentSceneIndex":0})",
                             R"({"currentSceneIndex":1})",       R"({"currentSceneIndex":8})"};
    for (const char* record : records) {
        SCOPED_TRACE(record);
        WriteSaved("ScenesGlobalManager", record);
        // The capture has to exist before Start, because the record is read and reported during
        // the launch.
        LogCapture log;
        Start();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, ScenesGlobalManager::kGuideSceneIndex);
        EXPECT_EQ(ScenesGlobalManager::data.currentSceneIndex, ScenesGlobalManager::kGuideSceneIndex);
        EXPECT_EQ(Saved("ScenesGlobalManager"), record) << "nothing is written until the next save";
        // Entering is the next save, so the rejected record is replaced by the index 2 that was
        // offered in its place.
        Enter(ScenesGlobalManager::currentSceneIndex);
        EXPECT_EQ(activeBuildIndex(), ScenesGlobalManager::kGuideSceneIndex);
        EXPECT_EQ(Saved("ScenesGlobalManager"), R"({"currentSceneIndex":2})");
    }
}

TEST_F(GameFlow, ASavedChapterIndexIsOfferedWithoutAComplaint) {
    // Covers both ends of the accepted range as well as the middle, so an off-by-one in the range
    // check would show up as an error or a wrong index.
    for (int index = ScenesGlobalManager::kGuideSceneIndex; index <= ScenesGlobalManager::kLastChapterSceneIndex;
         ++index) {
        SCOPED_TRACE(index);
        WriteSaved("ScenesGlobalManager", R"({"currentSceneIndex":)" + std::to_string(index) + "}");
        LogCapture log;
        Start();
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, index);
    }
}

TEST_F(GameFlow, EnteringABuildSceneThatIsNoChapterIsRefused) {
    // The last value is 8, one past the last chapter. The refusal comes before any state changes:
    // no game in progress, no fade picture and no record.
    for (int index : {-1, 0, ScenesGlobalManager::kTitleSceneIndex, ScenesGlobalManager::kLastChapterSceneIndex + 1}) {
        SCOPED_TRACE(index);
        LogCapture log;
        ScenesGlobalManager::EnterGameScene(index);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_FALSE(manager().isGaming);
        EXPECT_FALSE(manager().enterFadeImg->gameObject().activeSelf());
        // Three seconds is well past the 1 s wave of a normal entry, so a load that was merely
        // delayed would be noticed here.
        Advance(3);
        EXPECT_EQ(activeBuildIndex(), ScenesGlobalManager::kTitleSceneIndex);
        EXPECT_FALSE(Saved("ScenesGlobalManager"));
    }
}

TEST_F(GameFlow, EnteringRunsTheWaveThenSavesThenLoadsTheChapterAndItsContent) {
    Image& fade = *manager().enterFadeImg;
    ScenesGlobalManager::EnterGameScene(2);
    EXPECT_TRUE(manager().isGaming);
    EXPECT_TRUE(fade.gameObject().activeSelf());
    // Stops one frame before the 1 s wave ends. The Step below crosses that edge, which pins the
    // save to a single frame.
    Advance(1 - kFrame);
    EXPECT_FALSE(Saved("ScenesGlobalManager")) << "the index is saved when the wave is complete";
    // Capturing starts before the frame that ends the wave, so the messages of the load that
    // follows are all in it.
    LogCapture log;
    Step();
    EXPECT_FLOAT_EQ(fade.material()->GetFloat("_RoundWaveStrength"), 0.2f);
    EXPECT_EQ(Saved("ScenesGlobalManager"), R"({"currentSceneIndex":2})");
    // The title is still active in the frame that writes the record: the save comes first and the
    // scene change after it.
    EXPECT_EQ(activeBuildIndex(), ScenesGlobalManager::kTitleSceneIndex);

    // The scene change and the content load take a few frames more, so the chapter is checked
    // after three.
    Step(3);
    EXPECT_EQ(activeBuildIndex(), 2);
    ASSERT_NE(chapterContent(), nullptr);
    EXPECT_EQ(chapterContent()->name(), "Scene0");
    EXPECT_EQ(TestChapterManager::inits, 1);
    // The static manager reference must point at the component on the loaded content root, not at
    // one left from elsewhere.
    EXPECT_EQ(ScenesGlobalManager::currentSceneManager.get(), chapterContent()->GetComponent<SceneManagerBase>());
    EXPECT_EQ(TestPersistent::loads, 1) << "the inactive drawer is restored before it ever woke";
    EXPECT_FALSE(manager().btnSettings->activeSelf()) << "hidden throughout the guide chapter";
    EXPECT_TRUE(manager().startTipTime);
    EXPECT_TRUE(log.Contains("关卡加载完成"));
    EXPECT_TRUE(log.Contains("InitSceneManager"));
    EXPECT_TRUE(log.Contains("进入第2场景"));

    // The entry picture fades out over 0.5 s from the frame the chapter started in, then goes.
    Advance(TestChapterManager::lastInitTime + 0.5 - kFrame - Now());
    // The wait is measured from the chapter's own start time, not from now, because some frames
    // have passed since then. One frame before the 0.5 s are over, the picture is still partly
    // visible.
    EXPECT_TRUE(fade.gameObject().activeSelf());
    EXPECT_GT(fade.color().a, 0);
    Step();
    EXPECT_FALSE(fade.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fade.color().a, 0);
}

TEST_F(GameFlow, EnteringChapterFiveBringsTheWatchOnlyWhenItIsMissing) {
    Enter(ScenesGlobalManager::kLastChapterSceneIndex);
    ASSERT_EQ(activeBuildIndex(), 7);
    ASSERT_NE(bar().FindUIItemByID(11006), nullptr);
    // Nothing was added by the test itself: entering chapter index 7 put item 11006 in the bar and
    // saved it.
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[11006]})");
    EXPECT_TRUE(manager().btnSettings->activeSelf());

    // A second launch over the same records. The bar now restores 11006 by itself, so the entry
    // has to find it there and leave the count at 1.
    Start();
    Enter(ScenesGlobalManager::kLastChapterSceneIndex);
    EXPECT_EQ(bar().playerUIItemsList.size(), 1u) << "the restored watch is not added twice";
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[11006]})");
}

TEST_F(GameFlow, PassingAChapterSavesTheNextIndexBeforeItsSceneLoads) {
    Enter(2);
    // Two items go in so that the pass has one to drop, 12001, and one to keep, 11006.
    bar().AddUIItem(12001, nullptr, true, false);
    bar().AddUIItem(11006, nullptr, true, false);
    int fadeOver = 0;
    ScenesGlobalManager::LoadNextScene(true, [&] { ++fadeOver; });
    // The idle clock stops at the call itself, before the fade has run, and starts again only in
    // the new chapter.
    EXPECT_FALSE(manager().startTipTime);
    Advance(1 - kFrame);
    EXPECT_EQ(Saved("ScenesGlobalManager"), R"({"currentSceneIndex":2})") << "saved once the 1 s fade to black is over";
    // Until the fade ends the bar is whole. The item clean-up and the index save both fall in the
    // next frame.
    EXPECT_EQ(bar().playerUIItemsList.size(), 2u);
    Step();
    EXPECT_EQ(Saved("ScenesGlobalManager"), R"({"currentSceneIndex":3})");
    EXPECT_EQ(activeBuildIndex(), 2) << "saved while the guide chapter is still there";
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[11006]})") << "only the watch travels";

    Step(3);
    EXPECT_EQ(activeBuildIndex(), 3);
    ASSERT_NE(chapterContent(), nullptr);
    EXPECT_EQ(chapterContent()->name(), "Scene1");
    // The counter runs on through the session: one start for the guide chapter and one for this
    // one.
    EXPECT_EQ(TestChapterManager::inits, 2);
    EXPECT_TRUE(manager().btnSettings->activeSelf());
    EXPECT_TRUE(manager().startTipTime);
    // The callback waits for the black screen to clear, so a loaded and started chapter is not
    // enough to fire it.
    EXPECT_EQ(fadeOver, 0);
    // The black screen clears over 2 s from the frame the new chapter started in.
    Advance(TestChapterManager::lastInitTime + 2 - kFrame - Now());
    EXPECT_EQ(fadeOver, 0);
    EXPECT_TRUE(manager().sceneChangeAnimator->FadeBg->gameObject().activeSelf());
    Step();
    // The callback and the switching off of the black screen fall in the same frame, and the
    // callback comes exactly once.
    EXPECT_EQ(fadeOver, 1);
    EXPECT_FALSE(manager().sceneChangeAnimator->FadeBg->gameObject().activeSelf());
}

TEST_F(GameFlow, PassingTheLastChapterIsRefusedAndKeepsTheSaveAndTheItems) {
    Enter(ScenesGlobalManager::kLastChapterSceneIndex);
    // Entering the last chapter already brought 11006, so this makes two items. A pass that went
    // through would drop 12001, which is how the checks below would notice it.
    bar().AddUIItem(12001, nullptr, true, false);
    const std::optional<std::string> items = Saved("PlayerItemsList");
    // Kept to show that the content object is the same one afterwards, not a reloaded copy with
    // the same name.
    GameObject* content = chapterContent();
    int fadeOver = 0;
    LogCapture log;
    ScenesGlobalManager::LoadNextScene(true, [&] { ++fadeOver; });
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(manager().startTipTime) << "the idle clock runs on in the chapter";
    EXPECT_FALSE(manager().sceneChangeAnimator->FadeBg->gameObject().activeSelf()) << "no fade to black";
    // Longer than the 1 s fade to black and the 2 s clearing together, so a pass that had begun
    // would be over by now.
    Advance(4);
    EXPECT_EQ(activeBuildIndex(), ScenesGlobalManager::kLastChapterSceneIndex);
    EXPECT_EQ(chapterContent(), content);
    EXPECT_EQ(TestChapterManager::inits, 1);
    EXPECT_EQ(Saved("ScenesGlobalManager"), R"({"currentSceneIndex":7})");
    EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, ScenesGlobalManager::kLastChapterSceneIndex);
    EXPECT_EQ(Saved("PlayerItemsList"), items) << "the scene items stay in the bar";
    EXPECT_EQ(bar().playerUIItemsList.size(), 2u);
    EXPECT_EQ(fadeOver, 0);
}

TEST_F(GameFlow, ARestartResumesTheChapterThatWasReachedWithItsItems) {
    Enter(2);
    bar().AddUIItem(11006, nullptr, true, false);
    ScenesGlobalManager::LoadNextScene(false, nullptr);
    // With false as the first argument one second is enough to reach scene 3. In the pass with
    // true, above, scene 2 is still active at that point.
    Advance(1);
    ASSERT_EQ(activeBuildIndex(), 3);

    Start();
    EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, 3) << "the title offers the chapter reached";
    Enter(ScenesGlobalManager::currentSceneIndex);
    EXPECT_EQ(activeBuildIndex(), 3);
    EXPECT_EQ(chapterContent()->name(), "Scene1");
    ASSERT_EQ(bar().playerUIItemsList.size(), 1u);
    EXPECT_EQ(bar().playerUIItemsList[0]->gameObject().name(), "UIItem-11006");
    // The chapter manager is told of items restored from the record as well as of those picked up
    // during play, so a chapter can rely on that one notice.
    EXPECT_EQ(TestChapterManager::itemsAdded, std::vector<int>{11006}) << "a restored item reaches the chapter too";
}

TEST_F(GameFlow, BackToEnterReturnsToTheTitleWithAFreshManager) {
    Enter(2);
    ScenesGlobalManager* old = &manager();
    // A fresh manager may take the old one's memory: identities are compared, not addresses.
    const ObjectId oldId = old->id();
    // Clears isGaming within the call, but the manager is replaced only by the next frame. The old
    // pointer may be read up to the Step and not after it, hence the id copied beforehand.
    old->BackToEnter();
    EXPECT_FALSE(old->isGaming);
    Step();
    EXPECT_EQ(activeBuildIndex(), ScenesGlobalManager::kTitleSceneIndex);
    // Exactly one manager is left, so the old one is really gone and does not linger beside the
    // new one.
    EXPECT_EQ(runtime->runtime().FindObjectsOfType<ScenesGlobalManager>(true).size(), 1u);
    EXPECT_NE(manager().id(), oldId);
    EXPECT_FALSE(manager().isGaming);
    EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, 2) << "the fresh manager reloads the record";
}

TEST_F(GameFlow, MissingChapterContentStopsTheStartButTheIndexIsAlreadySaved) {
    // Scene 3 has content in this folder and scene 4 has none, so the pass below reaches a scene
    // it cannot fill.
    Enter(3);
    LogCapture log;
    ScenesGlobalManager::LoadNextScene(false, nullptr);
    Advance(1);
    EXPECT_EQ(activeBuildIndex(), 4);
    // The index is saved before the content is looked for, so a failed start still leaves the
    // player at chapter index 4 on the next launch.
    EXPECT_EQ(Saved("ScenesGlobalManager"), R"({"currentSceneIndex":4})");
    EXPECT_EQ(chapterContent(), nullptr);
    // The one start counted is that of scene 3.
    EXPECT_EQ(TestChapterManager::inits, 1);
    EXPECT_GT(log.Count(LogLevel::Error), 0u) << "the missing bundle is reported";
    EXPECT_FALSE(manager().startTipTime);
}

TEST_F(GameFlow, TheGameOverButtonAsksTheChannelToExit) {
    Enter(7);
    // Switched on directly, which spares the test from playing the chapter to its end.
    manager().overBg->SetActive(true);
    manager().GameOverBtn->Press();
    Step();
    EXPECT_FALSE(runtime->platform().quitRequested()) << "the channel's exit dialog asks first";
    GameObject* confirm = GameObject::Find("ChannelExit/Confirm");
    ASSERT_NE(confirm, nullptr);
    confirm->GetComponent<Button>()->Press();
    Step(2);
    EXPECT_TRUE(runtime->platform().quitRequested());
}

namespace {

// A chapter scene that brings its own global manager in test mode and its content already in it.
class TestEntry : public ::testing::Test, protected ContentFolder {
protected:
    // Works on a copy of the content so the source folder stays unchanged. The shell scene must be
    // written and the test components registered before the runtime is built, since it starts from
    // that folder.
    TestEntry() {
        const std::filesystem::path source = ESCAPE_SOURCE_DIR "/tests/flow/content";
        std::filesystem::copy(source, content.path(), std::filesystem::copy_options::recursive);
        auto scene = nlohmann::json::parse(FileSystem::ReadAllText(source / "Scenes/SceneEnter.json").value());
        scene["objects"][0]["components"][0]["isTest"] = true;
        // Tagged "Scene" like loaded chapter content, so the start finds it in place.
        scene["objects"].push_back(
            {{"name", "Scene1"}, {"tag", "Scene"}, {"components", {{{"type", "TestChapterManager"}}}}});
        Write("Scenes/Shell.json", scene.dump());
        flowtest::RegisterTestComponents();
        // The counters are static and would otherwise carry over from earlier tests.
        TestChapterManager::Reset();
        runtime = std::make_unique<HeadlessRuntime>(Options());
    }

    // A pointer, because the runtime can be built only after the constructor has prepared the
    // folder.
    std::unique_ptr<HeadlessRuntime> runtime;
};

}  // namespace

TEST_F(TestEntry, AChapterSceneStartsItselfButTheIdleClockNeverRuns) {
    SceneManager::LoadScene(3);
    runtime->StepFrames(2);
    ScenesGlobalManager& manager = ScenesGlobalManager::Instance();
    EXPECT_EQ(TestChapterManager::inits, 1);
    EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, 3);
    EXPECT_TRUE(manager.btnSettings->activeSelf());
    EXPECT_FALSE(manager.isGaming);
    EXPECT_TRUE(FileSystem::Exists(data.path() + "/GameDatas/AdTipManager")) << "the hint state was initialised";
    // Even with the flag forced on, 61 s bring neither a tween on the panel nor any alpha, so the
    // flag alone does not raise the tip in a directly started chapter.
    manager.startTipTime = true;
    runtime->Advance(61, 0.125);
    EXPECT_FALSE(Tweens::IsTweening(NeedTipPanel::Instance().cg.get()));
    EXPECT_EQ(NeedTipPanel::Instance().cg->alpha(), 0);
}

namespace {

// A chapter scene that starts itself but is only a shell, as the shipped chapter scenes are: its
// content is the chapter's bundle, loaded as an entry from the title loads it.
class TestEntryFromBundle : public ::testing::Test, protected ContentFolder {
protected:
    // Adds no content object to the scene and builds no runtime: each case calls Launch for its
    // own.
    TestEntryFromBundle() {
        const std::filesystem::path source = ESCAPE_SOURCE_DIR "/tests/flow/content";
        std::filesystem::copy(source, content.path(), std::filesystem::copy_options::recursive);
        auto scene = nlohmann::json::parse(FileSystem::ReadAllText(source / "Scenes/SceneEnter.json").value());
        scene["objects"][0]["components"][0]["isTest"] = true;
        Write("Scenes/Shell.json", scene.dump());
        flowtest::RegisterTestComponents();
    }

    // A fresh launch: the manager kept from an earlier chapter scene would stay the only one.
    void Launch() {
        // The old runtime is destroyed before the new one is built. Assigning over it would
        // construct the second while the first still lived.
        runtime.reset();
        TestChapterManager::Reset();
        runtime = std::make_unique<HeadlessRuntime>(Options());
    }

    std::unique_ptr<HeadlessRuntime> runtime;
};

}  // namespace

TEST_F(TestEntryFromBundle, AShellChapterSceneLoadsItsBundleContentOrShowsItMissing) {
    struct Case {
        int buildIndex;
        const char* content;  // nullptr: the chapter has no bundle in this folder
    };
    for (const Case& c : {Case{3, "Scene1"}, Case{4, nullptr}}) {
        SCOPED_TRACE(c.buildIndex);
        Launch();
        // Opened after Launch, so the error count covers the chapter load alone.
        LogCapture log;
        SceneManager::LoadScene(c.buildIndex);
        runtime->StepFrames(4);
        // The index follows the loaded scene even when its content is missing.
        EXPECT_EQ(ScenesGlobalManager::currentSceneIndex, c.buildIndex);
        GameObject* content = GameObject::FindWithTag("Scene");
        if (c.content) {
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(content->name(), c.content);
            EXPECT_EQ(TestChapterManager::inits, 1);
            EXPECT_EQ(ScenesGlobalManager::currentSceneManager.get(), content->GetComponent<SceneManagerBase>());
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        } else {
            EXPECT_EQ(content, nullptr);
            EXPECT_EQ(TestChapterManager::inits, 0);
            EXPECT_NE(GameObject::Find("MissingChapterNotice"), nullptr) << "the missing chapter is shown";
            // Chapters count from 0 at build index 2, so build index 4 is chapter 2.
            EXPECT_TRUE(log.Contains("The content of chapter 2"));
        }
    }
}
