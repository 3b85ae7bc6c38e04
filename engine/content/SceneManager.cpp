/*
 * Switches the running game between the scenes of a build table. A request becomes a PendingLoad,
 * is looked up in the table and waits in a queue held in a per-runtime State. Two phase hooks call
 * RunDue, which performs async requests at a frame's start and the others in the Destroy phase.
 * LoadScene parses its file at the call, so it can return false at once, while LoadSceneAsync
 * leaves the reading to the due time and reports through its operation. A request that succeeds
 * ends in Switch, which builds the new tree, unloads the old scenes and wakes the new objects, in
 * that order.
 */
#include "engine/content/SceneManager.h"

#include <deque>
#include <memory>
#include <optional>

#include "engine/content/ContentAssetResolver.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// One request on its way from the call to the switch. An empty error with a null tree means the
// file is still to be read, and Perform chooses its path by these two fields.
struct PendingLoad {
    bool async = false;
    int requestFrame = 0;
    int buildIndex = -1;
    std::string name;
    std::string file;
    std::string error;                        // known before the load is due (an unknown scene)
    std::shared_ptr<const ContentTree> tree;  // parsed at the call (LoadScene)
    std::vector<LoadProblem> problems;
    SceneLoadOperation* operation = nullptr;  // LoadSceneAsync
};

struct State {
    std::optional<BuildSettings> settings;
    const AssetResolver* resolver = &ContentAssetResolver::Default();
    Event<Scene> sceneLoaded;
    std::deque<PendingLoad> pending;
    // Held through pointers, so the references LoadSceneAsync returned and the raw pointers in
    // pending loads stay valid while the vector grows. Nothing is removed before the state itself
    // goes.
    std::vector<std::unique_ptr<SceneLoadOperation>> operations;
};

void RunDue(bool frameStart);

// The state lives as long as the runtime it was made for: the runtime's phase hooks hold a token,
// and once that runtime (with its hooks) is gone the next use starts afresh.
State& CurrentState() {
    static std::unique_ptr<State> state;
    static std::weak_ptr<int> runtimeAlive;
    if (!state || runtimeAlive.expired()) {
        Runtime& runtime = Runtime::Current();
        state = std::make_unique<State>();
        // This local pointer ends with the block, which leaves the hooks' copies to keep
        // runtimeAlive from expiring.
        auto token = std::make_shared<int>(0);
        runtimeAlive = token;
        runtime.AddPhaseHook(FramePhase::PlatformEvents, [token] { RunDue(true); });
        runtime.AddPhaseHook(FramePhase::Destroy, [token] { RunDue(false); });
    }
    return *state;
}

std::string SceneLabel(const PendingLoad& load) {
    return "scene " + std::to_string(load.buildIndex) + (load.name.empty() ? "" : " \"" + load.name + "\"");
}

// Fills in the table entry of a request; false (with the error set) when there is none.
bool LookUp(PendingLoad& load) {
    const BuildSettings& settings = SceneManager::buildSettings();
    const BuildSettings::Entry* entry = settings.At(load.buildIndex);
    if (!entry) {
        // A request by index has no name yet, so the message gives the number: index 9 in a table
        // of 3 yields "build index 9 is not in the build settings (3 scenes)".
        load.error = load.name.empty()
                         ? "build index " + std::to_string(load.buildIndex) + " is not in the build settings (" +
                               std::to_string(settings.sceneCount()) + " scenes)"
                         : "scene \"" + load.name + "\" is not in the build settings";
        return false;
    }
    load.name = entry->name;
    load.file = entry->file;
    return true;
}

bool ReadTree(PendingLoad& load) {
    const std::string path = FileSystem::Combine(Application::contentRoot(), load.file);
    std::string error;
    std::optional<std::string> text = ContentFiles::ReadAllText(path, &error);
    if (!text) {
        load.error = "cannot read " + path + ": " + error;
        return false;
    }
    // The problems stay with the load; Build later adds its own to the same list.
    load.tree = SceneLoader::ParseScene(*text, load.file, &load.problems);
    if (!load.tree) load.error = load.file + " is not a valid scene file";
    return static_cast<bool>(load.tree);
}

void Fail(PendingLoad& load) {
    Log::Error("cannot load " + SceneLabel(load) + ": " + load.error);
    // A LoadScene request has no operation; its caller learns of the failure from the false
    // return.
    if (load.operation) load.operation->Fail(load.error, std::move(load.problems));
}

void Switch(PendingLoad& load) {
    State& state = CurrentState();
    Runtime& runtime = Runtime::Current();
    const Scene scene = runtime.CreateScene(load.name, load.buildIndex);
    runtime.SetActiveScene(scene);  // the new tree's top objects go into it
    // The tree stays inactive until the old scenes are unloaded, so no Awake of the new scene runs
    // beside the objects it replaces.
    SceneLoader::BuiltTree tree = SceneLoader::Build(*load.tree, nullptr, state.resolver, &load.problems);
    for (const Scene& other : runtime.loadedScenes())
        if (other != scene && other != runtime.persistentScene()) runtime.UnloadScene(other);
    runtime.SetActiveScene(scene);
    tree.Activate();
    state.sceneLoaded.Invoke(scene);
    // Comes last, after the listeners, so the scene is already active and awake when the operation
    // completes.
    if (load.operation) load.operation->Succeed(scene, std::move(load.problems));
}

