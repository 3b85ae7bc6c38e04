/*
 * Drives item drop targets through a play session and checks what they accept, refuse, show, award
 * and save. A test puts items into the bar with Give, hands a slot to a target's OnDrop through
 * Drop, and then reads the target, the bar, the log or the saved record. Targets are mostly built
 * under the Room object by MakeTarget, while the Door comes with the scene content. The steps of
 * one test share a session and a save directory, so a slot has to be given before it is dropped.
 * Restart keeps the saves but drops objects made in code, so such targets are built again under
 * the same names to find their records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/DropItem.h"
#include "items/UIItem.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/PlaySingleAudio.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "services/AdTipManager.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/bots/TestContentComponents.h"

namespace {

using engine::GameObject;
using Game::ClickItem::DropItem;

// kKey and kNote repeat the numbers that DropFixtureChapter uses, so the two places have to change
// together.
constexpr int kKey = 12101;
constexpr int kCoin = 12102;
constexpr int kNote = 12103;
constexpr int kPhoto = 11006;

// The record as a reader of the save files sees it.
struct DropRecord {
    // currentDropList keeps ids in the order they were accepted, not the order wanted: a coin and
    // then a key are stored as {12102, 12101}.
    bool canDrop = true;
    bool isDropOver = false;
    std::vector<int> currentDropList;
};
ESCAPE_RECORD(DropRecord, canDrop, isDropOver, currentDropList)

// The drop room fixture (tests/items/content-drop/) with targets made here below its chapter. The
// drop handler is driven directly with the event data the engine hands it: the dragged object is
// a slot of the bar, in an item drag or not.
class DropItemTest : public ::testing::Test {
protected:
    // Static because it runs while the session member is still being initialized. The component
    // types are registered here so that they are known before the session loads content that names
    // them.
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterTestContentComponents();
        return TestContentOptions(data.path(), "items/content-drop");
    }

    // The assertion stops the test with the launch error before it touches singletons of a session
    // that never came up. The two frames let the scene's objects start.
    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
    }

    // Looked up on every call instead of being kept, so it still gives the right bar after Restart
    // has rebuilt the scene.
    static UIPlayerItemsListCtrl& bar() { return *SceneUIManager::Instance().PlayerItemsListCtrl; }
    static GameObject& Room() { return *GameObject::Find("Room"); }

    // A new slot for the item, at the end of the bar.
    UIItem& Give(int id) {
        bar().AddUIItem(id, nullptr, true, true);
        session.StepFrames(1);
        // The new slot is the last entry, which is why back() finds it. The reference is good only
        // while the slot exists: an accepting target takes it out of the bar unless isHoldBack is
        // set.
        return *bar().playerUIItemsList.back();
    }
    // Returns the ids in bar order and skips references that no longer lead to a slot, so a
    // removed item is not counted.
    std::vector<int> Held() const {
        std::vector<int> ids;
        for (const engine::Ref<UIItem>& slot : bar().playerUIItemsList)
            if (slot) ids.push_back(slot->ID);
        return ids;
    }

    // A target below the chapter, started: `setUp` sets it as the scene would.
    DropItem& MakeTarget(const std::string& name, std::vector<int> wanted,
                         const std::function<void(DropItem&)>& setUp = nullptr) {
        GameObject& object = GameObject::Create(name, &Room().transform());
        DropItem& target = object.AddComponent<DropItem>();
        target.targetsID = std::move(wanted);
        // The fields have to be set before the frame below, in which the target starts, reads its
        // record and applies what was saved. A stringID or showObjList set after it would miss
        // that load.
        if (setUp) setUp(target);
        session.StepFrames(1);
        return target;
    }
    GameObject& MakeObject(const std::string& name, bool active, bool withSprite = false) {
        GameObject& object = GameObject::Create(name, &Room().transform());
        // The sprite decides how a target with a show or hide time treats the object: with one it
        // fades, without one it is switched at once.
        if (withSprite) object.AddComponent<engine::SpriteRenderer>();
        object.SetActive(active);
        return object;
    }

    // The engine's drop of `dragged` on the target; `itemDrag` false is a bar scroll.
    void Drop(DropItem& target, GameObject& dragged) {
        // Just the dragged object is filled in; the handler has to work out from it whether a slot
        // was dropped. No frame is stepped here, so a caller that needs one steps it itself.
        engine::PointerEventData data;
        data.pointerDrag = &dragged;
        target.OnDrop(data);
    }
    void Drop(DropItem& target, UIItem& slot, bool itemDrag = true) {
        // Has to be set before OnDrop, because the handler uses this flag to tell an item drag
        // from a scroll of the bar.
        slot.isDragging = itemDrag;
        Drop(target, slot.gameObject());
        session.StepFrames(1);
    }
    // For tests that do not need the slot afterwards. It returns nothing, since an accepted slot
    // may already be gone.
    void DropNew(DropItem& target, int id) { Drop(target, Give(id)); }

    // Empty when nothing was saved under the name, which lets a test tell "never saved" from
    // "saved with an empty list".
    std::optional<DropRecord> Record(const std::string& saveName) const {
        return SaveSystem::LoadFromJSON<DropRecord>(saveName);
    }
    bool Logged(const std::string& part) { return session.log().Contains(part); }
    // An id missing from the list also gives false, so a mistyped id looks like a locked hint. The
    // tests therefore pair an expected false with a later expected true for the same id.
    static bool HintUnlocked(int id) {
        for (const auto& tip : AdTipManager::Instance().tipDataList)
            if (tip->tipData.TipId == id) return tip->unlock;
        return false;
    }
    // References to objects, components and slots taken before this call must not be used after
    // it. The frames match those in SetUp and give the reloaded scene time to start and read its
    // records.
    void Restart() {
        session.Restart();
        session.StepFrames(2);
    }

    // Must stay declared before session: members are built in this order, and Options(data) needs
    // the path. In the other direction the session is destroyed first, while the directory object
    // still exists.
    TempDir data{"drop"};
    PlaySession session{Options(data)};
};

// ---------------------------------------------------------------- which drops are accepted

struct AcceptCase {
    // Becomes the last part of the generated test name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<int> wanted;
    std::vector<int> dropped;
    // The expected list in order of acceptance; it is compared with the target's own list and with
    // the saved one.
    std::vector<int> accepted;
    // After how many drops the target completes; 0: it does not.
    int completesAfter;
};

// Each case gets its own session and save directory, so the record name ShelfDrop_Shelf can be
// reused without one case seeing another's save.
class DropItemAcceptTest : public DropItemTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(DropItemAcceptTest, WantedItemsAreAcceptedOncePerIdUnlessAnIdRepeats) {
    const AcceptCase& c = GetParam();
    int completions = 0;
    int completedAt = 0;
    DropItem& target = MakeTarget("Shelf", c.wanted);
    target.OnDropOver.AddListener(target, [&] { ++completions; });
    for (size_t i = 0; i < c.dropped.size(); ++i) {
        DropNew(target, c.dropped[i]);
        // Notes the number of the drop that completed the target, counted from 1. For InAnyOrder
        // the event comes at i = 1, which gives 2; the check for 0 keeps later drops from
        // overwriting it.
        if (completions == 1 && completedAt == 0) completedAt = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(target.currentDropList, c.accepted);
    EXPECT_EQ(completedAt, c.completesAfter);
    EXPECT_LE(completions, 1) << "a target completes, and gives its awards, once";
    EXPECT_EQ(target.dropOver(), c.completesAfter != 0);
    // An assertion, because the lines below dereference the optional. Each case has at least one
    // accepted drop, so a record must exist.
    ASSERT_TRUE(Record("ShelfDrop_Shelf"));
    EXPECT_EQ(Record("ShelfDrop_Shelf")->currentDropList, c.accepted);
    EXPECT_EQ(Record("ShelfDrop_Shelf")->isDropOver, c.completesAfter != 0);
    // Every accepted item left the bar; the refused ones glided home and stay.
    EXPECT_EQ(Held().size(), c.dropped.size() - c.accepted.size());
}

// One repeated id in the wanted list lifts the once-per-id rule for the whole target, not just for
// that id. With {12101, 12101, 12102} wanted, two coins are both accepted, yet two of three leaves
// the target open. With two keys wanted, a third key is still taken after completion at the
// second, and the completion event does not come again.
INSTANTIATE_TEST_SUITE_P(
    Rules, DropItemAcceptTest,
    ::testing::Values(AcceptCase{"InAnyOrder", {kKey, kCoin}, {kCoin, kKey}, {kCoin, kKey}, 2},
                      AcceptCase{"OncePerId", {kKey, kCoin}, {kKey, kKey}, {kKey}, 0},
                      AcceptCase{"ARepeatedIdTwice", {kKey, kKey}, {kKey, kKey}, {kKey, kKey}, 2},
                      AcceptCase{"ARepeatedIdAgainAndAgain", {kKey, kKey}, {kKey, kKey, kKey}, {kKey, kKey, kKey}, 2},
                      AcceptCase{
                          "ARepeatMakesEveryIdRepeatable", {kKey, kKey, kCoin}, {kCoin, kCoin}, {kCoin, kCoin}, 0},
                      AcceptCase{"OneWantedItem", {kKey}, {kKey}, {kKey}, 1}),
    [](const ::testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

TEST_F(DropItemTest, EachAcceptedDropShowsTheObjectAtItsPlaceInTheWantedList) {
    GameObject& first = MakeObject("ForKey", false);
    GameObject& second = MakeObject("ForCoin", false);
    DropItem& target = MakeTarget("Shelf", {kKey, kCoin}, [&](DropItem& t) {
        t.isShowOneByOne = true;
        // Runs parallel to the wanted list: entry 0 belongs to the key and entry 1 to the coin.
        // Dropping the coin first therefore shows the second object, although the saved list puts
        // the coin first.
        t.showObjList = {engine::Ref(&first), engine::Ref(&second)};
    });
    DropNew(target, kCoin);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf()) << "the coin is second in the wanted list";
    DropNew(target, kKey);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(Record("ShelfDrop_Shelf")->currentDropList, (std::vector<int>{kCoin, kKey}));
}

// ---------------------------------------------------------------- what is refused

TEST_F(DropItemTest, AnUnwantedItemGlidesHomeAndTheTargetReportsIt) {
    DropItem& target = MakeTarget("Shelf", {kKey});
    UIItem& coin = Give(kCoin);
    int failures = 0;
    // The event is raised inside OnDrop and hands over the slot and the target. The test compares
    // addresses, so it keeps the slot from Give instead of using DropNew.
    target.OnDropItemFail.AddListener(target, [&](UIItem& slot, DropItem& from) {
        EXPECT_EQ(&slot, &coin);
        EXPECT_EQ(&from, &target);
        ++failures;
    });
    Drop(target, coin);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Logged("拖入了错误的物品"));
    EXPECT_EQ(Held(), (std::vector<int>{kCoin}));
    EXPECT_TRUE(target.currentDropList.empty());
    EXPECT_FALSE(Record("ShelfDrop_Shelf")) << "nothing is saved";
}

// Through the pointer path: the slot pulled up out of the bar and let go over the door.
TEST_F(DropItemTest, AnUnwantedItemLetGoOverTheDoorGlidesBackToItsSlotIn0Point1Seconds) {
    UIItem& coin = Give(kCoin);
    // Lets the bar come to rest before the slot's screen point is read, since the drag path is
    // fixed from that point.
    session.Advance(1);
    const engine::Vector2 from = *GameProbe::ScreenPointOf(coin.gameObject());
    const engine::Vector2 door = *GameProbe::ScreenPointOf(*GameObject::Find("Door"));
    session.input().DragPath({from, door}, 0.3, 12);
    ASSERT_TRUE(coin.dragimg);
    EXPECT_TRUE(Logged("拖入了错误的物品"));
    // During the glide the drag image stands in for the slot's own picture, so one is active while
    // the other is disabled. Once home the two swap back; checking both catches a slot left blank
    // or drawn twice.
    EXPECT_TRUE(coin.dragimg->gameObject().activeSelf()) << "on its way home";
    EXPECT_FALSE(coin.itemImg->enabled());
    // The extra 0.05 seconds carry the check past the last frame of the glide.
    session.Advance(UIItem::kGlideHomeTime + 0.05);
    EXPECT_FALSE(coin.dragimg->gameObject().activeSelf()) << "home";
    EXPECT_TRUE(coin.itemImg->enabled()) << "the slot shows its picture again";
    EXPECT_EQ(Held(), (std::vector<int>{kCoin}));
    // Find does not return a hidden object, so finding this one shows that the door still has its
    // closed look.
    EXPECT_TRUE(GameObject::Find("DoorClosed"));
    EXPECT_FALSE(Record("DoorDrop_Door"));
}

// The key is on the wanted list, so the refusal can come from canDrop alone. The log checks show
// where the handler stopped: after logging the slot, but before judging the item right or wrong.
TEST_F(DropItemTest, WhileDropsAreOffEvenAWantedItemIsSentHomeAndOnlyTheSlotIsLogged) {
    DropItem& target = MakeTarget("Shelf", {kKey}, [](DropItem& t) { t.canDrop = false; });
    UIItem& key = Give(kKey);
    Drop(target, key);
    EXPECT_TRUE(Logged(key.gameObject().name()));
    EXPECT_FALSE(Logged("拖入了错误的物品"));
    EXPECT_FALSE(Logged("成功拖入"));
    EXPECT_EQ(Held(), (std::vector<int>{kKey}));
    EXPECT_FALSE(Record("ShelfDrop_Shelf"));
}

TEST_F(DropItemTest, ABarScrollReleasedOverTheTargetDoesNothingThere) {
    DropItem& target = MakeTarget("Shelf", {kKey});
    // The key is wanted and drops are on, so isDragging = false is what keeps the target from
    // taking it.
    Drop(target, Give(kKey), false);
    EXPECT_TRUE(target.currentDropList.empty());
    EXPECT_EQ(Held(), (std::vector<int>{kKey}));
    EXPECT_FALSE(Logged("成功拖入"));
}

TEST_F(DropItemTest, SomethingThatIsNotASlotIsIgnored) {
    DropItem& target = MakeTarget("Shelf", {kKey});
    GameObject& stone = MakeObject("Stone", true);
    // Picks the overload for plain objects, which sets no drag flag and steps no frame; hence the
    // step below.
    Drop(target, stone);
    session.StepFrames(1);
    EXPECT_FALSE(Logged("Stone"));
    EXPECT_TRUE(target.currentDropList.empty());
}

// ---------------------------------------------------------------- an accepted drop

TEST_F(DropItemTest, AnAcceptedDropPlaysTheItemsSoundAndTellsTheChapterTheTargetAndTheHubInOrder) {
    // Two items are wanted so that one drop is accepted without completing the target, which keeps
    // completion effects out of the order under test.
    DropItem& target = MakeTarget("Shelf", {kKey, kCoin});
    std::vector<std::string> heard;
    target.OnDropItemSuccess.AddListener(target, [&](UIItem& slot, DropItem&) {
        heard.push_back("success " + std::to_string(slot.ID));
        // Checked inside the listener, because after the drop the log could no longer show which
        // came first. The number in the text has to stay equal to kKey.
        EXPECT_TRUE(session.log().Contains("DropLtemOK 12101")) << "the chapter hears of it first";
    });
    SceneUIManager::Instance().OnDropSuccessItem.AddListener(target, [&](int id) {
        heard.push_back("hub " + std::to_string(id));
    });
    UIItem& key = Give(kKey);
    // Moves the clock well past earlier saves. Without that gap lastSaveTime could match the drop
    // time by chance, which the assertion below rules out.
    session.Advance(2);
    // Read before the drop, since Drop steps a frame and moves the time on, while the save is
    // stamped inside OnDrop.
    const float dropTime = engine::Time::time();
    ASSERT_LT(ScenesGlobalManager::Instance().lastSaveTime, dropTime - 1);
    Drop(target, key);
    EXPECT_EQ(heard, (std::vector<std::string>{"success 12101", "hub 12101"}));
    EXPECT_FLOAT_EQ(ScenesGlobalManager::Instance().lastSaveTime, dropTime)
        << "the drop's save restarted the idle-hint clock";
    EXPECT_TRUE(Logged("成功拖入：12101"));
    engine::AudioSource& effects = *PlaySingleAudio::instance->audioSource;
    ASSERT_TRUE(effects.clip());
    EXPECT_EQ(effects.clip()->name(), "unlock") << "the item's interaction sound";
    EXPECT_FALSE(target.dropOver());
}

TEST_F(DropItemTest, AHoldBackTargetLeavesTheItemInTheBarAndStillCompletes) {
    // isHoldBack touches just the slot in the bar. The id is still accepted and counted, so a
    // target with one wanted item completes.
    DropItem& target = MakeTarget("Shelf", {kKey}, [](DropItem& t) { t.isHoldBack = true; });
    DropNew(target, kKey);
    EXPECT_EQ(Held(), (std::vector<int>{kKey}));
    EXPECT_TRUE(target.dropOver());
}

TEST_F(DropItemTest, TakingTheLastItemFadesTheBarOutUnlessAwardsFollow) {
    DropItem& plain = MakeTarget("Shelf", {kKey});
    DropNew(plain, kKey);
    // Gives the fade time to end, so the alpha can be compared with exactly 0.
    session.Advance(1);
    EXPECT_TRUE(Held().empty());
    EXPECT_FALSE(bar().canvasGroup->blocksRaycasts()) << "an emptied bar fades out";
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0);

    // The coin is then the single slot in the bar, so taking it empties the bar just before the
    // two awards arrive. Full alpha a second later shows that no fade-out was left running.
    DropItem& giving = MakeTarget("Chest", {kCoin}, [](DropItem& t) { t.awardID = {kNote, kPhoto}; });
    DropNew(giving, kCoin);
    session.Advance(1);
    EXPECT_EQ(Held(), (std::vector<int>{kNote, kPhoto})) << "the awards, in order";
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1);
    // The saved list is checked as well as the live one, because awards that reached just the
    // screen would be lost at the next start.
    EXPECT_EQ(SaveSystem::LoadFromJSON<UIPlayerItemsListData>("PlayerItemsList")->uiItems,
              (std::vector<int>{kNote, kPhoto}));
}

// ---------------------------------------------------------------- completion

TEST_F(DropItemTest, CompletionShowsAndHidesItsObjectsGivesAwardsRaisesItsEventAndUnlocksItsHint) {
    GameObject& open = MakeObject("Open", false);
    GameObject& closed = MakeObject("Closed", true);
    DropItem& target = MakeTarget("Shelf", {kKey}, [&](DropItem& t) {
        t.isShowSomething = true;
        t.showObjList = {engine::Ref(&open)};
        t.isHideSomething = true;
        t.hideObjList = {engine::Ref(&closed)};
        t.awardID = {kNote};
        t.unlockTipID = 101;
    });
    bool overSeen = false;
    // The checks inside the listener fix the order: the target already counts as completed and its
    // objects are switched before anyone hears of it. Listeners may rely on both.
    target.OnDropOver.AddListener(target, [&] {
        overSeen = true;
        EXPECT_TRUE(open.activeSelf()) << "the effects run before the event";
        EXPECT_TRUE(target.dropOver());
    });
    // If the hint were unlocked from the start, the check after the drop would prove nothing.
    ASSERT_FALSE(HintUnlocked(101));
    DropNew(target, kKey);
    EXPECT_TRUE(overSeen);
    EXPECT_TRUE(open.activeSelf());
    EXPECT_FALSE(closed.activeSelf());
    EXPECT_EQ(Held(), (std::vector<int>{kNote}));
    EXPECT_TRUE(HintUnlocked(101));
    EXPECT_TRUE(Logged("Shelf全部拖入完毕"));
}

TEST_F(DropItemTest, TheHintIsUnlockedThroughTheHintManagerAndStaysUnlockedAfterARestart) {
    // With two wanted items, the first drop shows that acceptance alone does not unlock the hint.
    DropItem& target = MakeTarget("Shelf", {kKey, kCoin}, [](DropItem& t) { t.unlockTipID = 101; });
    DropNew(target, kKey);
    EXPECT_FALSE(HintUnlocked(101)) << "not before the target completes";
    DropNew(target, kCoin);
    EXPECT_TRUE(Logged("101解锁"));
    // The target is not built again after this, so the unlocked state cannot come from its
    // completion effects running at load.
    Restart();
    EXPECT_TRUE(HintUnlocked(101)) << "the hint manager saved it";
}

TEST_F(DropItemTest, SpritesFadeInAndOutAndAFadedOutObjectGoesWhenItsFadeEnds) {
    GameObject& shown = MakeObject("Glow", false, true);
    GameObject& hidden = MakeObject("Dust", true, true);
    GameObject& plain = MakeObject("Cloth", true);
    DropItem& target = MakeTarget("Shelf", {kKey}, [&](DropItem& t) {
        t.isShowSomething = t.isHaveShowTime = true;
        t.showObjList = {engine::Ref(&shown)};
        t.isHideSomething = t.isHaveHideTime = true;
        t.hideObjList = {engine::Ref(&hidden), engine::Ref(&plain)};
        t.showTimer = 0.5f;
        t.hideTimer = 0.5f;
    });
    bool hiddenAtOver = false;
    // Samples the object at the moment of the event; afterwards it could no longer be told whether
    // it was still visible then.
    target.OnDropOver.AddListener(target, [&] { hiddenAtOver = hidden.activeSelf(); });
    DropNew(target, kKey);
    // Use it on objects made with a sprite; the component is dereferenced without a check.
    auto alpha = [](GameObject& o) { return o.GetComponent<engine::SpriteRenderer>()->color().a; };
    EXPECT_TRUE(shown.activeSelf());
    // One frame of a 0.5 second fade has been stepped since the drop, so the test allows a small
    // alpha instead of asking for exactly 0.
    EXPECT_LT(alpha(shown), 0.2f) << "fading in from 0";
    EXPECT_TRUE(hidden.activeSelf()) << "still fading out";
    EXPECT_TRUE(hiddenAtOver) << "the fade outlasts the event";
    EXPECT_FALSE(plain.activeSelf()) << "without a sprite it goes at once";
    // Longer than both 0.5 second fades, so each has reached its end value.
    session.Advance(0.6);
    EXPECT_FLOAT_EQ(alpha(shown), 1);
    EXPECT_FALSE(hidden.activeSelf());
}

// ---------------------------------------------------------------- the record

TEST_F(DropItemTest, TheSaveNameIsTheObjectsNameAndTheKeyPart) {
    // The save name is the object's name followed by stringID, which defaults to "Drop_" and the
    // object's name: "Door" gives "Door" + "Drop_Door". A stringID set beforehand is used as it
    // is, so "Lock" with "Gate" gives "LockGate". Changing either part cuts a target off from its
    // existing record.
    DropItem& plain = MakeTarget("Door", {kKey});
    EXPECT_EQ(plain.SaveNames(), (std::vector<std::string>{"DoorDrop_Door"}));
    EXPECT_EQ(plain.stringID, "Drop_Door") << "computed once and kept";
    DropItem& named = MakeTarget("Lock", {kKey}, [](DropItem& t) { t.stringID = "Gate"; });
    EXPECT_EQ(named.SaveNames(), (std::vector<std::string>{"LockGate"}));
    DropItem& unsaved = MakeTarget("Slot", {kKey}, [](DropItem& t) { t.isSaveData = false; });
    EXPECT_TRUE(unsaved.SaveNames().empty());
    // The drop itself is handled as usual; with isSaveData off it just leaves no record.
    DropNew(unsaved, kKey);
    EXPECT_FALSE(Record("SlotDrop_Slot"));
}

TEST_F(DropItemTest, AHalfFilledTargetComesBackHalfFilledWithItsObjectsAndCompletesLater) {
    // The shelf as the scene has it: made again after the restart.
    auto makeShelf = [this] {
        GameObject& forKey = MakeObject("ForKey", false);
        GameObject& forCoin = MakeObject("ForCoin", false);
        DropItem& shelf = MakeTarget("Shelf", {kKey, kCoin}, [&](DropItem& t) {
            t.isShowOneByOne = true;
            t.showObjList = {engine::Ref(&forKey), engine::Ref(&forCoin)};
        });
        // The reference types are spelled out because std::make_tuple would try to copy the
        // component and the objects.
        return std::tuple<DropItem&, GameObject&, GameObject&>(shelf, forKey, forCoin);
    };
    DropNew(std::get<0>(makeShelf()), kCoin);
    Restart();
    // The same object name leads to the same record, so this new shelf starts with the coin that
    // the earlier one accepted.
    auto [target, forKey, forCoin] = makeShelf();
    EXPECT_EQ(target.currentDropList, (std::vector<int>{kCoin}));
    EXPECT_FALSE(target.dropOver());
    // The object is found again from the saved id: the coin has index 1 in the wanted list, so the
    // second object is shown.
    EXPECT_TRUE(forCoin.activeSelf());
    EXPECT_FALSE(forKey.activeSelf());
    DropNew(target, kKey);
    // One id from the record and one dropped now make up the two wanted, so completion counts
    // across the restart.
    EXPECT_TRUE(target.dropOver());
    EXPECT_TRUE(forKey.activeSelf());
}

TEST_F(DropItemTest, ACompletedTargetComesBackCompletedAndTakesNothingMore) {
    // Uses the door of the scene itself, which the session builds again after Restart; it still
    // has to be looked up anew there.
    DropItem& door = *GameObject::Find("Door")->GetComponent<DropItem>();
    DropNew(door, kKey);
    ASSERT_TRUE(door.dropOver());
    Restart();
    DropItem& again = *GameObject::Find("Door")->GetComponent<DropItem>();
    EXPECT_TRUE(again.dropOver());
    EXPECT_TRUE(GameObject::Find("DoorOpen")) << "the completion effects ran at load";
    EXPECT_FALSE(GameObject::Find("DoorClosed"));
    EXPECT_EQ(again.currentDropList, (std::vector<int>{kKey}))
        << "its accepted ids are kept, so a later save still says completed";
    UIItem& second = Give(kKey);
    Drop(again, second);
    EXPECT_EQ(Held(), (std::vector<int>{kKey})) << "a second key is not taken";
    again.SaveData();
    EXPECT_TRUE(Record("DoorDrop_Door")->isDropOver);
    // Loading twice changes nothing.
    again.LoadData();
    // Loading has to replace the list. If it added to it, the second load would give two keys
    // here.
    EXPECT_EQ(again.currentDropList, (std::vector<int>{kKey}));
    EXPECT_TRUE(again.dropOver());
}

TEST_F(DropItemTest, ACompletedTargetThatReplaysOnEntryWaitsForATapAndReplaysOnEveryTap) {
    auto makeHatch = [this] {
        GameObject& open = MakeObject("Open", false);
        DropItem& hatch = MakeTarget("Hatch", {kKey}, [&](DropItem& t) {
            t.isAsEnter = true;
            t.isShowSomething = true;
            t.showObjList = {engine::Ref(&open)};
        });
        // As above, explicit reference types keep the pair from copying the component and the
        // object.
        return std::pair<DropItem&, GameObject&>(hatch, open);
    };
    auto [first, firstOpen] = makeHatch();
    DropNew(first, kKey);
    EXPECT_TRUE(firstOpen.activeSelf()) << "the completion itself shows its objects";
    Restart();
    auto [hatch, open] = makeHatch();
    EXPECT_TRUE(hatch.dropOver());
    EXPECT_FALSE(open.activeSelf()) << "not at load";
    engine::PointerEventData tap;
    hatch.OnPointerClick(tap);
    EXPECT_TRUE(open.activeSelf());
    // Hidden by hand so that the second tap has something to show; otherwise a tap that did
    // nothing would pass as well.
    open.SetActive(false);
    hatch.OnPointerClick(tap);
    EXPECT_TRUE(open.activeSelf()) << "again on the next tap";
}

TEST_F(DropItemTest, ClearingEmptiesTheRecordAndHidesTheShownObjectsOnly) {
    GameObject& shown = MakeObject("Shown", false);
    GameObject& hidden = MakeObject("Hidden", true);
    DropItem& target = MakeTarget("Shelf", {kKey}, [&](DropItem& t) {
        t.isShowSomething = true;
        t.showObjList = {engine::Ref(&shown)};
        t.isHideSomething = true;
        t.hideObjList = {engine::Ref(&hidden)};
    });
    DropNew(target, kKey);
    target.ClearData();
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf()) << "hidden objects are not brought back";
    EXPECT_TRUE(target.currentDropList.empty());
    // Here the live flag and the saved one differ: the target in memory still reads completed,
    // while the record written by ClearData says it is not.
    EXPECT_TRUE(target.dropOver()) << "left as it was";
    const std::optional<DropRecord> record = Record("ShelfDrop_Shelf");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->isDropOver);
    EXPECT_TRUE(record->currentDropList.empty());
}

TEST_F(DropItemTest, TheRecordBringsBackWhetherDropsAreOnAndNoRecordLeavesTheSceneState) {
    DropItem& target = MakeTarget("Shelf", {kKey, kCoin});
    DropNew(target, kKey);
    target.canDrop = false;
    // The accepted drop had already saved canDrop as true. Changing the field writes nothing by
    // itself, so the new value needs this call to reach the record.
    target.SaveData();
    Restart();
    DropItem& again = MakeTarget("Shelf", {kKey, kCoin});
    // The rebuilt target begins with canDrop true, as the one named Other shows, so false can come
    // from the record alone.
    EXPECT_FALSE(again.canDrop);
    DropItem& fresh = MakeTarget("Other", {kKey});
    EXPECT_TRUE(fresh.canDrop);
    EXPECT_FALSE(fresh.dropOver());
    EXPECT_TRUE(fresh.currentDropList.empty());
}

}  // namespace
