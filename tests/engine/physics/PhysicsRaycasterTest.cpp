/*
 * Puts box colliders into the world under the fixture's camera, sends scripted taps and drags
 * through the headless input, and compares the events that arrive with the expected order. The
 * recorder components append to one static journal, and Take() empties it as it reads, so each
 * expectation sees just the events since the last one. Inside the unnamed namespace, Journal means
 * a plain vector of strings and hides the pointertest struct of that name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2DRaycaster.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/input/PointerTestSupport.h"

using namespace engine;
using namespace pointertest;

namespace {

using Journal = std::vector<std::string>;

// Scene objects with colliders under the game's camera (one world unit is 100 screen pixels).
class PhysicsRaycaster : public PointerFixture {
protected:
    static BoxCollider2D& Thing(const std::string& name, Vector3 position, Vector2 size = {1, 1},
                                Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition(position);
        BoxCollider2D& box = go.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(PhysicsRaycaster, ATapReachesTheSceneObjectUnderIt) {
    BoxCollider2D& door = Thing("Door", {1, 2, 0});
    door.SetIsTrigger(true);  // clickables are usually triggers
    door.gameObject().AddComponent<ClickRecorder>();
    Thing("Elsewhere", {-3, -3, 0}).gameObject().AddComponent<ClickRecorder>();

    input.TapObject("Door");

    EXPECT_EQ(Take(), (Journal{"Door:Down", "Door:Up", "Door:Click"}));
    // Door covers x 0.5 to 1.5 and y 1.5 to 2.5, far from Elsewhere, so exactly one hit is due.
    // The direct query exposes the camera, distance and module, which the journal doesn't hold.
    std::vector<RaycastResult> hits = EventSystem::current().RaycastAll(HeadlessInput::ScreenPointOf("Door"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].camera.get(), scene.camera);
    EXPECT_NEAR(hits[0].distance, 10, 1e-4) << "from the camera at z = -10";
    EXPECT_NE(dynamic_cast<const Physics2DRaycaster*>(hits[0].module), nullptr);
}

TEST_F(PhysicsRaycaster, UiInFrontTakesTheTapUnlessItIgnoresRaycasts) {
    Thing("Door", {0, 0, 0}).gameObject().AddComponent<ClickRecorder>();
    RectTransform& blocker = scene.FullStretch("Blocker");
    Image& image = blocker.gameObject().AddComponent<Image>();
    blocker.gameObject().AddComponent<ClickRecorder>();

    input.TapWorld({0, 0, 0});
    EXPECT_EQ(Take(), (Journal{"Blocker:Down", "Blocker:Up", "Blocker:Click"}));

    // The blocker keeps its ClickRecorder, so the second tap shows that the image's raycast flag
    // decides, not the presence of a handler.
    image.SetRaycastTarget(false);
    input.TapWorld({0, 0, 0});
    EXPECT_EQ(Take(), (Journal{"Door:Down", "Door:Up", "Door:Click"}));
}

TEST_F(PhysicsRaycaster, DisabledCollidersInactiveObjectsAndClippedOnesGetNothing) {
    struct Case {
        const char* name;
        void (*change)(BoxCollider2D&);
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider2D& b) { b.SetEnabled(false); }},
        {"object inactive", [](BoxCollider2D& b) { b.gameObject().SetActive(false); }},
        {"behind the camera",
         [](BoxCollider2D& b) {
             // The camera stands at z = -10, so this moves the box behind it without shifting it
             // sideways.
             b.transform().SetPosition({0, 0, -20});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider2D& door = Thing("Door", {0, 0, 0});
        door.gameObject().AddComponent<ClickRecorder>();
        c.change(door);
        input.Tap(kCentre);
        EXPECT_TRUE(Take().empty());
        GameObject::Destroy(&door.gameObject());
        // The zero-length step frees the destroyed door, so the next case starts with one object
        // named Door.
        rt.Step(0);
    }
}

TEST_F(PhysicsRaycaster, TheTopmostOfOverlappingCollidersGetsTheTapAndEventsBubbleUp) {
    BoxCollider2D& table = Thing("Table", {0, 0, 0}, {4, 4});
    table.gameObject().AddComponent<ClickRecorder>();
    table.gameObject().AddComponent<SpriteRenderer>().SetSortingOrder(1);
    // The cup's collider is on a child without handlers: its parent, the cup, handles the tap.
    GameObject& cup = GameObject::Create("Cup");
    cup.AddComponent<ClickRecorder>();
    BoxCollider2D& rim = Thing("Rim", {0, 0, 0}, {1, 1}, &cup.transform());
    rim.gameObject().AddComponent<SpriteRenderer>().SetSortingOrder(2);

    // (0.2, 0.2) lies in both boxes and the rim's sorting order 2 beats the table's 1. (1.5, 1.5)
    // is outside the rim, which ends at 0.5, but inside the table, which reaches 2.
    input.TapWorld({0.2f, 0.2f, 0});
    EXPECT_EQ(Take(), (Journal{"Cup:Down", "Cup:Up", "Cup:Click"}));
    input.TapWorld({1.5f, 1.5f, 0});
    EXPECT_EQ(Take(), (Journal{"Table:Down", "Table:Up", "Table:Click"}));
}

TEST_F(PhysicsRaycaster, ADraggedObjectDropsOnTheColliderUnderThePointer) {
    // The dragged object follows the finger and leaves the raycast while it is dragged, so the
    // target under it is found.
    struct Follower : DragRecorder {
        void OnBeginDrag(PointerEventData& d) override {
            DragRecorder::OnBeginDrag(d);
            GetComponent<Collider2D>()->SetEnabled(false);
        }
        void OnEndDrag(PointerEventData& d) override {
            DragRecorder::OnEndDrag(d);
            GetComponent<Collider2D>()->SetEnabled(true);
        }
    };
    BoxCollider2D& key = Thing("Key", {-2, 0, 0});
    key.gameObject().AddComponent<Follower>();
    Thing("Lock", {2, 0, 0}).gameObject().AddComponent<DropRecorder>();

    input.DragObject("Key", "Lock");

    // Take() empties the journal, so it is read once and both searches run on the same vector;
    // their iterators could not be compared otherwise.
    Journal journal = Take();
    auto drop = std::find(journal.begin(), journal.end(), "Lock:Drop");
    auto end = std::find(journal.begin(), journal.end(), "Key:EndDrag");
    // Both events must exist before their positions are compared, since a missing one would leave
    // an end iterator.
    ASSERT_NE(drop, journal.end());
    ASSERT_NE(end, journal.end());
    EXPECT_LT(drop, end) << "the drop reaches the target before the drag ends";
}

TEST_F(PhysicsRaycaster, APressFindsAnObjectTheGameMovedThisFrame) {
    BoxCollider2D& piece = Thing("Piece", {-3, 0, 0});
    piece.gameObject().AddComponent<ClickRecorder>();
    // The test runs no step between this move and the tap, so the raycast has to see the new
    // transform by itself. The old box ended at x = -2.5, well away from the tap.
    piece.transform().SetPosition({3, 1, 0});
    input.TapWorld({3, 1, 0});
    EXPECT_EQ(Take(), (Journal{"Piece:Down", "Piece:Up", "Piece:Click"}));
}

}  // namespace
