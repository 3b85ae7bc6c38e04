/*
 * Checks how component lookups, name and tag searches and per-type single instances treat objects
 * that are switched off, and how the single-instance slot is filled and freed. Most hierarchy
 * tests search the same small Tree, whose inactive branch makes the two values of the
 * include-inactive argument give different answers. The tests declare their HeadlessRuntime before
 * any object, and the last one ends it early to see what remains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual std::string Key() const = 0;
};

// Found through ISerializable, which is not a Component, so a lookup by that type has to test the
// actual object. Key gives the object's name, which lets a result list be compared as plain names.
class Saved : public Component, public ISerializable {
public:
    std::string Key() const override { return gameObject().name(); }
};

class Other : public Component {};

class Manager : public Singleton<Manager> {
public:
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

std::vector<std::string> Keys(const std::vector<ISerializable*>& found) {
    std::vector<std::string> keys;
    for (auto* f : found) keys.push_back(f->Key());
    return keys;
}

// root
//   a (Saved)
//     a1 (Saved, inactive)
//       a1x (Saved)
//   b (Other)
//     b1 (Saved)
struct Tree {
    // Members are initialised in the order they are declared, so a parent must stand above its
    // children: a1 reads a.transform() and needs a bound already.
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& a1 = GameObject::Create("a1", &a.transform());
    GameObject& a1x = GameObject::Create("a1x", &a1.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    GameObject& b1 = GameObject::Create("b1", &b.transform());

    Tree() {
        for (GameObject* go : {&a, &a1, &a1x, &b1}) go->AddComponent<Saved>();
        b.AddComponent<Other>();
        // a1x keeps its own active flag and is inactive just because a1 above it is.
        a1.SetActive(false);
    }
};

}  // namespace

TEST(Hierarchy, ComponentsInChildrenComeInPreOrderWithOrWithoutInactive) {
    HeadlessRuntime rt;
    Tree tree;
    EXPECT_EQ(Keys(tree.root.GetComponentsInChildren<ISerializable>(true)),
              (std::vector<std::string>{"a", "a1", "a1x", "b1"}));
    EXPECT_EQ(Keys(tree.root.GetComponentsInChildren<ISerializable>(false)), (std::vector<std::string>{"a", "b1"}));
    // The search includes a1 itself, but a1 is off and so is the branch below it, so nothing is
    // left to find.
    EXPECT_EQ(tree.a1.GetComponentInChildren<Saved>(false), nullptr);
    EXPECT_EQ(tree.a1.GetComponentInChildren<Saved>(true), tree.a1.GetComponent<Saved>());
}

TEST(Hierarchy, ComponentInParentStartsAtTheObjectItself) {
    HeadlessRuntime rt;
    Tree tree;
    EXPECT_EQ(tree.b1.GetComponentInParent<Other>(), tree.b.GetComponent<Other>());
    EXPECT_EQ(tree.b.GetComponentInParent<Other>(), tree.b.GetComponent<Other>());
    EXPECT_EQ(tree.a1x.GetComponentInParent<Saved>(false), tree.a.GetComponent<Saved>()) << "skips inactive a1x, a1";
    EXPECT_EQ(tree.a1x.GetComponentInParent<Saved>(true), tree.a1x.GetComponent<Saved>());
}

TEST(Hierarchy, FindByNamePathAndTagSeesActiveObjectsOnly) {
    HeadlessRuntime rt;
    Tree tree;
    tree.b.tag = "Scene";
    tree.a1x.tag = "Scene";
    EXPECT_EQ(GameObject::Find("b1"), &tree.b1);
    EXPECT_EQ(GameObject::Find("root/b/b1"), &tree.b1);
    EXPECT_EQ(GameObject::Find("a1x"), nullptr);
    EXPECT_EQ(GameObject::Find("root/a/a1"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Scene"), &tree.b);
    // a1x carries the tag too but sits under the inactive a1, so the count is 1 and not 2.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Scene").size(), 1u);
    EXPECT_TRUE(tree.b.CompareTag("Scene"));
}

TEST(Hierarchy, GetOrAddComponentAddsOnlyOnce) {
    HeadlessRuntime rt;
    GameObject& go = GameObject::Create("go");
    Other& first = go.GetOrAddComponent<Other>();
    EXPECT_EQ(&go.GetOrAddComponent<Other>(), &first);
    EXPECT_EQ(go.GetComponents<Other>().size(), 1u);
}

TEST(Singleton, InstanceIsCreatedOnFirstUseNamedAfterTheType) {
    HeadlessRuntime rt;
    EXPECT_EQ(Manager::TryInstance(), nullptr);
    Manager& m = Manager::Instance();
    EXPECT_EQ(m.gameObject().name(), "Manager");
    // Awake has run inside Instance, as no frame has been stepped yet.
    EXPECT_EQ(m.awakeCount, 1);
    EXPECT_EQ(&Manager::Instance(), &m);
    EXPECT_EQ(rt.runtime().FindObjectsOfType<Manager>().size(), 1u);
}

TEST(Singleton, AnExistingInstanceIsTakenAndADestroyedOneFreesTheSlot) {
    HeadlessRuntime rt;
    GameObject& holder = GameObject::Create("GameManagerObject");
    // Switched off first, so that adding the Manager does not wake it.
    holder.SetActive(false);
    Manager& placed = holder.AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), &placed) << "registered when created, even before it woke";
    GameObject::Destroy(&holder);
    rt.Step();
    EXPECT_EQ(Manager::TryInstance(), nullptr);
    Manager& fresh = Manager::Instance();
    // The names are compared because the old Manager is gone: a new one could be placed at the
    // same address.
    EXPECT_NE(fresh.gameObject().name(), "GameManagerObject");
}

TEST(Singleton, TheSlotDoesNotOutliveTheRuntime) {
    {
        HeadlessRuntime rt;
        Manager::Instance();
    }
    EXPECT_EQ(Manager::TryInstance(), nullptr);
}
