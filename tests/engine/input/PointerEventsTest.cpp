/*
 * Feeds synthetic touches, mouse moves and keys into the engine and checks which objects the event
 * system notifies, in what order and in which frame. A typical test places graphics with Box, adds
 * recorder components that write "object:Event" entries to a common log, plays a gesture through
 * input and compares the result of Take with an expected list. Take also empties the log, so a
 * later check in the same test sees just what came after the previous one. Positions are given as
 * pixel offsets from kCentre that match the canvas offsets of the boxes, and 100 pixels make one
 * world unit. The parameterized suites run one scene through several settings, while the raycast
 * tests query the hit list directly without a gesture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/input/PointerTestSupport.h"

using namespace engine;
using namespace pointertest;

namespace {

using Log = std::vector<std::string>;

class PointerEvents : public PointerFixture {};

// ---------------------------------------------------------------- taps, clicks and drags

struct GestureCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // made of letters, digits or underscores.
    const char* name;
    float moveBy;     // pixels the pointer moves before the release
    float threshold;  // the event system's drag threshold
    // Expected outcome. In the listed cases exactly one of clicks and drags is true, because a
    // press that turns into a drag no longer clicks.
    bool clicks;
    bool drags;
};

// PointerFixture already brings in testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class PointerThreshold : public PointerFixture, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(PointerThreshold, ADragStartsBeyondTheThresholdAndThenNoClickFollows) {
    const GestureCase& c = GetParam();
    EventSystem::current().SetDragThreshold(c.threshold);
    // At 400 pixels wide the card still lies under the pointer after the longest move of 15, so a
    // missing click can only come from the drag and not from a release elsewhere.
    Image& card = Box("card", {0, 0}, {400, 400});
    card.gameObject().AddComponent<ClickRecorder>();
    card.gameObject().AddComponent<DragRecorder>();
    input.Drag(kCentre, kCentre + Vector2(c.moveBy, 0), 0, 3);
    const Log log = Take();
    // Checks presence only, since the number of Drag entries differs between the cases; the exact
    // order is covered by the tests with full expected lists.
    auto has = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) != log.end(); };
    EXPECT_EQ(has("card:Click"), c.clicks);
    EXPECT_EQ(has("card:BeginDrag"), c.drags);
    EXPECT_EQ(has("card:EndDrag"), c.drags);
    // InitDrag is sent for the press itself, so it appears even in the cases where no drag ever
    // begins.
    EXPECT_TRUE(has("card:Down") && has("card:Up") && has("card:InitDrag"));
}

// The comparison is strict: a move of 10 with a threshold of 10 is still a click, while 15 against
// 10 drags. With a threshold of 0 a single pixel is enough, because 1 > 0.
INSTANTIATE_TEST_SUITE_P(
    PointerEvents, PointerThreshold,
    ::testing::Values(GestureCase{"Jitter", 6, 10, true, false}, GestureCase{"AtTheThreshold", 10, 10, true, false},
                      GestureCase{"Beyond", 15, 10, false, true}, GestureCase{"RaisedThreshold", 15, 20, true, false},
                      GestureCase{"NoThreshold", 1, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerEvents, ATapDeliversEnterDownUpClickAndExitInOrder) {
    Image& button = Box("button");
    button.gameObject().AddComponent<HoverRecorder>();
    button.gameObject().AddComponent<ClickRecorder>();
    input.Tap(kCentre);
    // Exit closes the list because the finger no longer exists once it lifts, so the hover it
    // caused ends too, but only after the click has been delivered.
    const Log expected = {"button:Enter", "button:Down", "button:Up", "button:Click", "button:Exit"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerEvents, ClickNeedsTheReleaseOverThePressedObject) {
    Image& a = Box("a", {-300, 0});
    Image& b = Box("b", {300, 0});
    a.gameObject().AddComponent<ClickRecorder>();
    b.gameObject().AddComponent<ClickRecorder>();
    const Vector2 overA = kCentre + Vector2(-300, 0), overB = kCentre + Vector2(300, 0);

    // The press target is fixed here. Later moves change what is under the pointer but not who
    // gets Up, and Click additionally needs the release to lead back to that same target.
    input.Press(overA);
    input.Move(overB);
    input.Release(overB);
    EXPECT_EQ(Take(), (Log{"a:Down", "a:Up"})) << "up goes to the press target, b gets nothing";

    // Without a drag handler a wander away and back is still a click.
    input.Press(overA);
    input.Move(overB);
    input.Move(overA);
    input.Release(overA);
    EXPECT_EQ(Take(), (Log{"a:Down", "a:Up", "a:Click"}));
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandlerAbove) {
    Image& panel = Box("panel", {0, 0}, {600, 600});
    Image& icon = Box("icon", {0, 0}, {100, 100}, &panel.transform());
    // This recorder handles clicks but not Down or Up, so no down handler exists on the icon or
    // above it. The press target then has to be found through the click handler, and the log shows
    // a lone Click.
    panel.gameObject().AddComponent<ClickOnlyRecorder>();
    input.Tap(kCentre);
    EXPECT_EQ(Take(), (Log{"panel:Click"})) << "the icon has no handler: the panel takes the press";

    // A down handler nearer than the click handler takes the press, so the click is not the panel's.
    icon.gameObject().AddComponent<ClickRecorder>();
    input.Tap(kCentre);
    EXPECT_EQ(Take(), (Log{"icon:Down", "icon:Up", "icon:Click"}));
}

TEST_F(PointerEvents, DropReachesTheTargetBeforeEndDragReachesTheItem) {
    Image& item = Box("item", {-300, 0});
    Image& slot = Box("slot", {300, 0});
    item.gameObject().AddComponent<DragRecorder>();
    auto& drop = slot.gameObject().AddComponent<DropRecorder>();
    // Holds a copy taken inside the handler, because the event system goes on using its own data
    // for EndDrag after the drop returns.
    std::optional<PointerEventData> atDrop;
    drop.react = [&](const char*, PointerEventData& d) { atDrop = d; };

    input.Drag(kCentre + Vector2(-300, 0), kCentre + Vector2(300, 0), 0.1, 3);
    // The three Drag entries match the three move steps asked for. Drop comes before EndDrag so
    // that the target can still read pointerDrag while the drag is open.
    const Log expected = {"item:InitDrag", "item:BeginDrag", "item:Drag",   "item:Drag",
                          "item:Drag",     "slot:Drop",      "item:EndDrag"};
    EXPECT_EQ(Take(), expected);
    ASSERT_TRUE(atDrop);
    EXPECT_EQ(atDrop->pointerDrag.get(), &item.gameObject()) << "the drop knows what was dropped";
    EXPECT_EQ(atDrop->pointerCurrentRaycast.gameObject.get(), &slot.gameObject());
    EXPECT_EQ(atDrop->pressPosition, kCentre + Vector2(-300, 0));
}

TEST_F(PointerEvents, BeginDragGoesToTheDragHandlerFoundFromThePress) {
    Image& list = Box("list", {0, 0}, {800, 800});
    Image& row = Box("row", {0, 0}, {400, 100}, &list.transform());
    list.gameObject().AddComponent<DragRecorder>();
    // The row handles presses and the list handles drags, so one contact has two different
    // targets: Down goes to the row and InitDrag to its parent.
    row.gameObject().AddComponent<ClickRecorder>();
    // Lies where the drag ends and has a drag handler of its own. An entry from it would mean that
    // the drag handler was looked up under the current position instead of from the press.
    Box("elsewhere", {0, -600}).gameObject().AddComponent<DragRecorder>();

    input.Drag(kCentre, kCentre + Vector2(0, -600), 0, 2);
    // The row's Up comes between BeginDrag and the first Drag: once a different object takes over
    // the gesture, the press is given back at once and not at the release.
    const Log expected = {"row:Down",  "list:InitDrag", "list:BeginDrag", "row:Up",
                          "list:Drag", "list:Drag",     "list:EndDrag"};
    EXPECT_EQ(Take(), expected) << "the row lets go when the list starts to drag and is not clicked";
}

TEST_F(PointerEvents, ACanceledContactReleasesWithoutClickOrDrop) {
    Image& item = Box("item");
    item.gameObject().AddComponent<ClickRecorder>();
    item.gameObject().AddComponent<DragRecorder>();
    item.gameObject().AddComponent<DropRecorder>();
    input.Press(kCentre);
    input.Move(kCentre + Vector2(50, 0));
    // The cancel is posted straight to the input queue, so the frame that delivers it has to be
    // stepped by hand; the input helpers step their own frames.
    InputEvents::PointerCancel(0);
    rt.Step();
    // Here the press target and the drag target are the same object, so Up waits for the end of
    // the contact instead of following BeginDrag. The cancel still closes what was opened, with Up
    // and EndDrag, but sends neither Click nor Drop.
    const Log expected = {"item:Down", "item:InitDrag", "item:BeginDrag", "item:Drag", "item:Up", "item:EndDrag"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerEvents, QuickSecondTapCountsAsADoubleClick) {
    Image& box = Box("box");
    std::vector<int> counts;
    box.gameObject().AddComponent<ClickOnlyRecorder>().react = [&](const char*, PointerEventData& d) {
        counts.push_back(d.clickCount);
    };
    input.Tap(kCentre);
    input.Tap(kCentre);
    // Half a second is longer than the double click window, so the third tap starts again at 1
    // instead of counting 3.
    rt.Advance(0.5);
    input.Tap(kCentre);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

// ---------------------------------------------------------------- the frame order

// Gives its object a click handler in Start.
class ClickableFromStart : public Component {
public:
    // Until this has run the object has no click handler, so a press dispatched earlier in the
    // same frame would find nobody to take it.
    void Start() override { gameObject().AddComponent<ClickOnlyRecorder>(); }
};

// Tells whether a frame contained a fixed step, by comparing the count before and after it.
class FixedStepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct FrameCase {
    const char* name;
    // Length of a simulated frame in seconds; it decides whether a fixed step falls into the press
    // frame.
    double frameTime;
    bool fixedStep;  // in the frame of the press
};

class StartBeforePointerEvents : public PointerFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(StartBeforePointerEvents, AHandlerAddedInStartTakesATapInTheNextFrame) {
    const FrameCase& c = GetParam();
    const FixedStepCounter& clock = GameObject::Create("clock").AddComponent<FixedStepCounter>();
    Image& box = Box("box");
    // Switched off before the component is added, so that its Start stays pending until the
    // activation below.
    box.gameObject().SetActive(false);
    box.gameObject().AddComponent<ClickableFromStart>();
    input.SetFrameTime(c.frameTime);

    box.gameObject().SetActive(true);
    // Read after the activation and directly before the press, so the difference covers the press
    // frame alone. That is also the first frame in which Start can run, which means Start has to
    // come before the pointer events for the click to arrive.
    const int steps = clock.steps;
    input.Press(kCentre);
    EXPECT_EQ(clock.steps > steps, c.fixedStep) << "the press frame is the kind this case is about";
    input.Release(kCentre);
    EXPECT_EQ(Take(), (Log{"box:Click"}));
}

// One millisecond is too short to reach a fixed step, while 50 milliseconds contains at least one.
// Start has to precede the pointer events in both kinds of frame.
INSTANTIATE_TEST_SUITE_P(PointerEvents, StartBeforePointerEvents,
                         ::testing::Values(FrameCase{"FrameWithoutFixedStep", 0.001, false},
                                           FrameCase{"FrameWithFixedSteps", 0.05, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- what the pointer hits

TEST_F(PointerEvents, RaycastsRunFrontToBackByHierarchyDrawOrder) {
    Image& back = Box("back", {0, 0}, {600, 600});
    Image& child = Box("child", {0, 0}, {300, 300}, &back.transform());
    Image& front = Box("front", {0, 0}, {100, 100});
    // Does not reach the centre, so it must be absent from the hits; the exact comparison below
    // would show it.
    Box("away", {400, 400});
    std::vector<GameObject*> hits;
    for (const RaycastResult& r : EventSystem::current().RaycastAll(kCentre)) hits.push_back(r.gameObject.get());
    EXPECT_EQ(hits, (std::vector<GameObject*>{&front.gameObject(), &child.gameObject(), &back.gameObject()}));

    // Index 0 makes this box the first sibling, drawn before back and its child. It therefore
    // moves from the first hit to the last, while child stays ahead of its parent.
    front.transform().SetSiblingIndex(0);
    hits.clear();
    for (const RaycastResult& r : EventSystem::current().RaycastAll(kCentre)) hits.push_back(r.gameObject.get());
    EXPECT_EQ(hits, (std::vector<GameObject*>{&child.gameObject(), &back.gameObject(), &front.gameObject()}));
}

TEST_F(PointerEvents, SortingOrderOfCanvasesComesBeforeDrawOrder) {
    Image& popup = Box("popup", {0, 0}, {300, 300});
    Canvas& popupCanvas = popup.gameObject().AddComponent<Canvas>();
    Image& later = Box("later", {0, 0}, {300, 300});
    // Takes front() without a check, so it may only be called while something lies under the
    // centre.
    auto first = [&] { return EventSystem::current().RaycastAll(kCentre).front().gameObject.get(); };
    EXPECT_EQ(first(), &later.gameObject()) << "a nested canvas sorts with its parent unless it overrides";

    // The order alone changes nothing: a nested canvas has to override sorting before its number
    // counts, as the next two checks show.
    popupCanvas.SetSortingOrder(5);
    EXPECT_EQ(first(), &later.gameObject());
    popupCanvas.SetOverrideSorting(true);
    EXPECT_EQ(first(), &popup.gameObject());

    // A second root canvas sorted in front of the first.
    GameObject& overlayObject = GameObject::Create("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    // Uses the same camera as the first canvas, so both are hit at the same screen point and only
    // the sorting order decides between them.
    overlay.SetWorldCamera(scene.camera);
    overlay.SetSortingOrder(10);
    RectTransform& cover = UI::CreateRect("cover", &overlay.rectTransform());
    cover.SetSizeDelta({100, 100});
    cover.gameObject().AddComponent<Image>();
    overlay.SetSortingOrder(10);
    EXPECT_EQ(first(), &cover.gameObject());
    // With 10 the overlay was ahead of the popup's 5; with -1 it falls behind it, and the popup
    // leads again.
    overlay.SetSortingOrder(-1);
    EXPECT_EQ(first(), &popup.gameObject());
}

TEST_F(PointerEvents, AWorldSpaceCanvasIsSeenThroughTheMainCamera) {
    GameObject& boardObject = GameObject::Create("board");
    Canvas& board = boardObject.AddComponent<Canvas>();
    board.SetRenderMode(Canvas::RenderMode::WorldSpace);
    // A size of 100 at a scale of 0.01 gives a board one world unit wide, which is 100 pixels on
    // screen. Centred at (3, 4) it covers x offsets from 250 to 350, so the point at 300 hits and
    // the one at 360 misses by 10 pixels.
    board.rectTransform().SetSizeDelta({100, 100});
    board.rectTransform().SetPosition({3, 4, 0});
    board.rectTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    board.gameObject().AddComponent<Image>();
    const auto hits = EventSystem::current().RaycastAll(kCentre + Vector2(300, 400));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), &boardObject);
    // No camera was assigned to this canvas, so the hit shows that the main camera was used in its
    // place.
    EXPECT_EQ(hits[0].camera.get(), scene.camera);
    EXPECT_TRUE(EventSystem::current().RaycastAll(kCentre + Vector2(360, 400)).empty());
    EXPECT_TRUE(uitest::Near(HeadlessInput::ScreenPointOf(boardObject), kCentre + Vector2(300, 400)));
}

TEST_F(PointerEvents, HitsCarryTheWorldPointCameraAndDistance) {
    Box("box", {100, 0});
    const auto hits = EventSystem::current().RaycastAll(kCentre + Vector2(100, 50));
    ASSERT_EQ(hits.size(), 1u);
    // The pixel offset (100, 50) becomes (1.0, 0.5) in world units. The point is off the centre of
    // the box on purpose, so a raycast that returned the object's own position would fail here.
    EXPECT_TRUE(uitest::Near(hits[0].worldPosition, {1.0f, 0.5f, 0}));
    EXPECT_EQ(hits[0].camera.get(), scene.camera);
    EXPECT_NEAR(hits[0].distance, 10, 1e-4f);
    EXPECT_TRUE(EventSystem::current().RaycastAll(kCentre + Vector2(400, 0)).empty());
}

struct BlockCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case table cannot capture; all they may
    // change arrives as arguments.
    void (*setUp)(Image& blocker, CanvasGroup& group);
    bool blockerHit;  // the full-screen blocker takes the pointer
};

class PointerBlocking : public PointerFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PointerBlocking, OnlyLiveRaycastTargetsUnderBlockingGroupsCatchThePointer) {
    Image& target = Box("target");
    int presses = 0;
    target.gameObject().AddComponent<Button>().onClick.AddListenerUnowned([&] { ++presses; });
    // Created after the target, so the panel and the blocker inside it are drawn in front. The
    // target gets the tap only when the blocker is out of the way.
    RectTransform& panel = scene.FullStretch("panel");
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    Image& blocker = Box("blocker", {0, 0}, {1080, 1920}, &panel);
    GetParam().setUp(blocker, group);

    input.Tap(kCentre);
    EXPECT_EQ(presses, GetParam().blockerHit ? 0 : 1);
    // The press count alone cannot tell a blocked tap from one that hit nothing, so the front hit
    // is checked by identity as well.
    const auto hits = EventSystem::current().RaycastAll(kCentre);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.get(), GetParam().blockerHit ? &blocker.gameObject() : &target.gameObject());
}

// Interactable and blocking are separate settings: a group that is not interactable still catches
// the pointer, and only SetBlocksRaycasts(false) lets it through. The other cases take away the
// blocker's own ability to be hit, or deactivate it or its parent.
INSTANTIATE_TEST_SUITE_P(
    PointerEvents, PointerBlocking,
    ::testing::Values(
        BlockCase{"Blocks", [](Image&, CanvasGroup&) {}, true},
        BlockCase{"GroupLetsThrough", [](Image&, CanvasGroup& g) { g.SetBlocksRaycasts(false); }, false},
        BlockCase{"NotInteractableStillBlocks", [](Image&, CanvasGroup& g) { g.SetInteractable(false); }, true},
        BlockCase{"NoRaycastTarget", [](Image& b, CanvasGroup&) { b.SetRaycastTarget(false); }, false},
        BlockCase{"DisabledImage", [](Image& b, CanvasGroup&) { b.SetEnabled(false); }, false},
        BlockCase{"InactiveObject", [](Image& b, CanvasGroup&) { b.gameObject().SetActive(false); }, false},
        BlockCase{"InactiveParent",
                  [](Image& b, CanvasGroup&) { b.transform().parent()->gameObject().SetActive(false); }, false},
        BlockCase{"DisabledGroupHasNoSay",
                  [](Image&, CanvasGroup& g) {
                      // On its own this lets the tap through, as in GroupLetsThrough. Disabling
                      // the group afterwards makes its setting count for nothing, so the blocker
                      // is hit again.
                      g.SetBlocksRaycasts(false);
                      g.SetEnabled(false);
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- buttons and controls

TEST_F(PointerEvents, AButtonIsPressedByATapOnItsGraphicOrAChildGraphic) {
    Image& face = Box("OK", {0, 0}, {300, 120});
    Button& button = face.gameObject().AddComponent<Button>();
    // Covers x offsets from 60 to 140 on the face, so the tap at 100 lands on this graphic. It has
    // no handler of its own, and the press goes up to the Button.
    Box("label", {100, 0}, {80, 80}, &face.transform());
    int presses = 0;
    button.onClick.AddListenerUnowned([&] { ++presses; });

    input.Tap(kCentre);
    input.Tap(kCentre + Vector2(100, 0));
    input.TapObject("Canvas/OK");
    EXPECT_EQ(presses, 3);
    // The face is 120 high and ends 60 above the centre, so a tap at 300 misses it.
    input.Tap(kCentre + Vector2(0, 300));
    EXPECT_EQ(presses, 3);

    button.SetInteractable(false);
    input.Tap(kCentre);
    EXPECT_EQ(presses, 3) << "a button that is not interactable is hit but does not press";
    // Restored first, so that the group added next is the only thing left that can stop the press.
    button.SetInteractable(true);
    face.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    input.Tap(kCentre);
    EXPECT_EQ(presses, 3);
}

TEST_F(PointerEvents, DraggingAScrollViewMovesItsContentAndDoesNotPressItsButtons) {
    RectTransform& viewport = UI::CreateRect("viewport", scene.root);
    viewport.SetSizeDelta({400, 400});
    viewport.gameObject().AddComponent<Image>();
    ScrollRect& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = UI::CreateRect("content", &viewport);
    // The content hangs from the viewport's top edge with its pivot at its own top, so
    // anchoredPosition().y is the distance scrolled: 0 at the start and growing as the content
    // moves up.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // A height of 1200 in a viewport of 400 leaves 800 to scroll, so the drag of 150 stays clear
    // of both ends.
    content.SetSizeDelta({0, 1200});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    // Without this the content could drift on after the release, and the exact position checked
    // below would depend on timing.
    scroll.SetInertia(false);
    Image& row = Box("row", {0, 0}, {400, 100}, &content);
    row.rectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    // The viewport's top is 200 above the centre and the row's middle is 100 below that edge,
    // which puts it at offset 200 - 100 = 100.
    row.rectTransform().SetAnchoredPosition({0, -100});
    int presses = 0;
    row.gameObject().AddComponent<Button>().onClick.AddListenerUnowned([&] { ++presses; });
    const Vector2 onRow = HeadlessInput::ScreenPointOf(row.gameObject());
    EXPECT_TRUE(uitest::Near(onRow, kCentre + Vector2(0, 100)));

    input.Drag(onRow, onRow + Vector2(0, 150), 0.2, 5);
    // The content follows the full 150 pixels, including the part of the move spent on passing the
    // drag threshold.
    EXPECT_NEAR(content.anchoredPosition().y, 150, 1e-2f);
    EXPECT_EQ(presses, 0);
    // The row's middle is now at 250, beyond the viewport's edge at 200. The viewport has no mask
    // component, so the row can still be hit there.
    input.Tap(kCentre + Vector2(0, 100 + 150));
    EXPECT_EQ(presses, 1) << "the row moved with the content";
}

TEST_F(PointerEvents, ASliderFollowsThePointerFromThePress) {
    Image& track = Box("track", {0, 0}, {400, 40});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    // Stretches over the whole track of 400 pixels, so the value is (x + 200) / 400 for an offset
    // x. The press at 100 gives 300 / 400 = 0.75, and -196 gives 4 / 400 = 0.01.
    RectTransform& fillArea = scene.FullStretch("fillArea", &track.transform());
    RectTransform& fill = UI::CreateRect("fill", &fillArea);
    slider.SetFillRect(&fill);
    input.Press(kCentre + Vector2(100, 0));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    input.Move(kCentre + Vector2(-196, 0));  // far below a drag threshold, yet the value follows
    EXPECT_NEAR(slider.value(), 0.01f, 1e-4f);
    // One pixel further is worth 1 / 400 = 0.0025, so the value goes from 0.01 to 0.0125.
    input.Move(kCentre + Vector2(-195, 0));
    EXPECT_NEAR(slider.value(), 0.0125f, 1e-4f);
    input.Release(kCentre + Vector2(-195, 0));
}

TEST_F(PointerEvents, ATapFlipsAToggle) {
    Image& box = Box("sound", {0, 0}, {120, 120});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    Image& check = Box("check", {0, 0}, {60, 60}, &box.transform());
    toggle.SetGraphic(&check);
    toggle.SetIsOn(true);
    input.Tap(kCentre);
    EXPECT_FALSE(toggle.isOn());
    // Aims at the check mark's object instead of the box. The toggle sits on the parent, so it
    // gets the tap whichever of the two graphics is hit.
    input.TapObject("check");
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(PointerEvents, ATappedTextFieldTakesTypingUntilEnterOrATapElsewhere) {
    Image& box = Box("name", {0, 0}, {600, 100});
    InputField& field = box.gameObject().AddComponent<InputField>();
    RectTransform& label = scene.FullStretch("text", &box.transform());
    field.SetTextComponent(&label.gameObject().AddComponent<Text>());
    std::vector<std::string> ended;
    field.onEndEdit.AddListenerUnowned([&](const std::string& t) { ended.push_back(t); });

    input.Type("ignored");
    EXPECT_EQ(field.text(), "") << "no typing before the field has the focus";
    input.Tap(kCentre);
    ASSERT_TRUE(field.isFocused());
    input.Type("Ada");
    input.KeyPress(Key::Backspace);
    input.Type("m");
    // Backspace turned "Ada" into "Ad" before the "m" was added. The "ignored" typed earlier must
    // not have been kept back and inserted on focus.
    EXPECT_EQ(field.text(), "Adm");
    input.KeyPress(Key::Enter);
    EXPECT_FALSE(field.isFocused());
    input.Type("x");
    EXPECT_EQ(field.text(), "Adm");

    input.Tap(kCentre);
    input.Tap(kCentre + Vector2(0, 600));  // nothing there: the selection goes
    EXPECT_FALSE(field.isFocused());
    // One entry for Enter and one for the tap on empty space. The second edit changed nothing, yet
    // its end is reported with the same text.
    EXPECT_EQ(ended, (std::vector<std::string>{"Adm", "Adm"}));
}

// ---------------------------------------------------------------- hover

TEST_F(PointerEvents, EnterAndExitFollowTheMouseThroughTheHierarchy) {
    Image& panel = Box("panel", {0, 0}, {800, 400});
    Image& left = Box("left", {-200, 0}, {200, 200}, &panel.transform());
    Image& right = Box("right", {200, 0}, {200, 200}, &panel.transform());
    for (Image* i : {&panel, &left, &right}) i->gameObject().AddComponent<HoverRecorder>();

    // Sends a bare move with no button down and then runs one frame, so the logs below hold hover
    // events without a press.
    auto moveMouse = [&](Vector2 p) {
        InputEvents::PointerMove(InputEvents::kMouseLeft, p);
        rt.Step();
    };
    moveMouse(kCentre + Vector2(-200, 0));
    // Entering goes from the innermost object outwards, and the panel counts as entered because
    // one of its children is under the mouse.
    EXPECT_EQ(Take(), (Log{"left:Enter", "panel:Enter"}));
    // Both children share the panel as parent, so only the part of the chain below it changes.
    // Leaving through empty space further down exits the child first and then the panel.
    moveMouse(kCentre + Vector2(200, 0));
    EXPECT_EQ(Take(), (Log{"left:Exit", "right:Enter"})) << "the panel is not left on the way";
    rt.StepFrames(3);
    EXPECT_TRUE(Take().empty()) << "a resting mouse sends nothing new";
    moveMouse(kCentre + Vector2(0, 700));
    EXPECT_EQ(Take(), (Log{"right:Exit", "panel:Exit"}));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

TEST_F(PointerEvents, EnterAndMoveReachObjectsWhileAnItemIsDragged) {
    Image& item = Box("item", {-300, -300});
    item.gameObject().AddComponent<DragRecorder>();
    Image& puzzle = Box("puzzle", {300, 300});
    // Move entries are switched on for this recorder only here, because the test has to show that
    // moves also arrive while another object owns the drag.
    puzzle.gameObject().AddComponent<HoverRecorder>().noteMoves = true;
    const Vector2 from = kCentre + Vector2(-300, -300), over = kCentre + Vector2(300, 300);

    input.Press(from);
    input.Move(over);
    input.Move(over + Vector2(10, 0));
    input.Move(from);
    input.Release(from);
    // Within a frame hover is handled before the drag: the first move gives Enter and Move and
    // then BeginDrag and Drag, and the last move gives Exit before Drag. The item stays in place
    // during all this, so it never covers the puzzle.
    const Log expected = {"item:InitDrag", "puzzle:Enter", "puzzle:Move", "item:BeginDrag", "item:Drag",
                          "puzzle:Move",   "item:Drag",    "puzzle:Exit", "item:Drag",      "item:EndDrag"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerEvents, PointerOverUiIsKnownInTheReleaseFrame) {
    Box("panel");
    bool overAtUp = false;
    struct Probe : Component {
        bool* out = nullptr;
        void Update() override {
            // A touch also counts as mouse button 0, so this is true in the frame in which the tap
            // ends. The finger has lifted by then, but the event system must still answer for the
            // place where it was.
            if (Input::GetMouseButtonUp(0)) *out = EventSystem::current().IsPointerOverGameObject();
        }
    };
    GameObject::Create("probe").AddComponent<Probe>().out = &overAtUp;
    input.Tap(kCentre);
    EXPECT_TRUE(overAtUp) << "a scene tap handler can tell the UI took it";
    // The probe writes its result at each release, so this tap beside the panel replaces the
    // earlier true instead of leaving it standing.
    input.Tap(kCentre + Vector2(0, 700));
    EXPECT_FALSE(overAtUp);
}

// ---------------------------------------------------------------- lifetime

TEST_F(PointerEvents, KeptEventDataStaysReadableLater) {
    Image& box = Box("box", {100, 100});
    std::optional<PointerEventData> kept;
    // Assigns by value, so the copy is independent of what the event system does with its data
    // after the click.
    box.gameObject().AddComponent<ClickOnlyRecorder>().react = [&](const char*, PointerEventData& d) { kept = d; };
    input.Tap(kCentre + Vector2(100, 100));
    rt.Advance(1.0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->position, kCentre + Vector2(100, 100));
    EXPECT_EQ(kept->pressPosition, kCentre + Vector2(100, 100));
    EXPECT_EQ(kept->pointerPress.get(), &box.gameObject());
    EXPECT_EQ(kept->pressEventCamera.get(), scene.camera);
    EXPECT_EQ(kept->pointerId, 0);
    EXPECT_TRUE(uitest::Near(kept->pointerCurrentRaycast.worldPosition, {1, 1, 0}));
    EXPECT_FALSE(kept->dragging);

    GameObject::Destroy(&box.gameObject());
    // Destruction is carried out at the end of a frame, so one has to pass before the reference
    // reads as null.
    rt.Step();
    EXPECT_EQ(kept->pointerPress.get(), nullptr) << "the kept data does not dangle";
    // Using the empty reference raises an engine exception rather than reading freed memory; the
    // cast only marks the unused result as intended.
    EXPECT_THROW((void)kept->pointerPress->name(), NullReferenceError);
}

TEST_F(PointerEvents, AKeptReferenceToATouchsDataStaysReadableAfterTheFingerLifts) {
    Image& box = Box("box", {100, 100});
    std::vector<PointerEventData*> given;
    box.gameObject().AddComponent<ClickOnlyRecorder>().react = [&](const char*, PointerEventData& d) {
        // Stores the address and not a copy, unlike the test before. The data object itself must
        // therefore outlive the touch.
        given.push_back(&d);
    };
    input.Tap(kCentre + Vector2(100, 100));
    ASSERT_EQ(given.size(), 1u);
    const PointerEventData& kept = *given.front();
    rt.Advance(1.0);
    // The lookup by finger gives null although the object it used to return still exists, so a
    // null here does not mean that kept references have ended.
    EXPECT_EQ(EventSystem::current().PointerData(0), nullptr) << "the finger is off the screen";
    // Another finger comes and goes meanwhile; the room change replays the tap a second later.
    input.Press(kCentre + Vector2(-300, -300), 1);
    rt.Advance(1.0);
    EXPECT_EQ(kept.pointerId, 0);
    EXPECT_EQ(kept.position, kCentre + Vector2(100, 100));
    EXPECT_EQ(kept.lastPress.get(), &box.gameObject());
    input.Release(kCentre + Vector2(-300, -300), 1);
    rt.Advance(1.0);

    input.Tap(kCentre + Vector2(100, 100));
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given.back(), &kept) << "the finger's next touch takes up the same data";
    // kept refers to the reused object and so shows the new tap. More than two seconds have
    // passed, so the count starts again at 1.
    EXPECT_EQ(kept.clickCount, 1);
}

TEST_F(PointerEvents, ADropThatDestroysTheDraggedSlotStillEndsItsDrag) {
    Image& item = Box("item", {-300, 0});
    Image& slot = Box("slot", {300, 0});
    DragRecorder& drag = item.gameObject().AddComponent<DragRecorder>();
    // Follows the object without keeping it alive, so it can show at the end that the item was
    // really freed.
    const Ref<GameObject> itemRef(item.gameObject());
    // The target takes the item and removes the slot it came from.
    slot.gameObject().AddComponent<DropRecorder>().react = [](const char*, PointerEventData& d) {
        GameObject::Destroy(d.pointerDrag.get());
    };
    bool foundAtEndDrag = false;
    drag.react = [&](const char* what, PointerEventData& d) {
        // Runs after the drop handler has destroyed the item. Drop and EndDrag fall in the same
        // frame, before the flush, so pointerDrag still resolves and the component can still be
        // found.
        if (std::string(what) == "EndDrag") foundAtEndDrag = d.pointerDrag->GetComponent<DragRecorder>() == &drag;
    };

    input.Drag(kCentre + Vector2(-300, 0), kCentre + Vector2(300, 0), 0.1, 3);
    const Log expected = {"item:InitDrag", "item:BeginDrag", "item:Drag",   "item:Drag",
                          "item:Drag",     "slot:Drop",      "item:EndDrag"};
    EXPECT_EQ(Take(), expected);
    EXPECT_TRUE(foundAtEndDrag) << "GetComponent answers on a destroyed object until the flush";
    EXPECT_FALSE(itemRef) << "freed at the end of the frame";
}

struct GoneCase {
    const char* name;
    bool destroy;     // else deactivate
    bool dropTarget;  // else the dragged item goes
    // Covers only the move and the release after the object went; the log of the drag's start has
    // already been taken.
    Log expected;     // after it went
};

class PointerGoneMidDrag : public PointerFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(PointerGoneMidDrag, AnObjectThatGoesMidDragGetsNothingMore) {
    const GoneCase& c = GetParam();
    Image& item = Box("item", {-300, 0});
    Image& slot = Box("slot", {300, 0});
    item.gameObject().AddComponent<DragRecorder>();
    slot.gameObject().AddComponent<DropRecorder>();
    GameObject& goes = c.dropTarget ? slot.gameObject() : item.gameObject();

    input.Press(kCentre + Vector2(-300, 0));
    // Halfway between the two boxes and over neither, so the drag is running but the slot has not
    // been touched yet when one of them goes.
    input.Move(kCentre + Vector2(0, 0));
    EXPECT_EQ(Take(), (Log{"item:InitDrag", "item:BeginDrag", "item:Drag"}));
    if (c.destroy)
        GameObject::Destroy(&goes);
    else
        goes.SetActive(false);
    input.Move(kCentre + Vector2(300, 0));
    input.Release(kCentre + Vector2(300, 0));
    EXPECT_EQ(Take(), c.expected) << "a destroyed object is live until the flush that ends the next frame";
    rt.StepFrames(2);
    // Neither box reaches the centre, so an entry here could only come from a drag that was still
    // held as open.
    input.Tap(kCentre);
    EXPECT_TRUE(Take().empty());
}

// Destruction waits for the end of the next frame, so a destroyed item still gets the Drag of the
// move but is gone at the release. Deactivation works at once and leaves it nothing. When the
// target goes, the item's own drag runs on to EndDrag, just without a Drop.
INSTANTIATE_TEST_SUITE_P(PointerEvents, PointerGoneMidDrag,
                         ::testing::Values(GoneCase{"ItemDestroyed", true, false, {"item:Drag"}},
                                           GoneCase{"ItemDeactivated", false, false, {}},
                                           GoneCase{"TargetDestroyed", true, true, {"item:Drag", "item:EndDrag"}},
                                           GoneCase{"TargetDeactivated", false, true, {"item:Drag", "item:EndDrag"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerEvents, DisabledHandlersAreSkippedAndThrowingOnesAreLogged) {
    Image& box = Box("box");
    auto& off = box.gameObject().AddComponent<ClickOnlyRecorder>();
    off.SetEnabled(false);
    input.Tap(kCentre);
    EXPECT_TRUE(Take().empty());

    LogCapture log;
    off.SetEnabled(true);
    // The recorder writes its log entry before it calls react, which is why the throwing handler
    // still counts as one of the two clicks.
    off.react = [](const char*, PointerEventData&) { throw std::runtime_error("broken handler"); };
    box.gameObject().AddComponent<ClickOnlyRecorder>();
    input.Tap(kCentre);
    EXPECT_EQ(Take(), (Log{"box:Click", "box:Click"})) << "the second handler still runs";
    EXPECT_TRUE(log.Contains("broken handler"));
}

// ---------------------------------------------------------------- selection

class Field : public Component, public IUpdateSelectedHandler {
public:
    int updates = 0;
    // This is the only handler on the tested box, so being selected by a press needs neither a
    // click nor a down handler.
    void OnUpdateSelected(PointerEventData&) override { ++updates; }
};

TEST_F(PointerEvents, APressSelectsAndTheSelectionIsUpdatedEachFrame) {
    Image& box = Box("field");
    Field& field = box.gameObject().AddComponent<Field>();
    input.Tap(kCentre);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &box.gameObject());
    // Read after the tap, whose own frames may already have sent updates; from here on exactly one
    // per frame is expected.
    const int before = field.updates;
    rt.StepFrames(3);
    EXPECT_EQ(field.updates, before + 3);
    // A press on empty space clears the selection, and the updates stop with it.
    input.Tap(kCentre + Vector2(0, 700));
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
    const int after = field.updates;
    rt.StepFrames(3);
    EXPECT_EQ(field.updates, after);
}

// ---------------------------------------------------------------- scene raycasters

// A stand-in for a physics raycaster: the whole screen hits one scene object.
class WholeScreenRaycaster : public IRaycaster {
public:
    explicit WholeScreenRaycaster(GameObject& object) : object_(&object) {}
    // Ranks these hits behind the UI, so the scene object is reached only where no graphic lies in
    // front of it.
    int priority() const override { return kScenePriority; }
    // Adds to the list and leaves its contents alone, because results of other raycasters may
    // already be in it.
    void Raycast(const Vector2& point, std::vector<RaycastResult>& results) const override {
        RaycastResult hit;
        hit.gameObject = object_;
        hit.module = this;
        hit.screenPosition = point;
        results.push_back(hit);
    }

private:
    // Not owned: the object has to exist for as long as the raycaster is in use.
    GameObject* object_;
};

TEST_F(PointerEvents, TheUiCoversSceneRaycasts) {
    GameObject& door = GameObject::Create("Door");
    door.AddComponent<ClickOnlyRecorder>();
    auto raycaster = std::make_unique<WholeScreenRaycaster>(door);
    // Ownership moves to the event system on the next line, so the plain address is kept to
    // recognise the hit's module and to name the raycaster when removing it.
    const IRaycaster* module = raycaster.get();
    EventSystem::current().AddRaycaster(std::move(raycaster));
    Box("hud", {0, 600}).gameObject().AddComponent<ClickOnlyRecorder>();

    input.Tap(kCentre + Vector2(0, 600));
    input.Tap(kCentre);
    EXPECT_EQ(Take(), (Log{"hud:Click", "Door:Click"}));
    const auto hits = EventSystem::current().RaycastAll(kCentre + Vector2(0, 600));
    // Both the hud and the door are hit here, and the door comes second. The tap at the same place
    // therefore clicked only the hud.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].module, module);

    EXPECT_TRUE(EventSystem::current().RemoveRaycaster(module));
    // The raycaster is no longer registered, so the second removal reports false instead of
    // failing.
    EXPECT_FALSE(EventSystem::current().RemoveRaycaster(module));
    input.Tap(kCentre);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerEvents, GesturesAtNamedObjectsAndWorldPoints) {
    Image& box = Box("box", {200, -300});
    box.gameObject().AddComponent<ClickOnlyRecorder>();
    EXPECT_TRUE(uitest::Near(HeadlessInput::ScreenPointOf("box"), kCentre + Vector2(200, -300)));
    EXPECT_TRUE(uitest::Near(HeadlessInput::WorldToScreen({2, -3, 0}), kCentre + Vector2(200, -300)));
    input.TapWorld({2, -3, 0});
    input.TapObject("box");
    EXPECT_EQ(Take(), (Log{"box:Click", "box:Click"}));

    GameObject& sprite = GameObject::Create("lamp");
    sprite.transform().SetPosition({-1, 1, 0});
    EXPECT_TRUE(uitest::Near(HeadlessInput::ScreenPointOf("lamp"), kCentre + Vector2(-100, 100)));
    // A name that cannot be found throws, so a misspelt object fails the test instead of tapping
    // nowhere. An inactive object is treated the same way below.
    EXPECT_THROW(input.TapObject("missing"), std::runtime_error);
    sprite.SetActive(false);
    EXPECT_THROW(input.TapObject("lamp"), std::runtime_error);
}

TEST_F(PointerEvents, DragsFollowAPathEvenlyByDistance) {
    Image& pad = Box("pad", {0, 0}, {1000, 1000});
    std::vector<Vector2> seen;
    pad.gameObject().AddComponent<DragRecorder>().react = [&](const char* what, PointerEventData& d) {
        if (std::string(what) == "Drag") seen.push_back(d.position - kCentre);
    };
    input.DragPath({kCentre, kCentre + Vector2(300, 0), kCentre + Vector2(300, 100)}, 0, 4);
    // The path is 300 + 100 = 400 pixels long, so four steps cover 100 each: three along the first
    // leg, the last of them exactly on the corner, and one up the second leg.
    const std::vector<Vector2> expected = {{100, 0}, {200, 0}, {300, 0}, {300, 100}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(uitest::Near(seen[i], expected[i])) << "step " << i;
    // A single point gives no distance to move along, so it is refused as an invalid argument.
    EXPECT_THROW(input.DragPath({kCentre}), std::invalid_argument);
}

TEST_F(PointerEvents, DragThresholdRefusesNegativeValues) {
    LogCapture log;
    EventSystem::current().SetDragThreshold(-1);
    // A refused value leaves the threshold at its default and logs one error. Zero is accepted, as
    // the NoThreshold case shows.
    EXPECT_FLOAT_EQ(EventSystem::current().dragThreshold(), EventSystem::kDefaultDragThreshold);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
