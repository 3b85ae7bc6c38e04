/*
 * Checks the bar of held items: which slots it has and in what order, what it writes to its saved
 * record, and when it can be seen. Tests that need a certain record write it first and then start
 * and enter the game again, because the bar reads it while loading. The slot ids, the exact text
 * of the record and the alpha of the canvas group are compared with each other. The flag isShow
 * holds the wanted state, while the alpha is what can be seen, and the two differ during a
 * temporary hide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "dialogue/DialogSystem.h"
#include "engine/core/LogCapture.h"
#include "puzzles/Chapter3/CcdGame/CcdGame.h"
#include "puzzles/Chapter3/SlingShot/SlingShot.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;

namespace {

class ItemsBar : public flowtest::GameFlow {
protected:
    ItemsBar() { Enter(3); }

    // Ids in bar order, oldest first. Each entry is dereferenced, so after a slot was destroyed
    // behind the bar's back this may be called just once a save has dropped the dead entry.
    std::vector<int> Held() const {
        std::vector<int> ids;
        for (const Ref<UIItem>& slot : bar().playerUIItemsList) ids.push_back(slot->ID);
        return ids;
    }
    void WriteRecord(const std::string& json) const { WriteSaved("PlayerItemsList", json); }
};

}  // namespace

TEST_F(ItemsBar, AnIdHeldTwiceGetsTwoSlotsAndRemovalTakesTheFirst) {
    bar().AddUIItem(12001, nullptr, true, false);
    bar().AddUIItem(12003, nullptr, true, false);
    bar().AddUIItem(12001, nullptr, true, false);
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12001,12003,12001]})");
    UIItem* first = bar().playerUIItemsList[0].get();
    EXPECT_EQ(first->gameObject().name(), "UIItem-12001");
    // Removal by id takes the first match, so 12001, 12003, 12001 becomes 12003, 12001 and the
    // later copy keeps its place.
    bar().RemoveUIItem(12001, true);
    EXPECT_EQ(Held(), (std::vector<int>{12003, 12001}));
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12003,12001]})");
    Step();
    EXPECT_EQ(bar().FindUIItemByID(12001), bar().playerUIItemsList[1].get());
}

TEST_F(ItemsBar, LoadingARecordRebuildsTheSlotsAsLiveAdditionsWithoutSaving) {
    // Spaced out, so a save (compact) would show.
    const std::string record = R"({"isShow": true, "uiItems": [12003, 11006, 12001]})";
    WriteRecord(record);
    Start();
    std::vector<int> events;
    // Called directly instead of through Enter, so that the listener below is in place before time
    // advances and the slots are loaded.
    ScenesGlobalManager::EnterGameScene(3);
    SceneUIManager::Instance().OnGetItem.AddListenerUnowned([&](int id) { events.push_back(id); });
    Advance(3);
    EXPECT_EQ(Held(), (std::vector<int>{12003, 11006, 12001}));
    EXPECT_EQ(events, (std::vector<int>{12003, 11006, 12001}));
    EXPECT_EQ(flowtest::TestChapterManager::itemsAdded, (std::vector<int>{12003, 11006, 12001}));
    EXPECT_EQ(Saved("PlayerItemsList"), record) << "nothing is saved while loading";
}

TEST_F(ItemsBar, AHiddenEmptyRecordLoadsHiddenAndItemsFadeTheBarIn) {
    WriteRecord(R"({"isShow":false,"uiItems":[]})");
    Start();
    Enter(3);
    EXPECT_FALSE(bar().isShow);
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0);

    // The same hidden state, now with an item in the record. Loading goes through the normal
    // addition, which shows the bar, so isShow ends up true against the record.
    WriteRecord(R"({"isShow":false,"uiItems":[12001]})");
    Start();
    Enter(3);
    EXPECT_TRUE(bar().isShow) << "the first addition fades a bar that is not opaque in";
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1);
}

TEST_F(ItemsBar, RemovingTheLastItemHidesTheBarOnlyWhenAsked) {
    bar().AddUIItem(12001, nullptr, true, false);
    Advance(0.5);
    bar().RemoveUIItem(12001, false);
    Advance(0.5);
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1) << "with false the empty bar stays";

    bar().AddUIItem(12001, nullptr, true, false);
    // The second argument asks for the bar to hide if this leaves it empty. The saved isShow turns
    // false at once, before the fade has run.
    bar().RemoveUIItem(12001, true);
    EXPECT_FALSE(bar().canvasGroup->blocksRaycasts()) << "inert from the start of the fade";
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":false,"uiItems":[]})");
    // Stops one frame short of the fade's end, where some alpha must be left; the next step brings
    // it to 0.
    Advance(0.5 - kFrame);
    EXPECT_GT(bar().canvasGroup->alpha(), 0) << "the bar fades out over 0.5 s";
    Step();
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0);
}

TEST_F(ItemsBar, SceneCleanKeepsOnlyTheWatchAndSaysHowManyWent) {
    for (int id : {11006, 12001, 12003}) bar().AddUIItem(id, nullptr, true, false);
    LogCapture log;
    bar().SceneClean();
    EXPECT_EQ(Held(), std::vector<int>{11006});
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[11006]})");
    EXPECT_TRUE(log.Contains("关卡残留道具清理完毕,清除掉了2个"));
    Step();
    // The slots sit under the first child of the bar's first child. The frame before this lets the
    // destroyed ones leave the hierarchy, so that 11006 alone is counted.
    EXPECT_EQ(bar().transform().GetChild(0)->GetChild(0)->childCount(), 1) << "the other slots are destroyed";

    bar().RemoveUIItem(11006, false);
    log.lines.clear();
    // With the file gone, a save made by SceneClean would create it again. Its absence at the end
    // shows that nothing was written.
    std::filesystem::remove(SavePath("PlayerItemsList"));
    bar().SceneClean();
    EXPECT_TRUE(log.lines.empty()) << "an empty bar does nothing at all";
    EXPECT_FALSE(Saved("PlayerItemsList"));
}

TEST_F(ItemsBar, TemporaryHidingReturnsToTheWantedState) {
    bar().Hide(true);
    // Passing true ends a temporary hide, it does not force the bar to show. Hide has set isShow
    // to false, so there is nothing to return to.
    bar().ControlShowUIPlayerItem(true);
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0) << "not meant to show, so it stays hidden";

    bar().Show(true);
    // A dialog lowers the alpha but leaves isShow alone, and that is how the end of the dialog
    // knows to bring the bar back.
    DialogSystem::Instance().OnDialogStart.Invoke();
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0);
    EXPECT_TRUE(bar().isShow);
    DialogSystem::Instance().OnDialogEnd.Invoke();
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1);
    EXPECT_TRUE(bar().canvasGroup->interactable());
}

TEST_F(ItemsBar, TheInitListenerMaySetTheNextOneWhileItRuns) {
    std::vector<std::string> heard;
    const std::string label(64, 'i');  // too big to sit inside the function object
    // The listener replaces itself during its own call. Init therefore has to run it from
    // something that outlives the assignment, or label would be destroyed before the line that
    // reads it.
    bar().OnInitOver = [this, &heard, label] {
        bar().OnInitOver = [&heard] { heard.push_back("next"); };
        heard.push_back("first " + label.substr(0, 1));  // its captures are still there
    };
    bar().Init();
    bar().Init();
    EXPECT_EQ(heard, (std::vector<std::string>{"first i", "next"}));
}

TEST_F(ItemsBar, ATrailStillInFlightWhenTheBarGoesEndsQuietly) {
    // Passing a transform to the addition gives the trail its starting place; the other tests pass
    // null.
    Transform& from = GameObject::Create("picked").transform();
    bar().AddUIItem(12001, &from, true, false);
    Step();  // the trail starts a frame after the addition
    // Held separately because the parent of the trails must be looked at after the bar, and its
    // own reference to it, are gone.
    Ref<Transform> trails(bar().trailParent.get());
    ASSERT_TRUE(trails);
    auto flying = [&trails] {
        int count = 0;
        // Counts active children, since a finished trail is switched off and may remain as a
        // child.
        for (Transform* trail : trails->children()) count += trail->gameObject().activeSelf();
        return count;
    };
    ASSERT_EQ(flying(), 1);
    GameObject::Destroy(&bar());
    Step();
    Advance(0.5);  // the flight ends after the bar that pooled the trail is gone
    ASSERT_TRUE(trails);
    EXPECT_EQ(flying(), 0);
}

TEST_F(ItemsBar, ARecordHoldingAnIdSeveralTimesLoadsASlotForEach) {
    const std::vector<int> ids = {12001, 12003, 12001, 12001, 11006, 12003};
    WriteRecord(R"({"isShow":false,"uiItems":[12001,12003,12001,12001,11006,12003]})");
    Start();
    Enter(3);
    EXPECT_EQ(Held(), ids);
    EXPECT_EQ(flowtest::TestChapterManager::itemsAdded, ids) << "each one announced";
    EXPECT_TRUE(bar().isShow) << "the hidden bar fades in for its items";
    Advance(0.25);
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1);
    std::vector<std::string> slotNames;
    const Transform& content = *bar().transform().GetChild(0)->GetChild(0);
    for (int i = 0; i < content.childCount(); ++i) slotNames.push_back(content.GetChild(i)->gameObject().name());
    EXPECT_EQ(std::count(slotNames.begin(), slotNames.end(), "UIItem-12001"), 3);
    EXPECT_EQ(std::count(slotNames.begin(), slotNames.end(), "UIItem-12003"), 2);
    // Saved by hand, as loading does not write the record. The ids come back in the same order
    // with their repeats, and isShow is now true.
    bar().SaveData();
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12001,12003,12001,12001,11006,12003]})");
}

TEST_F(ItemsBar, ASlotDestroyedElsewhereIsSkippedBySavesWithAWarning) {
    for (int id : {12001, 12003, 11006}) bar().AddUIItem(id, nullptr, true, false);
    // Goes round RemoveUIItem, so the bar's list still has an entry for 12003 whose slot no longer
    // exists.
    GameObject::Destroy(&bar().playerUIItemsList[1]->gameObject());
    Step();
    LogCapture log;
    // The save made by this addition skips the dead entry and drops it from the list, which leaves
    // 12001, 11006 and 12005.
    ASSERT_NO_THROW(bar().AddUIItem(12005, nullptr, true, false));
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12001,11006,12005]})");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("1 slots destroyed outside"));
    EXPECT_EQ(Held(), (std::vector<int>{12001, 11006, 12005}));

    log.lines.clear();
    ASSERT_NO_THROW(bar().RemoveUIItem(12001, false));
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[11006,12005]})");
    // The dead entry left the list with the previous save, so this one finds nothing to warn
    // about.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "said once";
}

TEST_F(ItemsBar, ALongRecordLoadsWithEveryItemKeptAsObtainedAndTheViewAtItsEnd) {
    std::string record = R"({"isShow":true,"uiItems":[)";
    std::vector<int> ids;
    // Cycles through 12001, 12003 and 12005: for i = 4, 4 % 3 * 2 is 2, giving 12003. Each id is
    // held a hundred times.
    for (int i = 0; i < 300; ++i) ids.push_back(12001 + i % 3 * 2);
    for (size_t i = 0; i < ids.size(); ++i) record += (i ? "," : "") + std::to_string(ids[i]);
    WriteRecord(record + "]}");
    Start();
    Enter(3);
    EXPECT_EQ(Held(), ids);
    // Both lists name an id once however many slots hold it, in the order in which the ids first
    // came.
    EXPECT_EQ(Saved("UnlockedItemIdList"), "[12001,12003,12005]");
    EXPECT_EQ(Saved("PlayerPickedItemsList"), "[12001,12003,12005]");
    ASSERT_TRUE(bar().scrollRect);
    EXPECT_NEAR(bar().scrollRect->normalizedPosition().x, 1, 1e-4) << "the newest slot is in view";
}

TEST_F(ItemsBar, TheChapter3ConsoleAndSlingshotPushTheBarAsideWhileTheyShow) {
    // Lets one test body serve two views that close differently, the console through Quit and the
    // slingshot through Hide. attach also registers the view with the hub, and must run before
    // Init so that the bar finds it there.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> attach;
        std::function<void(GameObject&)> show;
        std::function<void(GameObject&)> close;
    };
    const std::vector<Case> cases = {
        {"console", [](GameObject& o) { SceneUIManager::Instance().ccdGame = o.AddComponent<CcdGame>(); },
         [](GameObject& o) { o.GetComponent<CcdGame>()->Show(); },
         [](GameObject& o) { o.GetComponent<CcdGame>()->Quit(); }},
        {"slingshot", [](GameObject& o) { SceneUIManager::Instance().slingShot = o.AddComponent<SlingShot>(); },
         [](GameObject& o) { o.GetComponent<SlingShot>()->Show(); },
         [](GameObject& o) { o.GetComponent<SlingShot>()->Hide(); }},
    };
    for (const Case& c : cases) {
        GameObject& view = GameObject::Create(c.name);
        c.attach(view);
        // Needed on the second pass as well, because each pass ends with the bar hidden.
        bar().Show(true);
        bar().Init();
        bar().Init();  // a second entry into the game watches the same view once
        c.show(view);
        EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0) << c.name;
        EXPECT_TRUE(bar().isShow) << c.name << ": a temporary hide";
        c.close(view);
        EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1) << c.name;
        EXPECT_FALSE(view.activeSelf());

        // The same round with a bar that is not meant to show: closing the view must not bring it
        // up.
        bar().Hide(true);
        c.show(view);
        c.close(view);
        EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0) << c.name << ": back to the state isShow names";
    }
}
