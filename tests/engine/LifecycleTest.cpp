/*
 * Writes each lifecycle hook of a component into a shared journal and compares the whole sequence,
 * from creation through disabling to destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

// Shared by all recorders in the process, so a test clears it before creating any.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

}  // namespace

TEST(Lifecycle, HooksRunInEngineOrder) {
    journal.clear();
    HeadlessRuntime rt;
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>();
    rt.Step();
    // Disabling first puts OnDisable ahead of the destruction; the expected list has it once, so
    // destroying an inactive object must not repeat it.
    go.SetActive(false);
    GameObject::Destroy(&go);
    rt.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable", "r.OnDestroy"}));
}
