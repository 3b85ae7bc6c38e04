#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {

// Frame times are sums of doubles: ten 0.1 s frames fall short of 1 s by rounding alone.
constexpr double kTimeTolerance = 1e-6;

// Process-wide, so that a handle or a pending operation callback never names a routine of a later
// runtime.
uint64_t lastRoutineId = 0;

}  // namespace

std::string RoutineScheduler::Describe(const Component& owner) {
    if (!owner.gameObject_) return TypeNameOf(owner) + " (not attached to a game object)";
    return TypeNameOf(owner) + " on \"" + owner.gameObject_->name() + "\"";
}

std::string RoutineScheduler::RefusalOf(const Component& owner) {
    const std::string prefix = "Routine couldn't be started because ";
    if (!owner.gameObject_) return prefix + TypeNameOf(owner) + " is not attached to a game object";
    if (!owner.gameObject().activeInHierarchy())
        return prefix + "the game object \"" + owner.gameObject().name() + "\" is inactive";
    if (!owner.enabled()) return prefix + Describe(owner) + " is disabled";
    return prefix + Describe(owner) + " is being destroyed";
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    // Owners are destroyed before the scheduler, which stopped their routines; this only frees frames
    // of routines whose owners are beyond reach.
    for (const auto& chain : chains_) DestroyFrames(*chain);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.isValid()) {
        Log::Error("StartRoutine on " + Describe(owner) + " was given an empty Routine");
        return {};
    }
    // An enabled component on an active object may start routines as soon as it wakes (in Awake,
    // before its OnEnable).
    const bool canRun =
        owner.gameObject_ && owner.gameObject_->activeInHierarchy() && owner.enabled() && !owner.isDestroying();
    if (!canRun) {
        Log::Error(RefusalOf(owner));
        return {};  // `routine` goes with this scope, its body never run
    }
    auto record = std::make_unique<detail::RoutineChain>();
    detail::RoutineChain& chain = *record;
    chain.id = ++lastRoutineId;
    chain.owner = &owner;
    chain.ownerId = owner.id();
    chain.root = routine.Release();
    chain.root.promise().chain = &chain;
    chain.leaf = chain.root;
    chains_.push_back(std::move(record));
    ++running_;
    ++owner.routineCount_;
    const RoutineHandle handle(chain.id);
    Run(chain);
    return handle;
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    detail::RoutineChain* chain = Find(handle.id());
    if (!chain || chain->ended) return;
    if (!(chain->ownerId == owner.id())) {
        Log::Error("StopRoutine on " + Describe(owner) + " was given a routine of " + Describe(*chain->owner) +
                   "; it keeps running");
        return;
    }
    Stop(*chain);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const detail::RoutineChain* chain = Find(handle.id());
    return chain && !chain->ended;
}

void RoutineScheduler::ResumeAll() {
    const Runtime& runtime = Runtime::Current();
    const int frame = runtime.frameCount();
    const double time = runtime.time();
    ++passDepth_;
    // Routines started during the pass are appended past `count` and wait for the next one.
    const size_t count = chains_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineChain& chain = *chains_[i];
        if (chain.ended || chain.running || !IsReady(chain, frame, time)) continue;
        if (!chain.ended) Run(chain);  // a predicate may have stopped it
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::StopAllOf(Component& owner) {
    for (size_t i = 0; i < chains_.size() && owner.routineCount_ > 0; ++i) {
        detail::RoutineChain& chain = *chains_[i];
        if (!chain.ended && chain.ownerId == owner.id()) Stop(chain);
    }
}

detail::RoutineChain* RoutineScheduler::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    auto it = std::lower_bound(chains_.begin(), chains_.end(), id,
                               [](const auto& chain, uint64_t wanted) { return chain->id < wanted; });
    return it != chains_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool RoutineScheduler::IsReady(detail::RoutineChain& chain, int frame, double time) {
    using detail::RoutineWait;
    switch (chain.wait) {
        case RoutineWait::Start:
            return false;
        case RoutineWait::Frames:
            return frame >= chain.untilFrame;
        case RoutineWait::Seconds:
            return frame > chain.sinceFrame && time + kTimeTolerance >= chain.untilTime;
        case RoutineWait::Until:
        case RoutineWait::While:
            return frame > chain.sinceFrame && CheckPredicate(chain);
        case RoutineWait::Operation:
            return chain.operationDone;
    }
    return false;
}

bool RoutineScheduler::CheckPredicate(detail::RoutineChain& chain) {
    // The predicate lives in the routine's frame: a stop from inside it must wait until it returns.
    chain.running = true;
    bool ready = true;
    try {
        ready = (*chain.predicate)() == (chain.wait == detail::RoutineWait::Until);
    } catch (...) {
        // Resume the routine so that the exception surfaces at its co_await.
        chain.waitError = std::current_exception();
    }
    chain.running = false;
    if (chain.ended) DestroyFrames(chain);
    return ready;
}

void RoutineScheduler::Run(detail::RoutineChain& chain) {
    chain.running = true;
    chain.leaf.resume();
    chain.running = false;
    if (chain.root.done()) {
        if (const std::exception_ptr& escaped = chain.root.promise().exception) LogEscaped(chain, escaped);
        if (!chain.ended) Retire(chain);
    }
    if (chain.ended) DestroyFrames(chain);
}

void RoutineScheduler::Stop(detail::RoutineChain& chain) {
    if (chain.ended) return;
    Retire(chain);
    // A routine that is running right now is destroyed by Run once it suspends.
    if (!chain.running) DestroyFrames(chain);
}

void RoutineScheduler::Retire(detail::RoutineChain& chain) {
    chain.ended = true;
    --running_;
    ++retired_;
    if (ObjectRegistry::IsAlive(chain.ownerId)) --chain.owner->routineCount_;
}

void RoutineScheduler::DestroyFrames(detail::RoutineChain& chain) {
    chain.leaf = {};
    chain.predicate = nullptr;
    // The root owns the awaited child (and so on down), so one destroy frees the whole chain.
    if (chain.root) std::exchange(chain.root, {}).destroy();
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0 || retired_ == 0) return;
    std::erase_if(chains_, [](const auto& chain) { return chain->ended && !chain->root; });
    retired_ = 0;
    for (const auto& chain : chains_) retired_ += chain->ended;
}

void RoutineScheduler::OnOperationDone(uint64_t id) {
    detail::RoutineChain* chain = Find(id);
    if (chain && !chain->ended && chain->wait == detail::RoutineWait::Operation) chain->operationDone = true;
}

void RoutineScheduler::LogEscaped(const detail::RoutineChain& chain, const std::exception_ptr& error) {
    std::string what = "an unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string owner =
        ObjectRegistry::IsAlive(chain.ownerId) ? Describe(*chain.owner) : std::string("a destroyed component");
    Log::Error("Routine of " + owner + " threw: " + what + " (the routine ended)");
}

}  // namespace engine
