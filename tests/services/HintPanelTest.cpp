/*
 * Drives the hint panel through a whole play session: opening it on the current hint, paging,
 * unlocking by story steps or adverts, saving, closing, and the prompt that offers a hint after an
 * idle minute. Tests tap scene objects, advance the time past the fades and then read the panel,
 * the log and the save file. AdTipManager holds the hint list, the hint on display and whether the
 * panel shows; ScenesGlobalManager holds the idle clock, which starts again once the panel has
 * closed. The fixture chapter's hints are 101, 102 and 103, in that order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogue/DialogSystem.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/sdk/AdPlugin.h"
#include "engine/sdk/AdvertPanel.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/RoomChangeComponent.h"
#include "flow/RoomComponent.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/DropItem.h"
#include "items/UIItem.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "services/AdTipManager.h"
#include "services/NeedTipPanel.h"
#include "tests/services/HintsFixture.h"

using namespace engine;

namespace {

class HintPanel : public hintstest::HintsFixture {
protected:
    static AdTipManager& hints() { return AdTipManager::Instance(); }
    // 0 stands for no hint on display; the fixture's ids start at 101, so the two cannot be
    // confused.
    static int ShownId() { return hints().currentTip ? hints().currentTip->tipData.TipId : 0; }
    // An id that is not in the list reads as locked.
    static bool Unlocked(int id) {
        for (const auto& entry : hints().tipDataList)
            if (entry->tipData.TipId == id) return entry->unlock;
        return false;
    }
    static const CanvasGroup& panel() { return Get<CanvasGroup>("TipPanel"); }
    static UIPlayerItemsListCtrl& bar() { return *SceneUIManager::Instance().PlayerItemsListCtrl; }
    // Needs full alpha and open input together, so a panel still fading in, or one that has begun
    // to close, does not count as open.
    static bool PanelOpen() { return panel().alpha() == 1 && panel().interactable(); }
    // Reads the file itself, so a test sees what was written and not what the manager holds in
    // memory. Without a file the result is nullopt, which differs from any text, so comparing two
    // reads also notices a file that has just appeared.
    std::optional<std::string> Saved() const {
        return FileSystem::ReadAllText(data.path() + "/GameDatas/AdTipManager");
    }

    void Open() {
        Tap("HintBtn");
        // Half a second covers the fade, which is still running 0.3 s after the tap and over by
        // about 0.45 s.
        session.Advance(0.5);
        // A failure here leaves only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(PanelOpen());
    }
    // Plays the advert of the button, watched to its end or closed as soon as it can be.
    void Advert(const std::string& button, bool watch) {
        Tap(button);
        ASSERT_NE(GameObject::Find("AdvertPanel"), nullptr) << "an advert shows";
        // Past kLength the advert counts as watched and earns its reward. Past kCloseAfter it can
        // be closed, but without the reward. The extra 0.1 s keeps the tap clear of the exact
        // limit.
        session.Advance(watch ? engine::AdvertPanel::kLength + 0.1 : engine::AdvertPanel::kCloseAfter + 0.1);
        Tap("AdvertPanel/Close");
        // Lets the result of the advert reach the game before the caller looks at the hint.
        session.StepFrames(2);
    }
    static bool BannerShown() { return engine::AdPlugin::requests().bannerVisible; }
    // What the panel shows: the cover and its advert button, or the hint with its text and pictures.
    void ExpectCovered(bool covered) {
        EXPECT_EQ(Active("Cover"), covered);
        EXPECT_EQ(Active("ShowBtn"), covered);
        EXPECT_EQ(Active("Info"), !covered);
        // While covered, both pictures must have no override sprite, so nothing of a hint shown
        // earlier remains behind the cover.
        EXPECT_EQ(Get<Image>("TipImage").overrideSprite() == nullptr, covered);
        EXPECT_EQ(Get<Image>("Emoji").overrideSprite() == nullptr, covered);
    }
    void ExpectPaging(bool previous, bool next) {
        EXPECT_EQ(Active("PreBtn"), previous);
        EXPECT_EQ(Active("NextBtn"), next);
    }
};

}  // namespace

TEST_F(HintPanel, OpensOnTheFirstLockedHintCoveredAndSetsTheRestOfTheScreenAside) {
    // The bar is shown first, so that its alpha of 0 at the end can only come from the panel
    // opening.
    bar().Show(true);
    Tap("HintBtn");
    EXPECT_TRUE(hints().isShowing);
    EXPECT_FALSE(panel().interactable()) << "input waits for the fade";
    session.Advance(0.3);
    EXPECT_LT(panel().alpha(), 1);
    session.Advance(0.15);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(ShownId(), 101);
    EXPECT_EQ(hints().currentIndex, 0);
    ExpectCovered(true);
    ExpectPaging(false, false);
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(Active("BtnSettings"));
    EXPECT_EQ(Get<CanvasGroup>("PlayerItemsList").alpha(), 0);
}

TEST_F(HintPanel, StoryUnlocksMoveItOnAndUnlockedHintsStayReadable) {
    Tap("Lamp");
    EXPECT_TRUE(Unlocked(101));
    Open();
    EXPECT_EQ(ShownId(), 102) << "the current step is the first hint still locked";
    ExpectCovered(true);
    // Next needs the hint on display to be unlocked and another one to follow it. Here 102 is
    // still locked, so only Previous shows.
    ExpectPaging(true, false);

    Tap("PreBtn");
    EXPECT_EQ(ShownId(), 101);
    ExpectCovered(false);
    EXPECT_EQ(Get<Text>("Info").text(), "点亮台灯");
    ExpectPaging(false, true);

    hints().UnlockTipById(102);  // a story step while the panel is open: shown at the next filling in
    EXPECT_TRUE(Unlocked(102));
    Tap("NextBtn");
    EXPECT_EQ(ShownId(), 102);
    ExpectCovered(false);
    // Now 102 is unlocked and 103 follows, so both buttons show.
    ExpectPaging(true, true);
}

TEST_F(HintPanel, ADropTargetAndARoomChangeButtonOfTheChapterMoveItOn) {
    GameObject& room = *GameObject::Find("Room");
    auto& drawer = GameObject::Create("DrawerLock", &room.transform()).AddComponent<Game::ClickItem::DropItem>();
    drawer.targetsID = {12001};
    drawer.unlockTipID = 101;
    auto& study = GameObject::Create("Study", &room.transform()).AddComponent<RoomComponent>();
    auto& door = GameObject::Create("StudyDoor", &room.transform()).AddComponent<RoomChangeComponent>();
    door.nextRoom = engine::Ref(&study);
    door.unlockTipId = 102;
    // Gives the components created above a frame to start before they are used.
    session.StepFrames(1);

    bar().AddUIItem(12001, nullptr, true, true);
    session.StepFrames(1);
    UIItem& key = *bar().playerUIItemsList.back();
    // The drop is handed straight to OnDrop() instead of going through the pointer path, so the
    // test fills in what a real drag would have set: the dragging flag here and the dragged object
    // in the event below.
    key.isDragging = true;
    PointerEventData drop;
    drop.pointerDrag = &key.gameObject();
    drawer.OnDrop(drop);
    session.StepFrames(1);
    // Makes sure the item was accepted; otherwise the wrong hint id below would point to the panel
    // instead of the drop.
    ASSERT_TRUE(drawer.dropOver());
    Open();
    EXPECT_EQ(ShownId(), 102) << "the drop target's hint";
    // The full path tells this button from others named Close, such as the one on the advert.
    Tap("ScenesGlobalManager/Canvas/TipPanel/Close");
    session.Advance(0.6);

    PointerEventData click;
    door.OnPointerClick(click);
    session.StepFrames(1);
    Open();
    EXPECT_EQ(ShownId(), 103) << "the room-change button's hint";
    ExpectCovered(true);
}

TEST_F(HintPanel, AnAdvertWatchedToTheEndRevealsTheHintOnDisplayAndSavesIt) {
    Open();
    Advert("ShowBtn", true);
    EXPECT_TRUE(Logged(R"("id":"ShowAdTip")"));
    EXPECT_TRUE(Unlocked(101));
    ExpectCovered(false);
    ExpectPaging(false, true);
    // Looks for the exact text in the save file, so the order of the fields matters too: renaming
    // or moving one breaks this check even if loading still works.
    EXPECT_NE(Saved()->find(
                  R"("TipId":101,"TipInfo":"点亮台灯","TipImageName":"lamp","TipEmojiName":"smile"},"unlock":true)"),
              std::string::npos);

    Tap("NextBtn");
    EXPECT_EQ(ShownId(), 102);
    ExpectCovered(true);  // paging forward shows the next hint covered
    ExpectPaging(true, false);

    session.Restart();
    // As in the fixture's SetUp(), three frames bring the chapter back after a launch before its
    // hints are read.
    session.StepFrames(3);
    EXPECT_TRUE(Unlocked(101)) << "kept after a restart";
    EXPECT_FALSE(Unlocked(102));
}

TEST_F(HintPanel, AnAdvertClosedEarlyOrNotThereUnlocksNothing) {
    Open();
    // Taken once the panel is open, so the comparison below covers the advert alone.
    const std::optional<std::string> before = Saved();
    Advert("ShowBtn", false);
    EXPECT_FALSE(Unlocked(101));
    ExpectCovered(true);
    EXPECT_TRUE(PanelOpen()) << "the panel stays open for another try";
    EXPECT_EQ(Saved(), before);

    engine::LocalSdkOutcomes::advertFills = false;
    // A plain Tap(), because Advert() requires an advert panel to appear and here none does.
    Tap("ShowBtn");
    session.StepFrames(2);
    EXPECT_TRUE(Logged("no fill"));
    EXPECT_FALSE(Unlocked(101));
    // A missing advert is logged, but must not count as an error.
    EXPECT_EQ(session.log().errorCount(), 0u);
}

TEST_F(HintPanel, WithEveryHintUnlockedItOpensOnTheLastWithoutNext) {
    // With no locked hint left to open on, the panel falls back to the last one, 103, at index 2
    // of the list counted from 0.
    for (int id : {101, 102, 103}) hints().UnlockTipById(id);
    Open();
    EXPECT_EQ(ShownId(), 103);
    EXPECT_EQ(hints().currentIndex, 2);
    ExpectCovered(false);
    ExpectPaging(true, false);
}

TEST_F(HintPanel, ClosingBringsTheScreenBackAndRestartsTheIdleMinuteOnceFaded) {
    bar().Show(true);
    Open();
    ASSERT_EQ(Get<CanvasGroup>("PlayerItemsList").alpha(), 0);
    ScenesGlobalManager& manager = ScenesGlobalManager::Instance();
    // Cleared by hand, so that finding it true later proves that closing the panel set it.
    manager.startTipTime = false;
    Tap("ScenesGlobalManager/Canvas/TipPanel/Close");
    EXPECT_FALSE(hints().isShowing);
    EXPECT_FALSE(panel().interactable()) << "input stops at once";
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Get<CanvasGroup>("PlayerItemsList").alpha(), 1) << "the bar is back";
    // The fade is still running here and over after the next 0.2 s. The item bar returns as soon
    // as Close is tapped, while the settings button and the idle clock wait for the end of the
    // fade.
    session.Advance(0.4);
    EXPECT_FALSE(Active("BtnSettings"));
    EXPECT_FALSE(manager.startTipTime);
    session.Advance(0.2);
    EXPECT_EQ(panel().alpha(), 0);
    EXPECT_TRUE(Active("BtnSettings"));
    EXPECT_TRUE(manager.startTipTime);
    // The fade ended somewhere within the last 0.2 s, hence the tolerance. The 59 s below
    // therefore make at most 59.2 s on the clock, short of a minute, and 1.5 s more bring it to at
    // least 60.5 s.
    EXPECT_NEAR(manager.lastSaveTime, Time::time(), 0.2f) << "the minute counts from the closing";
    session.Advance(59);
    EXPECT_EQ(Get<CanvasGroup>("cg").alpha(), 0) << "not offered before a full minute";
    session.Advance(1.5);
    EXPECT_EQ(Get<CanvasGroup>("cg").alpha(), 1);
}

TEST_F(HintPanel, AChapterWithoutHintsKeepsThePanelClosed) {
    // Emptied while the chapter is running, so the check for hints has to happen at the tap.
    ScenesGlobalManager::currentSceneManager->sceneTipList.clear();
    Tap("HintBtn");
    session.Advance(0.5);
    EXPECT_FALSE(hints().isShowing);
    EXPECT_EQ(panel().alpha(), 0);
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(Logged("This chapter has no hints"));
}

TEST_F(HintPanel, TheIdlePromptsAdvertOpensThePanelOnTheCurrentStepUnlocked) {
    // Unlocks 101, which makes 102 the current step and gives Previous somewhere to go.
    Tap("Lamp");
    session.Advance(61);
    const CanvasGroup& prompt = Get<CanvasGroup>("cg");
    ASSERT_EQ(prompt.alpha(), 1) << "offered after a minute without progress";
    // The clock stops once the prompt is offered and stays stopped through the advert and the
    // panel, until the panel has closed.
    EXPECT_FALSE(ScenesGlobalManager::Instance().startTipTime);

    Advert("adBtn", true);
    EXPECT_TRUE(Logged(R"("id":"ShowNeedTip")"));
    EXPECT_FALSE(prompt.interactable());
    session.Advance(0.5);
    EXPECT_EQ(prompt.alpha(), 0);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(ShownId(), 102);
    EXPECT_TRUE(Unlocked(102)) << "the reward unlocks the current step";
    ExpectCovered(false);
    ExpectPaging(true, true);  // on to the next hint, which shows covered
    EXPECT_FALSE(BannerShown()) << "this opening shows no banner";
    EXPECT_FALSE(ScenesGlobalManager::Instance().startTipTime) << "the idle clock waits for the panel to close";

    Tap("ScenesGlobalManager/Canvas/TipPanel/Close");
    session.Advance(0.6);
    EXPECT_TRUE(ScenesGlobalManager::Instance().startTipTime);
}

TEST_F(HintPanel, TheIdlePromptWaitsWhileADialogueShows) {
    DialogSystem::Instance().isShowDialogUI = true;
    // Well over a minute, so the prompt would show if time in a dialogue counted. If these 90 s
    // were merely held back, it would show soon after the flag drops, which the 59 s below rule
    // out.
    session.Advance(90);
    EXPECT_EQ(Get<CanvasGroup>("cg").alpha(), 0);
    DialogSystem::Instance().isShowDialogUI = false;
    session.Advance(59);
    EXPECT_EQ(Get<CanvasGroup>("cg").alpha(), 0) << "the minute starts when the dialogue closes";
    session.Advance(1.5);
    EXPECT_EQ(Get<CanvasGroup>("cg").alpha(), 1);
}

TEST_F(HintPanel, BackClosesTheOpenPanelFirst) {
    Open();
    session.PressBack();
    EXPECT_FALSE(hints().isShowing);
    session.Advance(0.6);
    EXPECT_EQ(panel().alpha(), 0);
    // The panel used up the press, so it did not go on to quit the game.
    EXPECT_FALSE(engine::Runtime::Current().platform().quitRequested()) << "the game goes on";
}
