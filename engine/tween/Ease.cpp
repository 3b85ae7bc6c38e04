/*
 * Turns a time fraction into an eased fraction. EvaluateEase settles the two ends itself, replaces
 * Default with the tween manager's choice and leaves the values in between to Curve. Curve calls
 * the tweeny library for the sine, power, exponential, circular, back and bounce families and the
 * local functions for the elastic ones. EaseName maps the same enumerators to text through a table
 * that depends on their order.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

using tweeny::easing;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The elastic curves are our own: the library snaps them to their end value from t = 0.999 on,
// which makes InElastic jump by almost 0.01 in its last frame.
float InElastic(float t) {
    // The shift of a quarter period puts the sine at -1 when u is 0, so the negated curve arrives
    // at 1 when t is 1. The factor 2^(10u) grows from 2^-10 to 1 on the way, which makes the
    // swings widen towards the end.
    constexpr float period = 0.3f;
    constexpr float shift = period / 4;
    const float u = t - 1;
    return -std::exp2(10 * u) * std::sin((u - shift) * kTwoPi / period);
}

float OutElastic(float t) {
    // At t = 0 the sine is -1 and the factor 1, so the curve starts at 0. At t = 1 the remaining
    // swing is about 0.0005, which EvaluateEase removes by returning 1 there.
    constexpr float period = 0.3f;
    constexpr float shift = period / 4;
    return std::exp2(-10 * t) * std::sin((t - shift) * kTwoPi / period) + 1;
}

float InOutElastic(float t) {
    // The longer period fits the doubled time scale: u runs from -1 to 1. Both halves meet at 0.5
    // when u is 0, where the wave is -1: the first gives -0.5 * -1, the second 0.5 * -1 + 1.
    constexpr float period = 0.3f * 1.5f;
    constexpr float shift = period / 4;
    const float u = 2 * t - 1;
    const float wave = std::sin((u - shift) * kTwoPi / period);
    if (u < 0) return -0.5f * std::exp2(10 * u) * wave;
    return 0.5f * std::exp2(-10 * u) * wave + 1;
}

// Falls back to OutQuad when no runtime is current, and also when the manager's own default is
// Default, so the result is a concrete curve and needs no second lookup.
Ease ManagerDefault() {
    const Runtime* runtime = Runtime::TryCurrent();
    const Ease ease = runtime ? runtime->tweens().defaultEase() : Ease::OutQuad;
    return ease == Ease::Default ? Ease::OutQuad : ease;
}

// The library calls take the position, the start value and the end value, so 0 and 1 make the
// result a plain fraction. EvaluateEase passes t strictly between 0 and 1 and has already resolved
// Default; the Default case here merely completes the switch.
float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Default:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return easing::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return easing::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return easing::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return easing::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return easing::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return easing::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return easing::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return easing::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return easing::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return easing::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return easing::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return easing::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return easing::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return easing::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return easing::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return easing::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return easing::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached for a value that is no enumerator, which then moves linearly.
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The ends are exact for every curve: the exponential curves of the library stop short of them
    // (InExpo(0) = 2^-10), and a tween must finish on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease == Ease::Default ? ManagerDefault() : ease, t);
}

const char* EaseName(Ease ease) {
    // The order has to match the enumerators in Ease: OutQuad has the value 6 and finds its name
    // at index 6. An enumerator added in the middle needs its name at the same place.
    static constexpr const char* kNames[] = {
        "Default",    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",
        "InCubic",    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",
        "InOutQuint", "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",
        "OutBack",    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
    };
    // A negative value becomes a huge index in the conversion, so the single bound check below
    // covers it too.
    const auto index = static_cast<size_t>(ease);
    return index < std::size(kNames) ? kNames[index] : "?";
}

}  // namespace engine
