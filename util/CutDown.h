#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A three-step countdown: each number fades in over kStepSeconds in turn, then the end action runs.
class CutDown : public engine::Component {
public:
    static constexpr size_t kSteps = 3;
    static constexpr float kStepSeconds = 1;

    // The numbers in order; when the scene sets none, every image below the widget. The count always
    // has kSteps numbers and takes kSteps seconds: images past them are never shown.
    std::vector<engine::Ref<engine::Image>> nums;

    void Awake() override;
    void DoCutDown(std::function<void()> onOver);

private:
    void ShowStep(size_t index, std::function<void()> onOver);
};
