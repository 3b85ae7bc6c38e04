/*
 * Drives the item slots of the bar with synthetic pointer input and checks what a drag does to the
 * slot, its floating image, the drop target and the saved record. The fixture fills the bar,
 * PullAt presses on a slot and moves away, and ReleaseAt ends the gesture, so the calls must come
 * in that order. PullAt leaves its press point in a shared field from which later release points
 * are measured. Hub listeners collect the ids of started and ended item drags, while a probe on
 * the canvas notes the state of the slot at the moment of the drop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/input/EventSystem.h"
#include "engine/input/IDropHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;

namespace {

// A place on the canvas that takes drops and says what it saw when the drop came.
class DropProbe : public Component, public IDropHandler {
public:
    // Plain copies rather than a pointer to the slot, so a test can still read them after the drop
    // handler has had the slot destroyed.
    struct Seen {
        int itemId;
        bool itemDrag;
        int endsBefore;  // drag ends raised before the drop
    };
    std::vector<Seen> drops;
    // Optional reaction to the drop. It runs after the record is stored, so the record shows the
    // slot as it arrived, before DoDrop or a removal changes it.
    std::function<void(UIItem&)> take;
    // Counter owned by the fixture. OnDrop reads through it without a null check, so it must be
    // set before the first slot is dropped here; MakeTarget does that.
    const int* ends = nullptr;

    // Finds the slot through the object the event system says is being dragged. A sideways drag
    // that began on a slot arrives here too, which is why isDragging is recorded instead of being
    // used as a filter.
    void OnDrop(PointerEventData& eventData) override {
        UIItem* slot = eventData.pointerDrag ? eventData.pointerDrag->GetComponent<UIItem>() : nullptr;
        if (!slot) return;
        drops.push_back({slot->ID, slot->isDragging, *ends});
        if (take) take(*slot);
    }
};

class SlotDrag : public flowtest::GameFlow {
protected:
    // 1/64 s: the glide home of 0.1 s ends in the seventh frame.
    static constexpr double kDragFrame = 1.0 / 64;

    // The base class has to provide the runtime before the input member can bind to it. The two
    // listeners write into this fixture, in the order the events are raised.
    SlotDrag() : input(*runtime) {
        Enter(3);
        input.SetFrameTime(kDragFrame);
        SceneUIManager& hub = SceneUIManager::Instance();
        hub.OnStartDragItem.AddListener(*hub.MainCanvas, [this](int id) { starts.push_back(id); });
        hub.OnEndDragItem.AddListener(*hub.MainCanvas, [this](int id) { ends.push_back(id); });
    }

    // Looks the slot up afresh on each call, so after a removal the same index names the next
    // slot: with 12001 and 12003 held, Slot() is 12003 once 12001 is gone. A bad index throws
    // instead of reading past the list.
    UIItem& Slot(int index = 0) const { return *bar().playerUIItemsList.at(index); }
    // A point where the object is the first thing the pointer hits (the bar's mask clips slots), near
    // its centre.
    static Vector2 PointOf(const GameObject& object) {
        const Vector2 centre = HeadlessInput::ScreenPointOf(object);
        // Searches outwards in steps of 5 pixels, up to 195. At offset 0 the four candidates are
        // the centre itself; after that they lie below, below right, above and right of it.
        for (float offset = 0; offset < 200; offset += 5)
            for (const Vector2 point : {centre + Vector2(0, -offset), centre + Vector2(offset, -offset),
                                        centre + Vector2(0, offset), centre + Vector2(offset, 0)}) {
                const std::vector<RaycastResult> hits = EventSystem::current().RaycastAll(point);
                // The front hit must be this very object. A child lying on top of it, or another
                // object covering it, does not count.
                if (!hits.empty() && hits.front().gameObject.get() == &object) return point;
            }
        // Marks the test as failed but lets it run on, since a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "nothing of '" << object.name() << "' takes the pointer";
        return centre;
    }

    void Fill(std::initializer_list<int> ids) {
        for (int id : ids) bar().AddUIItem(id, nullptr, true, false);
        Advance(1);  // the slots fade in over 0.5 s and take the pointer once they have
    }

    // Presses on the slot and moves `distance` pixels at `degrees` from the right in five moves;
    // the finger stays down.
    void PullAt(UIItem& slot, float degrees, float distance = 300) {
        // Angles run counterclockwise from the right with y pointing up, so 90 pulls the slot
        // straight up and -60 pulls it down and to the right.
        const float radians = glm::radians(degrees);
        from = PointOf(slot.gameObject());
        input.Press(from);
        // The five points lie on one straight line from the press: a distance of 300 gives 60,
        // 120, 180, 240 and 300 pixels. The direction is thus the same whichever of the moves
        // decides the gesture.
        for (int i = 1; i <= 5; ++i)
            input.Move(from + Vector2(std::cos(radians), std::sin(radians)) * (distance * static_cast<float>(i) / 5));
    }
    void ReleaseAt(const Vector2& point) { input.Release(point); }

    // Puts a 400 by 400 square on the main canvas. The Image gives the pointer something to hit;
    // without it neither PointOf nor a drop would find the probe.
    DropProbe& MakeTarget() {
        GameObject& object = GameObject::Create("Target", SceneUIManager::Instance().MainCanvas.get());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(Vector2(400, 400));
        rect.SetAnchoredPosition(Vector2(0, 0));
        object.AddComponent<Image>();
        DropProbe& probe = object.AddComponent<DropProbe>();
        probe.ends = &endCount;
        return probe;
    }

    HeadlessInput input;
    // Screen point of the latest press, set by PullAt. Before the first pull it is just the
    // origin.
    Vector2 from{0, 0};
    std::vector<int> starts;
    std::vector<int> ends;
    // Stays 0 unless a test adds its own listener to raise it, so a probe's endsBefore tells
    // something just in such a test.
    int endCount = 0;
};

struct AngleCase {
    float degrees;
    bool itemDrag;
};

// Each angle runs as a test of its own with a fresh fixture, so no drag image or scroll position
// carries over from one angle to the next.
class SlotDragAngle : public SlotDrag, public ::testing::WithParamInterface<AngleCase> {};

}  // namespace

TEST(SlotDragRule, TheItemComesOutOnlyStrictlyBetween30And150Degrees) {
    const std::vector<std::pair<float, bool>> cases = {{30, false},  {30.01f, true}, {31, true},   {90, true},
                                                       {149, true},  {150, false},   {0, false},   {180, false},
                                                       {-90, false}, {-31, false},   {-149, false}};
    // Both limits are exclusive: 30 and 150 fail while 30.01 and 149 pass. Negative angles point
    // downwards and never lift the item.
    for (const auto& [angle, itemDrag] : cases) EXPECT_EQ(UIItem::IsItemDragAngle(angle), itemDrag) << angle;
    // The argument is a movement, not a position, and the result is in degrees from -180 to 180.
    // No movement yields 0, which the rule above treats as sideways, so a still pointer does not
    // lift an item.
    EXPECT_FLOAT_EQ(UIItem::DragAngle(Vector2(0, 5)), 90);
    EXPECT_FLOAT_EQ(UIItem::DragAngle(Vector2(-3, 0)), 180);
    EXPECT_FLOAT_EQ(UIItem::DragAngle(Vector2(0, -2)), -90);
    EXPECT_FLOAT_EQ(UIItem::DragAngle(Vector2(1, 1)), 45);
    EXPECT_FLOAT_EQ(UIItem::DragAngle(Vector2(0, 1e-5f)), 0) << "a movement of 1e-5 or less counts as none";
    EXPECT_FLOAT_EQ(UIItem::DragAngle(Vector2(0, 0)), 0);
}

TEST_P(SlotDragAngle, TheFirstMovementDecidesBetweenItemAndScroll) {
    Fill({12001});
    PullAt(Slot(), GetParam().degrees);
    EXPECT_EQ(Slot().isDragging, GetParam().itemDrag);
    // Exactly one of the two gestures may be running: either the slot lifts its item or the bar's
    // scroll rect has taken the drag over.
    EXPECT_EQ(bar().scrollRect->isDragging(), !GetParam().itemDrag) << "the other gestures scroll the bar";
    // While the item is out, the drag image carries the picture, so the slot's own picture is
    // switched off.
    EXPECT_EQ(Slot().itemImg->enabled(), !GetParam().itemDrag);
    EXPECT_EQ(starts, GetParam().itemDrag ? std::vector<int>{12001} : std::vector<int>{});
    ReleaseAt(from + Vector2(0, 400));
    EXPECT_EQ(ends, GetParam().itemDrag ? std::vector<int>{12001} : std::vector<int>{});
    EXPECT_FALSE(bar().scrollRect->isDragging());
}

// Angles one degree inside and outside each limit, plus the flat and downward directions. The
// exact limits are left to the direct test of the rule, because here the angle passes through
// cosine, sine and float sums.
INSTANTIATE_TEST_SUITE_P(Angles, SlotDragAngle,
                         ::testing::Values(AngleCase{31, true}, AngleCase{90, true}, AngleCase{149, true},
                                           AngleCase{29, false}, AngleCase{151, false}, AngleCase{0, false},
                                           AngleCase{180, false}, AngleCase{-60, false}));

TEST_F(SlotDrag, TheDragImageFollowsThePointerOnTheMainCanvasAndCatchesNoHits) {
    Fill({12001});
    // Read before the press, to be compared with the place the slot remembers as the end of the
    // glide home.
    const Vector3 home = Slot().itemImg->transform().position();
    PullAt(Slot(), 90, 500);
    ASSERT_TRUE(Slot().dragimg);
    Image& image = *Slot().dragimg;
    EXPECT_EQ(image.gameObject().name(), "12001");
    EXPECT_EQ(image.transform().parent(), SceneUIManager::Instance().MainCanvas.get());
    // The image hangs under the finger, so if it took hits it would catch the drop in place of the
    // target below.
    EXPECT_FALSE(image.raycastTarget());
    EXPECT_EQ(image.sprite(), Slot().itemSprite());
    EXPECT_EQ(image.transform().localScale(), Vector3(1, 1, 1));
    EXPECT_LT(glm::distance(HeadlessInput::ScreenPointOf(image.gameObject()), from + Vector2(0, 500)), 1.0f)
        << "under the finger";
    EXPECT_EQ(Slot().dragBasePos, home);
    std::vector<std::string> chapterHeard;
    // The handler log is copied down to names so they can be counted. One entry is expected
    // although the pointer moved five times: the start is announced once per drag.
    for (const auto& handled : flowtest::TestChapterManager::handled) chapterHeard.push_back(handled.handler);
    EXPECT_EQ(std::count(chapterHeard.begin(), chapterHeard.end(), "OnStartDragItem"), 1);
}

TEST_F(SlotDrag, ReleasedOverNothingTheImageGlidesHomeIn01SecondsAndThePictureReturns) {
    Fill({12001});
    PullAt(Slot(), 90, 500);
    ReleaseAt(from + Vector2(0, 500));
    EXPECT_EQ(ends, std::vector<int>{12001});
    Image& image = *Slot().dragimg;
    runtime->StepFrames(6, kDragFrame);  // 0.09375 s of the glide, which moves from the next frame on
    EXPECT_TRUE(image.gameObject().activeSelf()) << "still on its way";
    EXPECT_FALSE(Slot().itemImg->enabled());
    // The seventh frame brings the glide to 0.109375 s, past its 0.1 s. The image is then switched
    // off rather than destroyed, so the reference taken above is still good.
    runtime->StepFrames(1, kDragFrame);
    EXPECT_FALSE(image.gameObject().activeSelf());
    EXPECT_TRUE(Slot().itemImg->enabled());
    EXPECT_LT(glm::distance(image.transform().position(), Slot().dragBasePos), 1e-4f);
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12001]})") << "the item stays in the bar";
}

TEST_F(SlotDrag, TheDropReachesTheTargetBeforeTheSlotEndsItsDrag) {
    Fill({12001});
    // The probe reads this counter during the drop. Finding 0 there and 1 after the release proves
    // that the drop came first.
    SceneUIManager::Instance().OnEndDragItem.AddListener(*SceneUIManager::Instance().MainCanvas,
                                                         [this](int) { ++endCount; });
    DropProbe& target = MakeTarget();
    PullAt(Slot(), 90, 200);
    // Brings the pointer over the target before letting go. PointOf still finds the target in
    // front, since the drag image hanging there takes no hits.
    input.Move(PointOf(target.gameObject()));
    ReleaseAt(PointOf(target.gameObject()));
    ASSERT_EQ(target.drops.size(), 1u);
    EXPECT_EQ(target.drops[0].itemId, 12001);
    EXPECT_TRUE(target.drops[0].itemDrag);
    EXPECT_EQ(target.drops[0].endsBefore, 0);
    EXPECT_EQ(endCount, 1);
}

TEST_F(SlotDrag, ATargetThatTakesTheItemLeavesNoSlotAndNoDragImage) {
    Fill({12001, 12003});
    DropProbe& target = MakeTarget();
    // Runs inside the drop, while the slot's drag is still open: first the drag image is given up,
    // then the slot leaves the bar.
    target.take = [this](UIItem& slot) {
        slot.DoDrop();
        bar().RemoveUIItem(slot, true);
    };
    PullAt(Slot(), 90, 200);
    // Taken before the release, because afterwards Slot() would name 12003. These references turn
    // false when their objects are destroyed.
    Ref<Image> image = Slot().dragimg;
    Ref<UIItem> slot(&Slot());
    ReleaseAt(PointOf(target.gameObject()));
    EXPECT_EQ(ends, std::vector<int>{12001}) << "the taken slot still ends its drag";
    runtime->StepFrames(1, kDragFrame);
    EXPECT_FALSE(slot);
    EXPECT_FALSE(image);
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12003]})");
}

TEST_F(SlotDrag, AHeldBackItemKeepsItsDragImageAndGlidesHome) {
    Fill({12001});
    // With this flag set, DoDrop leaves the drag image alone, so the release is followed by the
    // usual glide. The next test runs the same drop without it and loses the image.
    Slot().isHoldBack = true;
    DropProbe& target = MakeTarget();
    target.take = [](UIItem& slot) { slot.DoDrop(); };
    PullAt(Slot(), 90, 200);
    ReleaseAt(PointOf(target.gameObject()));
    ASSERT_TRUE(Slot().dragimg);
    runtime->StepFrames(7, kDragFrame);
    EXPECT_FALSE(Slot().dragimg->gameObject().activeSelf());
    EXPECT_TRUE(Slot().itemImg->enabled());
}

TEST_F(SlotDrag, ADroppedImageOfASlotThatStaysShowsItsPictureAgain) {
    Fill({12001});
    DropProbe& target = MakeTarget();
    target.take = [](UIItem& slot) { slot.DoDrop(); };  // takes the image, leaves the slot in the bar
    PullAt(Slot(), 90, 200);
    ReleaseAt(PointOf(target.gameObject()));
    runtime->StepFrames(1, kDragFrame);
    EXPECT_FALSE(Slot().dragimg);
    EXPECT_TRUE(Slot().itemImg->enabled()) << "a slot in the bar never stays blank";
}

TEST_F(SlotDrag, ASidewaysDragReleasedOverATargetIsNoItemDragThere) {
    Fill({12001});
    DropProbe& target = MakeTarget();
    PullAt(Slot(), 0, 100);
    input.Move(PointOf(target.gameObject()));
    ReleaseAt(PointOf(target.gameObject()));
    // The target does receive a drop from a scrolling gesture. It can tell it from a real item
    // drag by isDragging being false.
    ASSERT_EQ(target.drops.size(), 1u);
    EXPECT_FALSE(target.drops[0].itemDrag);
    EXPECT_TRUE(ends.empty());
}

TEST_F(SlotDrag, ASecondDragReusesTheDragImage) {
    Fill({12001});
    PullAt(Slot(), 90);
    ReleaseAt(from + Vector2(0, 300));
    // Longer than the 0.1 s glide, so the first image is home and switched off before the second
    // pull has to bring it back.
    Advance(0.25);
    Image* first = Slot().dragimg.get();
    PullAt(Slot(), 60);
    EXPECT_EQ(Slot().dragimg.get(), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    ReleaseAt(from);
    EXPECT_EQ(starts, (std::vector<int>{12001, 12001}));
}

TEST_F(SlotDrag, ASlotThatCannotDragNeitherLiftsNorScrolls) {
    Fill({12001});
    Slot().canDrag = false;
    // Tries a lifting and a scrolling direction. The slot swallows both, so a blocked slot does
    // not hand its drag on to the bar either.
    for (float degrees : {90.0f, 0.0f}) {
        PullAt(Slot(), degrees);
        EXPECT_FALSE(Slot().isDragging);
        EXPECT_FALSE(bar().scrollRect->isDragging());
        EXPECT_FALSE(Slot().dragimg);
        ReleaseAt(from);
    }
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(ends.empty());
}

TEST_F(SlotDrag, ASidewaysDragScrollsAFullBar) {
    Fill({12001, 12003, 12001, 12003, 12001, 12003, 12001, 12003, 12001});
    // Goes to the right end, where the newest slots are. PointOf must be able to hit slot 8, and
    // the position has room to fall from 1.
    bar().scrollRect->SetNormalizedPosition(Vector2(1, 0));
    PullAt(Slot(8), 0, 400);
    ReleaseAt(from + Vector2(400, 0));
    Advance(1);
    EXPECT_LT(bar().scrollRect->normalizedPosition().x, 0.9f) << "dragging right shows the older slots";
    EXPECT_TRUE(starts.empty());
}

TEST_F(SlotDrag, ASlotRemovedMidDragTakesItsDragImageWithIt) {
    Fill({12001, 11006});
    PullAt(Slot(), 90);
    Ref<Image> image = Slot().dragimg;
    // Removes the dragged 12001 while the finger is down and keeps 11006. The release that follows
    // must cope with a drag whose slot is gone.
    bar().SceneClean();
    ReleaseAt(from);
    // Ten frames are 0.15625 s, more than a glide takes. An image that had merely glided home
    // would still exist, switched off, and the reference would show it.
    runtime->StepFrames(10, kDragFrame);
    EXPECT_FALSE(image) << "no drag image is left on the canvas";
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[11006]})");
}

// ---------------------------------------------------------------- a combination uses an ingredient

TEST_F(SlotDrag, ACombinationRemovesAnIngredientButKeepsAHeldBackOne) {
    Fill({12001, 12003});
    PullAt(Slot(), 90);
    Ref<UIItem> used(&Slot());
    Ref<Image> usedImage = Slot().dragimg;
    // The combination finishes while the item is still held by the pointer, so the slot has to go
    // before the release arrives.
    bar().FinishCombine(*used);
    ReleaseAt(from + Vector2(0, 300));
    runtime->StepFrames(1, kDragFrame);
    EXPECT_FALSE(used);
    EXPECT_FALSE(usedImage);
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12003]})");

    // Slot() is now 12003, the one item left.
    Slot().isHoldBack = true;
    PullAt(Slot(), 90);
    bar().FinishCombine(Slot());
    // The glide starts at the combination and not at the release: the finger is still down during
    // these seven frames.
    runtime->StepFrames(7, kDragFrame);
    EXPECT_FALSE(Slot().dragimg->gameObject().activeSelf()) << "the held-back item's image glides home";
    EXPECT_TRUE(Slot().itemImg->enabled());
    ReleaseAt(from);
    EXPECT_EQ(Saved("PlayerItemsList"), R"({"isShow":true,"uiItems":[12003]})");

    Slot().isHoldBack = false;
    bar().FinishCombine(Slot());
    // A fade-out of the bar takes 0.5 s, so after a full second one would show in the alpha below.
    Advance(1);
    EXPECT_TRUE(bar().playerUIItemsList.empty());
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1) << "an emptied bar stays shown after a combination";
}

TEST_F(SlotDrag, ATapOnASlotThatCannotDragStillAsksForTheInspectionPanel) {
    Fill({12001});
    Button& button = Slot().gameObject().AddComponent<Button>();
    Slot().InitData(12001);
    Slot().InitData(12001);  // binding again replaces the tap, it does not add a second one
    Slot().canDrag = false;
    EXPECT_EQ(Slot().btn.get(), &button);
    // Started after both bindings, so the captured lines come from the tap onwards.
    LogCapture log;
    input.Tap(PointOf(Slot().gameObject()));
    size_t asked = 0;
    for (const auto& line : log.lines)
        asked += line.text.find("inspection panel to show item 12001") != std::string::npos;
    // Two matches would mean that the second InitData had added a tap handler beside the first.
    EXPECT_EQ(asked, 1u);
}
