/*
 * Tests the questions that scripts and the monkey ask of a running scene: which objects a name
 * means, whether one can be seen or hit, what text is shown and what the bar holds. Each test
 * launches its own session of the probe scene, so changes such as items put in the bar do not
 * reach the others. Expected lists are compared in order, so adding or moving objects in that
 * scene can change several tests at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "tests/TempDir.h"
#include "tests/bots/ProbeSession.h"

namespace {

class GameProbeTest : public ::testing::Test {
protected:
    // Declared before the session, which takes its path from it and is destroyed first.
    TempDir data{"probe"};
    PlaySession session{ProbeSessionOptions(data.path())};
};

TEST_F(GameProbeTest, NamesMatchByNameOrByTheEndOfThePath) {
    ASSERT_TRUE(session.launched()) << session.launchError();
    // Inactive objects count too: the three are Canvas/Door and the doors of Room1 and Room2.
    EXPECT_EQ(GameProbe::FindObjects("Door").size(), 3u);
    ASSERT_EQ(GameProbe::FindObjects("Room2/Door").size(), 1u);
    EXPECT_EQ(GameProbe::PathOf(*GameProbe::FindObjects("Room2/Door")[0]), "Canvas/Rooms/Room2/Door");
    EXPECT_EQ(GameProbe::FindObjects("Canvas/Rooms/Room1/Door").size(), 1u);
    // Only whole names count at each step of the path.
    EXPECT_TRUE(GameProbe::FindObjects("oom2/Door").empty());
    // "Rooms/Door" below finds nothing although both names occur in one path, because Room1 or
    // Room2 stands between them.
    EXPECT_TRUE(GameProbe::FindObjects("Doo").empty());
    // The first active one: Room1's door is switched off.
    EXPECT_EQ(GameProbe::Find("Rooms/Door"), nullptr);
    EXPECT_EQ(GameProbe::PathOf(*GameProbe::Find("Door")), "Canvas/Door");
    // An inactive one when no active one matches.
    EXPECT_FALSE(GameProbe::Find("Room1/Door")->activeInHierarchy());
    EXPECT_EQ(GameProbe::Find("Nothing"), nullptr);
}

TEST_F(GameProbeTest, SimilarNamesOfferWhatCouldHaveBeenMeant) {
    ASSERT_TRUE(session.launched());
    const std::vector<std::string> typo = GameProbe::SimilarNames("Dor");
    ASSERT_FALSE(typo.empty());
    // The plain name "Door" fits three objects, so even the one directly under Canvas needs its
    // parent in front.
    EXPECT_EQ(typo.front(), "Canvas/Door");
    // Each by the shortest end of its path that names only it.
    EXPECT_EQ(typo, (std::vector<std::string>{"Canvas/Door", "Room1/Door", "Room2/Door"}));
    // Only the case differs, and the answer is the bare name because a single object bears it.
    const std::vector<std::string> wrongCase = GameProbe::SimilarNames("vase");
    ASSERT_FALSE(wrongCase.empty());
    EXPECT_EQ(wrongCase.front(), "Vase");
    EXPECT_TRUE(GameProbe::SimilarNames("Zebra").empty());
    // A name that holds the one asked for, or is held in it.
    EXPECT_EQ(GameProbe::SimilarNames("Crates"), std::vector<std::string>{"Crate"});
    // Only the first suggestion is fixed here; others may follow it.
    EXPECT_EQ(GameProbe::SimilarNames("AdvertPanelClose").front(), "AdvertPanel");
}

// Visible and hittable are separate answers: the vase and the lever can be seen, yet a tap would
// not reach them. In this table whatever is invisible is also not hittable.
TEST_F(GameProbeTest, HittableMeansThePointerReachesIt) {
    ASSERT_TRUE(session.launched());
    struct Case {
        const char* name;
        bool visible;
        bool hittable;
        // Compared whole; stays empty when the object is hittable.
        const char* why;
    };
    const Case cases[] = {
        {"Door", true, true, ""},
        {"Vase", true, false, "covered by 'Canvas/Shelf'"},
        {"Lever", true, false, "a canvas group lets the pointer through it (blocksRaycasts off)"},
        {"Hidden", false, false, "inactive"},
        {"Room1/Door", false, false, "inactive"},
        {"Ghost", false, false, "faded out (canvas group alpha 0)"},
        {"Clear", false, false, "nothing draws it (no enabled graphic or renderer with a visible colour)"},
        {"Far", false, false, "off screen, at (5540, 960)"},
        {"Label", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Find falls back to inactive objects, so "Hidden" and "Room1/Door" are still found and
        // can be asked why they are out of reach.
        const engine::GameObject* object = GameProbe::Find(c.name);
        ASSERT_NE(object, nullptr);
        // New for each row, so a reason left by one object cannot pass for the next one's.
        std::string why;
        EXPECT_EQ(GameProbe::IsVisible(*object), c.visible);
        EXPECT_EQ(GameProbe::IsHittable(*object, &why), c.hittable);
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(GameProbeTest, TheMonkeysListsHoldOnlyHittableHandlers) {
    ASSERT_TRUE(session.launched());
    std::vector<std::string> hittable;
    for (const engine::GameObject* object : GameProbe::HittableObjects())
        hittable.push_back(GameProbe::PathOf(*object));
    // The bar's scroll view takes drags too.
    const std::vector<std::string> expected = {"Canvas/Door",   "Canvas/Rooms/Room2/Door", "Canvas/Crate",
                                               "Canvas/Basket", "Canvas/PlayerItemsList",  "Canvas/ShowAdvert"};
    // "Label" is missing although the pointer reaches it: being hittable is not enough, the object
    // must also handle input. "Vase" and "Lever" are missing because the pointer does not reach
    // them.
    EXPECT_EQ(hittable, expected);
    std::vector<std::string> draggable;
    for (const engine::GameObject* object : GameProbe::DraggableObjects()) draggable.push_back(object->name());
    // The draggable objects are a part of the list above; doors and buttons drop out.
    EXPECT_EQ(draggable, (std::vector<std::string>{"Crate", "PlayerItemsList"}));
}

TEST_F(GameProbeTest, ShownTextsAndTheBar) {
    ASSERT_TRUE(session.launched());
    EXPECT_EQ(GameProbe::ShownTexts(), std::vector<std::string>{"Welcome to the probe"});
    ASSERT_TRUE(GameProbe::HasBar());
    EXPECT_TRUE(GameProbe::BarItems().empty());
    auto* bar = engine::Runtime::Current().FindObjectOfType<UIPlayerItemsListCtrl>();
    bar->AddUIItem(12001, nullptr, true, true);
    bar->AddUIItem(11006, nullptr, true, true);
    // Lets the bar take in the new items before it is read.
    session.StepFrames(2);
    EXPECT_EQ(GameProbe::BarItems(), (std::vector<int>{12001, 11006}));
    // Slots count from 1 in the order of the bar, so the second item added is in slot 2. An id
    // that is not in the bar gives no slot, not 0.
    EXPECT_EQ(GameProbe::BarSlotOf(11006), 2);
    EXPECT_EQ(GameProbe::BarSlotOf(99), std::nullopt);
    ASSERT_NE(GameProbe::BarSlotObject(12001), nullptr);
    EXPECT_TRUE(GameProbe::IsHittable(*GameProbe::BarSlotObject(12001)));
    EXPECT_NE(GameProbe::BarScrollObject(), nullptr);
}

}  // namespace
