/*
 * Drives the item inspection panel together with the inventory bar: opening an item, revealing its
 * details by button or advert, combining it with a dropped slot, splitting it and closing it.
 * SetUp taps a chest that fills the bar with 12000, 12001, 12002, 12004 and 11006, in that order,
 * and the expected bar contents below build on this. Results are read from the panel, the bar, the
 * hub's events and the save files. Some tests rewrite an item's row in DataManager::itemDataList,
 * and do so before opening the item. Time is advanced explicitly, because the panel fades in and
 * takes input only once the fade is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIItemInfo.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/DataManager.h"
#include "services/AdMgr.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/dialogue/DialogueFixtureComponents.h"
#include "tests/items/InspectFixtureComponents.h"
#include "util/BackKeyPanels.h"
#include "util/GuideFinger.h"

namespace {

// The inspection fixture (tests/items/content-inspect/) on a play session: the chest gives the
// items; the panel is driven directly, and by taps where a control of its own is pressed.
class UIItemInfoTest : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        // Both registrations must come before the session is constructed from these options, as it
        // launches during construction.
        RegisterDialogueFixtureComponents();
        RegisterInspectFixtureComponents();
        return TestContentOptions(data.path(), "items/content-inspect");
    }

    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
        Tap("Chest");
        // Leaves a second for what the tap set in motion, so the tests start from a bar at rest.
        session.Advance(1);
    }
    // The scene index is static and one test sets it to the last chapter. Restoring it here works
    // even after a failed assertion, so the next test does not inherit it.
    void TearDown() override { ScenesGlobalManager::currentSceneIndex = ScenesGlobalManager::kGuideSceneIndex; }

    static SceneUIManager& hub() { return SceneUIManager::Instance(); }
    static UIItemInfo& panel() { return *hub().UIItemInfo; }
    static UIPlayerItemsListCtrl& bar() { return *hub().PlayerItemsListCtrl; }
    static engine::GameObject& Object(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    static std::vector<int> Held() {
        std::vector<int> ids;
        for (const engine::Ref<UIItem>& slot : bar().playerUIItemsList) ids.push_back(slot->ID);
        return ids;
    }
    static bool Holds(int id) { return bar().FindUIItemByID(id) != nullptr; }
    static bool ButtonShown() { return panel().button->gameObject().activeSelf(); }
    static bool AdButtonShown() { return panel().adBtn->gameObject().activeSelf(); }
    static std::string InfoText() { return panel().info->text(); }
    // Returns the live row and not a copy, so a test can change a field and the panel will see it.
    static ItemData& Row(int id) {
        for (ItemData& row : DataManager::itemDataList)
            if (row.ID == id) return row;
        throw std::runtime_error("no item row " + std::to_string(id));
    }

    void Tap(const std::string& name) {
        std::string why;
        engine::GameObject* found = GameProbe::Find(name);
        // Adds a failure with the reason but goes on to tap, so the report names a covered or
        // disabled control as well as the effect that then failed to appear.
        if (found && !GameProbe::IsHittable(*found, &why)) ADD_FAILURE() << name << " is not hittable: " << why;
        session.input().TapObject(name);
        session.StepFrames(1);
    }
    void Open(int id) {
        // The advance has to outlast kFadeTime: until the fade is complete the panel refuses
        // input, and a tap right after Open would be lost.
        panel().ShowItemInfo(id, UIItemInfo::kFadeTime);
        session.Advance(0.25);
    }
    // The slot holding `id` dropped on the picture, as the event system hands it over.
    void DropSlotOnPicture(int id) {
        engine::PointerEventData eventData;
        // The bar must hold the id, as FindUIItemByID gives null otherwise and the result is
        // dereferenced. The drop goes straight to ItemCombine, so no pointer drag is simulated.
        eventData.pointerDrag = engine::Ref(&bar().FindUIItemByID(id)->gameObject());
        panel().ItemCombine(eventData);
        session.StepFrames(1);
    }
    std::string Saved(const std::string& name) const {
        // A missing file reads as "(none)", which equals no record, so a comparison fails with a
        // clear text.
        return engine::FileSystem::ReadAllText(data.path() + "/GameDatas/" + name).value_or("(none)");
    }

    TempDir data{"inspect"};
    PlaySession session{Options(data)};
};

// Builds the exact text of the bar's save from a list of ids without spaces. The visibility is
// fixed to true, so it suits only a bar that is meant to be shown.
std::string BarRecord(const std::string& ids) { return R"({"isShow":true,"uiItems":[)" + ids + "]}"; }

}  // namespace

// ---------------------------------------------------------------- showing and hiding

struct ShownButtons {
    int id;
    std::string name;
    std::string description;
    // No row sets both flags, and the caption is empty when neither button shows.
    bool button;
    bool adButton;
    std::string caption;
};

class UIItemInfoButtons : public UIItemInfoTest, public ::testing::WithParamInterface<ShownButtons> {};

TEST_P(UIItemInfoButtons, OpeningShowsTheItemWithAtMostOneButton) {
    const ShownButtons& expected = GetParam();
    std::vector<int> shownEvents;
    // The listener captures a local by reference, so the event must not fire once the test body
    // has returned.
    hub().OnShowItem.AddListenerUnowned([&](int id) { shownEvents.push_back(id); });
    panel().ShowItemInfo(expected.id, 0.2f);
    EXPECT_TRUE(panel().isShowing);
    EXPECT_EQ(shownEvents, std::vector<int>{expected.id});
    EXPECT_EQ(panel().name->text(), expected.name);
    EXPECT_EQ(InfoText(), expected.description);
    ASSERT_NE(panel().item->sprite(), nullptr);
    EXPECT_EQ(panel().item->sprite()->name(), std::to_string(expected.id));
    EXPECT_EQ(ButtonShown(), expected.button);
    EXPECT_EQ(AdButtonShown(), expected.adButton);
    EXPECT_EQ(panel().buttonText->text(), expected.caption);
    // The chest gives 12001 but not 12009 or 12010. For those two both sides are null: the panel
    // can show an item that has no slot in the bar.
    EXPECT_EQ(panel().uiItem.get(), bar().FindUIItemByID(expected.id));
}

// One row for each state: no button, the plain one, the advert one. The generator yields names
// such as Item12001, which meet the restriction of gtest names to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, UIItemInfoButtons,
                         ::testing::Values(ShownButtons{12001, "钥匙", "一把小钥匙", false, false, ""},
                                           ShownButtons{12009, "信", "一封折起来的信", true, false, "细看"},
                                           ShownButtons{12010, "铜币", "一枚旧铜币", false, true, "看看背面"}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.id); });

TEST_F(UIItemInfoTest, ThePanelTakesInputOnlyOnceFadedInAndStopsAtOnceWhenHidden) {
    engine::CanvasGroup& group = *panel().canvasGroup;
    panel().ShowItemInfo(12001, 0.2f);
    // Half of the 0.2-second fade. The 0.15 added further down makes 0.25, just past its end.
    session.Advance(0.1);
    EXPECT_FALSE(group.interactable()) << "half faded in";
    EXPECT_GT(group.alpha(), 0.f);
    session.Advance(0.15);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    EXPECT_TRUE(group.interactable());
    EXPECT_TRUE(group.blocksRaycasts());

    std::vector<int> hidden;
    hub().OnHideItem.AddListenerUnowned([&](int id) { hidden.push_back(id); });
    Tap("Close");
    // Checked after the tap's single frame, before the fade-out has had time to finish, so a
    // second press cannot land on a panel that is on its way out.
    EXPECT_FALSE(panel().isShowing);
    EXPECT_FALSE(group.blocksRaycasts()) << "input stops at once";
    EXPECT_EQ(hidden, std::vector<int>{12001});
    session.Advance(0.25);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
}

TEST_F(UIItemInfoTest, ReopeningWhileShownReplacesTheContent) {
    Open(12009);
    // Opened over 12009 with no Hide in between, so the first item's button has to be cleared by
    // the opening itself.
    Open(12001);
    EXPECT_EQ(panel().itemID, 12001);
    EXPECT_EQ(InfoText(), "一把小钥匙");
    EXPECT_FALSE(ButtonShown());
    EXPECT_FLOAT_EQ(panel().canvasGroup->alpha(), 1);
}

// ---------------------------------------------------------------- details

TEST_F(UIItemInfoTest, ThePlainButtonRevealsTheDetailsForTheRestOfTheGame) {
    Open(12009);
    Tap("Button");
    EXPECT_EQ(InfoText(), "信上写着：钟停在三点");
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(AdButtonShown());
    // The id is on disk right after the press, without waiting for the session to end. That is
    // what the restarted session below relies on.
    EXPECT_EQ(Saved("UnlockedInfoIdList"), "[12009]");

    session.Restart();
    session.StepFrames(2);
    Open(12009);
    EXPECT_EQ(InfoText(), "信上写着：钟停在三点") << "an unlocked item opens on its details";
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(AdButtonShown());
}

TEST_F(UIItemInfoTest, OnlyTheItemShownWhenTheButtonIsPressedIsUnlocked) {
    // Gives 12001 details and a caption too, so that both items have something to unlock and a
    // mix-up between them would show.
    Row(12001).DetailsTips = "钥匙上刻着一个数字";
    Row(12001).ButtonInfo = "细看";
    Open(12001);
    Open(12009);
    Tap("Button");
    EXPECT_EQ(hub().UnlockedInfoIdList, std::vector<int>{12009});
    Open(12001);
    EXPECT_EQ(InfoText(), "一把小钥匙");
    EXPECT_TRUE(ButtonShown());
}

TEST_F(UIItemInfoTest, TheAdvertButtonRevealsOnlyWhenTheRewardIsPaid) {
    Open(12010);
    Tap("AdIcon");
    EXPECT_TRUE(session.log().Contains(R"(Analytics: {"event":"custom","id":"ShowItemInfo")"));
    EXPECT_NE(
        engine::FileSystem::ReadAllText(engine::Analytics::FilePath()).value_or("").find(R"("id":"ShowItemInfo")"),
        std::string::npos);
    // The tap leaves only a pending reward. The details and the unlocked list stay untouched until
    // GiveReward pays it.
    EXPECT_TRUE(AdMgr::Instance().hasPendingReward());
    EXPECT_EQ(InfoText(), "一枚旧铜币") << "nothing before the reward";
    EXPECT_TRUE(hub().UnlockedInfoIdList.empty());

    AdMgr::Instance().GiveReward();
    EXPECT_EQ(InfoText(), "背面刻着一只猫");
    EXPECT_FALSE(AdButtonShown());
    EXPECT_EQ(Saved("UnlockedInfoIdList"), "[12010]");
}

TEST_F(UIItemInfoTest, ALateRewardUnlocksTheItemItWasAskedForAndLeavesTheShownOneAlone) {
    Open(12010);
    Tap("AdIcon");
    // The panel moves on while the reward for 12010 is still pending. The id to unlock must
    // therefore be fixed at the tap; reading it from the panel on payment would unlock 12009.
    Open(12009);
    AdMgr::Instance().GiveReward();
    EXPECT_EQ(hub().UnlockedInfoIdList, std::vector<int>{12010});
    EXPECT_EQ(InfoText(), "一封折起来的信");
    EXPECT_TRUE(ButtonShown());
}

TEST_F(UIItemInfoTest, TheAdvertButtonOfAnItemWithoutDetailsAsksForNoAdvert) {
    // With no details there is nothing to hand out, so the tap must not leave a reward waiting.
    Row(12010).DetailsTips = "";
    Open(12010);
    Tap("AdIcon");
    EXPECT_FALSE(AdMgr::Instance().hasPendingReward());
}

// ---------------------------------------------------------------- combining

TEST_F(UIItemInfoTest, CombiningUsesBothIngredientsAddsTheResultAndShowsIt) {
    std::vector<int> combined;
    hub().OnCombineOverItem.AddListenerUnowned([&](int id) {
        combined.push_back(id);
        // Checked inside the listener, because after the drop has returned the order of the steps
        // can no longer be seen.
        EXPECT_TRUE(Holds(id)) << "announced after it entered the bar";
        EXPECT_EQ(panel().itemID, id) << "and after the panel shows it";
    });
    Open(12000);
    DropSlotOnPicture(12001);
    // The shown 12000 and the dragged 12001 are gone, the other three keep their order, and 12005
    // joins at the end.
    EXPECT_EQ(Held(), (std::vector<int>{12002, 12004, 11006, 12005}));
    EXPECT_EQ(combined, std::vector<int>{12005});
    EXPECT_EQ(panel().itemID, 12005);
    EXPECT_EQ(panel().name->text(), "打开的木盒");
    EXPECT_TRUE(session.log().Contains("合成木盒"));
    EXPECT_EQ(Saved("PlayerItemsList"), BarRecord("12002,12004,11006,12005"));
    EXPECT_TRUE(bar().canvasGroup->blocksRaycasts()) << "the bar stays shown";
}

TEST_F(UIItemInfoTest, AHoldBackIngredientStaysInTheBar) {
    Open(12002);
    DropSlotOnPicture(12004);
    // The shown 12002 is used up while the dragged 12004 stays. With 12008 added, the bar is back
    // at five items.
    EXPECT_EQ(Held(), (std::vector<int>{12000, 12001, 12004, 11006, 12008}));
    EXPECT_EQ(panel().itemID, 12008);
}

struct NoCombination {
    const char* what;
    // The roles are not interchangeable: the shown item's row decides what combines. 12000 shown
    // with 12001 dropped gives 12005, the reverse gives nothing.
    int shown;
    int dragged;
};

// gtest finds PrintTo through the argument's namespace, so these overloads stand beside their
// structs in the global one. They give failures a readable parameter in place of a byte dump.
void PrintTo(const NoCombination& c, std::ostream* out) { *out << c.what; }
void PrintTo(const ShownButtons& c, std::ostream* out) { *out << c.id; }

class UIItemInfoNoCombination : public UIItemInfoTest, public ::testing::WithParamInterface<NoCombination> {};

TEST_P(UIItemInfoNoCombination, ChangesNothing) {
    const std::vector<int> before = Held();
    // The file is compared as well as the bar in memory, so a refused drop may not rewrite the
    // record with other content.
    const std::string record = Saved("PlayerItemsList");
    bool combined = false;
    hub().OnCombineOverItem.AddListenerUnowned([&](int) { combined = true; });
    Open(GetParam().shown);
    DropSlotOnPicture(GetParam().dragged);
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(Saved("PlayerItemsList"), record);
    EXPECT_FALSE(combined);
    EXPECT_EQ(panel().itemID, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Drops, UIItemInfoNoCombination,
                         ::testing::Values(NoCombination{"the pair the other way", 12001, 12000},
                                           NoCombination{"an ingredient the row does not list", 12000, 12002},
                                           NoCombination{"onto an item that is not a combine item", 12004, 12001}),
                         [](const auto& info) {
                             // gtest does not accept spaces in a parameter name, so "the pair the
                             // other way" becomes "thepairtheotherway". std::erase works in place
                             // and returns a count, hence the separate return.
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(UIItemInfoTest, ADropOfSomethingThatIsNoSlotIsIgnored) {
    Open(12000);
    engine::PointerEventData eventData;
    // First a dragged object that is no slot, then an event with no dragged object at all. Both
    // must be turned away before anything is read as an item.
    eventData.pointerDrag = engine::Ref(&Object("Chest"));
    panel().ItemCombine(eventData);
    engine::PointerEventData nothing;
    panel().ItemCombine(nothing);
    EXPECT_EQ(Held().size(), 5u);
    EXPECT_EQ(panel().itemID, 12000);
}

TEST_F(UIItemInfoTest, NothingCombinesOnAClosedPanel) {
    Open(12000);
    // No time passes before the drop, so it arrives while the panel is still fading out. Hide must
    // count as closed from the call on.
    panel().Hide(0.2f);
    DropSlotOnPicture(12001);
    EXPECT_TRUE(Holds(12000));
    EXPECT_FALSE(Holds(12005));
}

TEST_F(UIItemInfoTest, AShownItemThatLeftTheBarCombinesWithNothing) {
    Open(12000);
    // The panel goes on showing 12000 after its slot has gone, so the bar has to be consulted at
    // the drop and not just on opening.
    bar().RemoveUIItem(12000, false);
    DropSlotOnPicture(12001);
    EXPECT_EQ(Held(), (std::vector<int>{12001, 12002, 12004, 11006})) << "no result from the key alone";
    EXPECT_TRUE(session.log().Contains("Item 12000 is not in the inventory bar: nothing is combined"));
}

TEST_F(UIItemInfoTest, TwoEntriesForOneIngredientGiveBothResultsFromOnePairOfIngredients) {
    // One drop matches both entries. The ingredients are removed once, the results are added in
    // list order, and the panel ends on the last one, 12008.
    Row(12000).InteractTarget = "12001=12005,12001=12008";
    std::vector<int> combined;
    hub().OnCombineOverItem.AddListenerUnowned([&](int id) { combined.push_back(id); });
    Open(12000);
    DropSlotOnPicture(12001);
    EXPECT_EQ(Held(), (std::vector<int>{12002, 12004, 11006, 12005, 12008}));
    EXPECT_EQ(combined, (std::vector<int>{12005, 12008}));
    EXPECT_EQ(panel().itemID, 12008);
}

TEST_F(UIItemInfoTest, AMalformedCombinationListCombinesNothingAndSaysSo) {
    // A dash where the equals sign belongs makes the text unreadable. Both ingredients must
    // survive, so the list has to be read before anything leaves the bar.
    Row(12000).InteractTarget = "12001-12005";
    Open(12000);
    DropSlotOnPicture(12001);
    EXPECT_TRUE(Holds(12000));
    EXPECT_TRUE(Holds(12001));
    EXPECT_TRUE(session.log().Contains("malformed combination list \"12001-12005\""));
}

TEST_F(UIItemInfoTest, ACombinationIsKeptAcrossARestart) {
    Open(12000);
    DropSlotOnPicture(12001);
    // The bar's contents come back from its record, whereas the open panel is not restored.
    session.Restart();
    session.Advance(1);
    EXPECT_EQ(Held(), (std::vector<int>{12002, 12004, 11006, 12005}));
    EXPECT_FALSE(panel().isShowing);
}

// ---------------------------------------------------------------- splitting

TEST_F(UIItemInfoTest, SplittingReplacesTheItemByItsPartsInOrderAndClosesThePanel) {
    // The chest does not give 12005, so it is added by hand as the sixth and last item. Splitting
    // removes it and appends 12009 and 12010, which makes seven.
    bar().AddUIItem(12005, nullptr, true, true);
    Open(12005);
    Tap("Button");
    EXPECT_EQ(Held(), (std::vector<int>{12000, 12001, 12002, 12004, 11006, 12009, 12010}));
    EXPECT_FALSE(panel().isShowing);
    EXPECT_EQ(Saved("PlayerItemsList"), BarRecord("12000,12001,12002,12004,11006,12009,12010"));
    session.Restart();
    session.Advance(1);
    EXPECT_EQ(Held(), (std::vector<int>{12000, 12001, 12002, 12004, 11006, 12009, 12010}));
}

TEST_F(UIItemInfoTest, AnItemTheBarDoesNotHoldDoesNotSplit) {
    Open(12005);
    // 12005 is on the panel but not in the bar. The handler must check the bar first, or the parts
    // would appear without anything being given up for them.
    panel().OnClickButton();
    EXPECT_FALSE(Holds(12005));
    EXPECT_EQ(Held().size(), 5u) << "no parts from nowhere";
    EXPECT_TRUE(panel().isShowing);
}

TEST_F(UIItemInfoTest, AMalformedListOfPartsDoesNotSplit) {
    bar().AddUIItem(12005, nullptr, true, true);
    // A semicolon is not a separator, so the whole list is refused. The count stays at six: the
    // chest's five and the 12005 added above.
    Row(12005).InteractTarget = "12009;12010";
    Open(12005);
    Tap("Button");
    EXPECT_TRUE(Holds(12005));
    EXPECT_EQ(Held().size(), 6u);
    EXPECT_TRUE(session.log().Contains("malformed list of parts \"12009;12010\""));
}

// ---------------------------------------------------------------- item events

TEST_F(UIItemInfoTest, ThePhotoItemOutsideChapterFiveSaysItIsNotTimeYet) {
    // The scene index is not set here; the test depends on TearDown having undone the change made
    // by the chapter five test.
    Open(11006);
    Tap("Button");
    EXPECT_TRUE(panel().isShowing) << "the panel stays open";
    bool tipShown = false;
    // Other tips may be on screen at the same time, so one matching text among them is enough.
    for (engine::Text* text : Object("TipTrans").GetComponentsInChildren<engine::Text>())
        tipShown = tipShown || text->text() == UIItemInfo::kNotYetTip;
    EXPECT_TRUE(tipShown);
    EXPECT_FALSE(hub().CcdPhoto->activeSelf());
}

TEST_F(UIItemInfoTest, ThePhotoItemInChapterFiveOpensThePhotoAndHidesTheBarForAWhile) {
    // Set before the button is pressed, since the same press gives just a tip in other scenes.
    ScenesGlobalManager::currentSceneIndex = ScenesGlobalManager::kLastChapterSceneIndex;
    Open(11006);
    Tap("Button");
    session.Advance(0.25);
    EXPECT_FALSE(panel().isShowing);
    // The bar is hidden through its canvas group alone. isShow is part of the saved record, so
    // clearing it here could leave the bar hidden long after the photo is closed.
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0);
    EXPECT_TRUE(bar().isShow) << "its saved visibility stays";
    EXPECT_TRUE(hub().CcdPhoto->activeSelf());
    EXPECT_FLOAT_EQ(hub().CcdPhoto->GetComponent<engine::CanvasGroup>()->alpha(), 1);
}

// ---------------------------------------------------------------- the guide's drag hint

TEST_F(UIItemInfoTest, TheDragHintSwipesFromTheSlotToThePictureOnceASecondAfterItsDelay) {
    Open(12000);
    GuideFinger& hand = *GuideFinger::TryInstance();
    const engine::Vector3 from = bar().FindUIItemByID(12001)->transform().position();
    const engine::Vector3 to = panel().item->transform().position();
    panel().DragToCombineTip(12001, 0.5f);
    // With a delay of 0.5, the clock reads 0.25 here with no hand yet, then 0.55 with the hand
    // visible. At 1.50 the first one-second pass is ending, within a tenth of the way from the
    // picture. At 1.60 the second pass has begun, within a fifth of the way from the slot.
    session.Advance(0.25);
    EXPECT_FALSE(hand.image->enabled()) << "not before its delay";
    session.Advance(0.3);
    EXPECT_TRUE(hand.image->enabled());
    session.Advance(0.95);
    EXPECT_LT(glm::distance(hand.transform().position(), to), glm::distance(from, to) * 0.1f);
    session.Advance(0.1);
    EXPECT_LT(glm::distance(hand.transform().position(), from), glm::distance(from, to) * 0.2f)
        << "the next pass starts from the slot again";
}

TEST_F(UIItemInfoTest, TheDragHintEndsWithThePanel) {
    panel().DragToCombineTip(12001, 0.5f);
    // Destroyed while the half-second delay is still running; the second advanced below goes well
    // past it. panel() must not be called after this, as its object is gone.
    engine::GameObject::Destroy(&panel().gameObject());
    session.StepFrames(1);
    session.Advance(1);
    EXPECT_FALSE(GuideFinger::TryInstance()->image->enabled()) << "a panel that is gone starts no swipe";
}

// ---------------------------------------------------------------- the Back key

TEST_F(UIItemInfoTest, BackClosesTheOpenPanelBeforeAnythingElse) {
    Open(12001);
    // Confirms that opening put the panel on the list; otherwise its absence at the end would
    // prove nothing.
    ASSERT_TRUE(BackKeyPanels::IsOpen(panel()));
    session.PressBack();
    session.Advance(0.25);
    EXPECT_FALSE(panel().isShowing);
    EXPECT_FLOAT_EQ(panel().canvasGroup->alpha(), 0);
    EXPECT_FALSE(BackKeyPanels::IsOpen(panel()));
    // A single press must be used up by the panel and not passed on to a quit request.
    EXPECT_FALSE(engine::Runtime::Current().platform().quitRequested()) << "Back closed the panel and did nothing else";
}

TEST_F(UIItemInfoTest, APanelClosedByItsButtonLeavesTheBackKeyList) {
    Open(12001);
    Tap("Close");
    session.Advance(0.25);
    // A closed panel left on the list could take the next Back press, which would then appear to
    // do nothing.
    EXPECT_FALSE(BackKeyPanels::IsOpen(panel()));
}
