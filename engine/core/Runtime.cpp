/*
 * Drives the engine's frame and owns the objects that take part in it. Step advances the clock and
 * then runs the phases in a fixed order; the Update, LateUpdate and FixedUpdate calls come from
 * lists that EnableComponent fills and DisableComponent empties. Objects enter through
 * NewGameObject or Clone, are switched by Activate and Deactivate, and leave in two steps:
 * MarkForDestroy queues them and FlushDestroys frees them, while UnloadScene frees its roots at
 * once. Component hooks may change the hierarchy, the component lists or the queues while these
 * are being walked, so many walks use indexes, copies or checked handles and test the state again
 * after a hook.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/content/AssetBundle.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/TypeName.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Marks the runtime as tearing down while a scene unload or a destroy flush runs (they nest).
class Runtime::TeardownScope {
public:
    // A depth count instead of a flag: if a hook run by UnloadScene calls FlushDestroys, the depth
    // goes 1, 2, 1, and tearingDown() stays true until the outer scope ends as well.
    explicit TeardownScope(Runtime& runtime) : runtime_(runtime) { ++runtime_.teardownDepth_; }
    ~TeardownScope() { --runtime_.teardownDepth_; }
    TeardownScope(const TeardownScope&) = delete;
    TeardownScope& operator=(const TeardownScope&) = delete;

private:
    Runtime& runtime_;
};

namespace {

// The activation walk goes over a copy of the children: a hook may move a child to another parent
// or bring one in, which shifts the live list under the walk.
std::vector<Ref<GameObject>> ChildrenOf(const GameObject& object) {
    // The copy holds checked handles, so a child that a hook frees during the walk reads as null
    // instead of dangling. Callers must test each handle and also check that the child still has
    // the same parent.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object.transform().children()) children.emplace_back(&child->gameObject());
    return children;
}

}  // namespace

Runtime* Runtime::current_ = nullptr;
// Static, so it outlives each runtime and a later one gets a higher serial.
uint64_t Runtime::lastSerial_ = 0;

Runtime::Runtime(RuntimeOptions options, std::unique_ptr<Platform> platform)
    : serial_(++lastSerial_), options_(std::move(options)), platform_(std::move(platform)) {
    if (current_) throw std::logic_error("only one engine runtime may exist at a time");
    // Set before the services are made, so code they call can already reach this runtime through
    // Current(). The service accessors dereference pointers that stay null until the lines below
    // have filled them.
    current_ = this;
    Random::Seed(options_.randomSeed);
    routines_ = std::make_unique<RoutineScheduler>();
    tweens_ = std::make_unique<TweenManager>();
    options_.persistentDataPath = Application::ResolvePersistentDataPath(options_.persistentDataPath);
    // Needs the resolved path, so it must come after the line that replaces persistentDataPath.
    prefs_ = std::make_unique<PrefsStore>(options_.persistentDataPath);
    // Handles count up from 1, so the persistent scene gets 1 and the first active scene gets 2.
    // Handle 0 is left to mean "no scene".
    persistentScene_ = CreateScene("DontDestroyOnLoad", -1).handle();
    activeScene_ = CreateScene("Untitled", -1).handle();
}

Runtime::~Runtime() {
    // Objects go first (their OnDisable and OnDestroy may still use tweens and routines).
    for (const SceneData& scene : scenes_)
        for (Transform* root : scene.roots) MarkForDestroy(root->gameObject());
    // The loop above only marks and queues, which leaves the scene and root lists unchanged while
    // they are walked. The flush repeats until its queue is empty, so objects that dying hooks
    // mark are freed here too.
    FlushDestroys();
    // Made objects outlive the game objects, so OnDisable and OnDestroy hooks can still use them.
    madeObjects_.clear();
    tweens_.reset();
    routines_.reset();
    prefs_.reset();
    // Resources and bundles belong to this runtime's content folder.
    Resources::UnloadAll();
    AssetBundle::UnloadAllAssetBundles(true);
    // Cleared last, so that everything torn down above can still call Current(). Members destroyed
    // after this body, such as the platform, can not.
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    if (!current_) throw NullReferenceError("no engine runtime is running");
    return *current_;
}

void Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    phaseHooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

// ---------------------------------------------------------------- frame

void Runtime::Step(double unscaledDelta) {
    // A negative delta counts as zero. As SetTimeScale also rejects negative scales, the scaled
    // clock cannot run backwards.
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++frameCount_;
    // The clock moves before the first phase, so the whole frame sees one time. At a time scale of
    // 0.5, a frame of 0.02 s gives a deltaTime_ of 0.01.
    deltaTime_ = static_cast<float>(unscaledDelta * timeScale_);
    time_ += unscaledDelta * timeScale_;

    phase_ = FramePhase::PlatformEvents;
    platform_->PollEvents(*this);
    RunPhaseHooks(phase_);

    phase_ = FramePhase::FixedStep;
    // The hooks of this phase run inside RunFixedSteps, once per step, so a frame without a fixed
    // step runs none of them.
    RunFixedSteps(unscaledDelta * timeScale_);

    phase_ = FramePhase::PointerEvents;
    RunStarts();
    RunPhaseHooks(phase_);

    phase_ = FramePhase::Update;
    RunDeferredWork();
    RunStarts();
    RunHookList(updates_, &Component::Update, &Component::updateSlot_, "Update");
    RunPhaseHooks(phase_);

    phase_ = FramePhase::Routines;
    routines_->ResumeAll();
    RunPhaseHooks(phase_);

    phase_ = FramePhase::Tweens;
    tweens_->Update();
    RunPhaseHooks(phase_);

    phase_ = FramePhase::Animators;
    RunPhaseHooks(phase_);

    phase_ = FramePhase::LateWork;
    RunHookList(lateUpdates_, &Component::LateUpdate, &Component::lateUpdateSlot_, "LateUpdate");
    RunPhaseHooks(phase_);

    phase_ = FramePhase::Render;
    platform_->Render(*this);
    RunPhaseHooks(phase_);

    phase_ = FramePhase::Destroy;
    // An object marked by a phase hook on the next line has missed this flush and waits for a
    // later one.
    FlushDestroys();
    RunPhaseHooks(phase_);
}

void Runtime::RunNextFrame(std::function<void()> work) {
    // An empty function is dropped here, because calling one in RunDeferredWork would throw
    // std::bad_function_call.
    if (work) nextFrameWork_.push_back(std::move(work));
}

void Runtime::RunDeferredWork() {
    // Work queued while this runs waits for the next frame.
    std::vector<std::function<void()>> work;
    // The swap also keeps the loop valid: an item that calls RunNextFrame appends to the member,
    // not to the vector being walked.
    work.swap(nextFrameWork_);
    for (auto& item : work) {
        // Each item has its own try block, so one that throws does not take the rest of the batch
        // with it.
        try {
            item();
        } catch (const std::exception& e) {
            Log::Error(std::string("deferred engine work threw: ") + e.what());
        }
    }
}

void Runtime::RunFixedSteps(double scaledDelta) {
    // In double: summing the float frame time would drift and lose a fixed step every few frames.
    fixedAccumulator_ += scaledDelta;
    // A small tolerance keeps a frame of exactly n fixed steps from losing one to rounding.
    const double step = options_.fixedDeltaTime;
    // Time left over is carried to the next frame. With a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01; a following frame of 0.03 makes 0.04 and runs two more. The step must
    // be greater than zero, or this loop does not end.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        // While this is set, deltaTime() returns the fixed step, so Start, the phase hooks and
        // FixedUpdate below see the same delta.
        inFixedStep_ = true;
        RunStarts();
        // These hooks run before FixedUpdate, which therefore sees what they did in the same step.
        RunPhaseHooks(FramePhase::FixedStep);
        RunHookList(fixedUpdates_, &Component::FixedUpdate, &Component::fixedUpdateSlot_, "FixedUpdate");
        inFixedStep_ = false;
    }
}

void Runtime::RunPhaseHooks(FramePhase phase) {
    auto& hooks = phaseHooks_[static_cast<int>(phase)];
    // The size is read again on each turn, so a hook added to this phase while it runs is still
    // reached in the same pass.
    for (size_t i = 0; i < hooks.size(); ++i) {
        try {
            hooks[i]();
        } catch (const std::exception& e) {
            Log::Error(std::string("engine phase hook threw: ") + e.what());
        }
    }
}

template <class Fn>
void Runtime::Guarded(Component& component, const char* hookName, Fn&& fn) {
    // Turns an exception from a component's hook into a log line, so the caller can go on to the
    // next component. Only types derived from std::exception are caught. The handler reads the
    // component and its game object, so both must still exist when fn throws.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(TypeNameOf(component) + "." + hookName + " on \"" + component.gameObject().name() +
                   "\" threw: " + e.what());
    }
}

void Runtime::RunStarts() {
    // Start may enable more components; they are started in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // ForgetComponent writes null over the entry of a component that goes away while it waits.
        if (!c) continue;
        // Cleared before the checks below. A component that is disabled at this point loses its
        // place, and the next EnableComponent can queue it again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so Start is not repeated if it throws or if it disables and enables
        // its own component.
        c->started_ = true;
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    startQueue_.clear();
}

void Runtime::RunHookList(HookList& list, void (Component::*hook)(), int32_t Component::*slot, const char* hookName) {
    // Taken once, so entries added past this count by a hook are not called in this pass.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component enabled in the middle of a pass may be listed before its Start has run; it
        // is passed over until RunStarts has reached it.
        if (!c || !c->started_) continue;
        Guarded(*c, hookName, [c, hook] { (c->*hook)(); });
    }
    // Compacting waits until the pass is over, because moving entries earlier would shift
    // components under the index. The accessor gives the list a reference to the slot each
    // component keeps for it.
    list.Compact([slot](Component& c) -> int32_t& { return c.*slot; });
}

// ---------------------------------------------------------------- scenes

Scene Runtime::CreateScene(std::string name, int buildIndex) {
    SceneData data;
    // Handles are not reused, so one kept after its scene was unloaded finds nothing instead of a
    // newer scene.
    data.handle = nextSceneHandle_++;
    data.name = std::move(name);
    data.buildIndex = buildIndex;
    scenes_.push_back(std::move(data));
    return Scene(scenes_.back().handle);
}

void Runtime::SetActiveScene(Scene scene) {
    // An unknown handle or the persistent scene is ignored without an error, and the active scene
    // stays as it was.
    if (FindScene(scene.handle()) && scene.handle() != persistentScene_) activeScene_ = scene.handle();
}

void Runtime::UnloadScene(Scene scene) {
    if (!FindScene(scene.handle()) || scene.handle() == persistentScene_) return;
    // The loop below looks the scene up again on each turn, because a hook may create or unload
    // scenes and so move the entries of scenes_. It ends because DestroyObjectNow takes the root
    // out of the list.
    const TeardownScope teardown(*this);
    // Until empty: a hook of a dying object may still make a new root in this scene.
    for (SceneData* data = FindScene(scene.handle()); data && !data->roots.empty(); data = FindScene(scene.handle()))
        DestroyObjectNow(data->roots.front()->gameObject());
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(),
                               [&](const SceneData& s) { return s.handle == scene.handle(); }));
    // With no active scene, NewGameObject puts new roots in the persistent scene until
    // SetActiveScene picks another.
    if (activeScene_ == scene.handle()) activeScene_ = 0;
}

std::vector<Scene> Runtime::loadedScenes() const {
    std::vector<Scene> all;
    for (const SceneData& s : scenes_) all.emplace_back(s.handle);
    return all;
}

Runtime::SceneData* Runtime::FindScene(SceneHandle handle) {
    // The result points into the scenes_ vector, so it must not be kept across a call that can add
    // or remove a scene.
    for (SceneData& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

const Runtime::SceneData* Runtime::FindScene(SceneHandle handle) const {
    for (const SceneData& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

std::vector<const Runtime::SceneData*> Runtime::ScenesInSearchOrder() const {
    std::vector<const SceneData*> order;
    for (const SceneData& s : scenes_)
        if (s.handle != persistentScene_) order.push_back(&s);
    if (const SceneData* persistent = FindScene(persistentScene_)) order.push_back(persistent);
    return order;
}

// ---------------------------------------------------------------- objects and hierarchy

GameObject& Runtime::NewGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *object;
    // The object's own position in objects_, which lets Free remove it without a search. Code that
    // moves an entry must update it.
    ref.storeIndex_ = static_cast<int32_t>(objects_.size());
    objects_.push_back(std::move(object));
    if (parent) {
        ref.scene_ = parent->gameObject().scene_;
        parent->AttachChild(ref.transform_, parent->childCount());
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        for (Component* c : parent->gameObject().GetComponents<Component>()) c->OnTransformChildrenChanged();
    } else {
        AddRoot(ref, activeScene_ ? activeScene_ : persistentScene_, -1);
        ref.activeInHierarchy_ = true;
    }
    // In an active object the transform counts as awake from the start, so Activate will not call
    // its Awake later. In an inactive one the flag stays false and Activate handles it.
    ref.transform_->awoken_ = ref.activeInHierarchy_;
    return ref;
}

void Runtime::AddRoot(GameObject& object, SceneHandle scene, int index) {
    SceneData* data = FindScene(scene);
    // A scene that is gone falls back to the persistent one, which is why the next line stores the
    // handle of the scene found, not the one asked for.
    if (!data) data = FindScene(persistentScene_);
    object.scene_ = data->handle;
    // A negative index or one past the end means append: index 5 in a scene with 3 roots becomes
    // 3.
    if (index < 0 || index > static_cast<int>(data->roots.size())) index = static_cast<int>(data->roots.size());
    data->roots.insert(data->roots.begin() + index, object.transform_);
}

void Runtime::RemoveRoot(GameObject& object) {
    // Searches the scene named by object.scene_, so a root must be removed before its scene_
    // changes; afterwards the old list would keep the pointer.
    if (SceneData* data = FindScene(object.scene_)) std::erase(data->roots, object.transform_);
}

void Runtime::MoveToScene(GameObject& object, SceneHandle scene) {
    // Changes only the scene handle of the object and its descendants. The root lists are left to
    // AddRoot and RemoveRoot.
    object.scene_ = scene;
    for (Transform* child : object.transform_->children()) MoveToScene(child->gameObject(), scene);
}

void Runtime::Reparent(GameObject& object, Transform* newParent, int siblingIndex) {
    Transform& t = *object.transform_;
    // Such a move would make a cycle in the tree, and recursive walks such as MoveToScene and
    // Activate would not end.
    if (newParent && (newParent == &t || newParent->IsChildOf(t))) {
        Log::Error("cannot parent \"" + object.name() + "\" under its own descendant");
        return;
    }
    Transform* oldParent = t.parent_;
    // Remembered before the move, to be compared with the state under the new parent at the end.
    const bool wasActive = object.activeInHierarchy_;
    if (oldParent) {
        oldParent->DetachChild(&t);
    } else {
        RemoveRoot(object);
    }
    if (newParent) {
        // The object is already detached, so the count leaves it out. Moving the first of three
        // children to the end of the same parent gives index 2.
        newParent->AttachChild(&t, siblingIndex < 0 ? newParent->childCount() : siblingIndex);
        MoveToScene(object, newParent->gameObject().scene_);
    } else {
        // An object that loses its parent becomes a root of the scene it is already in, so its
        // descendants need no change.
        AddRoot(object, object.scene_, siblingIndex);
    }
    // The links and scene handles are settled before any of the hooks below run, so the hooks see
    // the finished hierarchy.
    t.MarkWorldDirty();
    t.OnParentRectChanged();

    for (Component* c : object.GetComponents<Component>()) c->OnTransformParentChanged();
    if (oldParent)
        for (Component* c : oldParent->gameObject().GetComponents<Component>()) c->OnTransformChildrenChanged();
    // A reorder under the same parent was already reported through oldParent, so it is not
    // reported twice.
    if (newParent && newParent != oldParent)
        for (Component* c : newParent->gameObject().GetComponents<Component>()) c->OnTransformChildrenChanged();

    const bool nowActive = object.activeSelf_ && (!newParent || newParent->gameObject().activeInHierarchy_);
    // Hooks run only when the effective state changes. An active object moved under an inactive
    // parent is deactivated although its activeSelf_ stays true.
    if (nowActive && !wasActive) Activate(object);
    if (!nowActive && wasActive) Deactivate(object);
}

void Runtime::ReplaceTransform(GameObject& object, std::unique_ptr<Transform> transform, ComponentCloner cloner,
                               bool keepLocalValues) {
    Transform* old = object.transform_;
    Transform& fresh = *transform;
    fresh.gameObject_ = &object;
    fresh.cloner_ = cloner;
    // The replacement takes over the awake state, so swapping the transform does not cause a
    // second Awake.
    fresh.awoken_ = old->awoken_;
    if (keepLocalValues) {
        fresh.localPosition_ = old->localPosition_;
        fresh.localRotation_ = old->localRotation_;
        fresh.localScale_ = old->localScale_;
    }
    fresh.parent_ = old->parent_;
    fresh.children_ = std::move(old->children_);
    // Each child points back at its parent, so the moved children must be pointed at the new
    // transform before the old one is freed.
    for (Transform* child : fresh.children_) child->parent_ = &fresh;
    if (fresh.parent_) {
        // Replacing in place, here or in the root list, keeps the object's position among its
        // siblings.
        std::replace(fresh.parent_->children_.begin(), fresh.parent_->children_.end(), old, &fresh);
    } else if (SceneData* scene = FindScene(object.scene_)) {
        std::replace(scene->roots.begin(), scene->roots.end(), old, &fresh);
    }
    object.transform_ = &fresh;
    ForgetComponent(*old);                         // it may still wait for its Start
    // The transform lives at index 0. From this line on, old is dangling, so every link to it has
    // to be replaced above.
    object.components_[0] = std::move(transform);  // frees the old transform
    fresh.MarkWorldDirty();
    // A rect transform derives its anchored position from kept local values; a cloned one keeps its
    // anchored position and places itself in the new parent's rect. Children follow the new rect.
    if (keepLocalValues) {
        fresh.SetLocalPosition(fresh.localPosition_);
    } else {
        fresh.OnParentRectChanged();
    }
    for (Transform* child : fresh.children_) child->OnParentRectChanged();
}

GameObject& Runtime::Clone(const GameObject& original, Transform* parent, bool worldPositionStays) {
    ReferenceMap map;
    GameObject& copy = CloneTree(original, parent, map);
    copy.SetName(original.name() + "(Clone)");
    if (worldPositionStays) {
        // World values are read from the original and set on the copy, whose parent may differ, so
        // the copy's local values can end up different.
        copy.transform_->SetPosition(original.transform_->position());
        copy.transform_->SetRotation(original.transform_->rotation());
    }
    // References are re-pointed before any hook of the copy runs, as the copy wakes up whole.
    std::vector<Component*> copies = copy.GetComponentsInChildren<Component>(true);
    for (Component* c : copies) {
        c->RemapReferences(map);
        ComponentRegistry::RemapReferences(*c, map);  // the reference settings its type registered
    }
    // CloneTree leaves the root switched off, so for an active original SetObjectActive sees a
    // change and wakes the tree in one walk. For an inactive original it returns at once and the
    // copy stays asleep.
    copy.activeSelf_ = false;
    SetObjectActive(copy, original.activeSelf_);
    return copy;
}

GameObject& Runtime::CloneTree(const GameObject& original, Transform* parent, ReferenceMap& map) {
    GameObject& copy = NewGameObject(original.name(), parent);
    // Built inactive so that no hook runs on a half-made tree.
    copy.activeSelf_ = false;
    // NewGameObject took this state from the parent, so it is overridden. Children made below then
    // inherit false.
    copy.activeInHierarchy_ = false;
    copy.transform_->awoken_ = false;
    copy.tag = original.tag;
    copy.layer = original.layer;
    map.Add(&original, &copy);
    for (const auto& source : original.components_) {
        if (source->isDestroying()) continue;
        if (!source->cloner_) {
            Log::Error(TypeNameOf(*source) + " on \"" + original.name() + "\" cannot be cloned; the copy lacks it");
            continue;
        }
        std::unique_ptr<Component> cloned = source->cloner_(*source);
        Component& c = *cloned;
        // NewGameObject already gave the copy a transform, so the cloned one replaces it instead
        // of being added as a second. It brings its own local values, hence the false for
        // keepLocalValues.
        if (source.get() == original.transform_) {
            ReplaceTransform(copy, std::unique_ptr<Transform>(static_cast<Transform*>(cloned.release())),
                             source->cloner_, false);
        } else {
            // The fields are filled in by hand and OnComponentAttached is not called, which leaves
            // Awake and OnEnable to the later Activate.
            c.gameObject_ = &copy;
            c.hooks_ = source->hooks_;
            c.cloner_ = source->cloner_;
            copy.components_.push_back(std::move(cloned));
        }
        // The reference is still valid: only ownership moved, the component stayed where it was on
        // the heap.
        map.Add(source.get(), &c);
    }
    for (Transform* child : original.transform_->children()) {
        GameObject& childCopy = CloneTree(child->gameObject(), copy.transform_, map);
        // Written directly, not through SetObjectActive, so no hook runs; Activate reads it when
        // the root wakes.
        childCopy.activeSelf_ = child->gameObject().activeSelf_;
    }
    return copy;
}

// ---------------------------------------------------------------- lifecycle

void Runtime::OnComponentAttached(Component& c) {
    GameObject& object = c.gameObject();
    // On an inactive object nothing runs yet; Activate calls Awake when the object is first
    // switched on.
    if (!object.activeInHierarchy_) return;
    c.awoken_ = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
    // The state is tested again because Awake may have changed it. If Awake disables and then
    // enables its component, SetComponentEnabled has already called EnableComponent, and
    // enableCalled_ prevents a second OnEnable.
    if (c.enabled_ && !c.enableCalled_ && object.activeInHierarchy_ && !c.isDestroying()) EnableComponent(c);
}

void Runtime::SetObjectActive(GameObject& object, bool value) {
    if (object.activeSelf_ == value) return;
    // activeSelf_ is the object's own switch and activeInHierarchy_ the effective state. Under an
    // inactive parent only the switch changes, and the parent's later Activate picks it up.
    object.activeSelf_ = value;
    const Transform* parent = object.transform_->parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    if (value && parentActive && !object.activeInHierarchy_) Activate(object);
    if (!value && object.activeInHierarchy_) Deactivate(object);
}

void Runtime::Activate(GameObject& object) {
    // Set before any hook, so hooks see the object as active, and a component added by one gets
    // its Awake through OnComponentAttached.
    object.activeInHierarchy_ = true;
    // Hooks may add or remove components and children, or switch this object off again.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        Component& c = *object.components_[i];
        if (c.isDestroying()) continue;
        // Awake runs once in a component's life, while OnEnable follows on each activation of an
        // enabled component.
        if (!c.awoken_) {
            c.awoken_ = true;
            Guarded(c, "Awake", [&c] { c.Awake(); });
        }
        if (c.enabled_ && !c.enableCalled_ && object.activeInHierarchy_) EnableComponent(c);
    }
    // A child that moved away during the walk was switched by its move; one that came in, too.
    for (const Ref<GameObject>& ref : ChildrenOf(object)) {
        if (!object.activeInHierarchy_) break;
        GameObject* child = ref.get();
        if (!child || child->transform_->parent_ != object.transform_) continue;
        if (child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
    }
}

void Runtime::Deactivate(GameObject& object) {
    object.activeInHierarchy_ = false;
    // Mirrors Activate: the walk stops if an OnDisable hook switches the object on again, because
    // that inner Activate has taken over.
    for (size_t i = 0; i < object.components_.size() && !object.activeInHierarchy_; ++i) {
        Component& c = *object.components_[i];
        // OnDisable is paired with OnEnable, so a component that was not enabled gets no OnDisable
        // call.
        if (c.enableCalled_) {
            DisableComponent(c);
        } else if (c.routineCount_ > 0) {
            routines_->StopAllOf(c);  // woke and started routines, but was never enabled
        }
    }
    for (const Ref<GameObject>& ref : ChildrenOf(object)) {
        if (object.activeInHierarchy_) break;
        GameObject* child = ref.get();
        if (!child || child->transform_->parent_ != object.transform_) continue;
        if (child->activeInHierarchy_) Deactivate(*child);
    }
}

void Runtime::SetComponentEnabled(Component& c, bool value) {
    if (c.enabled_ == value) return;
    c.enabled_ = value;
    // enabled_ records the wish and enableCalled_ whether it is in effect. On an inactive or not
    // yet awake component only the wish is stored, and Activate applies it.
    if (value && c.gameObject().activeInHierarchy_ && c.awoken_ && !c.enableCalled_ && !c.isDestroying())
        EnableComponent(c);
    if (!value && c.enableCalled_) DisableComponent(c);
    if (!value && !c.enableCalled_ && c.routineCount_ > 0) routines_->StopAllOf(c);
}

void Runtime::EnableComponent(Component& c) {
    c.enableCalled_ = true;
    // The component joins the lists before OnEnable runs. If OnEnable disables it again,
    // DisableComponent finds the entries and removes them.
    if (c.hooks_ & kHookUpdate) updates_.Add(&c, c.updateSlot_);
    if (c.hooks_ & kHookLateUpdate) lateUpdates_.Add(&c, c.lateUpdateSlot_);
    if (c.hooks_ & kHookFixedUpdate) fixedUpdates_.Add(&c, c.fixedUpdateSlot_);
    // startQueued_ keeps a component that is disabled and enabled again before its Start from
    // being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Runtime::DisableComponent(Component& c) {
    c.enableCalled_ = false;
    // The Start queue is not touched: RunStarts drops a component that is still disabled when its
    // turn comes.
    updates_.Remove(c.updateSlot_);
    lateUpdates_.Remove(c.lateUpdateSlot_);
    fixedUpdates_.Remove(c.fixedUpdateSlot_);
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    // Comes after OnDisable, so routines started by that hook are stopped as well.
    if (c.routineCount_ > 0) routines_->StopAllOf(c);
}

void Runtime::AdoptMade(std::unique_ptr<Object> object) {
    if (dynamic_cast<GameObject*>(object.get()) || dynamic_cast<Component*>(object.get()))
        throw std::invalid_argument(
            "\"" + object->name() +
            "\" is a game object or a component: make it with GameObject::Create or AddComponent");
    // The key is read first, because the pointer is empty once it has been moved into the map.
    const Object* key = object.get();
    madeObjects_.emplace(key, std::move(object));
}

bool Runtime::OwnsForDestroy(const Object& object) const {
    return dynamic_cast<const GameObject*>(&object) || dynamic_cast<const Component*>(&object) ||
           madeObjects_.contains(&object);
}

void Runtime::MarkForDestroy(Object& object) {
    // A second mark is ignored, so an object is queued once however often it is destroyed in a
    // frame.
    if (object.isDestroying()) return;
    object.MarkDestroying();
    // The components are marked together with their object, so IsUsable turns false for them at
    // once. Child objects are not marked until CallOnDestroy reaches them.
    if (auto* go = dynamic_cast<GameObject*>(&object))
        for (auto& c : go->components_) c->MarkDestroying();
    destroyQueue_.emplace_back(&object);
}

void Runtime::FlushDestroys() {
    const TeardownScope teardown(*this);
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        // Hooks may mark more objects while the batch runs. These go into the emptied member queue
        // and the outer loop takes them next.
        batch.swap(destroyQueue_);
        for (const Ref<Object>& ref : batch) {
            Object* object = ref.get();
            // An earlier entry may have freed this one: if a parent and its child are both queued,
            // freeing the parent frees the child, whose handle then reads as null.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyObjectNow(*go);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            } else {
                madeObjects_.erase(object);
            }
        }
    }
}

void Runtime::DestroyObjectNow(GameObject& object) {
    object.MarkDestroying();
    // OnDisable runs while the object is still attached to its parent. Detaching, OnDestroy for
    // the whole subtree and freeing follow in that order, so each OnDestroy can still reach the
    // rest of the subtree.
    if (object.activeInHierarchy_) Deactivate(object);
    Transform* parent = object.transform_->parent_;
    if (parent) {
        parent->DetachChild(object.transform_);
        if (!parent->gameObject().isDestroying())
            for (Component* c : parent->gameObject().GetComponents<Component>()) c->OnTransformChildrenChanged();
    } else {
        RemoveRoot(object);
    }
    CallOnDestroy(object);
    Free(object);
}

void Runtime::CallOnDestroy(GameObject& object) {
    object.MarkDestroying();
    // Components are visited by index with the size read each time, as OnDestroy may add to the
    // list. The object's own components come before its children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.MarkDestroying();
        // A component that did not awake gets no OnDestroy, so the two hooks stay paired.
        if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    const auto& children = object.transform_->children();
    for (size_t i = 0; i < children.size(); ++i) CallOnDestroy(children[i]->gameObject());
}

void Runtime::Free(GameObject& object) {
    // Children were detached from nothing but their parent, which goes with them.
    std::vector<Transform*> children = object.transform_->children_;
    // The list is cleared and each child's parent link cut before the children are freed, so no
    // transform keeps a pointer to a freed one.
    object.transform_->children_.clear();
    for (Transform* child : children) {
        child->parent_ = nullptr;
        Free(child->gameObject());
    }
    // The hook lists and the Start queue hold plain pointers, so they must let go of each
    // component before it is freed.
    for (auto& c : object.components_) ForgetComponent(*c);
    const int32_t index = object.storeIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[static_cast<size_t>(index)]);
    // Fills the gap with the last entry instead of shifting the rest. Freeing index 1 of 5 moves
    // entry 4 to index 1, sets its storeIndex_ to 1 and drops the last slot. The order of objects_
    // therefore carries no meaning.
    if (static_cast<size_t>(index) != objects_.size() - 1) {
        objects_[static_cast<size_t>(index)] = std::move(objects_.back());
        objects_[static_cast<size_t>(index)]->storeIndex_ = index;
    }
    objects_.pop_back();
}

void Runtime::DestroyComponentNow(Component& c) {
    if (c.isEssential()) {
        Log::Error("the transform of \"" + c.gameObject().name() + "\" cannot be destroyed");
        return;
    }
    GameObject& object = c.gameObject();
    if (c.enableCalled_) DisableComponent(c);
    if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    ForgetComponent(c);
    // Searched for only now, because the hooks above may have added components and moved the
    // entries.
    auto it = std::find_if(object.components_.begin(), object.components_.end(),
                           [&](const auto& owned) { return owned.get() == &c; });
    // Frees the component, so c must not be used after this. Erasing keeps the order of the
    // others, and the transform stays at index 0.
    if (it != object.components_.end()) object.components_.erase(it);
}

void Runtime::ForgetComponent(Component& c) {
    updates_.Remove(c.updateSlot_);
    lateUpdates_.Remove(c.lateUpdateSlot_);
    fixedUpdates_.Remove(c.fixedUpdateSlot_);
    // The entry is set to null instead of erased: RunStarts may be walking the queue by index, and
    // a shift would make it skip a component.
    if (c.startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    if (c.routineCount_ > 0) routines_->StopAllOf(c);
}

void Runtime::SendApplicationPause(bool paused) {
    // The components are collected before the first hook runs, so the search does not walk lists
    // that a hook is changing. The state is checked just before each call, as an earlier hook may
    // have disabled this component.
    for (auto* c : FindObjectsOfType<Component>())
        if (c->isActiveAndEnabled()) Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
    for (auto* c : FindObjectsOfType<Component>())
        if (c->isActiveAndEnabled())
            Guarded(*c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

}  // namespace engine
