/*
 * Checks which object answers for a Singleton type while scenes load, unload and are torn down.
 * The fixture writes small JSON scenes, registers the component types they name and lists the
 * scenes in the build settings. A test then loads scenes by name, with a frame stepped after each
 * load, and asks TryInstance() or Instance() who holds the slot. Static members carry the music
 * clip and the recorded answers between the tests and components created by the scene loader, so
 * the fixture's constructor sets them afresh for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// Like the game's audio object: kept across scene loads, it starts its music when it starts.
class Jukebox : public Singleton<Jukebox> {
public:
    // Static because the scene loader creates the component and the test has no object to hand a
    // clip to; it must be set before a scene with a Jukebox loads.
    static inline AudioClip* theme = nullptr;

    void Awake() override {
        GameObject::DontDestroyOnLoad(gameObject());
        // Added here so that Start() finds it: the pointer from GetComponent is used there without
        // a check.
        AudioSource& music = gameObject().AddComponent<AudioSource>();
        music.SetClip(theme);
        music.SetLoop(true);
    }
    void Start() override { GetComponent<AudioSource>()->Play(); }
};

// A manager that belongs to its scene.
class Hub : public Singleton<Hub> {};

// Asks for the hub as it is switched off.
class AsksForTheHubWhenDisabled : public Component {
public:
    // Outlives the component, so the test can read it after the object is gone.
    static inline std::vector<std::string> answers;

    void OnDisable() override {
        answers.push_back(Hub::TryInstance() ? "found" : "none");
        // A refusal arrives as an exception that ends OnDisable here, so "made" is recorded only
        // if a hub was handed out.
        Hub::Instance();
        answers.push_back("made");
    }
};

std::string SceneOf(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// Both arguments go in unescaped, so they must not hold quotes or backslashes. ObjectWith("HubA",
// "Hub") gives {"name": "HubA", "components": [{"type": "Hub"}]}.
std::string ObjectWith(const std::string& name, const std::string& type) {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"("}]})";
}

class SingletonTest : public ::testing::Test, protected ContentFolder {
protected:
    SingletonTest() : rt(Options()) {
        ComponentRegistry::Register<Jukebox>("Jukebox");
        ComponentRegistry::Register<Hub>("Hub");
        ComponentRegistry::Register<AsksForTheHubWhenDisabled>("AsksForTheHubWhenDisabled");
        Jukebox::theme = &clip;
        AsksForTheHubWhenDisabled::answers.clear();
        Write("Scenes/Title.json", SceneOf(ObjectWith("Audio", "Jukebox")));
        Write("Scenes/HubA.json", SceneOf(ObjectWith("HubA", "Hub")));
        Write("Scenes/HubB.json", SceneOf(ObjectWith("HubB", "Hub")));
        Write("Scenes/Asker.json", SceneOf(ObjectWith("Asker", "AsksForTheHubWhenDisabled")));
        Write("Scenes/Empty.json", SceneOf(""));
        SceneManager::SetBuildSettings(BuildSettings({{"Title", "Scenes/Title.json"},
                                                      {"HubA", "Scenes/HubA.json"},
                                                      {"HubB", "Scenes/HubB.json"},
                                                      {"Asker", "Scenes/Asker.json"},
                                                      {"Empty", "Scenes/Empty.json"}}));
    }

    void Load(const char* scene) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        rt.Step();
    }

    HeadlessRuntime rt;
    AudioClip clip{"theme", 30};
    LogCapture log;
};

}  // namespace

TEST_F(SingletonTest, ASecondInstanceOfAManagerKeptAcrossLoadsIsDestroyedAndTheFirstStays) {
    Load("Title");
    const Ref<Jukebox> first(Jukebox::TryInstance());
    ASSERT_TRUE(first);
    Load("Empty");
    Load("Title");
    rt.Step();

    EXPECT_EQ(Jukebox::TryInstance(), first.get());
    EXPECT_EQ(rt.runtime().FindObjectsOfType<Jukebox>(true).size(), 1u);
    // Comparing pointers checks count and identity at once: a second playing source, or the wrong
    // one, fails.
    std::vector<AudioSource*> playing;
    for (AudioSource* source : rt.runtime().FindObjectsOfType<AudioSource>(true))
        if (source->isPlaying()) playing.push_back(source);
    EXPECT_EQ(playing, (std::vector<AudioSource*>{first->GetComponent<AudioSource>()})) << "the music plays once";
    EXPECT_EQ(first->gameObject().scene(), rt.runtime().persistentScene());
}

TEST_F(SingletonTest, AManagerMadeWhileTheOldOneHeldTheSlotAnswersOnceTheOldOneIsGone) {
    Load("HubA");
    ASSERT_EQ(Hub::TryInstance()->gameObject().name(), "HubA");
    Load("HubB");  // HubB is built before HubA's scene unloads
    ASSERT_NE(Hub::TryInstance(), nullptr);
    EXPECT_EQ(Hub::TryInstance()->gameObject().name(), "HubB");
    // Instance() has to find HubB's hub rather than make another, which the count below would
    // show.
    EXPECT_EQ(&Hub::Instance(), Hub::TryInstance());
    EXPECT_EQ(rt.runtime().FindObjectsOfType<Hub>(true).size(), 1u);
}

struct TeardownCase {
    const char* name;
    bool sceneUnload;  // else the object is destroyed and flushed
};

class SingletonTeardown : public SingletonTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(SingletonTeardown, InstanceMakesNothingForADyingObject) {
    Load("Asker");
    if (GetParam().sceneUnload) {
        Load("Empty");
    } else {
        GameObject::Destroy(GameObject::Find("Asker"));
        rt.Step();
    }
    EXPECT_EQ(AsksForTheHubWhenDisabled::answers, (std::vector<std::string>{"none"})) << "Instance() threw";
    // The message is matched in two pieces, leaving open what is printed between "no " and "Hub".
    EXPECT_TRUE(log.Contains("AsksForTheHubWhenDisabled.OnDisable on \"Asker\" threw: no "));
    EXPECT_TRUE(log.Contains("Hub exists while objects are being destroyed"));
    EXPECT_TRUE(rt.runtime().FindObjectsOfType<Hub>(true).empty());
    // Has to come before the Instance() call below, which fills the slot.
    EXPECT_EQ(Hub::TryInstance(), nullptr);

    EXPECT_NE(&Hub::Instance(), nullptr) << "outside the teardown it is made as usual";
    EXPECT_EQ(rt.runtime().FindObjectsOfType<Hub>(true).size(), 1u);
}

// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(SingletonTest, SingletonTeardown,
                         ::testing::Values(TeardownCase{"SceneUnload", true}, TeardownCase{"DestroyFlush", false}),
                         [](const auto& info) { return std::string(info.param.name); });
