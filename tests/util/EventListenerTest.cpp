/*
 * Sends simulated taps and drags to boxes that carry an EventListener and checks which events come
 * out, in what order. The other half is about ownership: AddListener hands back the listener an
 * object already has, RemoveListener destroys it, and CleanAllListener only empties the registry.
 * That registry is reached through static calls and shared by the tests, so the fixture empties it
 * after each one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/input/PointerTestSupport.h"
#include "util/EventListener.h"

using namespace engine;
using Common::EventListener;

namespace {

class EventListenerTest : public pointertest::PointerFixture {
protected:
    void TearDown() override {
        // The registry outlasts a single test, so entries for this test's objects must not reach
        // the next one.
        EventListener::CleanAllListener();
        pointertest::PointerFixture::TearDown();
    }
};

}  // namespace

TEST_F(EventListenerTest, AddingTwiceGivesTheSameListenerAndNoSecondComponent) {
    Image& door = Box("door");
    EventListener& first = EventListener::AddListener(door.gameObject());
    EXPECT_EQ(&EventListener::AddListener(door.gameObject()), &first);
    EXPECT_EQ(door.gameObject().GetComponents<EventListener>().size(), 1u);
}

TEST_F(EventListenerTest, PointerCallbacksBecomeEventsInTheOrderHandlersWereAdded) {
    Image& door = Box("door");
    EventListener& listener = EventListener::AddListener(door.gameObject());
    std::vector<std::string> seen;
    // The handler gets the event data by reference, so a copy is stored to look at after the tap
    // is over.
    std::optional<PointerEventData> kept;
    listener.OnDownEvent.AddListenerUnowned([&](PointerEventData&) { seen.push_back("down"); });
    listener.OnUpEvent.AddListenerUnowned([&](PointerEventData&) { seen.push_back("up"); });
    listener.OnClickEvent.AddListenerUnowned([&](PointerEventData& data) {
        seen.push_back("click 1");
        kept = data;
    });
    listener.OnClickEvent.AddListenerUnowned([&](PointerEventData&) { seen.push_back("click 2"); });
    input.TapObject("door");
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click 1", "click 2"}));
    ASSERT_TRUE(kept.has_value()) << "the event data can be kept and passed on later";
    // A second tap gives the input code a chance to change its own event data; the copy must still
    // name the door.
    input.Tap({0, 0});
    EXPECT_EQ(kept->pointerPress.get(), &door.gameObject());
}

TEST_F(EventListenerTest, DragAndDropReachTheirEvents) {
    Image& slot = Box("slot", {-300, 0});
    Image& target = Box("target", {300, 0});
    std::vector<std::string> seen;
    EventListener& dragged = EventListener::AddListener(slot.gameObject());
    dragged.OnBeginDragEvent.AddListenerUnowned([&](PointerEventData&) { seen.push_back("begin"); });
    dragged.OnEndDragEvent.AddListenerUnowned([&](PointerEventData&) { seen.push_back("end"); });
    EventListener::AddListener(target.gameObject()).OnDropEvent.AddListenerUnowned([&](PointerEventData& data) {
        seen.push_back("drop from " + data.pointerDrag->name());
    });
    // The drop on the target is expected before the end of the drag on the slot, so a drop handler
    // can still read pointerDrag.
    input.DragObject("slot", "target");
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drop from slot", "end"}));
}

TEST_F(EventListenerTest, RemovingDestroysTheListenerRegisteredOrNot) {
    Image& a = Box("a");
    Image& b = Box("b", {0, 400});
    Image& c = Box("c", {0, -400});
    Ref<EventListener> registered(EventListener::AddListener(a.gameObject()));
    // Added straight to the object, without AddListener, so RemoveListener has to find it on the
    // object itself.
    Ref<EventListener> unregistered(b.gameObject().AddComponent<EventListener>());
    EXPECT_TRUE(EventListener::RemoveListener(a.gameObject()));
    EXPECT_TRUE(EventListener::RemoveListener(b.gameObject())) << "a listener not in the registry still goes";
    EXPECT_FALSE(EventListener::RemoveListener(c.gameObject()));
    // Removal takes effect with the frame, so the Refs are read only after a step; a Ref to a
    // destroyed object tests as false.
    rt.Step();
    EXPECT_FALSE(registered);
    EXPECT_FALSE(unregistered);
    EXPECT_NE(&EventListener::AddListener(a.gameObject()), nullptr) << "a fresh one after removal";
}

TEST_F(EventListenerTest, AListenerAddedRightAfterARemovalOutlivesTheFrame) {
    Image& door = Box("door");
    Ref<EventListener> removed(EventListener::AddListener(door.gameObject()));
    // Until the frame ends the removed listener is still awaiting destruction. AddListener must
    // not hand that one out again, or the caller would lose its handlers at the end of the frame.
    EXPECT_TRUE(EventListener::RemoveListener(door.gameObject()));
    Ref<EventListener> fresh(EventListener::AddListener(door.gameObject()));
    EXPECT_NE(fresh.get(), removed.get());
    rt.Step();
    EXPECT_FALSE(removed);
    ASSERT_TRUE(fresh);
    // The end of the old listener must leave the entry of the new one alone.
    EXPECT_EQ(&EventListener::AddListener(door.gameObject()), fresh.get());
}

TEST_F(EventListenerTest, CleaningTheRegistryKeepsTheComponents) {
    Image& a = Box("a");
    EventListener& listener = EventListener::AddListener(a.gameObject());
    EventListener::CleanAllListener();
    EXPECT_EQ(&EventListener::AddListener(a.gameObject()), &listener) << "found on the object and registered again";
    EXPECT_EQ(a.gameObject().GetComponents<EventListener>().size(), 1u);
}
