/*
 * Checks when destroyed objects really go, in which order their callbacks run, and which objects
 * Destroy refuses. Destroy only marks an object; Step flushes the marked ones at the end of the
 * frame, and after that each Ref to them reads as null. Unloading a scene and ending the runtime
 * free objects without a Step. The Noted component writes its callbacks into a journal shared by
 * the whole file, from which the tests read the order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// Global, so that it outlives the runtime: the shutdown test reads lines written while the runtime
// was ending. Each test that compares it must start from an empty journal.
std::vector<std::string> journal;

// Writes a line for each disable and destroy. The label is read when the callback runs, so a test
// can set it after AddComponent has returned.
class Noted : public Component {
public:
    std::string label;
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    // Gives the tests something to call through a Ref whose target is gone, where the arrow itself
    // must throw.
    int Value() const { return 7; }
};

class DestroyTest : public ::testing::Test {
protected:
    // The fixture's runtime ends after the test body, and components still alive then can add
    // lines to the journal, so it is emptied before each test.
    void SetUp() override { journal.clear(); }
    HeadlessRuntime rt;
};

}  // namespace

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& go = GameObject::Create("go");
    Ref<GameObject> object(go);
    Ref<Noted> component(go.AddComponent<Noted>());
    GameObject::Destroy(&go);
    EXPECT_TRUE(object) << "still there until the frame ends";
    EXPECT_TRUE(object->isDestroying());
    // A marked object still converts to true, because it exists until the flush. IsUsable is the
    // stricter question and is already false.
    EXPECT_FALSE(IsUsable(object));
    rt.Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_THROW(component->Value(), NullReferenceError);
    EXPECT_THROW(*object, NullReferenceError);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsWholeSubtree) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    GameObject& grandchild = GameObject::Create("grandchild", &child.transform());
    Ref<GameObject> refs[] = {parent, child, grandchild};
    child.AddComponent<Noted>().label = "child";
    grandchild.AddComponent<Noted>().label = "grandchild";
    // Taken after all three objects exist. The drop of exactly 3 also shows that the two Noted
    // components are not part of this count.
    const size_t before = rt.runtime().objectCount();
    GameObject::Destroy(&parent);
    rt.Step();
    for (const auto& ref : refs) EXPECT_FALSE(ref);
    EXPECT_EQ(rt.runtime().objectCount(), before - 3);
    // The whole subtree is disabled first and only then destroyed, parent before child in both
    // passes. An OnDestroy can therefore rely on every component of the subtree having been
    // disabled already.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                                 "grandchild.OnDestroy"}));
}

TEST_F(DestroyTest, DestroyingAChildUpdatesTheParentsChildren) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& a = GameObject::Create("a", &parent.transform());
    GameObject::Create("b", &parent.transform());
    GameObject::Destroy(&a);
    // Code that walks the children in the same frame still meets the dying one.
    EXPECT_EQ(parent.transform().childCount(), 2) << "the child stays counted until the frame ends";
    rt.Step();
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name(), "b");
}

TEST_F(DestroyTest, OnDestroyRunsOnlyForComponentsThatWoke) {
    GameObject& sleeping = GameObject::Create("sleeping");
    sleeping.SetActive(false);
    // The object is inactive before the component is added, so the component never wakes. Neither
    // OnDisable nor OnDestroy may run for it, and the journal stays empty.
    sleeping.AddComponent<Noted>().label = "sleeping";
    GameObject::Destroy(&sleeping);
    rt.Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& go = GameObject::Create("go");
    Noted& noted = go.AddComponent<Noted>();
    noted.label = "n";
    Ref<Noted> ref(noted);
    GameObject::Destroy(&noted);
    EXPECT_EQ(go.GetComponent<Noted>(), &noted) << "a component marked for destruction is found until the flush";
    rt.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Noted>(), nullptr);
    // The one component left is the transform, which each game object carries from the start.
    EXPECT_EQ(go.components().size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"n.OnDisable", "n.OnDestroy"}));
}

TEST_F(DestroyTest, GetOrAddPassesOverAComponentMarkedForDestructionAndAddsOneThatStays) {
    GameObject& go = GameObject::Create("go");
    Noted& dying = go.AddComponent<Noted>();
    dying.label = "dying";
    GameObject::Destroy(&dying);
    // GetComponent would still return the dying component here. GetOrAddComponent has to add a
    // second one, or what the caller sets would vanish with the first at the end of the frame.
    Noted& got = go.GetOrAddComponent<Noted>();
    EXPECT_NE(&got, &dying) << "what the caller sets on it must outlive the frame";
    got.label = "kept";
    Ref<Noted> kept(got);
    // A second call finds the component just added and does not add a third.
    EXPECT_EQ(&go.GetOrAddComponent<Noted>(), &got);
    rt.Step();
    ASSERT_TRUE(kept);
    EXPECT_EQ(go.GetComponent<Noted>(), &got);
    EXPECT_EQ(got.label, "kept");
}

TEST_F(DestroyTest, TheTransformCannotBeDestroyed) {
    LogCapture log;
    GameObject& go = GameObject::Create("go");
    // The request is refused with an error in the log and the object lives on, with the transform
    // still first in its list of components.
    GameObject::Destroy(&go.transform());
    rt.Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(&go.transform(), go.components().front().get());
}

TEST_F(DestroyTest, DestroyTwiceAndDestroyFromOnDestroyAreSafe) {
    // Queues another object for destruction from inside its own OnDestroy, that is, while the
    // flush is already running.
    class Chain : public Component {
    public:
        GameObject* next = nullptr;
        void OnDestroy() override {
            if (next) GameObject::Destroy(next);
        }
    };
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    Ref<GameObject> secondRef(second);
    first.AddComponent<Chain>().next = &second;
    GameObject::Destroy(&first);
    // The object is already marked, so the second call must change nothing; the flush handles it
    // once.
    GameObject::Destroy(&first);
    // A single Step has to free both: the flush goes on until no destroy is queued, including
    // those added by the callbacks it runs.
    rt.Step();
    EXPECT_FALSE(secondRef) << "destroys queued by OnDestroy are flushed in the same frame";
}

TEST_F(DestroyTest, RefToARecycledSlotStaysNull) {
    Ref<GameObject> old(GameObject::Create("old"));
    GameObject::Destroy(old.get());
    rt.Step();
    // Created straight after the flush so that it takes the slot just freed. A Ref that compared
    // only the slot would now wrongly lead to this object.
    GameObject& fresh = GameObject::Create("fresh");
    EXPECT_FALSE(old) << "a new object in the same registry slot is not the old one";
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(DestroyTest, UnloadingASceneDestroysItsObjectsButNotPersistentOnes) {
    Scene level = rt.runtime().CreateScene("level", 3);
    // New root objects go into the active scene, so the level has to be active before they are
    // created.
    rt.runtime().SetActiveScene(level);
    Ref<GameObject> transient(GameObject::Create("transient"));
    GameObject& keeper = GameObject::Create("keeper");
    // This moves the object out of the level into the persistent scene, which is why the unload
    // below passes it by.
    GameObject::DontDestroyOnLoad(keeper);
    Ref<GameObject> kept(keeper);
    EXPECT_EQ(transient->scene(), level);
    EXPECT_EQ(keeper.scene(), rt.runtime().persistentScene());
    // Objects of the scene are freed within this call; unlike after Destroy, no Step is needed
    // before the checks.
    rt.runtime().UnloadScene(level);
    EXPECT_FALSE(transient);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(level.isLoaded());
}

TEST(RuntimeShutdown, ShutdownDisablesAndDestroysEverything) {
    journal.clear();
    // Declared outside the block so that it outlives the runtime: asking a Ref must also work, and
    // give null, when no runtime is left.
    Ref<GameObject> ref;
    {
        HeadlessRuntime rt;
        GameObject& go = GameObject::Create("go");
        go.AddComponent<Noted>().label = "n";
        ref = go;
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"n.OnDisable", "n.OnDestroy"}));
}

TEST_F(DestroyTest, ARootMadeByADyingObjectDuringAnUnloadGoesWithTheScene) {
    // Creates a root object while its own scene is being unloaded. The result goes through a
    // pointer into the test's own Ref, since the component itself is freed before the test can
    // look.
    class Spawner : public Component {
    public:
        Ref<GameObject>* spawned = nullptr;
        void OnDestroy() override { *spawned = GameObject::Create("made while unloading"); }
    };
    Scene level = rt.runtime().CreateScene("level", 3);
    rt.runtime().SetActiveScene(level);
    Ref<GameObject> spawned;
    GameObject::Create("spawner").AddComponent<Spawner>().spawned = &spawned;
    // The level is still the active scene, so the new root lands in it during the unload. The
    // unload has to look again for such latecomers, or an object would be left in a scene that is
    // no longer loaded.
    rt.runtime().UnloadScene(level);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(level.isLoaded());
}

namespace {

// Destroy on objects that something other than the runtime owns, and on objects the game made.
class DestroyOwnershipTest : public ::testing::Test, protected ContentFolder {
protected:
    // Base classes are constructed before members, so the content folder is ready when the runtime
    // is built from its options.
    DestroyOwnershipTest() : rt(Options()) {}
    HeadlessRuntime rt;
};

// The object comes from a function instead of being stored ready made, so it is created inside the
// loop, just before Destroy is tried on it.
struct ForeignCase {
    const char* owner;
    // Gives an object that `owner` frees.
    std::function<Object*()> make;
};

}  // namespace

TEST_F(DestroyOwnershipTest, DestroyLogsAnErrorAndLeavesWhatItDoesNotOwn) {
    // The file has to exist before the third case asks for it. Resources::Load names it without
    // the "Resources/" folder and without the ".asset.json" ending.
    Write("Resources/Materials/Wave.asset.json", R"({"type": "Material", "shader": "UI/RoundWave"})");
    GameObject& holder = GameObject::Create("holder");
    // The renderer and its holder stay alive through the whole test, since the first two cases
    // depend on them.
    SpriteRenderer& renderer = holder.AddComponent<SpriteRenderer>();
    bool delayDone = false;
    const std::vector<ForeignCase> cases = {
        {"the tween manager",
         [&]() -> Object* { return &Tweens::Virtual(holder, 1.5f).OnComplete([&] { delayDone = true; }); }},
        {"the renderer", [&]() -> Object* { return renderer.material(); }},
        {"the resources", []() -> Object* { return Resources::Load<Material>("Materials/Wave"); }},
    };
    std::vector<Ref<Object>> kept;
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.owner);
        Object* object = c.make();
        ASSERT_NE(object, nullptr);
        // The capture starts after the object is made, so the single error counted below can only
        // come from Destroy. Each case gets a capture of its own.
        LogCapture log;
        GameObject::Destroy(object);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("Destroy leaves \"" + object->name() + "\" alone"));
        EXPECT_FALSE(object->isDestroying());
        // The order follows the cases, and the checks at the end depend on it: index 1 is the
        // renderer's material and index 2 the loaded one.
        kept.emplace_back(object);
    }
    // The tween lasts 1.5 seconds. After this first second it is still running, so its owner must
    // still hold it; the second advance brings the time to 2 seconds and it completes.
    rt.Advance(1, 0.1);
    for (const Ref<Object>& object : kept) EXPECT_TRUE(object) << "still held by its owner";
    rt.Advance(1, 0.1);
    EXPECT_TRUE(delayDone) << "the tween ran to its end";
    // The renderer and the resources still hand out the same objects as before, so Destroy did not
    // make them drop and rebuild anything.
    EXPECT_EQ(renderer.material(), kept[1].get());
    EXPECT_EQ(Resources::Load<Material>("Materials/Wave"), kept[2].get());
}

TEST_F(DestroyOwnershipTest, AnObjectTheGameMadeLivesUntilDestroyOrShutdown) {
    Texture2D& drawn = Object::Create<Texture2D>("drawn", 8, 8);
    Material& own = Object::Create<Material>("Sprites/Default", "own");
    // The material refers to the texture but does not keep it alive, as the check after the flush
    // shows.
    own.SetMainTexture(&drawn);
    Ref<Texture2D> texture(drawn);
    Ref<Material> material(own);
    // Time passing frees nothing that the game made, although only Refs and the material point at
    // the texture.
    rt.Advance(1, 0.1);
    ASSERT_TRUE(texture);
    LogCapture log;
    GameObject::Destroy(&drawn);
    EXPECT_TRUE(texture) << "freed at the end of the frame";
    EXPECT_TRUE(drawn.isDestroying());
    rt.Step(0.1);
    EXPECT_FALSE(texture);
    // The material's reference turns into null with the texture, so it does not dangle, and no
    // message is logged for it.
    EXPECT_EQ(material->mainTexture(), nullptr);
    EXPECT_TRUE(log.lines.empty());
    // A component has no place without a game object, so Object::Create throws for component
    // types; AddComponent is the way to make them.
    EXPECT_THROW(Object::Create<SpriteRenderer>(), std::invalid_argument) << "components go on game objects";
}

TEST(RuntimeShutdown, ShutdownFreesTheObjectsTheGameMade) {
    Ref<Texture2D> texture;
    {
        HeadlessRuntime rt;
        // Nobody calls Destroy on this texture, so only the end of the runtime can turn the Ref
        // null.
        texture = &Object::Create<Texture2D>("drawn", 4, 4);
        rt.Step(0.1);
        ASSERT_TRUE(texture);
    }
    EXPECT_FALSE(texture);
}
