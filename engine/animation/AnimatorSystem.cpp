/*
 * Advances one runtime's animators from its Animators phase. For makes the system and hooks Pass
 * into the runtime; Add and Remove maintain the list, each animator holding its own index in
 * systemSlot_. Removal only empties a slot, and Compact closes the gaps after the loop.
 */
#include "engine/animation/AnimatorSystem.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::unique_ptr<AnimatorSystem> animatorSystem;
}

AnimatorSystem& AnimatorSystem::For(Runtime& runtime) {
    if (animatorSystem && animatorSystem->runtimeSerial_ == runtime.serial()) return *animatorSystem;
    // Only one runtime lives at a time, so the animators of an earlier one are gone with it.
    animatorSystem = std::make_unique<AnimatorSystem>();
    animatorSystem->runtimeSerial_ = runtime.serial();
    AnimatorSystem* current = animatorSystem.get();
    runtime.AddPhaseHook(FramePhase::Animators, [current] { current->Pass(); });
    return *animatorSystem;
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = static_cast<int32_t>(animators_.size());
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.systemSlot_ < 0) return;
    // Nulling instead of erasing keeps the other animators' systemSlot_ and a running Pass's index
    // valid.
    animators_[animator.systemSlot_] = nullptr;
    animator.systemSlot_ = -1;
    ++removed_;
}

void AnimatorSystem::Pass() {
    const float deltaTime = Time::deltaTime();
    // Indexing survives the vector reallocating if Advance leads to Add.
    const size_t count = animators_.size();
    bool emptySlot = removed_ > 0;
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (!animator) {
            emptySlot = true;
            continue;
        }
        if (!animator->isDestroying() && animator->isActiveAndEnabled()) animator->Advance(deltaTime);
    }
    // removed_ is read again because Remove may have emptied a slot the loop had already passed.
    if (emptySlot || removed_ > 0) Compact();
}

void AnimatorSystem::Compact() {
    size_t kept = 0;
    for (Ref<Animator>& slot : animators_) {
        Animator* animator = slot.get();
        if (!animator) continue;
        animator->systemSlot_ = static_cast<int32_t>(kept);
        // kept never overtakes the slot being read: [A, null, C] becomes [A, C], and C's
        // systemSlot_ drops from 2 to 1.
        animators_[kept++] = slot;
    }
    animators_.resize(kept);
    removed_ = 0;
}

}  // namespace engine
