/*
 * Checks the order in which the engine calls component hooks as objects are created, switched on
 * and off, moved, updated and destroyed. Recorder components append label.Hook entries to one
 * shared journal, which most tests compare with an exact list. Awake, OnEnable and OnDisable run
 * at once inside the call that causes them, while Start and Update wait for rt.Step. Some tests
 * therefore step or clear the journal first, to leave just the hooks under test. The last group
 * runs one body in two directions, with a child that leaves its parent during the activation walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

// Shared by all recorders, so it also shows the order between components. It outlives a test,
// which is why SetUp clears it.
std::vector<std::string> journal;

// Of the per-frame hooks it overrides Update alone, which the FrameHooks test relies on.
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// A component with no per-frame hooks: the runtime must never list it for updates.
class Passive : public Component {};

Recorder& AddRecorder(GameObject& go, std::string label) { return go.AddComponent<Recorder>(std::move(label)); }

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    HeadlessRuntime rt;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInEngineOrderOverAnObjectsLife) {
    GameObject& go = GameObject::Create("a");
    AddRecorder(go, "r");
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"})) << "Awake and OnEnable run inside AddComponent";
    rt.Step();
    rt.Step();
    go.SetActive(false);
    GameObject::Destroy(&go);
    // OnDestroy is expected by the end of this frame. OnDisable is not repeated, because the
    // object was already off when it was destroyed.
    rt.Step();
    EXPECT_EQ(journal,
              (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentsBelowInactiveParentsWakeOnlyWhenTheParentActivates) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    Recorder& r = AddRecorder(child, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // The component exists and can be used (load its saved state) before it ever woke.
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(false), nullptr);

    rt.Step();
    EXPECT_TRUE(journal.empty()) << "no hooks for an inactive object";
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    // Off and on again before the next frame: OnDisable and OnEnable run at once, while the Start
    // still owed runs once, in the next Step.
    parent.SetActive(false);
    parent.SetActive(true);
    rt.Step();
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update"}))
        << "Awake runs once; enable and disable follow every activation change";
}

TEST_F(LifecycleTest, ActivationWalksTheTreeInPreOrderAndSkipsInactiveBranches) {
    GameObject& root = GameObject::Create("root");
    root.SetActive(false);
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& a1 = GameObject::Create("a1", &a.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    AddRecorder(root, "root");
    AddRecorder(a, "a");
    AddRecorder(a1, "a1");
    AddRecorder(b, "b");
    // No hook runs here, as root is off anyway, but b's own flag now keeps it out when root is
    // switched on.
    b.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable"}));
    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "a.OnDisable", "a1.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrUpdated) {
    GameObject& go = GameObject::Create("go");
    go.SetActive(false);
    Recorder& r = AddRecorder(go, "r");
    // Waking depends on the object being active, and enabling also on this flag. So the activation
    // below brings Awake alone, and Start waits until the component is first enabled.
    r.SetEnabled(false);
    go.SetActive(true);
    rt.Step();
    EXPECT_EQ(journal, (Journal{"r.Awake"}));
    r.SetEnabled(true);
    rt.Step();
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    class Spawner : public Component {
    public:
        void Update() override {
            // Without the flag the second Step would create another object and add its hooks to
            // the journal.
            if (spawned) return;
            spawned = true;
            AddRecorder(GameObject::Create("late"), "late");
        }
        bool spawned = false;
    };
    GameObject::Create("spawner").AddComponent<Spawner>();
    rt.Step();
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    rt.Step();
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, ObjectDeactivatedByAnEarlierUpdateIsNotUpdatedThatFrame) {
    GameObject& victim = GameObject::Create("victim");
    class Switcher : public Component {
    public:
        GameObject* target = nullptr;
        void Update() override { target->SetActive(false); }
    };
    // The victim object is older, but its Recorder is added after the Switcher, so the Switcher
    // updates first and the victim is off when its turn comes.
    GameObject::Create("switcher").AddComponent<Switcher>().target = &victim;
    AddRecorder(victim, "v");
    rt.Step();
    EXPECT_EQ(journal, (Journal{"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable"}))
        << "every pending Start runs before the first Update of the frame";
}

TEST_F(LifecycleTest, DeactivatingItselfInsideAwakeStopsTheActivation) {
    class SelfHider : public Component {
    public:
        void Awake() override { gameObject().SetActive(false); }
    };
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    // Added before the Recorder on the same object, so its Awake runs first. The activation must
    // then stop at once: neither p nor the child below may wake.
    parent.AddComponent<SelfHider>();
    AddRecorder(parent, "p");
    GameObject& child = GameObject::Create("child", &parent.transform());
    AddRecorder(child, "c");
    parent.SetActive(true);
    EXPECT_FALSE(parent.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    GameObject& go = GameObject::Create("go");
    AddRecorder(go, "g");
    go.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(go.activeInHierarchy());
    // With no parent, the object's own flag decides, and that stayed on. It had woken before, so
    // it gets OnEnable without a second Awake.
    go.transform().SetParent(nullptr);
    EXPECT_TRUE(go.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"g.Awake", "g.OnEnable", "g.OnDisable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject::Create("t").AddComponent<Thrower>();
    // Added after the Thrower, so its Update shows that the frame went on past the exception.
    AddRecorder(GameObject::Create("after"), "after");
    rt.Step();
    EXPECT_TRUE(log.Contains("Thrower.Update on \"t\" threw: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after.Update"), journal.end());
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerFixedStepOfGameTime) {
    class Fixed : public Component {
    public:
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = Time::deltaTime();
        }
    };
    Fixed& f = GameObject::Create("f").AddComponent<Fixed>();
    // One second at a fixed step of 0.02 gives 1.0 / 0.02 = 50 calls. 0.05 is 2.5 fixed steps, so
    // counting whole steps per 0.05 and dropping the rest would give 20 * 2 = 40.
    rt.Advance(1.0, 0.05);
    EXPECT_EQ(f.steps, 50);
    EXPECT_FLOAT_EQ(f.seenDelta, 0.02f) << "deltaTime reads the fixed step inside FixedUpdate";
}

TEST(FrameHooks, OnlyOverriddenPerFrameHooksAreDetected) {
    static_assert(detail::FrameHooksOf<Passive>() == 0);
    static_assert(detail::FrameHooksOf<Recorder>() == kHookUpdate);
}

TEST_F(LifecycleTest, WorkForTheNextFrameRunsBeforeItsUpdatesAndNeverInTheSameFrame) {
    AddRecorder(GameObject::Create("r"), "r");
    // Takes Start out of the way, so that later frames add just r.Update.
    rt.Step();
    journal.clear();
    rt.runtime().RunNextFrame([] {
        journal.push_back("work");
        // Queued while the queue is being run. It must wait one more frame: running the queue
        // until it is empty would put both entries before the same r.Update.
        Runtime::Current().RunNextFrame([] { journal.push_back("queued by work"); });
    });
    EXPECT_TRUE(journal.empty());
    rt.Step();
    EXPECT_EQ(journal, (Journal{"work", "r.Update"}));
    rt.Step();
    EXPECT_EQ(journal, (Journal{"work", "r.Update", "queued by work", "r.Update"}));
}

TEST_F(LifecycleTest, StartRunsOnceInAComponentsLifeWhateverEnablesAndDisablesFollow) {
    GameObject& go = GameObject::Create("go");
    Recorder& r = AddRecorder(go, "r");
    rt.Step();
    r.SetEnabled(false);
    r.SetEnabled(true);
    rt.Step();
    go.SetActive(false);
    rt.Step();
    go.SetActive(true);
    rt.Step();
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable", "r.OnEnable", "r.Update",
                                "r.OnDisable", "r.OnEnable", "r.Update"}));
}

namespace {

// Moves its object under `destination` from its OnDisable, or from its OnEnable.
class Mover : public Component {
public:
    Ref<Transform> destination;
    bool fromOnDisable = true;

    void OnEnable() override {
        if (!fromOnDisable) Move();
    }
    void OnDisable() override {
        if (fromOnDisable) Move();
    }

private:
    // The destination is cleared before SetParent, because moving between an active and an
    // inactive parent calls enable or disable hooks, which can lead back here. A second call then
    // finds null and does nothing. It is also null while the test sets up, so hooks that run then
    // move nothing.
    void Move() {
        Transform* to = destination.get();
        destination = nullptr;
        if (to) transform().SetParent(to);
    }
};

struct WalkCase {
    const char* name;
    bool switchOff;  // else the parent is switched on
};

class ActivationWalk : public LifecycleTest, public ::testing::WithParamInterface<WalkCase> {};

}  // namespace

// parent: mover (leaves for the shelf from the hook the walk calls), b, c.
TEST_P(ActivationWalk, AChildMovingAwayInsideItsHookLeavesItsSiblingsWalked) {
    const bool switchOff = GetParam().switchOff;
    GameObject& shelf = GameObject::Create("shelf");
    GameObject& parent = GameObject::Create("parent");
    if (!switchOff) parent.SetActive(false);
    GameObject& mover = GameObject::Create("mover", &parent.transform());
    Mover& m = mover.AddComponent<Mover>();
    GameObject& b = GameObject::Create("b", &parent.transform());
    GameObject& c = GameObject::Create("c", &parent.transform());
    AddRecorder(b, "b");
    AddRecorder(c, "c");
    if (switchOff) rt.Step();
    journal.clear();
    m.destination = &shelf.transform();
    m.fromOnDisable = switchOff;

    // The mover leaves the parent's child list while that list is being walked. It stands first,
    // so a walk by position would find c at index 1 and miss b.
    parent.SetActive(!switchOff);
    EXPECT_EQ(mover.transform().parent(), &shelf.transform());
    EXPECT_TRUE(mover.activeInHierarchy()) << "it went on under the shelf";
    EXPECT_EQ(b.activeInHierarchy(), !switchOff);
    EXPECT_EQ(c.activeInHierarchy(), !switchOff);
    const Journal expected =
        switchOff ? Journal{"b.OnDisable", "c.OnDisable"} : Journal{"b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    rt.Step();
    const Journal updates = switchOff ? Journal{} : Journal{"b.Start", "c.Start", "b.Update", "c.Update"};
    EXPECT_EQ(journal, updates);
}

// The case name becomes the end of the test name, where gtest needs unique names of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LifecycleTest, ActivationWalk,
                         ::testing::Values(WalkCase{"SwitchedOff", true}, WalkCase{"SwitchedOn", false}),
                         [](const auto& info) { return std::string(info.param.name); });
