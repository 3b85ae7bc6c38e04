#pragma once

namespace engine {

// Easing curves of tweens. Default stands for the tween manager's default ease (OutQuad unless the
// game changes it) and is resolved when a tween starts. Back curves overshoot by 1.70158 (in-out:
// 1.70158 * 1.525); elastic curves have a period of 0.3 (in-out: 0.45).
enum class Ease {
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for a time fraction t. t is clamped to [0, 1]; every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1 (back and elastic curves leave [0, 1] in between). Default evaluates
// the running tween manager's default ease.
float EvaluateEase(Ease ease, float t);

// The enumerator's name ("OutQuad"), for logs and test output.
const char* EaseName(Ease ease);

}  // namespace engine
