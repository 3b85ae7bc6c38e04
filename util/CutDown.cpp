/*
 * Runs a countdown as a chain of tweens: DoCutDown starts ShowStep at 0, and each step's
 * completion calls the next with the end action handed along.
 */
#include "util/CutDown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "util/HandyMethods.h"

void CutDown::Awake() {
    if (!nums.empty()) return;
    // The search includes the widget itself, whose own image is not a number.
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true))
        if (&image->gameObject() != &gameObject()) nums.emplace_back(image);
}

void CutDown::DoCutDown(std::function<void()> onOver) {
    for (const engine::Ref<engine::Image>& image : nums)
        if (image) image->SetFillAmount(0);
    if (nums.empty()) engine::Log::Error("CutDown on \"" + gameObject().name() + "\" has no numbers to count down");
    ShowStep(0, std::move(onOver));
}

void CutDown::ShowStep(size_t index, std::function<void()> onOver) {
    if (index > 0 && nums[index - 1]) nums[index - 1]->gameObject().SetActive(false);
    // With 5 images, index 3 hides the third and ends the count; with none, the end action runs at
    // once.
    if (index >= std::min(nums.size(), kSteps)) {
        if (onOver) onOver();
        return;
    }
    // The reference is checked on completion, so a widget destroyed meanwhile ends the chain
    // without running onOver.
    auto next = [self = engine::Ref(this), index, onOver = std::move(onOver)] {
        if (self) self->ShowStep(index + 1, onOver);
    };
    engine::Image* image = nums[index].get();
    if (!image) {
        // A missing image still takes its full second, keeping the rhythm.
        engine::Tweens::Virtual(*this, kStepSeconds).OnComplete(std::move(next));
        return;
    }
    image->gameObject().SetActive(true);
    Common::HandyMethods::SetAlpha(*image, 0);
    engine::Tweens::Fade(*image, 1, kStepSeconds).OnComplete(std::move(next));
}
