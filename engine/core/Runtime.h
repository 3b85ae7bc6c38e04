#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class PrefsStore;
class ReferenceMap;
class RoutineScheduler;
class TweenManager;

// The phases of one frame, in the order they run. Engine systems (physics, the pointer event
// system, the animators) hook into the phases that name them.
//
// Start runs before the first phase that could call into a component after it was enabled: before
// each fixed step, before the pointer events (so a handler added in Start takes the next frame's tap,
// whether or not that frame has a fixed step) and before Update (for components enabled by a
// pointer handler or by deferred engine work).
enum class FramePhase {
    PlatformEvents,  // 1. the backend turns OS events into input state
    FixedStep,       // 2. Start of new components, physics and FixedUpdate, zero or more times
    PointerEvents,   // 3. Start of new components, then pointer events delivered to objects
    Update,          // 4. deferred engine work, Start of new components, then Update
    Routines,        // 5. routines resume
    Tweens,          // 6. tweens advance and fire their callbacks
    Animators,       // 7. animators advance, run their events and write their poses
    LateWork,        // 8. LateUpdate and late engine work
    Render,          // 9. the backend draws
    Destroy,         // 10. objects marked with Destroy are freed
};

struct RuntimeOptions {
    // Where save files and preferences live. Empty: the user's data directory for the game. The
    // runtime replaces it with the folder it uses (Application::ResolvePersistentDataPath).
    std::string persistentDataPath;
    // The game's content folder (scenes, tables, sprites, sounds, videos).
    std::string contentRoot;
    uint32_t randomSeed = 0x5eed;
    double fixedDeltaTime = 0.02;
};

// Owns every game object, the scenes, the clock and the engine services, and runs the frame.
// One runtime exists at a time; engine calls reach it through Current().
class Runtime {
public:
    Runtime(RuntimeOptions options, std::unique_ptr<Platform> platform);
    ~Runtime();

    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() { return current_; }
    // Counts runtimes made in this process (1 for the first): caches of the game that outlive a
    // runtime compare it to know they belong to an earlier run.
    uint64_t serial() const { return serial_; }

    // Runs one frame of `deltaTime` seconds of unscaled time (the backend measures it).
    void Step(double deltaTime);

    // ---- time ----
    double time() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? static_cast<float>(options_.fixedDeltaTime) : deltaTime_; }
    double fixedDeltaTime() const { return options_.fixedDeltaTime; }
    int frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    FramePhase phase() const { return phase_; }

    // ---- services ----
    const RuntimeOptions& options() const { return options_; }
    Platform& platform() const { return *platform_; }
    RoutineScheduler& routines() const { return *routines_; }
    TweenManager& tweens() const { return *tweens_; }
    PrefsStore& prefs() const { return *prefs_; }

    // Engine systems add work to a phase; hooks run in the order added, after the phase's own work.
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Runs `work` once, at the start of the Update phase of the next frame (asynchronous engine
    // operations complete this way, always a frame or more after they were asked for).
    void RunNextFrame(std::function<void()> work);

    // ---- scenes ----
    Scene CreateScene(std::string name, int buildIndex);
    Scene activeScene() const { return Scene(activeScene_); }
    void SetActiveScene(Scene scene);
    Scene persistentScene() const { return Scene(persistentScene_); }
    // Destroys every root object of the scene at once (OnDisable and OnDestroy run) and forgets it.
    void UnloadScene(Scene scene);
    std::vector<Scene> loadedScenes() const;

    // ---- objects ----
    // First component of type T in the loaded scenes (persistent objects last), pre-order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const SceneData* scene : ScenesInSearchOrder())
            for (Transform* root : scene->roots)
                if (T* found = root->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const SceneData* scene : ScenesInSearchOrder())
            for (Transform* root : scene->roots) {
                auto found = root->gameObject().GetComponentsInChildren<T>(includeInactive);
                all.insert(all.end(), found.begin(), found.end());
            }
        return all;
    }

    // Frees everything marked with Destroy now instead of at the end of the frame.
    void FlushDestroys();
    // True while a scene unload or the destroy flush runs: the OnDisable and OnDestroy hooks of
    // dying objects are being called, and nothing should be created for them.
    bool tearingDown() const { return teardownDepth_ > 0; }
    size_t objectCount() const { return objects_.size(); }

    // Sends the backend's pause and focus notices to every active, enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class Transform;
    friend class Scene;

    struct SceneData {
        SceneHandle handle = 0;
        std::string name;
        int buildIndex = -1;
        std::vector<Transform*> roots;
    };

    // -- object store and hierarchy --
    GameObject& NewGameObject(std::string name, Transform* parent);
    void Reparent(GameObject& object, Transform* newParent, int siblingIndex);
    void AddRoot(GameObject& object, SceneHandle scene, int index);
    void RemoveRoot(GameObject& object);
    SceneData* FindScene(SceneHandle handle);
    const SceneData* FindScene(SceneHandle handle) const;
    std::vector<const SceneData*> ScenesInSearchOrder() const;
    void MoveToScene(GameObject& object, SceneHandle scene);
    GameObject& Clone(const GameObject& original, Transform* parent, bool worldPositionStays);
    GameObject& CloneTree(const GameObject& original, Transform* parent, ReferenceMap& map);
    void ReplaceTransform(GameObject& object, std::unique_ptr<Transform> transform, ComponentCloner cloner,
                          bool keepLocalValues);

    // -- lifecycle --
    void OnComponentAttached(Component& component);
    void SetComponentEnabled(Component& component, bool value);
    void SetObjectActive(GameObject& object, bool value);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AdoptMade(std::unique_ptr<Object> object);
    // Game objects, components and made objects; Destroy leaves anything else to its owner.
    bool OwnsForDestroy(const Object& object) const;
    void MarkForDestroy(Object& object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CallOnDestroy(GameObject& object);
    void Free(GameObject& object);
    void ForgetComponent(Component& component);

    // -- frame --
    void RunStarts();
    class TeardownScope;
    void RunHookList(HookList& list, void (Component::*hook)(), int32_t Component::*slot, const char* hookName);
    void RunPhaseHooks(FramePhase phase);
    void RunDeferredWork();
    void RunFixedSteps(double scaledDelta);
    template <class Fn>
    void Guarded(Component& component, const char* hookName, Fn&& fn);

    static Runtime* current_;
    static uint64_t lastSerial_;

    uint64_t serial_ = 0;
    RuntimeOptions options_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PrefsStore> prefs_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // What the game made with Object::Create, until it is destroyed.
    std::unordered_map<const Object*, std::unique_ptr<Object>> madeObjects_;
    std::vector<SceneData> scenes_;
    SceneHandle nextSceneHandle_ = 1;
    SceneHandle activeScene_ = 0;
    SceneHandle persistentScene_ = 0;

    HookList updates_;
    HookList lateUpdates_;
    HookList fixedUpdates_;
    std::vector<Component*> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    // A deque: a hook may add hooks to the phase that is running without moving the one that runs.
    std::deque<std::function<void()>> phaseHooks_[static_cast<int>(FramePhase::Destroy) + 1];
    std::vector<std::function<void()>> nextFrameWork_;

    double time_ = 0;
    double fixedAccumulator_ = 0;
    float deltaTime_ = 0;
    float timeScale_ = 1;
    int frameCount_ = 0;
    int teardownDepth_ = 0;
    bool inFixedStep_ = false;
    FramePhase phase_ = FramePhase::PlatformEvents;
};

}  // namespace engine
