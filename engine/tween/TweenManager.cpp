#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenManager::TweenManager() {
    if (const Runtime* runtime = Runtime::TryCurrent()) lastTime_ = runtime->time();
}

// Tweens still running when the runtime shuts down end without callbacks: the world they would
// call into is gone.
TweenManager::~TweenManager() = default;

void TweenManager::Update() {
    // The runtime's clock is a double; summing float deltas would let long tweens drift off the
    // frame on which the clock says they end.
    const Runtime& runtime = Runtime::Current();
    const double step = runtime.time() - lastTime_;
    lastTime_ = runtime.time();
    const int frame = runtime.frameCount();
    // Tweens added during the pass (by callbacks) are appended and reached in this same pass.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween || tween->state_ != Tween::State::Active) continue;
        if (tween->paused_) {
            if (!tween->TargetsAlive()) tween->EndNow(true);
            continue;
        }
        tween->Step(tween->holdFrame_ == frame ? 0.0 : step);
    }
    Compact();
}

size_t TweenManager::activeCount() const {
    size_t count = 0;
    for (const auto& tween : tweens_) count += tween && tween->IsActive();
    return count;
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    Tween& added = *tween;
    added.manager_ = this;
    added.holdFrame_ = currentFrame();
    added.slot_ = tweens_.size();
    tweens_.push_back(std::move(tween));
    return added;
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    if (tween.slot_ >= tweens_.size() || tweens_[tween.slot_].get() != &tween) return nullptr;
    dirty_ = true;
    return std::move(tweens_[tween.slot_]);
}

template <class Match>
int TweenManager::KillWhere(Match&& match, bool complete) {
    // Tweens that the callbacks of killed ones create are not part of this call.
    const size_t count = tweens_.size();
    int killed = 0;
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween || !tween->IsActive() || !match(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;  // tweens without an id are not a group
    return KillWhere([id](const Tween& t) { return t.tweenId() == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const auto& tween : tweens_)
        if (tween && tween->IsActive() && tween->target() == target) return true;
    return false;
}

void TweenManager::SetDefaultEase(Ease ease) {
    if (ease == Ease::Default) {
        Log::Error("the default ease must be a curve; it stays " + std::string(EaseName(defaultEase_)));
        return;
    }
    defaultEase_ = ease;
}

int TweenManager::currentFrame() const {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->frameCount() : -1;
}

void TweenManager::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::unique_ptr<Tween>& tween = tweens_[i];
        if (!tween) continue;
        if (tween->state_ == Tween::State::Finished) {
            freed_.push_back(std::move(tween));
            continue;
        }
        tween->slot_ = kept;
        if (i != kept) tweens_[kept] = std::move(tween);
        ++kept;
    }
    tweens_.resize(kept);
    // Freed last: destroying a callback's captures may run code that adds tweens.
    freed_.clear();
}

}  // namespace engine
