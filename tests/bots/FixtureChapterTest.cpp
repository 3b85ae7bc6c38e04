/*
 * Plays the fixture chapter through taps and drags, then checks which objects are active, what the
 * item bar holds and where things lie. Each test starts from an empty data folder, launched by the
 * constructor. Calling Launch again swaps in a new runtime while the folder stays, so whatever
 * still holds afterwards was read back from saved data. References to objects of the earlier
 * launch must not be used after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/RectTransform.h"
#include "flow/SceneUIManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/DataManager.h"
#include "tests/TempDir.h"
#include "tests/bots/fixture/FixtureComponentSettings.h"

namespace {

// The fixture chapter driven by gestures alone, launched again on the same data folder to show
// what it keeps.
class FixtureChapter : public ::testing::Test {
protected:
    FixtureChapter() { Launch(); }

    void Launch() {
        RegisterFixtureComponentSettings();
        // The input was built on the runtime, so it goes first. The old runtime is gone before the
        // new one is made.
        input.reset();
        runtime.reset();
        engine::RuntimeOptions options;
        options.contentRoot = ESCAPE_SOURCE_DIR "/tests/bots/content";
        options.persistentDataPath = data.path();
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
        DataManager::LoadTables();
        engine::SceneManager::LoadScene(0);
        input = std::make_unique<engine::HeadlessInput>(*runtime);
        // Gives the loaded scene a few frames to start before the first gesture.
        runtime->StepFrames(3);
    }

    // Paths below the chapter's root.
    static std::string Path(const std::string& path) { return "ScenesGlobalManager/Canvas/FixtureChapter/" + path; }
    // Throws for a missing object, so the test fails with its path instead of following a null
    // pointer.
    static engine::GameObject& Object(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(Path(path));
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    // A missing object counts as inactive, so a false result does not tell a switched-off object
    // from an absent one.
    static bool Active(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(Path(path));
        return object && object->activeInHierarchy();
    }
    // Looked up at each call, because a new launch brings a new bar.
    static UIPlayerItemsListCtrl& Bar() { return *SceneUIManager::Instance().PlayerItemsListCtrl; }

    // The time after the gesture lets the game finish its response before the test looks.
    void Tap(const std::string& path) {
        input->TapObject(Path(path));
        runtime->Advance(1);
    }
    // The slot is found by its own name, "UIItem-12001" for item 12001, since it lies outside the
    // chapter's root; only the target goes through Path.
    void DragSlotOnto(int itemId, const std::string& target) {
        input->DragObject("UIItem-" + std::to_string(itemId), Path(target), 0.5, 12);
        runtime->Advance(1);
    }

    // Members are destroyed in reverse order: input, then runtime, then the folder they use.
    TempDir data;
    std::unique_ptr<engine::HeadlessRuntime> runtime;
    std::unique_ptr<engine::HeadlessInput> input;
};

TEST_F(FixtureChapter, TheKeyIsCarriedToTheOtherRoomAndOpensTheDoor) {
    Tap("Room1/Key");
    EXPECT_FALSE(Active("Room1/Key"));
    ASSERT_NE(Bar().FindUIItemByID(12001), nullptr);

    Tap("Room1/ToRoom2");
    EXPECT_TRUE(Active("Room2"));
    EXPECT_FALSE(Active("Room1"));

    DragSlotOnto(12001, "Room2/Door");
    EXPECT_TRUE(Active("Room2/Door/Open"));
    EXPECT_EQ(Bar().FindUIItemByID(12001), nullptr) << "the key is used up";

    // From here the checks see only what the first launch saved.
    Launch();
    EXPECT_TRUE(Active("Room2")) << "the room on show is kept";
    EXPECT_TRUE(Active("Room2/Door/Open"));
    EXPECT_FALSE(Active("Room1/Key")) << "the key stays taken";
    EXPECT_EQ(Bar().FindUIItemByID(12001), nullptr);
}

// Covers both ways a drop can miss: the wrong item on the door, and the right item on something
// that is not the door. The key is taken before the coin, so its place in the bar is index 0.
TEST_F(FixtureChapter, AnotherItemOrADropElsewhereSendsTheSlotHome) {
    Tap("Room1/Key");
    Tap("Room1/ToRoom2");
    Tap("Room2/Coin");
    ASSERT_NE(Bar().FindUIItemByID(12002), nullptr);
    // Remembered before the drag, to show that the slot returns to the same parent.
    engine::Transform* content = Bar().FindUIItemByID(12002)->transform().parent();

    DragSlotOnto(12002, "Room2/Door");
    EXPECT_FALSE(Active("Room2/Door/Open")) << "the coin does not open the door";
    ASSERT_NE(Bar().FindUIItemByID(12002), nullptr);
    EXPECT_EQ(Bar().FindUIItemByID(12002)->transform().parent(), content) << "the coin is back in the bar";

    DragSlotOnto(12001, "Room2/Crate");
    EXPECT_FALSE(Active("Room2/Door/Open"));
    ASSERT_NE(Bar().FindUIItemByID(12001), nullptr);
    EXPECT_EQ(Bar().FindUIItemByID(12001)->transform().parent(), content);
    EXPECT_EQ(Bar().FindUIItemByID(12001)->transform().GetSiblingIndex(), 0) << "in its own place, before the coin";
}

TEST_F(FixtureChapter, TheLampStaysOnAndTheCrateKeepsItsPlace) {
    Tap("Room1/Lamp");
    EXPECT_TRUE(Active("Room1/Lamp/On"));
    Tap("Room1/Lamp");
    EXPECT_TRUE(Active("Room1/Lamp/On")) << "a second tap changes nothing";

    Tap("Room1/ToRoom2");
    auto& crate = static_cast<engine::RectTransform&>(Object("Room2/Crate").transform());
    const engine::Vector2 from = engine::HeadlessInput::ScreenPointOf(Path("Room2/Crate"));
    // The finger moves 200 in x and 300 in y; the crate ends at x 200 while y stays at 250.
    input->Drag(from, from + engine::Vector2(200, 300), 0.5, 12);
    EXPECT_FLOAT_EQ(crate.anchoredPosition().x, 200) << "it follows the finger sideways only";
    EXPECT_FLOAT_EQ(crate.anchoredPosition().y, 250);
    // Picks the crate up at its new place and pulls 700 further. Unlimited, it would reach 900;
    // the range holds it at 350.
    input->Drag(from + engine::Vector2(200, 0), from + engine::Vector2(900, 0), 0.5, 12);
    EXPECT_FLOAT_EQ(crate.anchoredPosition().x, 350) << "it stops at the end of its range";

    Launch();
    // The second launch opens in Room2, the room last shown, so the lamp is one tap away.
    Tap("Room2/ToRoom1");
    EXPECT_TRUE(Active("Room1/Lamp/On"));
    Tap("Room1/ToRoom2");
    // The crate is looked up again because the earlier reference belongs to the runtime that
    // Launch destroyed.
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(Object("Room2/Crate").transform()).anchoredPosition().x, 350);
}

}  // namespace
