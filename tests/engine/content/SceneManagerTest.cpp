/*
 * Checks when a scene switch takes effect, in what order objects die and wake around it, and what
 * a failed load leaves behind. The fixture writes small scene files, lists them in the build
 * settings and steps a headless runtime frame by frame. The valid scenes hold a Probe, which adds
 * its waking and destruction to a shared list of events, so a test can compare whole sequences. An
 * immediate load switches at the end of the frame it was asked for in; an asynchronous one
 * switches in the next frame and reports through its operation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "tests/ContentFolder.h"
#include "util/GameComponentSettings.h"

using namespace engine;

namespace {

// Records when it wakes and goes, and what the scene manager says meanwhile.
class Probe : public Component {
public:
    std::string label;
    int loadIndexInUpdate = -1;  // LoadScene(index) from the first Update when >= 0
    bool loadAsync = false;

    // Shared by all probes, so that events from the old scene and the new one fall into one order.
    // It outlives a test, hence the clear in the fixture's constructor.
    static inline std::vector<std::string> events;

    // Naming the active scene here shows that the switch has already happened when the new scene's
    // objects wake.
    void Awake() override { events.push_back("awake " + label + " in " + SceneManager::GetActiveScene().name()); }
    void OnDestroy() override { events.push_back("destroy " + label); }
    void Update() override {
        if (loadIndexInUpdate < 0) return;
        const int index = loadIndexInUpdate;
        // Cleared before the load is requested, so a further Update returns at once instead of
        // asking again.
        loadIndexInUpdate = -1;
        if (loadAsync) {
            SceneManager::LoadSceneAsync(index);
        } else {
            SceneManager::LoadScene(index);
        }
        events.push_back("after load call " + label);  // the caller is still alive
    }
};

void RegisterProbe() {
    ComponentRegistry::Register<Probe>("Probe")
        .Field("label", &Probe::label)
        .Field("loadIndexInUpdate", &Probe::loadIndexInUpdate)
        .Field("loadAsync", &Probe::loadAsync);
}

// The extra text goes inside the component right after the label, so it must begin with a comma.
// With the label Boot and the extra `, "loadIndexInUpdate": 1` the component reads {"type":
// "Probe", "label": "Boot", "loadIndexInUpdate": 1}.
std::string SceneWithProbe(const std::string& label, const std::string& extra = "") {
    return R"({"objects": [{"name": ")" + label + R"(", "components": [{"type": "Probe", "label": ")" + label + "\"" +
           extra + "}]}]}";
}

class SceneManagerTest : public ::testing::Test, protected ContentFolder {
protected:
    SceneManagerTest() : rt(Options()) {
        RegisterProbe();
        Probe::events.clear();
        Write("Scenes/Boot.json", SceneWithProbe("Boot"));
        Write("Scenes/Title.json", SceneWithProbe("Title"));
        Write("Levels/One.json", SceneWithProbe("One"));
        Write("Scenes/Broken.json", R"({"objects": [)");
        // The position in this list is the build index the tests use: Boot 0, Title 1, One 2,
        // Broken 3, Missing 4. Broken's text is cut short and Missing's file is not written, which
        // gives one failure in parsing and one in reading.
        SceneManager::SetBuildSettings(BuildSettings({{"Boot", "Scenes/Boot.json"},
                                                      {"Title", "Scenes/Title.json"},
                                                      {"One", "Levels/One.json"},
                                                      {"Broken", "Scenes/Broken.json"},
                                                      {"Missing", "Scenes/Missing.json"}}));
    }

    HeadlessRuntime rt;
    LogCapture log;
};

}  // namespace

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadScene(1));
    // The request is accepted, but until the frame ends the scene from before stays active and
    // nothing of the new one has woken.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_TRUE(Probe::events.empty());
    rt.Step();
    const Scene scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.name(), "Title");
    EXPECT_EQ(scene.buildIndex(), 1);
    ASSERT_EQ(scene.rootCount(), 1);
    EXPECT_EQ(scene.GetRootGameObjects()[0]->name(), "Title");
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"awake Title in Title"}));
}

TEST_F(SceneManagerTest, LoadSceneByNameReplacesTheSceneAndKeepsPersistentObjects) {
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject::Create("Child", &keeper.transform());
    GameObject::DontDestroyOnLoad(keeper);
    GameObject& loose = GameObject::Create("Loose");
    // A Ref turns false once its object is destroyed, which makes the end of Loose testable
    // without touching a dead object.
    Ref<GameObject> looseRef(loose);

    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    rt.Step();
    Ref<GameObject> boot(GameObject::Find("Boot"));
    ASSERT_TRUE(boot);
    EXPECT_FALSE(looseRef);
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    rt.Step();

    EXPECT_FALSE(boot);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper/Child"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"awake Boot in Boot", "destroy Boot", "awake One in One"}));
    EXPECT_EQ(rt.runtime().loadedScenes().size(), 2u);  // the persistent scene and One
}

TEST_F(SceneManagerTest, ACallerInTheOldSceneOutlivesItsOwnLoadCall) {
    // Replaces the file written by the constructor; the text is read at load time, so this has to
    // come before LoadScene.
    Write("Scenes/Boot.json", SceneWithProbe("Boot", R"(, "loadIndexInUpdate": 1)"));
    SceneManager::LoadScene(0);
    rt.Step();  // Boot wakes
    const int frame = Time::frameCount() + 1;
    rt.Step();  // Boot's Update loads the title; the switch closes the same frame
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title");
    // The event after the call comes before the destruction: LoadScene returned to a live Boot,
    // whose Update ran to its end.
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"awake Boot in Boot", "after load call Boot", "destroy Boot",
                                                       "awake Title in Title"}));
}

TEST_F(SceneManagerTest, AsyncLoadCompletesOnTheNextFrameAndTheOldSceneStaysActiveUntilThen) {
    SceneManager::LoadScene(0);
    rt.Step();
    SceneLoadOperation& op = SceneManager::LoadSceneAsync(2);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);

    int completedFrame = -1;
    double completedTime = -1;
    std::string activeAtCompletion;
    // The callback stores what it sees, so the checks below are about the moment of completion and
    // not about the time after Step.
    op.OnCompleted([&] {
        completedFrame = Time::frameCount();
        completedTime = Time::time();
        activeAtCompletion = SceneManager::GetActiveScene().name();
    });
    const int requestFrame = Time::frameCount();
    rt.Step(0.25);
    ASSERT_TRUE(op.isDone());
    EXPECT_FALSE(op.hasError());
    EXPECT_EQ(completedFrame, requestFrame + 1);
    EXPECT_DOUBLE_EQ(completedTime, Time::time());
    EXPECT_EQ(activeAtCompletion, "One");
    EXPECT_EQ(op.scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(op.scene().buildIndex(), 2);

    // A callback added to a finished operation runs inside OnCompleted, so a late caller needs no
    // separate isDone check.
    bool ranAtOnce = false;
    op.OnCompleted([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
}

TEST_F(SceneManagerTest, AsyncLoadRequestedInAnUpdateSwitchesAtTheStartOfTheNextFrame) {
    Write("Scenes/Boot.json", SceneWithProbe("Boot", R"(, "loadIndexInUpdate": 1, "loadAsync": true)"));
    SceneManager::LoadScene(0);
    rt.Step();
    rt.Step();  // the request
    // Unlike the immediate load, the request leaves Boot active when its own frame ends; the next
    // step makes the switch.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(Probe::events.back(), "after load call Boot");
    rt.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title");
    EXPECT_EQ(Probe::events.back(), "awake Title in Title");
}

TEST_F(SceneManagerTest, SceneLoadedIsRaisedOncePerLoadWithTheNewScene) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().AddListenerUnowned([&](Scene scene) {
        loaded.push_back(scene.name() + "#" + std::to_string(scene.buildIndex()));
        EXPECT_EQ(scene, SceneManager::GetActiveScene());
    });
    SceneManager::LoadScene(0);
    rt.Step();
    SceneManager::LoadSceneAsync("One");
    // These are more frames than the load needs, so a second notice for the same load would show
    // up in the list.
    rt.StepFrames(3);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot#0", "One#2"}));
}

TEST_F(SceneManagerTest, ErrorsLeaveTheCurrentSceneInPlace) {
    struct Case {
        int index;  // by name when name is set
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {9, nullptr, "build index 9 is not in the build settings (5 scenes)"},
        {-1, nullptr, "build index -1 is not in"},
        {0, "Nowhere", "scene \"Nowhere\" is not in the build settings"},
        {0, "Missing", "cannot read"},
        {0, "Broken", "is not a valid scene file"},
    };
    SceneManager::LoadScene(0);
    rt.Step();
    const Scene boot = SceneManager::GetActiveScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        log.lines.clear();
        // An immediate load reports failure through its return value, before a frame has passed.
        // The step after it shows that no switch was left pending.
        EXPECT_FALSE(c.name ? SceneManager::LoadScene(c.name) : SceneManager::LoadScene(c.index));
        EXPECT_TRUE(log.Contains(c.expected));
        rt.Step();
        EXPECT_EQ(SceneManager::GetActiveScene(), boot);

        log.lines.clear();
        SceneLoadOperation& op = c.name ? SceneManager::LoadSceneAsync(c.name) : SceneManager::LoadSceneAsync(c.index);
        // The asynchronous form fails later: the operation is unfinished until the next frame even
        // for an index out of range, so a caller can attach callbacks first and read the error
        // then.
        EXPECT_FALSE(op.isDone());
        rt.Step();
        EXPECT_TRUE(op.isDone());
        EXPECT_TRUE(op.hasError());
        EXPECT_NE(op.error().find(c.expected), std::string::npos) << op.error();
        EXPECT_FALSE(op.scene().IsValid());
        EXPECT_TRUE(log.Contains(c.expected));
        EXPECT_EQ(SceneManager::GetActiveScene(), boot);
    }
    EXPECT_NE(GameObject::Find("Boot"), nullptr);
    // Ten failed loads have added no destroy event: Boot is not torn down for a scene that turns
    // out to be unusable.
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"awake Boot in Boot"}));
}

TEST_F(SceneManagerTest, ProblemsInsideASceneFileAreReportedAndTheSceneStillLoads) {
    Write("Scenes/Title.json", R"({"objects": [{"name": "Title", "components": [{"type": "Probe", "label": 4},
                                                                            {"type": "Ghost"}]}]})");
    SceneLoadOperation& op = SceneManager::LoadSceneAsync(1);
    rt.Step();
    ASSERT_TRUE(op.isDone());
    // A label of the wrong type and an unknown component are problems inside a scene that still
    // builds, so they are listed but do not count as an error of the load. The probe is there even
    // though its label was rejected.
    EXPECT_FALSE(op.hasError());
    ASSERT_EQ(op.problems().size(), 2u);
    EXPECT_EQ(op.problems()[0].file, "Scenes/Title.json");
    EXPECT_EQ(op.problems()[0].objectPath, "Title");
    EXPECT_TRUE(log.Contains("Scenes/Title.json: Title: unknown component type \"Ghost\""));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title");
    EXPECT_NE(GameObject::Find("Title")->GetComponent<Probe>(), nullptr);
}

TEST(SceneBuildSettings, ParsesEntriesAndRefusesBadTables) {
    auto settings = BuildSettings::Parse(R"({"scenes": ["Boot", {"name": "Title", "file": "X/T.json"}]})");
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->sceneCount(), 2);
    // A bare "Boot" is expanded to Scenes/Boot.json; the object form states its file instead.
    EXPECT_EQ(settings->At(0)->file, "Scenes/Boot.json");
    EXPECT_EQ(settings->At(1)->file, "X/T.json");
    EXPECT_EQ(settings->IndexOf("Title"), 1);
    EXPECT_EQ(settings->IndexOf("title"), -1);
    EXPECT_EQ(settings->At(2), nullptr);

    struct Case {
        const char* text;
        const char* expected;
    };
    // Positions in the messages count from 0, so the second A is scene 1.
    const Case cases[] = {
        {R"([1])", "expected {\"scenes\": [...]}"},
        {R"({"scenes": [3]})", "scene 0: expected a name"},
        {R"({"scenes": ["A", "A"]})", "scene 1: the name \"A\" is already used"},
        {R"({"scenes": [{"name": "A", "file": 2}]})", "scene 0: \"file\" must be a string"},
        {R"({"scenes": [""]})", "scene 0: the name is empty"},
        {R"({"scenes": )", "malformed JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BuildSettings::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(SceneBuildSettings, TheGamesTableListsItsEightScenesAndEachLoads) {
    RegisterGameComponentSettings();  // the shipped scenes hold the game's components too
    ShippedContent shipped;
    HeadlessRuntime rt(shipped.Options());
    LogCapture log;
    ASSERT_EQ(SceneManager::sceneCountInBuildSettings(), 8);
    EXPECT_EQ(SceneManager::buildSettings().At(1)->name, "SceneEnter");
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        // CheckScene examines the scene without switching to it, so a bad file shows up here
        // before the load below.
        EXPECT_TRUE(SceneManager::CheckScene(index).empty());
        SceneLoadOperation& op = SceneManager::LoadSceneAsync(index);
        rt.Step();
        ASSERT_TRUE(op.isDone());
        EXPECT_FALSE(op.hasError()) << op.error();
        EXPECT_TRUE(op.problems().empty());
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), index);
        EXPECT_NE(Camera::main(), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(SceneBuildSettings, AMissingDefaultTableIsAnErrorAndLoadsNothing) {
    // Neither folder is given a table. The count then reads 0, which leaves index 0 out of range
    // as well.
    TempDir content("content");
    TempDir data("data");
    RuntimeOptions options;
    options.contentRoot = content.path();
    options.persistentDataPath = data.path();
    HeadlessRuntime rt(options);
    LogCapture log;
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
    EXPECT_TRUE(log.Contains("cannot read the build settings"));
    EXPECT_FALSE(SceneManager::LoadScene(0));
}

namespace {

// The journal is held by reference in the coroutine frame, so the vector must outlive the routine;
// index is copied.
Routine LoadAndRecord(int index, std::vector<std::string>& journal) {
    SceneLoadOperation& op = SceneManager::LoadSceneAsync(index);
    journal.push_back("requested in frame " + std::to_string(Time::frameCount()));
    // Suspends here until the load is done; the name recorded next shows that the routine resumes
    // with the new scene active.
    co_await op;
    journal.push_back("resumed in frame " + std::to_string(Time::frameCount()) + " in " +
                      SceneManager::GetActiveScene().name());
}

}  // namespace

TEST_F(SceneManagerTest, APersistentRoutineAwaitsTheLoadAcrossTheSwitch) {
    SceneManager::LoadScene(0);
    rt.Step();
    GameObject& loader = GameObject::Create("Loader");
    // The routine runs on a component of this object. Were it not persistent, the switch would
    // destroy it along with the old scene before the routine could resume.
    GameObject::DontDestroyOnLoad(loader);
    std::vector<std::string> journal;
    loader.AddComponent<Probe>().StartRoutine(LoadAndRecord(2, journal));
    rt.StepFrames(3);
    // Three steps back is the frame in which the routine was started. The request is logged with
    // that number, so the routine ran up to its first wait within StartRoutine; it resumes one
    // frame later.
    const int frame = Time::frameCount() - 3;
    EXPECT_EQ(journal, (std::vector<std::string>{"requested in frame " + std::to_string(frame),
                                                 "resumed in frame " + std::to_string(frame + 1) + " in One"}));
}

TEST_F(SceneManagerTest, CheckingASceneReportsItsProblemsWithoutLoadingIt) {
    Write("Scenes/Title.json", R"({"objects": [{"name": "Title", "components": [
        {"type": "Probe", "label": "Title"}, {"type": "Ghost"}]}]})");
    SceneManager::LoadScene(0);
    rt.Step();
    const Scene boot = SceneManager::GetActiveScene();
    const size_t objects = rt.runtime().objectCount();

    const std::vector<LoadProblem> problems = SceneManager::CheckScene(1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "Scenes/Title.json: Title: unknown component type \"Ghost\"");
    EXPECT_EQ(SceneManager::GetActiveScene(), boot);
    EXPECT_EQ(rt.runtime().objectCount(), objects);
    EXPECT_EQ(rt.runtime().loadedScenes().size(), 2u);
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"awake Boot in Boot"}));  // the checked tree never woke

    EXPECT_TRUE(SceneManager::CheckScene(0).empty());
    ASSERT_EQ(SceneManager::CheckScene(4).size(), 1u);
    EXPECT_NE(SceneManager::CheckScene(4)[0].message.find("cannot read"), std::string::npos);
    // Index 7 belongs to no entry, so there is no file to name and the problem says "build
    // settings" in its place. Index 4 above is Missing, which has an entry but no file.
    ASSERT_EQ(SceneManager::CheckScene(7).size(), 1u);
    EXPECT_EQ(SceneManager::CheckScene(7)[0].ToString(),
              "build settings: build index 7 is not in the build settings (5 scenes)");
}
