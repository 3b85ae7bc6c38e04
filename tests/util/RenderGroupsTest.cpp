/*
 * Checks three kinds of group that pass a colour, an enabled flag or a trigger flag on to many
 * components at once. A group collects its components when it is added; the tests then show that
 * attaching or detaching a child, or switching SetIncludeChild, renews the list, while destroying
 * a renderer does not. Setting a value on the group writes it to the collected components. Fades
 * and colour tweens take the same path over time, so the tests move the runtime's clock by hand.
 * The mesh group differs in that it writes to property blocks and skips inactive objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "util/Collider2DGroup.h"
#include "util/MeshRendererGroup.h"
#include "util/SpriteRendererGroup.h"

using namespace engine;

namespace {

class RenderGroupsTest : public ::testing::Test {
protected:
    static GameObject& Child(GameObject& parent, const std::string& name) {
        GameObject& child = GameObject::Create(name);
        child.transform().SetParent(&parent.transform());
        return child;
    }

    // Must stay declared before root: members are initialised in this order, so the runtime
    // already exists when root is created.
    HeadlessRuntime rt;
    GameObject& root = GameObject::Create("Painting");
};

// Each channel may differ by a few units in the last place, so a colour that went through tween
// arithmetic can still match.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

}  // namespace

// ---- collecting ----

TEST_F(RenderGroupsTest, CollectsTheSubtreeInactiveObjectsIncludedOrOnlyItsOwnObject) {
    auto& own = root.AddComponent<SpriteRenderer>();
    GameObject& hidden = Child(root, "Hidden");
    // Deep is active itself but lies under an inactive parent. Finding it shows that the search
    // goes down more than one level and does not stop at inactive objects.
    hidden.SetActive(false);
    auto& deep = Child(hidden, "Deep").AddComponent<SpriteRenderer>();
    auto& group = root.AddComponent<SpriteRendererGroup>();
    ASSERT_EQ(group.Components.size(), 2u);
    EXPECT_EQ(group.Components[0].get(), &own);
    EXPECT_EQ(group.Components[1].get(), &deep);

    // Narrowing the group collects again at once, with no frame in between. Deep then keeps its
    // white, since the red no longer reaches it.
    group.SetIncludeChild(false);
    ASSERT_EQ(group.Components.size(), 1u);
    EXPECT_EQ(group.Components[0].get(), &own);
    group.SetColor(Color::red());
    ExpectColor(deep.color(), Color::white());
}

TEST_F(RenderGroupsTest, AChildAddedUnderTheGroupIsIncludedAtOnceAndTakesTheNextColour) {
    auto& group = root.AddComponent<SpriteRendererGroup>();
    EXPECT_TRUE(group.Components.empty());
    // Frame gets its renderer before it is attached, so attaching it is the one event that can
    // bring the renderer into the list.
    GameObject& frame = GameObject::Create("Frame");
    auto& added = frame.AddComponent<SpriteRenderer>();
    frame.transform().SetParent(&root.transform());
    ASSERT_EQ(group.Components.size(), 1u);
    group.SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    ExpectColor(added.color(), Color(0.2f, 0.4f, 0.6f, 1));

    frame.transform().SetParent(nullptr);
    EXPECT_TRUE(group.Components.empty()) << "a child taken away leaves the group";
}

TEST_F(RenderGroupsTest, ARendererDestroyedAfterCollectingIsSkipped) {
    auto& gone = Child(root, "Gone").AddComponent<SpriteRenderer>();
    auto& kept = root.AddComponent<SpriteRenderer>();
    auto& group = root.AddComponent<SpriteRendererGroup>();
    ASSERT_EQ(group.Components.size(), 2u);
    // This destroys the component, not its object, so root keeps the same children and nothing
    // starts a new collection. The list therefore still has two entries, and the setters have to
    // pass over the dead one and go on to the next.
    GameObject::Destroy(&gone);
    rt.Step();
    ASSERT_EQ(group.Components.size(), 2u) << "a renderer removed from a child changes no children";
    group.SetColor(Color::green());
    group.SetIsEnable(false);
    ExpectColor(kept.color(), Color::green());
    EXPECT_FALSE(kept.enabled());
}

// ---- sprite group ----

TEST_F(RenderGroupsTest, ColourGoesOnlyToRenderersThatDifferBeyondTheTolerance) {
    struct Case {
        const char* what;
        Color before;
        bool changed;
    };
    // The tolerance applies to the squared difference. An alpha off by 5e-6 gives 2.5e-11, which
    // is below 1e-10, so the renderer is left alone; 2e-5 gives 4e-10 and the colour is written.
    const Case cases[] = {
        {"equal", Color(1, 1, 1, 1), false},
        {"within 1e-10 squared", Color(1, 1, 1, 1 - 5e-6f), false},
        {"just beyond", Color(1, 1, 1, 1 - 2e-5f), true},
        {"far", Color(0, 0, 0, 1), true},
    };
    for (const Case& c : cases) {
        GameObject& object = GameObject::Create(c.what);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetColor(c.before);
        auto& group = object.AddComponent<SpriteRendererGroup>();
        group.SetColor(Color::white());
        // A renderer that was skipped keeps its old colour exactly, while the group itself stores
        // the new colour in every case.
        const Color expected = c.changed ? Color::white() : c.before;
        EXPECT_EQ(renderer.color().r, expected.r) << c.what;
        EXPECT_EQ(renderer.color().a, expected.a) << c.what;
        ExpectColor(group.Color(), Color::white());
    }
}

TEST_F(RenderGroupsTest, EnableGoesToEveryRendererThatDiffers) {
    auto& on = root.AddComponent<SpriteRenderer>();
    auto& off = Child(root, "Off").AddComponent<SpriteRenderer>();
    // The two renderers now disagree, so the first call has to change one and the second call
    // both.
    off.SetEnabled(false);
    auto& group = root.AddComponent<SpriteRendererGroup>();
    group.SetIsEnable(true);
    EXPECT_TRUE(on.enabled());
    EXPECT_TRUE(off.enabled());
    group.SetIsEnable(false);
    EXPECT_FALSE(on.enabled());
    EXPECT_FALSE(off.enabled());
    EXPECT_FALSE(group.IsEnable());
}

TEST_F(RenderGroupsTest, SetAlphaChangesOnlyTheStoredAlpha) {
    auto& renderer = root.AddComponent<SpriteRenderer>();
    auto& group = root.AddComponent<SpriteRendererGroup>();
    group.SetColor(Color(0.5f, 0.25f, 1, 1));
    // The new alpha joins the red, green and blue left by the last SetColor, and the combined
    // colour goes on to the renderers.
    group.SetAlpha(0.3f);
    ExpectColor(group.Color(), Color(0.5f, 0.25f, 1, 0.3f));
    ExpectColor(renderer.color(), Color(0.5f, 0.25f, 1, 0.3f));
}

TEST_F(RenderGroupsTest, FadesAndColourTweensRunOnTheClockAndApplyEveryStep) {
    auto& renderer = root.AddComponent<SpriteRenderer>();
    auto& group = root.AddComponent<SpriteRendererGroup>();
    // The arguments are start, end and seconds. With a linear ease, five steps of 0.1 s are half
    // of the way, so alpha reads 0.5; another ease could give another value there.
    group.DoFade(1, 0, 1).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(renderer.color().a, 1) << "the start alpha is set at once";
    // A step of no length passes no time, so the five steps after it are measured from the start
    // of the fade.
    rt.Step(0);
    rt.StepFrames(5, 0.1);
    EXPECT_NEAR(renderer.color().a, 0.5f, 1e-4f);
    rt.StepFrames(5, 0.1);
    EXPECT_FLOAT_EQ(renderer.color().a, 0);

    // No start colour is given, so the tween leaves from the current one, whose alpha the fade has
    // just brought to 0. Five steps of 0.1 s fill its 0.5 s.
    group.DoColor(Color(1, 0, 0, 1), 0.5f).SetEase(Ease::Linear);
    rt.Step(0);
    rt.StepFrames(5, 0.1);
    ExpectColor(renderer.color(), Color(1, 0, 0, 1));
}

TEST_F(RenderGroupsTest, AFadeDiesWithItsGroup) {
    GameObject& painting = Child(root, "Painting2");
    auto& renderer = root.AddComponent<SpriteRenderer>();
    auto& group = painting.AddComponent<SpriteRendererGroup>();
    // The list is set by hand because the renderer sits on root, outside the group's own subtree.
    // It thus outlives the group and its colour can still be read afterwards.
    group.Components = {Ref<SpriteRenderer>(&renderer)};
    group.DoFade(0, 1);
    rt.StepFrames(3, 0.1);
    const float alpha = renderer.color().a;
    EXPECT_LT(alpha, 1);
    GameObject::Destroy(&painting);
    // With the 0.3 s already run, this second would have finished the fade, so an unchanged alpha
    // means that the tween ended with its group.
    rt.StepFrames(10, 0.1);
    EXPECT_FLOAT_EQ(renderer.color().a, alpha);
}

// ---- collider group ----

TEST_F(RenderGroupsTest, CollidersSwitchTogetherAndOnlyWhereTheyDiffer) {
    auto& own = root.AddComponent<BoxCollider2D>();
    auto& child = Child(root, "Lid").AddComponent<BoxCollider2D>();
    // The child is a trigger already and root's collider is not, so the group meets both a
    // differing and a matching member.
    child.SetIsTrigger(true);
    auto& group = root.AddComponent<Collider2DGroup>();
    group.SetIsTrigger(true);
    EXPECT_TRUE(own.isTrigger());
    EXPECT_TRUE(child.isTrigger());
    group.SetIsEnable(false);
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(child.enabled());

    // Has to come before the next two setters: from here on they reach root's collider alone, and
    // the child keeps the state it was left in.
    group.SetIncludeChild(false);
    group.SetIsTrigger(false);
    group.SetIsEnable(true);
    EXPECT_FALSE(own.isTrigger());
    EXPECT_TRUE(own.enabled());
    EXPECT_TRUE(child.isTrigger()) << "not collected any more";
    EXPECT_FALSE(child.enabled());
}

// ---- mesh group ----

TEST_F(RenderGroupsTest, MeshColourGoesThroughPropertyBlocksAndKeepsTheSharedMaterial) {
    Material shared("Unlit/Texture");
    shared.SetColor(Color::white());
    auto& a = root.AddComponent<MeshRenderer>();
    auto& b = Child(root, "B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);
    // This renderer starts with a block holding another property. Setting the colour has to read
    // that block, change one entry and put it back, as a fresh block would lose the 2.
    MaterialPropertyBlock existing;
    existing.SetFloat("_Glow", 2);
    b.SetPropertyBlock(existing);
    auto& group = root.AddComponent<MeshRendererGroup>();
    ASSERT_EQ(group.meshRenderers.size(), 2u);
    group.SetColor(Color(0, 0, 1, 0.5f));
    for (MeshRenderer* renderer : {&a, &b}) {
        ExpectColor(renderer->propertyBlock().GetColor("_Color"), Color(0, 0, 1, 0.5f));
        // The same material pointer and no material of its own mean that tinting made no copy, so
        // both renderers go on sharing one material.
        EXPECT_EQ(renderer->sharedMaterial(), &shared);
        EXPECT_FALSE(renderer->hasOwnMaterial());
    }
    EXPECT_FLOAT_EQ(b.propertyBlock().GetFloat("_Glow"), 2) << "the rest of the block is kept";
    ExpectColor(shared.color(), Color::white());
}

TEST_F(RenderGroupsTest, MeshGroupCollectsFromActiveObjectsOnlyAndFades) {
    auto& shown = Child(root, "Shown").AddComponent<MeshRenderer>();
    GameObject& hidden = Child(root, "Hidden");
    hidden.SetActive(false);
    auto& unseen = hidden.AddComponent<MeshRenderer>();
    auto& group = root.AddComponent<MeshRendererGroup>();
    // Unlike the sprite group, which takes inactive objects too, this one leaves out the renderer
    // under Hidden.
    ASSERT_EQ(group.meshRenderers.size(), 1u);
    EXPECT_EQ(group.meshRenderers[0].get(), &shown);

    group.DoFade(0, 1).SetEase(Ease::Linear);
    rt.Step(0);
    rt.StepFrames(5, 0.1);
    // Half of the alpha after half of the time shows that the fade left from 1, although no colour
    // had been set on the group.
    EXPECT_NEAR(shown.propertyBlock().GetColor("_Color").a, 0.5f, 1e-4f);
    rt.StepFrames(5, 0.1);
    EXPECT_FLOAT_EQ(shown.propertyBlock().GetColor("_Color").a, 0);
    EXPECT_FALSE(unseen.propertyBlock().HasColor("_Color"));
}
