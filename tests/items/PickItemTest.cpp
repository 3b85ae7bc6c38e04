/*
 * Drives item pick-ups through a play session on fixture content: a tap goes in as input, frames
 * are stepped, and the tests then read scene objects, the inventory bar, the hint list and the
 * save files. Each test owns a temporary data folder, and the session is launched on it while the
 * fixture is constructed. Several tests restart on the same folder to separate what was saved from
 * what was merely in memory. Objects are looked up by name again after a restart instead of being
 * kept as references.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "dialogue/DialogSystem.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "flow/SceneUIManager.h"
#include "items/InteractableTip.h"
#include "items/PickItem.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/DataManager.h"
#include "services/AdTipManager.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/dialogue/DialogueFixtureComponents.h"

namespace {

// The bar fixture (tests/items/content-bar/) on a play session, tapped through the pointer path.
class Pickables : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        // Registration has to happen here, because session is constructed from the returned
        // options and has already launched by the time SetUp runs.
        RegisterDialogueFixtureComponents();
        return TestContentOptions(data.path(), "items/content-bar");
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test reaches for the
        // singletons of a session that did not launch.
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
    }
    void Restart() {
        // The data folder outlives the restart, so the new run finds the records of the old one.
        // The assertion below returns from this helper only, not from the test that called it.
        session.Restart();
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
    }

    // Any object of the scene, active or not.
    static engine::GameObject& Object(const std::string& name) {
        // Throwing with the name makes a misspelt or missing object fail the test with a readable
        // reason instead of a null dereference.
        if (engine::GameObject* found = GameProbe::Find(name)) return *found;
        throw std::runtime_error("no object " + name);
    }
    static PickItem& Pick(const std::string& name) { return *Object(name).GetComponent<PickItem>(); }
    static bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }
    static UIPlayerItemsListCtrl& bar() { return *SceneUIManager::Instance().PlayerItemsListCtrl; }
    static std::vector<int> Held() {
        // Ids come in slot order with repeats kept, so comparing them also checks the order in
        // which items were added.
        std::vector<int> ids;
        for (const engine::Ref<UIItem>& slot : bar().playerUIItemsList) ids.push_back(slot->ID);
        return ids;
    }
    static std::vector<int> UnlockedTips() {
        // The result follows the order of tipDataList, not the order in which the hints were
        // unlocked.
        std::vector<int> ids;
        for (const auto& tip : AdTipManager::Instance().tipDataList)
            if (tip->unlock) ids.push_back(tip->tipData.TipId);
        return ids;
    }
    std::optional<std::string> Saved(const std::string& name) const {
        // Reads the file anew on each call. An empty optional means there is no such file, which
        // lets a test tell "never written" from "written with other content".
        return engine::FileSystem::ReadAllText(data.path() + "/GameDatas/" + name);
    }
    void Tap(const std::string& name) {
        // The frame after the tap lets its effects settle before the caller checks them. A test
        // that cares about the exact frame calls TapObject itself.
        session.input().TapObject(name);
        session.StepFrames(1);
    }
    void FinishConversation() {
        // The limit of 20 taps turns a conversation that never closes into a failed assertion
        // instead of an endless loop.
        for (int taps = 0; taps < 20 && !DialogSystem::Instance().IsEndDialoge; ++taps) {
            session.Advance(1);
            Tap("TapArea");
        }
        ASSERT_TRUE(DialogSystem::Instance().IsEndDialoge) << "the conversation did not close";
    }
    bool TipShown(const std::string& text) {
        for (engine::Text* shown : Object("TipTrans").GetComponentsInChildren<engine::Text>())
            if (shown->text() == text) return true;
        return false;
    }

    // Must stay declared before session: members are built in this order and Options reads the
    // folder's path. On destruction the session goes first, while its folder still exists.
    TempDir data{"bar"};
    PlaySession session{Options(data)};
};

}  // namespace

// ---------------------------------------------------------------- taking an item

TEST_F(Pickables, ATapTakesTheItemAndItsExtrasInOrderEachWithATrailFromTheObject) {
    const engine::Vector3 boxAt = Object("Box").transform().position();
    Tap("Box");
    EXPECT_EQ(Held(), (std::vector<int>{12002, 12003, 12004}));
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12002,12003,12004]})");
    EXPECT_FALSE(Active("Box"));
    EXPECT_FALSE(Active("ShelfBox")) << "the hide list is applied";
    session.StepFrames(1);  // the trails start a frame after the additions
    int flying = 0;
    // Inactive children are skipped, so just the trails in flight are counted. The 60-unit margin
    // leaves room for a trail that has already moved a little.
    for (engine::Transform* trail : bar().trailParent->children())
        if (trail->gameObject().activeSelf()) {
            ++flying;
            EXPECT_LT(glm::distance(trail->position(), boxAt), 60.0f) << "each trail starts at the box";
        }
    EXPECT_EQ(flying, 3);
}

TEST_F(Pickables, ThePickUpRecordIsWrittenBeforeTheItemReachesTheBar) {
    PickItem& key = Pick("Key");
    std::optional<std::string> recordAtPickUp, barAtPickUp;
    // The listener looks into the middle of the pick-up by reading both files at the moment the
    // event fires. By then the object's record must say taken while the bar's file does not list
    // 12001.
    key.OnPickUp.AddListener(key, [&] {
        recordAtPickUp = Saved("PickItemKey12001");
        barAtPickUp = Saved("PlayerItemsList");
    });
    Tap("Key");
    ASSERT_TRUE(recordAtPickUp);
    EXPECT_NE(recordAtPickUp->find(R"("isActive":false)"), std::string::npos) << *recordAtPickUp;
    EXPECT_NE(recordAtPickUp->find(R"("canPick":false,"isPicked":true)"), std::string::npos) << *recordAtPickUp;
    // Passes both when the bar has no file yet and when the file exists without the id.
    EXPECT_FALSE(barAtPickUp && barAtPickUp->find("12001") != std::string::npos);
    EXPECT_EQ(Held(), std::vector<int>{12001});
    EXPECT_FALSE(Object("Key").GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(Pickables, APickUpLeavesEveryRecordItChangedOnDiskAndInTheIndex) {
    Tap("Box");
    // A missing index becomes an empty string, so each search below fails with its message instead
    // of reading an empty optional.
    const std::string index = Saved("AllFileText").value_or("");
    // The box gives three items, but its record is named after 12002 alone. Searching with the
    // quotes included stops a name from matching as part of a longer one.
    for (const std::string name : {"PickItemBox12002", "PlayerItemsList", DataManager::PickedItemsSaveName}) {
        EXPECT_TRUE(Saved(name)) << name;
        EXPECT_NE(index.find('"' + name + '"'), std::string::npos) << name << " is not in the index: " << index;
    }
    EXPECT_EQ(Saved(DataManager::PickedItemsSaveName), "[12002,12003,12004]");
}

TEST_F(Pickables, ASecondPickUpDoesNothing) {
    Tap("Key");
    // Called directly, so that the guard inside PickUp is tested and not merely whether the object
    // can still be tapped.
    Pick("Key").PickUp();
    Pick("Key").canPick = true;  // the flag alone after a reload; isPicked still holds it here
    Pick("Key").PickUp();
    EXPECT_EQ(Held(), std::vector<int>{12001});
}

TEST_F(Pickables, WithoutABarTheItemStaysInTheRoomWithAnError) {
    // With no bar, the pick-up must give up before it writes the record or hides the object;
    // otherwise the item would be lost after a restart. Neither bar() nor Held() may be called
    // after this line, as both dereference this pointer.
    SceneUIManager::Instance().PlayerItemsListCtrl = nullptr;
    engine::LogCapture log;
    Pick("Key").PickUp();
    EXPECT_TRUE(log.Contains("no inventory bar to take item 12001"));
    EXPECT_TRUE(Active("Key"));
    EXPECT_TRUE(Pick("Key").canPick);
    EXPECT_FALSE(Saved("PickItemKey12001")) << "nothing says taken";
}

// ---------------------------------------------------------------- hints

TEST_F(Pickables, TheHintsAPickUpUnlocks) {
    struct Case {
        const char* object;
        std::vector<int> unlocked;
    };
    for (const Case& c : {Case{"Key", {101}}, Case{"Jar", {101, 102, 103, 104, 107, 108}}}) {
        // Each case starts from nothing unlocked. Without this, hint 101 left over from Key would
        // hide a Jar that fails to unlock it, since 101 is in both lists.
        session.FreshInstall();
        ASSERT_TRUE(session.launched());
        session.StepFrames(2);
        ASSERT_TRUE(UnlockedTips().empty());
        Tap(c.object);
        EXPECT_EQ(UnlockedTips(), c.unlocked) << c.object;
    }
}

// ---------------------------------------------------------------- waiting for the dialogue

TEST_F(Pickables, AWaitingItemIsTakenTheFrameAfterItsConversationCloses) {
    Tap("Letter");
    EXPECT_EQ(DialogSystem::Instance().dialogueData->DialogID, 3201);
    session.Advance(2);
    EXPECT_TRUE(Active("Letter")) << "not while the conversation shows";
    // No frame is stepped after the closing tap's own, so the next check also limits how long the
    // wait may last.
    FinishConversation();
    EXPECT_FALSE(Active("Letter")) << "taken in the frame after the close";
    EXPECT_EQ(Held(), std::vector<int>{12005});
}

TEST_F(Pickables, AWaitingItemWhoseConversationWasShownBeforeARestartIsTakenAtOnce) {
    Tap("Letter");
    // The restart leaves IsEndDialoge false although no dialogue is on screen. A wait that looked
    // at that flag alone would never end here.
    Restart();
    EXPECT_TRUE(Active("Letter"));
    EXPECT_FALSE(DialogSystem::Instance().IsEndDialoge) << "no conversation has closed in this run";
    Tap("Letter");
    EXPECT_FALSE(DialogSystem::Instance().isShowDialogUI) << "its conversation was played";
    session.StepFrames(1);
    EXPECT_EQ(Held(), std::vector<int>{12005}) << "no dialogue shows, so nothing is waited for";
}

TEST_F(Pickables, AWaitingItemWhoseTapStartsNoConversationIsTakenInTheFrameAfterTheTap) {
    Tap("Letter");
    FinishConversation();
    // Makes Key wait like Letter although its tap starts no conversation. IsEndDialoge is still
    // true from Letter's conversation, so the wait has nothing left to hold it.
    Pick("Key").wite = true;
    session.input().TapObject("Key");
    EXPECT_TRUE(Active("Key")) << "taken in the frame of the tap";
    session.StepFrames(1);
    EXPECT_FALSE(Active("Key")) << "the last conversation has closed: one frame is all it waits";
    EXPECT_EQ(Held(), (std::vector<int>{12005, 12001}));
}

// ---------------------------------------------------------------- the record

TEST_F(Pickables, ATakenItemStaysTakenAfterARestart) {
    Tap("Key");
    Restart();
    EXPECT_FALSE(Active("Key"));
    EXPECT_TRUE(Active("KeyMark")) << "the show list is applied again";
    EXPECT_FALSE(Pick("Key").canPick);
    EXPECT_FALSE(Pick("Key").Interactable());
    EXPECT_TRUE(Pick("Key").IsPicked());
    EXPECT_EQ(Held(), std::vector<int>{12001});
    Pick("Key").PickUp();
    EXPECT_EQ(Held(), std::vector<int>{12001}) << "canPick alone blocks a second pick-up";
}

TEST_F(Pickables, AResetItemIsTakableAgainAfterAReloadWithItsListsAppliedAgain) {
    Tap("Key");
    PickItem& key = Pick("Key");
    // Moved away from its place in the scene, so that finding this position after the restart
    // shows it came from the record.
    key.transform().SetPosition(engine::Vector3(-280, 520, 0));
    key.Reset();
    EXPECT_TRUE(Active("Key"));
    EXPECT_EQ(Held(), std::vector<int>{12001}) << "the bar keeps the item";
    Restart();
    EXPECT_TRUE(Active("Key"));
    EXPECT_TRUE(Pick("Key").canPick);
    EXPECT_TRUE(Pick("Key").Interactable());
    EXPECT_FALSE(Pick("Key").IsPicked());
    EXPECT_LT(glm::distance(Object("Key").transform().position(), engine::Vector3(-280, 520, 0)), 0.01f);
    EXPECT_TRUE(Active("KeyMark")) << "a record exists, so the show list is applied";
    Tap("Key");
    // The bar accepts the same id twice: Reset did not take the first 12001 back, and the second
    // tap adds another.
    EXPECT_EQ(Held(), (std::vector<int>{12001, 12001}));
}

TEST_F(Pickables, AnItemThatDoesNotSaveNeitherWritesNorAnswersTaken) {
    PickItem& key = Pick("Key");
    // Without saving there is no record to ask, so IsPicked cannot tell whether such an item has
    // been tapped.
    key.isSaveData = false;
    Tap("Key");
    EXPECT_FALSE(Saved("PickItemKey12001"));
    EXPECT_FALSE(key.IsPicked());
    EXPECT_TRUE(key.SaveNames().empty());
}

TEST_F(Pickables, TheSaveNameIsThePrefixTheObjectAndTheItem) {
    // Object name and item id follow the prefix without separators. Renaming the object or
    // changing its item therefore means an existing record is no longer found.
    EXPECT_EQ(Pick("Key").SaveName(), "PickItemKey12001");
    EXPECT_EQ(Pick("Jar").SaveNames(), std::vector<std::string>{"PickItemJar12006"});
}

// ---------------------------------------------------------------- the slot's item row

TEST_F(Pickables, ASlotTakesItsSoundAndHoldBackFromTheItemRow) {
    Tap("Box");
    // 12003 has both values set in its row and 12002 has neither, so a value carried over from one
    // slot to another would show.
    EXPECT_EQ(bar().FindUIItemByID(12003)->AudioClip, "drawer");
    EXPECT_TRUE(bar().FindUIItemByID(12003)->isHoldBack);
    EXPECT_EQ(bar().FindUIItemByID(12002)->AudioClip, "");
    EXPECT_FALSE(bar().FindUIItemByID(12002)->isHoldBack);
    engine::LogCapture log;
    bar().AddUIItem(99999, nullptr, true, false);
    EXPECT_TRUE(log.Contains("Item 99999 has no row in the item table"));
}

// ---------------------------------------------------------------- information spots

TEST_F(Pickables, AnInformationSpotShowsItsTextWhileInteractable) {
    auto& plaque = *Object("Plaque").GetComponent<InteractableTip>();
    plaque.SetInteractable(false);
    // Called directly, so the refusal must come from Tip itself and not from the tap missing its
    // target.
    plaque.Tip();
    session.StepFrames(1);
    EXPECT_FALSE(TipShown("一块铜牌：出口在北边"));
    plaque.SetInteractable(true);
    Tap("Plaque");
    EXPECT_TRUE(TipShown("一块铜牌：出口在北边"));
    // Gives the first tip time to disappear, because the last check needs TipTrans to hold no text
    // at all.
    session.Advance(5);
    plaque.tipInfo.clear();
    Tap("Plaque");
    EXPECT_TRUE(Object("TipTrans").GetComponentsInChildren<engine::Text>().empty()) << "an empty text shows nothing";
}