void Perform(PendingLoad& load) {
    // A known error skips the reading, and a tree parsed by LoadScene is used as it is. Switch is
    // reached only with a tree, so a failed load leaves the current scene alone.
    if (!load.error.empty() || (!load.tree && !ReadTree(load))) {
        Fail(load);
        return;
    }
    Switch(load);
}

void RunDue(bool frameStart) {
    State& state = CurrentState();
    const int frame = Runtime::Current().frameCount();
    // Due loads are moved out before any runs: Awake hooks and sceneLoaded listeners may request
    // further loads, which would change the pending queue during the walk. Such loads wait for a
    // later RunDue.
    std::deque<PendingLoad> due;
    for (auto it = state.pending.begin(); it != state.pending.end();) {
        // An async load asked for in frame 7 is not due while the count is 7, even if this hook
        // runs after the call, but is due at the start of frame 8. A LoadScene request goes at the
        // next Destroy phase, whatever its frame.
        const bool isDue = frameStart ? it->async && frame > it->requestFrame : !it->async;
        if (isDue) {
            due.push_back(std::move(*it));
            it = state.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : due) Perform(load);
}

bool QueueLoad(PendingLoad load) {
    if (!LookUp(load) || !ReadTree(load)) {
        Fail(load);
        return false;
    }
    load.requestFrame = Runtime::Current().frameCount();
    CurrentState().pending.push_back(std::move(load));
    return true;
}

SceneLoadOperation& QueueAsync(PendingLoad load) {
    State& state = CurrentState();
    // The result is ignored on purpose: an unknown scene leaves its message in load.error, and the
    // operation reports it when the load comes due.
    LookUp(load);
    state.operations.push_back(std::make_unique<SceneLoadOperation>(load.buildIndex, load.name));
    load.operation = state.operations.back().get();
    load.async = true;
    load.requestFrame = Runtime::Current().frameCount();
    state.pending.push_back(std::move(load));
    return *state.operations.back();
}

PendingLoad ByIndex(int buildIndex) {
    PendingLoad load;
    load.buildIndex = buildIndex;
    return load;
}

PendingLoad ByName(std::string_view name) {
    PendingLoad load;
    load.name = std::string(name);
    load.buildIndex = SceneManager::buildSettings().IndexOf(name);
    return load;
}

}  // namespace

void SceneManager::SetBuildSettings(BuildSettings settings) { CurrentState().settings = std::move(settings); }

const BuildSettings& SceneManager::buildSettings() {
    State& state = CurrentState();
    // Read on first use. If the file gives no table, the empty one is kept, so the file is not
    // tried again until the next runtime.
    if (!state.settings) {
        state.settings =
            BuildSettings::Load(FileSystem::Combine(Application::contentRoot(), BuildSettings::kDefaultFile))
                .value_or(BuildSettings());
    }
    return *state.settings;
}

// Switch reads the resolver when a load is performed, so a change also affects loads already
// waiting.
void SceneManager::SetAssetResolver(const AssetResolver* resolver) { CurrentState().resolver = resolver; }

bool SceneManager::LoadScene(int buildIndex) { return QueueLoad(ByIndex(buildIndex)); }

bool SceneManager::LoadScene(std::string_view name) { return QueueLoad(ByName(name)); }

SceneLoadOperation& SceneManager::LoadSceneAsync(int buildIndex) { return QueueAsync(ByIndex(buildIndex)); }

SceneLoadOperation& SceneManager::LoadSceneAsync(std::string_view name) { return QueueAsync(ByName(name)); }

std::vector<LoadProblem> SceneManager::CheckScene(int buildIndex, const SceneLoader::TreeInspector& inspect) {
    PendingLoad load = ByIndex(buildIndex);
    // Parse problems already listed stay in front, and the error that stopped the check is added
    // after them. An empty file name means the table lookup failed.
    if (!LookUp(load) || !ReadTree(load)) {
        LoadProblem problem{load.file.empty() ? "build settings" : load.file, "", load.error};
        Log::Error(problem.ToString());
        load.problems.push_back(std::move(problem));
        return load.problems;
    }
    std::vector<LoadProblem> problems = SceneLoader::Check(*load.tree, CurrentState().resolver, inspect);
    load.problems.insert(load.problems.end(), problems.begin(), problems.end());
    return load.problems;
}

Scene SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

Event<Scene>& SceneManager::sceneLoaded() { return CurrentState().sceneLoaded; }

}  // namespace engine
