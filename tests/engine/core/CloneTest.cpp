/*
 * Copies game object trees with Instantiate and checks what the copy shares with its template and
 * what it gets anew. The Linker component carries the evidence: its references show whether they
 * were re-pointed into the copied tree, and its counters show when Awake ran. Instantiate copies
 * the tree and its components, re-points the references through RemapReferences, and only then
 * wakes the copy if it is active.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

// A component holding references into its own tree and one to the outside.
class Linker : public Component {
public:
    Ref<GameObject> inside;
    Ref<Transform> insideTransform;
    Ref<GameObject> outside;
    int setting = 0;
    int awakeCount = 0;
    // Records what Awake saw, since a check made after Instantiate returns could not tell whether
    // the remapping came before or after waking.
    bool sawRemappedInAwake = false;

    void Awake() override {
        ++awakeCount;
        // In a copy this is true only if the reference already leads into the copy's own tree; one
        // still pointing at the template's child would fail IsChildOf. The null test comes first
        // because the template's own Awake runs before its references are set.
        sawRemappedInAwake = inside && inside->transform().IsChildOf(transform());
    }
    // Every reference is offered to the map, including the one to the outside: the map changes
    // those that point into the copied tree and leaves the others. A Ref member left out here
    // would keep pointing at the template's object.
    void RemapReferences(const ReferenceMap& map) override {
        map.Remap(inside);
        map.Remap(insideTransform);
        map.Remap(outside);
    }
};

}  // namespace

TEST(Clone, CopiesTheTreeAndRepointsInternalReferences) {
    HeadlessRuntime rt;
    GameObject& outsider = GameObject::Create("outsider");
    GameObject& templ = GameObject::Create("Slot");
    templ.tag = "Item";
    templ.layer = 5;
    GameObject& icon = GameObject::Create("Icon", &templ.transform());
    GameObject& hidden = GameObject::Create("Hidden", &templ.transform());
    hidden.SetActive(false);
    icon.transform().SetLocalPosition({1, 2, 3});
    auto& linker = templ.AddComponent<Linker>();
    linker.inside = icon;
    linker.insideTransform = &icon.transform();
    linker.outside = outsider;
    linker.setting = 42;
    // Adding the component to an active object has already woken it. The count is set back so that
    // the 1 expected in the copy can only come from the copy's own Awake.
    linker.awakeCount = 0;

    GameObject& parent = GameObject::Create("content");
    GameObject& copy = GameObject::Instantiate(templ, &parent.transform());

    EXPECT_EQ(copy.name(), "Slot(Clone)");
    EXPECT_EQ(copy.tag, "Item");
    EXPECT_EQ(copy.layer, 5);
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    // Children keep their order, so index 0 is the copy of "Icon" and index 1 the copy of
    // "Hidden".
    ASSERT_EQ(copy.transform().childCount(), 2);
    GameObject& iconCopy = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(iconCopy.name(), "Icon");
    EXPECT_NE(&iconCopy, &icon);
    EXPECT_EQ(iconCopy.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(copy.transform().GetChild(1)->gameObject().activeSelf()) << "inactive children stay inactive";

    auto* copiedLinker = copy.GetComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr);
    ASSERT_NE(copiedLinker, &linker);
    EXPECT_EQ(copiedLinker->setting, 42);
    EXPECT_EQ(copiedLinker->inside.get(), &iconCopy);
    EXPECT_EQ(copiedLinker->insideTransform.get(), &iconCopy.transform());
    EXPECT_EQ(copiedLinker->outside.get(), &outsider) << "references out of the tree are kept";
    EXPECT_EQ(copiedLinker->awakeCount, 1);
    EXPECT_TRUE(copiedLinker->sawRemappedInAwake) << "references are re-pointed before the copy wakes";
    EXPECT_EQ(linker.inside.get(), &icon) << "the original is untouched";
}

TEST(Clone, AnInactiveTemplateGivesAnInactiveCopyThatHasNotWoken) {
    HeadlessRuntime rt;
    GameObject& templ = GameObject::Create("Tip");
    templ.SetActive(false);
    // The template is already inactive when the component is added, so its Awake has not run
    // either and the counts below start from zero.
    templ.AddComponent<Linker>();
    GameObject& copy = GameObject::Instantiate(templ);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<Linker>()->awakeCount, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Linker>()->awakeCount, 1);
}

TEST(Clone, WorldPositionStaysKeepsTheTemplatesWorldPlacement) {
    HeadlessRuntime rt;
    GameObject& templ = GameObject::Create("t");
    templ.transform().SetPosition({4, 5, 0});
    GameObject& parent = GameObject::Create("p");
    parent.transform().SetPosition({1, 1, 0});
    // With true the world position (4, 5, 0) is kept, whatever the parent's position. With false
    // the same numbers are taken as local to the parent at (1, 1, 0), which gives (5, 6, 0) in the
    // world.
    GameObject& kept = GameObject::Instantiate(templ, &parent.transform(), true);
    GameObject& local = GameObject::Instantiate(templ, &parent.transform(), false);
    EXPECT_EQ(kept.transform().position(), Vector3(4, 5, 0));
    EXPECT_EQ(local.transform().position(), Vector3(5, 6, 0));
}
