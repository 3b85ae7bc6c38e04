/*
 * Checks the order in which an Event calls its listeners, what happens when they change the list
 * during a raise, and how long they live. A listener added with an owner is dropped once that
 * owner is freed; one added through the unowned form stays until it is removed. The tests without
 * owners need no runtime, while those with owners start one, because an owner is freed only when
 * the runtime steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

TEST(Event, ListenersRunInTheOrderAdded) {
    Event<int> onGetItem;
    std::vector<std::string> calls;
    onGetItem.AddListenerUnowned([&](int id) { calls.push_back("a" + std::to_string(id)); });
    onGetItem.AddListenerUnowned([&](int id) { calls.push_back("b" + std::to_string(id)); });
    onGetItem.Invoke(12001);
    EXPECT_EQ(calls, (std::vector<std::string>{"a12001", "b12001"}));
}

TEST(Event, ChangesDuringARaiseTakeEffectSafely) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference and filled in below: the first listener is added before the second
    // one's id exists, but reads it only when the event is raised.
    ListenerId second = 0;
    event.AddListenerUnowned([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListenerUnowned([&] { calls.push_back("added"); });
    });
    second = event.AddListenerUnowned([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed: not called; added: waits for the next raise";
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// The first listener removes itself and the second removes all, so the third is skipped even in
// the raise already under way: calls is 2, not 3. Removing the running listener must not free the
// handler while it is still executing.
TEST(Event, AListenerMayRemoveItselfAndEverything) {
    Event<bool> event;
    int calls = 0;
    ListenerId self = 0;
    self = event.AddListenerUnowned([&](bool) {
        ++calls;
        event.RemoveListener(self);
    });
    event.AddListenerUnowned([&](bool) {
        ++calls;
        event.RemoveAllListeners();
    });
    event.AddListenerUnowned([&](bool) { ++calls; });
    event.Invoke(true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.listenerCount(), 0u);
    event.Invoke(false);
    EXPECT_EQ(calls, 2);
}

TEST(Event, ListenersBoundToAnOwnerDieWithIt) {
    HeadlessRuntime rt;
    Event<int> event;
    int calls = 0;
    GameObject& owner = GameObject::Create("owner");
    event.AddListener(owner, [&](int) { ++calls; });
    event.Invoke(1);
    GameObject::Destroy(&owner);
    rt.Step();
    // The raise skips the dead owner's listener and also clears it from the list, so calls stays
    // at 1 and the count is 0 afterwards.
    event.Invoke(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(Event, NestedRaiseSeesTheSameListeners) {
    Event<int> event;
    std::vector<int> seen;
    event.AddListenerUnowned([&](int depth) {
        seen.push_back(depth);
        // Only the outer raise, at depth 0, raises again; without this test the listener would
        // recurse without end.
        if (depth == 0) event.Invoke(1);
    });
    event.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(Event, ACopiedEventHasNoListeners) {
    Event<> original;
    original.AddListenerUnowned([] {});
    // The listener stays with the original alone, so raising the copy calls nothing.
    Event<> copy = original;
    EXPECT_EQ(copy.listenerCount(), 0u);
    EXPECT_EQ(original.listenerCount(), 1u);
}

// The ordinary form names the owner; only the explicitly named form takes none.
template <class E>
concept ListensWithoutOwner = requires(E& event) {
    event.AddListener([] {});
};
template <class E>
concept ListensWithOwner = requires(E& event, const Object& owner) {
    event.AddListener(owner, [] {});
};
// Both rules are checked while compiling: if AddListener ever accepted a handler without an owner,
// this file would no longer build.
static_assert(!ListensWithoutOwner<Event<>>);
static_assert(ListensWithOwner<Event<>>);

TEST(Event, AListenerCapturingItsComponentNeverRunsOnceTheComponentIsFreed) {
    // The handler captures the component, so the component and not its game object is named as
    // owner. Only the component is destroyed below; a listener tied to the game object would
    // survive and write into freed memory.
    struct Counter : Component {
        int heard = 0;
        void Listen(Event<>& event) {
            event.AddListener(*this, [this] { ++heard; });
        }
    };
    HeadlessRuntime rt;
    Event<> event;
    Counter& counter = GameObject::Create("counter").AddComponent<Counter>();
    counter.Listen(event);
    event.Invoke();
    EXPECT_EQ(counter.heard, 1);
    GameObject::Destroy(&counter);
    rt.Step();
    event.Invoke();  // the handler would write into the freed component
    EXPECT_EQ(event.listenerCount(), 0u);
}
