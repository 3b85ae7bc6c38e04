/*
 * Pins down the behaviour of the tween engine: easing curves, animated values, frame timing,
 * loops, kills and sequences. Tests create tweens through Tweens, move a HeadlessRuntime forward
 * by chosen frame times and compare values, callback journals and counts with figures worked out
 * by hand. Easing is compared with a second set of formulas kept here. Most tests share the
 * TweenTest fixture, whose runtime must exist before any object or tween is created. Callbacks
 * capture test locals by reference, so the order of stepping and checking matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------- reference curves
// The usual closed forms of the standard easing equations, written independently of the engine.

double OutBounceRef(double t) {
    // Four parabolas, one for each bounce, with n equal to d squared so that the first reaches
    // exactly 1 at t = 1/d. The later ones start and end at 1 and dip to 0.75, 0.9375 and
    // 0.984375. For t = 0.5 the second applies: (1.375 - 1.5) squared is 0.015625, giving
    // 0.765625.
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * std::pow(t - 1.5 / d, 2) + 0.75;
    if (t < 2.5 / d) return n * std::pow(t - 2.25 / d, 2) + 0.9375;
    return n * std::pow(t - 2.625 / d, 2) + 0.984375;
}

// Expects t strictly between 0 and 1. Some closed forms miss their ends slightly, as InExpo does
// at 0 with 2 to the power -10, about 0.00098, so exact end values are tested separately and not
// against this function.
double Reference(Ease ease, double t) {
    // c1 sets how far the Back curves overshoot. c3 is c1 + 1 so that InBack ends on c3 - c1 = 1,
    // and c2 is the larger overshoot used when the curve is squeezed into each half of InOutBack.
    constexpr double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    // These set the wave length of the Elastic curves: one swing takes 0.3 of the time for c4, and
    // 0.225 for c5, where t is multiplied by 20.
    constexpr double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    switch (ease) {
        // Default shares OutQuad's formula because that is the default a new runtime starts with.
        case Ease::Default:
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InQuint:
            return std::pow(t, 5);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint:
            return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
        case Ease::InExpo:
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
        case Ease::InBounce:
            // An In curve is the Out curve turned round in both time and value. InOutBounce joins
            // two such halves at half size: at t = 0.25 it gives (1 - 0.765625) / 2, about 0.117.
            return 1 - OutBounceRef(1 - t);
        case Ease::OutBounce:
            return OutBounceRef(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no named curve, which is then treated as linear.
    return t;
}

// Walks the numeric values from Linear to InOutBounce, so it depends on the enumerators being
// contiguous. A curve added outside that range would not be tested.
std::vector<Ease> AllCurves() {
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
        all.push_back(static_cast<Ease>(e));
    return all;
}

// ---------------------------------------------------------------- fixtures

// Runs a function once from the Update or LateUpdate of its object.
class OneShot : public Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    void Update() override { Take(onUpdate); }
    void LateUpdate() override { Take(onLateUpdate); }

private:
    // The function is taken out and the member cleared before the call. It therefore runs once
    // even though Update comes every frame, and it may install a successor for a later frame
    // without having it wiped afterwards.
    static void Take(std::function<void()>& fn) {
        if (!fn) return;
        auto run = std::move(fn);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        fn = nullptr;
        run();
    }
};

void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares modulo a full turn, so 359.9999 and 0 count as equal where a plain difference would
// fail by almost 360.
void ExpectAngle(float actual, float expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(MathX::DeltaAngle(expected, actual), 0.0f, tolerance) << "angle " << actual << " vs " << expected;
}

class TweenTest : public ::testing::Test {
protected:
    Transform& NewTransform(const char* name = "object", Transform* parent = nullptr) {
        return GameObject::Create(name, parent).transform();
    }

    double now() const { return rt.runtime().time(); }
    int frame() const { return rt.runtime().frameCount(); }
    size_t activeCount() const { return rt.runtime().tweens().activeCount(); }

    // Must be declared before owner: members are initialised in this order, and creating an object
    // needs the runtime.
    HeadlessRuntime rt;
    // Owns the tweens that animate no object of their own.
    GameObject& owner = GameObject::Create("tween owner");
};

}  // namespace

// ================================================================ eases

TEST(TweenEase, EveryCurveStartsAndEndsExactly) {
    // Exact equality is intended, because an object must land on its target and not a rounding
    // error away. Times outside 0 to 1 are expected to hold the nearest end, even for curves that
    // overshoot in between.
    for (Ease ease : AllCurves()) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(TweenEase, CurvesFollowTheStandardEquations) {
    // Points near the ends catch curves that snap to their end value early or stop short of it.
    const float points[] = {0.0005f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 0.98f, 0.9995f};
    for (Ease ease : AllCurves()) {
        SCOPED_TRACE(EaseName(ease));
        for (float t : points) EXPECT_NEAR(EvaluateEase(ease, t), Reference(ease, t), 2e-5) << "t = " << t;
    }
}

TEST(TweenEase, BackOvershootsByTheStandardAmount) {
    // InBack dips to its minimum at t = 2s / (3(s + 1)) with s = 1.70158: about -0.1.
    constexpr double s = 1.70158;
    // This comes to about 0.42. OutBack is InBack turned round, so its peak lies at 1 - 0.42 =
    // 0.58 and rises as far above 1 as InBack dips below 0.
    const float tMin = static_cast<float>(2 * s / (3 * (s + 1)));
    EXPECT_NEAR(EvaluateEase(Ease::InBack, tMin), -0.100004, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 1 - tMin), 1.100004, 1e-5);
}

TEST(TweenEase, DefaultFollowsTheManagersDefault) {
    // The default ease belongs to the runtime's tween manager, so a fresh runtime keeps this
    // test's changes away from the others.
    HeadlessRuntime rt;
    EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
    EXPECT_EQ(EvaluateEase(Ease::Default, 0.3f), EvaluateEase(Ease::OutQuad, 0.3f));
    Tweens::SetDefaultEase(Ease::InCubic);
    EXPECT_EQ(EvaluateEase(Ease::Default, 0.3f), EvaluateEase(Ease::InCubic, 0.3f));

    LogCapture log;
    // Making Default stand for itself would leave it without a curve. The call has to be refused
    // with one error, leaving the earlier InCubic in force.
    Tweens::SetDefaultEase(Ease::Default);
    EXPECT_EQ(Tweens::defaultEase(), Ease::InCubic);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(TweenEase, DefaultIsResolvedWhenTheTweenStarts) {
    HeadlessRuntime rt;
    GameObject& owner = GameObject::Create("owner");
    float value = 0;
    // The tween is created while the default is still OutQuad, and the default changes before its
    // first frame. Half-way, InQuad gives 0.25 where OutQuad would give 0.75, so the value shows
    // which one was picked up.
    Tween& early = Tweens::To<float>(
        owner, [&] { return value; }, [&](float v) { value = v; }, 1, 1);
    EXPECT_EQ(early.ease(), Ease::Default);
    Tweens::SetDefaultEase(Ease::InQuad);
    rt.Step(0.5);
    EXPECT_EQ(early.ease(), Ease::InQuad);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// ================================================================ kinds

namespace {

// An object at local (1, 1, 1) under a parent at (10, 0, 0) with scale 2, so world and local values differ.
struct KindCase {
    const char* name;
    std::function<Tween&(Transform&)> start;
    // Chooses the space in which the result is judged, world position for the Move kinds and local
    // values for the rest.
    std::function<Vector3(const Transform&)> read;
    Vector3 mid;
    Vector3 end;
};

Vector3 WorldPosition(const Transform& t) { return t.position(); }
Vector3 LocalPosition(const Transform& t) { return t.localPosition(); }
Vector3 LocalScale(const Transform& t) { return t.localScale(); }

// The child starts at world (12, 2, 2), which is 10 + 2 * 1 on x and 2 * 1 on y and z. MoveX to 16
// must therefore pass 14 and leave the other axes at 2, while LocalMoveX to 3 starts from local 1
// and passes 2.
const KindCase kKindCases[] = {
    {"Move",
     [](Transform& t) -> Tween& {
         return Tweens::Move(t, {16, 6, 5}, 1);
     },
     WorldPosition,
     {14, 4, 3.5f},
     {16, 6, 5}},
    {"MoveX", [](Transform& t) -> Tween& { return Tweens::MoveX(t, 16, 1); }, WorldPosition, {14, 2, 2}, {16, 2, 2}},
    {"MoveY", [](Transform& t) -> Tween& { return Tweens::MoveY(t, 6, 1); }, WorldPosition, {12, 4, 2}, {12, 6, 2}},
    {"MoveZ", [](Transform& t) -> Tween& { return Tweens::MoveZ(t, -2, 1); }, WorldPosition, {12, 2, 0}, {12, 2, -2}},
    {"LocalMove",
     [](Transform& t) -> Tween& {
         return Tweens::LocalMove(t, {3, 5, -1}, 1);
     },
     LocalPosition,
     {2, 3, 0},
     {3, 5, -1}},
    {"LocalMoveX",
     [](Transform& t) -> Tween& { return Tweens::LocalMoveX(t, 3, 1); },
     LocalPosition,
     {2, 1, 1},
     {3, 1, 1}},
    {"LocalMoveY",
     [](Transform& t) -> Tween& { return Tweens::LocalMoveY(t, -3, 1); },
     LocalPosition,
     {1, -1, 1},
     {1, -3, 1}},
    {"LocalMoveZ",
     [](Transform& t) -> Tween& { return Tweens::LocalMoveZ(t, 5, 1); },
     LocalPosition,
     {1, 1, 3},
     {1, 1, 5}},
    {"Scale", [](Transform& t) -> Tween& { return Tweens::Scale(t, 3, 1); }, LocalScale, {2, 2, 2}, {3, 3, 3}},
    {"ScaleVector",
     [](Transform& t) -> Tween& { return Tweens::Scale(t, Vector3(2, 0, -1), 1); },
     LocalScale,
     {1.5f, 0.5f, 0},
     {2, 0, -1}},
    {"ScaleX", [](Transform& t) -> Tween& { return Tweens::ScaleX(t, 0, 1); }, LocalScale, {0.5f, 1, 1}, {0, 1, 1}},
    {"ScaleY", [](Transform& t) -> Tween& { return Tweens::ScaleY(t, 2, 1); }, LocalScale, {1, 1.5f, 1}, {1, 2, 1}},
    {"ScaleZ", [](Transform& t) -> Tween& { return Tweens::ScaleZ(t, 4, 1); }, LocalScale, {1, 1, 2.5f}, {1, 1, 4}},
};

}  // namespace

class TweenKinds : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKinds, ReachMidAndEndValues) {
    const KindCase& c = GetParam();
    Transform& parent = NewTransform("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale(Vector3(2));
    Transform& t = NewTransform("child", &parent);
    t.SetLocalPosition({1, 1, 1});

    // Setters return the tween itself, so the address taken after the chain is that of the created
    // tween. The Ref is used instead of a plain pointer because it can still be asked after the
    // tween is gone.
    Ref<Tween> tween = &c.start(t).SetEase(Ease::Linear);
    EXPECT_EQ(tween->target(), &t);
    // The second argument is the frame time, so the half second is played as five frames.
    rt.Advance(0.5, 0.1);
    ExpectVec(c.read(t), c.mid);
    rt.Advance(0.5, 0.1);
    EXPECT_FALSE(tween);
    EXPECT_EQ(c.read(t), c.end);  // the end value exactly, not a float sum near it
}

// The case name becomes part of the test name, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Tween, TweenKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, GenericToCoversEveryValueType) {
    float f = 1;
    Vector2 v2(0, 0);
    Vector4 v4(0, 0, 0, 0);
    Color color = Color::black();
    // The getters and setters refer to the locals above, which stay alive until both steps are
    // done. Each value starts and ends differently, and the last component is read where there is
    // one, so an interpolation that skips a component would show.
    Tweens::To(
        owner, [&] { return f; }, [&](float v) { f = v; }, 3.0f, 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        owner, [&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, -4), 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        owner, [&] { return v4; }, [&](Vector4 v) { v4 = v; }, Vector4(1, 2, 3, 4), 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        owner, [&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1)
        .SetEase(Ease::Linear);

    rt.Step(0.5);
    EXPECT_FLOAT_EQ(f, 2);
    EXPECT_FLOAT_EQ(v2.y, -2);
    EXPECT_FLOAT_EQ(v4.w, 2);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    // Black is opaque, so alpha runs from 1 down to 0 while red runs up, and both are at 0.5
    // half-way.
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    rt.Step(0.5);
    EXPECT_EQ(f, 3);
    EXPECT_EQ(v2, Vector2(2, -4));
    EXPECT_EQ(v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(color, Color(1, 0.5f, 0, 0));
}

TEST_F(TweenTest, GenericToRefusesAMissingSetter) {
    // The type is spelled out because nothing can be deduced from nullptr. The exception must come
    // before the tween is registered, hence the count of zero.
    EXPECT_THROW(Tweens::To<float>(
                     owner, [] { return 0.0f; }, nullptr, 1, 1),
                 std::invalid_argument);
    EXPECT_EQ(activeCount(), 0u);
}

// The function receives the progress itself. The tween is created between frames, so its first
// pass already counts 0.25 of its 0.5 seconds: it reports 0.5 and then 1, and never 0.
TEST_F(TweenTest, VirtualRunsFromZeroToOne) {
    std::vector<float> values;
    bool done = false;
    Tween& delay = Tweens::Virtual(owner, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    delay.OnComplete([&] { done = true; });
    EXPECT_EQ(delay.target(), nullptr);
    rt.Advance(0.5, 0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
}

// ================================================================ rotations

namespace {

struct RotateCase {
    RotateMode mode;
    float from;
    float to;
    // With Fast, 10 to 350 goes back 20 degrees and passes 0; with FastBeyond360 it goes forward
    // 340 and passes 180. From 0 to 270 the middles are 315, which is -45, and 135.
    float mid;  // z read back halfway
};

}  // namespace

class TweenRotate : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotate, EulerPathFollowsTheMode) {
    const RotateCase& c = GetParam();
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 0, c.from});
    Tweens::LocalRotate(t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    rt.Advance(0.5, 0.1);
    // Half-way the angle can be read as just under 360 instead of 0, so it is compared as an
    // angle. The end is compared as a plain number, since none of the targets lies at the wrap.
    ExpectAngle(t.localEulerAngles().z, c.mid);
    rt.Advance(0.5, 0.1);
    EXPECT_NEAR(t.localEulerAngles().z, c.to, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenRotate,
    ::testing::Values(RotateCase{RotateMode::Fast, 10, 350, 0}, RotateCase{RotateMode::FastBeyond360, 10, 350, 180},
                      RotateCase{RotateMode::Fast, 350, 10, 0}, RotateCase{RotateMode::FastBeyond360, 350, 10, 180},
                      RotateCase{RotateMode::Fast, 0, 270, 315}, RotateCase{RotateMode::FastBeyond360, 0, 270, 135}));

// A quarter of the way: x goes 10 to 50 and reads 20, y goes back 40 from 20 to 340 and reads 10,
// and z goes back 20 from 10 to 350 and reads 5. Each axis must choose its direction by itself.
TEST_F(TweenTest, RotateFastTakesTheShortWayOnEveryAxis) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({10, 20, 10});
    Tweens::LocalRotate(t, {50, 340, 350}, 1).SetEase(Ease::Linear);
    rt.Advance(0.25, 0.05);
    const Vector3 quarter = t.localEulerAngles();
    ExpectAngle(quarter.x, 20);
    ExpectAngle(quarter.y, 10);
    ExpectAngle(quarter.z, 5);
}

// The parent's 45 degrees separate the two spaces. Turning a to world 90 leaves it at local 45,
// while turning b to local 90 puts it at world 135. No ease is set because only the end is
// checked.
TEST_F(TweenTest, RotateWorksInWorldSpaceAndLocalRotateInLocalSpace) {
    Transform& parent = NewTransform("parent");
    parent.SetLocalEulerAngles({0, 0, 45});
    Transform& a = NewTransform("a", &parent);
    Transform& b = NewTransform("b", &parent);
    Tweens::Rotate(a, {0, 0, 90}, 1);
    Tweens::LocalRotate(b, {0, 0, 90}, 1);
    rt.Advance(1, 0.1);
    ExpectAngle(a.eulerAngles().z, 90);
    ExpectAngle(a.localEulerAngles().z, 45);
    ExpectAngle(b.localEulerAngles().z, 90);
    ExpectAngle(b.eulerAngles().z, 135);
}

TEST_F(TweenTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 0, 90});
    const Quaternion start = t.localRotation();
    Tweens::LocalRotate(t, {90, 0, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    rt.Advance(0.5, 0.1);
    // Multiplying on the right applies the turn in the object's own axes; on the left it would be
    // about the parent's axes.
    const Quaternion half = start * QuaternionFromEuler({45, 0, 0});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is what must be 1.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), half)), 1.0f, 1e-5f);
    rt.Advance(0.5, 0.1);
    // Its own x axis points along world y, so that axis stays put and its up vector turns to world z.
    ExpectVec(t.right(), {0, 1, 0});
    ExpectVec(t.up(), {0, 0, 1});
}

// The relative end is 30 + 720 = 750. A quarter gives 30 + 180 = 210, three quarters give 30 + 540
// = 570, which reads as 210 again, and the end reads as 30. Taking the short way would leave the
// object still, as the offset is two whole turns.
TEST_F(TweenTest, RelativeRotationBeyond360PassesFullTurns) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 0, 30});
    Tweens::LocalRotate(t, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    rt.Advance(0.25, 0.05);
    ExpectAngle(t.localEulerAngles().z, 210);
    rt.Advance(0.5, 0.05);
    ExpectAngle(t.localEulerAngles().z, 210);
    rt.Advance(0.25, 0.05);
    ExpectAngle(t.localEulerAngles().z, 30);
}

// ================================================================ punches, shakes, jumps

TEST_F(TweenTest, PunchSwingsBothWaysAndComesToRestOnTheStart) {
    struct Case {
        float elasticity;
        float lowest;  // smallest scale seen
    };
    // Elasticity decides how far the swing goes to the other side of the start: at 1 the scale
    // must fall below 0.6, at 0 it must not go below 1.
    for (const Case& c : {Case{1.0f, 0.6f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.elasticity);
        Transform& t = NewTransform();
        Tweens::PunchScale(t, Vector3(0.5f), 1, 10, c.elasticity).SetEase(Ease::Linear);
        float highest = 1, lowest = 1;
        bool firstMoveOutwards = false;
        // Steps of a millisecond come close enough to each peak for the tolerance of 0.001 on the
        // highest value. Together they make the full second, so the punch is over after the loop.
        for (int i = 0; i < 1000; ++i) {
            rt.Step(0.001);
            const float s = t.localScale().x;
            if (i == 1) firstMoveOutwards = s > 1;
            highest = std::max(highest, s);
            lowest = std::min(lowest, s);
        }
        EXPECT_TRUE(firstMoveOutwards);
        EXPECT_NEAR(highest, 1.5f, 1e-3f);  // the first swing reaches the punch
        if (c.elasticity == 0) {
            EXPECT_GE(lowest, 1.0f - 1e-6f);
        } else {
            EXPECT_LT(lowest, c.lowest);
        }
        // Exact, because repeated punches would otherwise add up their rounding errors and leave
        // the object slightly changed.
        EXPECT_EQ(t.localScale(), Vector3(1));
    }
}

TEST_F(TweenTest, PunchPositionAndRotationEndExactlyWhereTheyStarted) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 0, 33});
    const Quaternion rotation = t.localRotation();
    // Two tweens on one target that drive different properties have to run side by side. Both last
    // half a second, so both are still displaced at the first check and finished at the second.
    Tweens::PunchPosition(t, {0, 1, 0}, 0.5f);
    Tweens::PunchRotation(t, {0, 0, 30}, 0.5f, 6, 0.5f);
    rt.Advance(0.25, 0.05);
    EXPECT_NE(t.localPosition(), Vector3(1, 2, 3));
    rt.Advance(0.25, 0.05);
    EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.localRotation(), rotation);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthOnItsAxesAndEndsOnTheStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition({5, 5, 7});
    Tweens::ShakePosition(t, 1, Vector3(1, 2, 0), 20, 90, false).SetEase(Ease::Linear);
    float reachX = 0, reachY = 0;
    // The offset is measured from the start on every frame. A strength of 0 on z must leave that
    // axis exactly still, not merely close.
    for (int i = 0; i < 100; ++i) {
        rt.Step(0.01);
        const Vector3 offset = t.localPosition() - Vector3(5, 5, 7);
        EXPECT_EQ(offset.z, 0.0f);
        EXPECT_LE(std::abs(offset.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 2.0f + 1e-5f);
        reachX = std::max(reachX, std::abs(offset.x));
        reachY = std::max(reachY, std::abs(offset.y));
    }
    // Lower bounds as well as upper ones: a shake that hardly moved would pass the limits above.
    // Each axis must use at least 30 percent of its strength, 0.3 of 1 and 0.6 of 2.
    EXPECT_GT(reachX, 0.3f);
    EXPECT_GT(reachY, 0.6f);
    EXPECT_EQ(t.localPosition(), Vector3(5, 5, 7));
}

TEST_F(TweenTest, ShakeRepeatsForTheSameSeedAndFadesOut) {
    // Shakes draw from the shared Random, so seeding just before the tween is created fixes its
    // path. Each call uses a new object and plays its full second, 20 frames of 0.05, so no
    // earlier shake is still running during the next one.
    auto path = [this](uint32_t seed) {
        Random::Seed(seed);
        Transform& t = NewTransform();
        Tweens::ShakePosition(t, 1, Vector3(2, 2, 0)).SetEase(Ease::Linear);
        std::vector<float> reach;
        for (int i = 0; i < 20; ++i) {
            rt.Step(0.05);
            reach.push_back(glm::length(t.localPosition()));
        }
        return reach;
    };
    const std::vector<float> first = path(7);
    EXPECT_EQ(first, path(7));
    EXPECT_NE(first, path(8));
    float early = 0, late = 0;
    // Compares the first six frames, up to 0.3 seconds, with the last six, from 0.75 seconds on.
    // The largest late offset must be under 60 percent of the largest early one.
    for (size_t i = 0; i < 6; ++i) early = std::max(early, first[i]);
    for (size_t i = 14; i < 20; ++i) late = std::max(late, first[i]);
    EXPECT_LT(late, early * 0.6f);
    EXPECT_EQ(first.back(), 0.0f);
}

TEST_F(TweenTest, ShakeRotationTurnsOnlyAboutTheGivenAxis) {
    Transform& t = NewTransform();
    Tweens::ShakeRotation(t, 0.5f, Vector3(0, 0, 30), 10, 90, false);
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        rt.Step(0.01);
        const Vector3 euler = t.localEulerAngles();
        // Measured as the shortest angle from 0, because a tiny negative tilt would read as almost
        // 360.
        EXPECT_NEAR(MathX::DeltaAngle(0, euler.x), 0, 1e-3);
        EXPECT_NEAR(MathX::DeltaAngle(0, euler.y), 0, 1e-3);
        widest = std::max(widest, std::abs(MathX::DeltaAngle(0, euler.z)));
    }
    EXPECT_GT(widest, 10.0f);
    EXPECT_LE(widest, 30.0f + 1e-3f);
    EXPECT_EQ(t.localRotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(TweenTest, JumpHopsAboveTheStraightLine) {
    struct Case {
        int jumps;
        float at;
        Vector3 expected;
    };
    // From (0, 0, 0) to (10, 4, 2), power 2, linear ease.
    const Case cases[] = {
        {1, 0.5f, {5, 2 + 2, 1}},        {1, 0.25f, {2.5f, 1 + 1.5f, 0.5f}},
        {2, 0.25f, {2.5f, 1 + 2, 0.5f}}, {2, 0.5f, {5, 2, 1}},
        {3, 1.0f, {10, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jumps) + " jumps at " + std::to_string(c.at));
        Transform& t = NewTransform();
        Ref<Tween> jump = &Tweens::LocalJump(t, {10, 4, 2}, 2, c.jumps, 1).SetEase(Ease::Linear);
        rt.Advance(c.at, 0.05);
        ExpectVec(t.localPosition(), c.expected);
        // The case that runs to 1.0 has already finished, so its Ref is null and must be tested
        // before use. The others are ended here so that they do not run on beside the next case.
        if (jump) jump->Kill();
    }
}

// The child starts at world (0, 10, 0) through its parent, so half-way it is at x = 2 and one unit
// above 10. The second jump drives a plain variable through functions and adds its height to y in
// the same way.
TEST_F(TweenTest, JumpInWorldSpaceAndOnAnyPoint) {
    Transform& parent = NewTransform("parent");
    parent.SetLocalPosition({0, 10, 0});
    Transform& t = NewTransform("child", &parent);
    Tweens::Jump(t, {4, 10, 0}, 1, 1, 1).SetEase(Ease::Linear);
    Vector2 anchored(0, 0);
    Tweens::JumpWith(
        owner, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2(-2, 0), 3, 1, 1)
        .SetEase(Ease::Linear);
    rt.Advance(0.5, 0.1);
    ExpectVec(t.position(), {2, 11, 0});
    EXPECT_NEAR(anchored.x, -1, 1e-5);
    EXPECT_NEAR(anchored.y, 3, 1e-5);
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(t.position(), Vector3(4, 10, 0));
    EXPECT_EQ(anchored, Vector2(-2, 0));
}

// ================================================================ timing

TEST_F(TweenTest, TweenCompletesOnTheFirstFrameASecondAfterTheFrameItWasCreatedIn) {
    // Frame times that do not add up to 1 s exactly, and some that do in decimal but not in binary.
    for (double dt : {1.0 / 60, 0.1, 0.3, 0.25, 1.0 / 30, 0.7, 0.0999}) {
        SCOPED_TRACE(dt);
        GameObject& host = GameObject::Create("host");
        auto& shot = host.AddComponent<OneShot>();
        double created = -1, firstUpdate = -1, completed = -1;
        float firstValue = -1;
        float value = 0;
        // Creating the tween from Update puts it ahead of the tween pass of the same frame. It
        // must be updated in that very frame with no time elapsed, which the first two checks
        // after the step confirm.
        shot.onUpdate = [&] {
            created = now();
            Tweens::To<float>(
                owner, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                .SetEase(Ease::Linear)
                .OnUpdate([&] {
                    if (firstUpdate < 0) {
                        firstUpdate = now();
                        firstValue = value;
                    }
                })
                .OnComplete([&] { completed = now(); });
        };
        rt.Step(dt);
        EXPECT_EQ(firstUpdate, created);
        EXPECT_EQ(firstValue, 0.0f);
        // Every frame that ends without completion must be short of a full second, less a
        // tolerance of a millionth. Together with the check after the loop this allows neither an
        // early nor a late finish.
        while (completed < 0) {
            rt.Step(dt);
            if (completed < 0) {
                EXPECT_LT(now() - created, 1 - 1e-6);
            }
        }
        EXPECT_GE(completed - created, 1 - 1e-6);
        EXPECT_EQ(value, 1.0f);
        GameObject::Destroy(&host);
    }
}

// LateUpdate runs after the tween pass, so the tween gets no update in the frame that creates it.
// Its time still counts from that frame: 0.3, 0.6 and 0.9 are too early, and 1.2 completes it.
TEST_F(TweenTest, TweenCreatedAfterThePassCountsFromItsOwnFrame) {
    GameObject& host = GameObject::Create("host");
    auto& shot = host.AddComponent<OneShot>();
    double created = -1, completed = -1;
    int updatesInCreationFrame = 0;
    int creationFrame = -1;
    shot.onLateUpdate = [&] {
        created = now();
        creationFrame = frame();
        // The comparison adds 1 for an update in the creation frame and 0 otherwise.
        Tweens::Virtual(owner, 1).OnUpdate([&] { updatesInCreationFrame += frame() == creationFrame; }).OnComplete([&] {
            completed = now();
        });
    };
    rt.Step(0.3);
    rt.Advance(0.9, 0.3);
    EXPECT_LT(completed, 0);
    rt.Step(0.3);
    EXPECT_NEAR(completed - created, 1.2, 1e-9);
    EXPECT_EQ(updatesInCreationFrame, 0);
}

// Even without a duration the tween waits for the tween pass, so the caller can finish its own
// work first. The journal fixes the order: the creating code runs to its end, then the final value
// is applied, then complete, then kill.
TEST_F(TweenTest, ZeroSecondTweenCompletesInTheTweenPhaseOfItsFrameNotInTheCall) {
    GameObject& host = GameObject::Create("host");
    auto& shot = host.AddComponent<OneShot>();
    std::vector<std::string> journal;
    float value = 0;
    int creationFrame = -1;
    shot.onUpdate = [&] {
        creationFrame = frame();
        Tweens::To<float>(
            owner, [&] { return value; }, [&](float v) { value = v; }, 5, 0)
            .OnUpdate([&] { journal.push_back("update " + std::to_string(value)); })
            .OnComplete([&] {
                journal.push_back("complete");
                EXPECT_EQ(frame(), creationFrame);
                EXPECT_EQ(rt.runtime().phase(), FramePhase::Tweens);
            })
            .OnKill([&] { journal.push_back("kill"); });
        journal.push_back("created");
    };
    rt.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"created", "update 5.000000", "complete", "kill"}));
}

TEST_F(TweenTest, VirtualDelayOfZeroNeverRunsInsideTheCall) {
    bool done = false;
    Tweens::Virtual(owner, 0).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    rt.Step();
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ChainsOfZeroSecondTweensResolveWithinOneFrame) {
    int links = 0;
    // The function refers to itself by reference and stops at five links. A tween created during
    // the pass has to be picked up by that same pass, otherwise the chain would need five frames.
    std::function<void()> next = [&] {
        if (++links < 5) Tweens::Virtual(owner, 0).OnComplete(next);
    };
    Tweens::Virtual(owner, 0).OnComplete(next);
    rt.Step();
    EXPECT_EQ(links, 5);
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, DelayCountsLikeADurationAndTheStartIsReadAfterIt) {
    Transform& t = NewTransform();
    Ref<Tween> move = &Tweens::LocalMoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    rt.Advance(0.3, 0.1);
    EXPECT_EQ(t.localPosition().x, 0);
    EXPECT_FALSE(move->isStarted());
    // Moves the object during the delay. Since the start is read when the delay ends, the tween
    // runs from 4 to 10 and passes 7 half-way; reading it at creation would pass 5.
    t.SetLocalPosition({4, 0, 0});
    rt.Advance(0.2, 0.1);
    EXPECT_TRUE(move->isStarted());
    EXPECT_NEAR(t.localPosition().x, 4, 1e-5);
    rt.Advance(0.5, 0.1);
    EXPECT_NEAR(t.localPosition().x, 7, 1e-5);
    // Elapsed time leaves out the delay: one second has gone by, half of it waiting.
    EXPECT_NEAR(move->elapsed(), 0.5, 1e-6);
    rt.Advance(0.5, 0.1);
    EXPECT_FALSE(move);
    EXPECT_EQ(t.localPosition().x, 10);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayIsPlayedAtOnce) {
    float value = 0;
    Tweens::To<float>(
        owner, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear);
    // The frame covers the delay of 0.25 and has 0.15 left over. That rest must be played at once,
    // or delayed tweens would lag by up to a frame.
    rt.Step(0.4);
    EXPECT_NEAR(value, 0.15f, 1e-6);
}

TEST_F(TweenTest, TweensFollowScaledTime) {
    bool done = false;
    Tweens::Virtual(owner, 1).OnComplete([&] { done = true; });
    rt.runtime().SetTimeScale(0.5f);
    // Advance counts unscaled seconds. At half speed 1.9 seconds are 0.95 for the tween, and the
    // next 0.1 adds the missing 0.05.
    rt.Advance(1.9, 0.1);
    EXPECT_FALSE(done);
    rt.Advance(0.1, 0.1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, PausedTweenHoldsItsValueUntilPlayed) {
    Transform& t = NewTransform();
    Tween& move = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    rt.Advance(0.5, 0.1);
    move.Pause();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_TRUE(move.IsActive());
    // The two seconds spent paused must not count: after Play the move goes on from 5 and reaches
    // 8 in 0.3 seconds. A paused tween is still active, just not playing.
    rt.Advance(2, 0.1);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-5);
    move.Play();
    rt.Advance(0.3, 0.1);
    EXPECT_NEAR(t.localPosition().x, 8, 1e-5);
}

// ================================================================ loops, speed, relative

namespace {

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<double, float>> samples;  // (time, x) on a 1 s linear move from 0 to 10
    double completesAt;                             // < 0: never
};

// A yoyo runs odd-numbered loops backwards, counting from 0: at 1.25 it is a quarter of the way
// back, at 7.5, and at 11.25 likewise. Incremental adds a full distance per loop, so 2.75 gives 20
// + 7.5. An even number of yoyo loops ends on the start, an odd number on the target.
const LoopCase kLoopCases[] = {
    {"Restart3", 3, LoopType::Restart, {{0.5, 5}, {1.5, 5}, {2.25, 2.5}, {3, 10}}, 3},
    {"Yoyo2", 2, LoopType::Yoyo, {{0.5, 5}, {1.25, 7.5}, {1.75, 2.5}, {2, 0}}, 2},
    {"Yoyo3", 3, LoopType::Yoyo, {{1.5, 5}, {2.5, 5}, {3, 10}}, 3},
    {"Incremental3", 3, LoopType::Incremental, {{0.5, 5}, {1.5, 15}, {2.75, 27.5}, {3, 30}}, 3},
    {"EndlessRestart", -1, LoopType::Restart, {{0.5, 5}, {10.25, 2.5}, {100.5, 5}}, -1},
    {"EndlessYoyo", -1, LoopType::Yoyo, {{0.5, 5}, {11.25, 7.5}, {50.25, 2.5}}, -1},
};

}  // namespace

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValuesFollowTheLoopType) {
    const LoopCase& c = GetParam();
    Transform& t = NewTransform();
    int completions = 0;
    double completedAt = -1;
    float elapsedAtEnd = -1, loopElapsedAtEnd = -1;
    Ref<Tween> move = &Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    // The Ref still resolves inside the callback, which is the last chance to read the tween.
    // elapsed() counts over all loops, while elapsed(false) counts within the current one.
    move->OnComplete([&] {
        ++completions;
        completedAt = now();
        elapsedAtEnd = move->elapsed();
        loopElapsedAtEnd = move->elapsed(false);
    });
    double at = 0;
    for (const auto& [time, x] : c.samples) {
        // Sample times are absolute, so each step advances only by the difference from the
        // previous sample.
        rt.Advance(time - at, 0.05);
        at = time;
        EXPECT_NEAR(t.localPosition().x, x, 1e-3) << "at " << time;
    }
    if (c.completesAt >= 0) {
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(completedAt, c.completesAt, 1e-6);
        EXPECT_FLOAT_EQ(elapsedAtEnd, static_cast<float>(c.completesAt));
        // At the end the loop time reads as a full 1, not as 0 of a loop that never starts.
        EXPECT_FLOAT_EQ(loopElapsedAtEnd, 1);
        EXPECT_FALSE(move);
        EXPECT_EQ(t.localPosition().x, c.samples.back().second);
    } else {
        EXPECT_EQ(completions, 0);
        ASSERT_TRUE(move);
        EXPECT_NEAR(move->elapsed(), at, 1e-5);
        EXPECT_NEAR(move->elapsed(false), at - std::floor(at), 1e-5);
        EXPECT_TRUE(std::isinf(move->duration()));
    }
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops, ::testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares 0.3 with 1.7, which is 0.3 from the end of the way back. Both must give OutCubic's
// 0.657. Starting the ease afresh for the return would give 0.027 at 1.7.
TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
    float value = 0;
    Tweens::To<float>(
        owner, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
        .SetEase(Ease::OutCubic)
        .SetLoops(2, LoopType::Yoyo);
    rt.Advance(0.3, 0.1);
    const float forward = value;
    rt.Advance(1.4, 0.1);
    EXPECT_NEAR(value, forward, 1e-5);
    EXPECT_NEAR(forward, Reference(Ease::OutCubic, 0.3), 1e-5);
}

// An endless tween has no last value, so Complete ends the loop in progress. At 1.5 the yoyo is on
// its way back, and that loop ends at 0.
TEST_F(TweenTest, CompletingAnEndlessTweenFinishesItsCurrentLoop) {
    Transform& t = NewTransform();
    Tween& move = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    rt.Advance(1.5, 0.1);
    move.Complete();
    EXPECT_EQ(t.localPosition().x, 0);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, BadLoopCountsAreReportedAndPlayOnce) {
    LogCapture log;
    float value = 0;
    Tween& tween = Tweens::To<float>(
                       owner, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                       .SetLoops(0);
    // A count of 0 is reported by the call itself and turned into 1. The endless tween without
    // duration is reported only when it starts, which is why the error count rises from 1 to 2
    // across the step.
    EXPECT_EQ(tween.loops(), 1);
    Tweens::Virtual(owner, 0).SetLoops(-1);  // endless with no duration would never end a frame
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    rt.Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // The tween left is the first one, which still has its second to play; the refused endless one
    // has finished.
    EXPECT_EQ(activeCount(), 1u);
}

// The third argument is read as a speed. From (1, 1) to (7, 9) the distance is 10, and at 5 units
// per second that takes 2 seconds, with (4, 5) reached after one. The distance depends on the
// start, so the duration stays 0 until the tween starts.
TEST_F(TweenTest, SpeedBasedDurationIsTheDistanceOverTheSpeed) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 1, 0});
    bool done = false;
    Tween& move =
        Tweens::LocalMove(t, {7, 9, 0}, 5).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = true; });
    EXPECT_EQ(move.duration(), 0);  // not known before the start
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(move.duration(), 2);
    rt.Advance(0.9, 0.1);
    ExpectVec(t.localPosition(), {4, 5, 0});
    rt.Advance(0.9, 0.1);
    EXPECT_FALSE(done);
    rt.Step(0.1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SpeedBasedRotationUsesDegreesPerSecond) {
    Transform& t = NewTransform();
    Tween& turn = Tweens::LocalRotate(t, {0, 0, 90}, 45).SetSpeedBased();
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(turn.duration(), 2);
}

// Two misuses with different outcomes: a speed of 0 would never arrive, so the tween jumps to its
// end, while a punch has no distance to divide and treats its 0.5 as seconds.
TEST_F(TweenTest, SpeedBasedErrorsAreReported) {
    LogCapture log;
    Transform& t = NewTransform();
    t.SetLocalPosition({0, 0, 0});
    Ref<Tween> still = &Tweens::LocalMoveX(t, 3, 0).SetSpeedBased();
    Tween& punch = Tweens::PunchScale(t, Vector3(1), 0.5f).SetSpeedBased();
    rt.Step(0.1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FALSE(still);  // no speed: done at once
    EXPECT_EQ(t.localPosition().x, 3);
    EXPECT_FLOAT_EQ(punch.duration(), 0.5f);  // the speed is taken as a duration
}

// The move ends on (1, 2, 3) + (1, 1, 1). The scale tween waits 0.5 seconds, by which time the
// scale has been set to 3, so it ends on 3 - 1 = 2 for y. The other two axes keep 3.
TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale(Vector3(2));
    Tweens::LocalMove(t, {1, 1, 1}, 1).SetRelative();
    Tweens::ScaleY(t, -1, 1).SetRelative().SetDelay(0.5f);
    rt.Advance(0.4, 0.1);
    t.SetLocalScale(Vector3(3));  // read when the delayed tween starts
    rt.Advance(1.1, 0.1);
    EXPECT_EQ(t.localPosition(), Vector3(2, 3, 4));
    EXPECT_EQ(t.localScale(), Vector3(3, 2, 3));
}

TEST_F(TweenTest, StartSettingsCannotChangeOnceStarted) {
    LogCapture log;
    Transform& t = NewTransform();
    Tween& move = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    rt.Step(0.1);
    // Delay, relative and speed settings decide how the start is worked out, which has already
    // happened. Each late call must log one error and change nothing, and still return the tween
    // so that the chain holds.
    move.SetDelay(3).SetRelative().SetSpeedBased();
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(move.delay(), 0);
    EXPECT_FALSE(move.isRelative());
    // The new curve applies to the time already played and does not restart the move: at 0.5
    // seconds InQuad gives a quarter of 10.
    move.SetEase(Ease::InQuad);  // the ease may change while playing
    rt.Advance(0.4, 0.1);
    EXPECT_NEAR(t.localPosition().x, 2.5f, 1e-4);
}

// ================================================================ control

namespace {

// Counts the callbacks of one tween.
struct Calls {
    int update = 0;
    int complete = 0;
    int kill = 0;

    // Sets all three callbacks, and a later OnUpdate or similar call on the same tween replaces
    // the one set here. The counters are captured through this, so the Calls object must outlive
    // the tween's callbacks.
    Tween& Watch(Tween& tween) {
        return tween.OnUpdate([this] { ++update; }).OnComplete([this] { ++complete; }).OnKill([this] { ++kill; });
    }
};

}  // namespace

TEST_F(TweenTest, KillByHandleStopsWithoutCompleting) {
    Transform& t = NewTransform();
    Calls calls;
    Ref<Tween> move = &calls.Watch(Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear));
    rt.Advance(0.5, 0.1);
    move->Kill();
    // Between frames a killed tween can still be asked for its state, and a second Kill does
    // nothing. The Ref reads as null once later frames have run.
    EXPECT_FALSE(move->IsActive());
    EXPECT_EQ(calls.kill, 1);
    move->Kill();
    EXPECT_EQ(calls.kill, 1);
    rt.Advance(1, 0.1);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-5);
    EXPECT_EQ(move.get(), nullptr);
}

// Killing by object must find only the tweens on that object, and killing by id only those tagged
// with it. The tween on b shares neither and has to run to its end, which shows that the counts
// are not just sweeping everything.
TEST_F(TweenTest, KillByTargetAndByIdCountWhatTheyEnd) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    float value = 0;
    Calls onA, onB, tagged;
    onA.Watch(Tweens::LocalMoveX(a, 10, 1));
    onA.Watch(Tweens::Scale(a, 2, 1));
    onB.Watch(Tweens::LocalMoveX(b, 10, 1));
    tagged.Watch(Tweens::To<float>(
                     owner, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                     .SetId("glow"));
    tagged.Watch(Tweens::Virtual(owner, 1).SetId("glow"));
    rt.Step(0.1);

    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 0);
    EXPECT_EQ(Tweens::Kill("glow"), 2);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(Tweens::Kill(""), 0);  // tweens without an id are no group
    EXPECT_EQ(Tweens::Kill(static_cast<Object*>(nullptr)), 0);
    EXPECT_EQ(onA.kill, 2);
    EXPECT_EQ(tagged.kill, 2);
    EXPECT_EQ(onA.complete + tagged.complete, 0);

    rt.Advance(1, 0.1);
    EXPECT_EQ(onB.complete, 1);
    EXPECT_EQ(b.localPosition().x, 10);
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, KillAllEndsEverything) {
    Calls calls;
    for (int i = 0; i < 3; ++i) calls.Watch(Tweens::Virtual(owner, 1));
    // A sequence without steps still counts as active until its first pass, so it is the fourth
    // tween ended.
    calls.Watch(Tweens::Sequence(owner));
    EXPECT_EQ(activeCount(), 4u);
    EXPECT_EQ(Tweens::KillAll(), 4);
    EXPECT_EQ(calls.kill, 4);
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, KillWithCompleteAppliesTheEndAndRunsEveryCallbackInOrder) {
    Transform& t = NewTransform();
    std::vector<std::string> journal;
    Tweens::LocalMoveX(t, 10, 1)
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { journal.push_back("update " + std::to_string(t.localPosition().x)); })
        .OnComplete([&] { journal.push_back("complete"); })
        .OnKill([&] { journal.push_back("kill"); });
    Tweens::LocalMoveY(t, 4, 1).SetDelay(1).OnComplete([&] { journal.push_back("y complete"); });
    rt.Step(0.5);
    // Drops the update made by the step, leaving only what the kill itself causes.
    journal.clear();
    t.SetLocalPosition({t.localPosition().x, 1, 0});
    // Completing handles the tweens in the order they were created. The first skips both yoyo
    // loops and applies its last value once. The second is still in its delay, so it has to read
    // its start and jump to its end without waiting.
    EXPECT_EQ(Tweens::Kill(&t, true), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 0.000000", "complete", "kill", "y complete"}));
    EXPECT_EQ(t.localPosition(), Vector3(0, 4, 0));  // the yoyo ends on its start; the delayed one read y = 1
}

// A destroyed target is not a kill: none of the callbacks may run, as they could touch what has
// just been destroyed. Updates are compared with the count before the destruction, since some had
// already happened.
TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    GameObject& object = GameObject::Create("doomed");
    Calls calls;
    Ref<Tween> move = &calls.Watch(Tweens::LocalMoveX(object.transform(), 10, 1));
    rt.Advance(0.5, 0.1);
    const int updates = calls.update;
    GameObject::Destroy(&object);
    rt.Step(0.1);
    rt.Step(0.1);
    EXPECT_EQ(calls.update, updates);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.kill, 0);
    EXPECT_EQ(move.get(), nullptr);
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, DestroyedOwnerOfAGenericTweenKillsItEvenInItsDelayOrPaused) {
    struct Holder : Component {
        float alpha = 1;
    };
    GameObject& object = GameObject::Create("panel");
    auto& holder = object.AddComponent<Holder>();
    // The functions read and write through this pointer, so running either tween after the
    // component is freed would touch dead memory. One tween is waiting and the other is paused:
    // neither is being updated, yet both must notice the loss of their owner.
    Holder* raw = &holder;
    Calls delayed, paused;
    delayed.Watch(Tweens::To<float>(
                      holder, [raw] { return raw->alpha; }, [raw](float v) { raw->alpha = v; }, 0, 1)
                      .SetDelay(1));
    paused.Watch(Tweens::To<float>(
                     holder, [raw] { return raw->alpha; }, [raw](float v) { raw->alpha = v; }, 0, 1)
                     .Pause());
    rt.Step(0.1);
    // Only the component is destroyed, not its object, which must be enough to end the tweens.
    GameObject::Destroy(&holder);
    rt.Advance(2, 0.1);
    EXPECT_EQ(delayed.update + delayed.complete + delayed.kill, 0);
    EXPECT_EQ(paused.update + paused.complete + paused.kill, 0);
    EXPECT_EQ(activeCount(), 0u);
}

namespace {

// Keeps the values its tweens drive, as game components do.
struct Panel : Component {
    float alpha = 1;
    Vector2 point{0, 0};
    int touched = 0;
};

struct OwnedCase {
    const char* kind;
    std::function<Tween&(Panel&)> start;
};

}  // namespace

// Tweens that run the game's functions are made with an owner, never without one.
template <class T>
concept VirtualWithoutOwner = requires(float f) {
    // Inside a template an invalid call only makes the concept false; written directly it would
    // stop the build. This lets the tests check that a call does not compile.
    T::Virtual(f);
};
template <class T>
concept ToWithoutOwner = requires(float f) {
    T::template To<float>([] { return 0.0f; }, [](float) {}, f, f);
};
template <class T>
concept JumpWithWithoutOwner = requires(float f, Vector2 v) {
    T::template JumpWith<Vector2>([] { return Vector2(); }, [](Vector2) {}, v, f, 1, f);
};
template <class T>
concept SequenceWithoutOwner = requires {
    T::Sequence();
};
template <class T>
concept VirtualWithOwner = requires(Object& owner, float f) {
    T::Virtual(owner, f);
};
static_assert(!VirtualWithoutOwner<Tweens> && !ToWithoutOwner<Tweens> && !JumpWithWithoutOwner<Tweens> &&
              !SequenceWithoutOwner<Tweens>);
// The counterpart with an owner has to hold. It shows that the Virtual check fails for lack of an
// owner and not because the name or the arguments are wrong.
static_assert(VirtualWithOwner<Tweens>);

TEST_F(TweenTest, TweensWhoseFunctionsCaptureTheirOwnerDieSilentlyWithIt) {
    const std::vector<OwnedCase> cases = {
        {"To",
         [](Panel& p) -> Tween& {
             // These cases capture the panel by reference on purpose, as component code would. A
             // single call after the panel is freed would be a use of dead memory, not just a
             // wrong count.
             return Tweens::To<float>(
                 p, [&p] { return p.alpha; },
                 [&p](float v) {
                     p.alpha = v;
                     ++p.touched;
                 },
                 0, 1);
         }},
        {"Virtual", [](Panel& p) -> Tween& { return Tweens::Virtual(p, 1, [&p](float) { ++p.touched; }); }},
        {"JumpWith",
         [](Panel& p) -> Tween& {
             return Tweens::JumpWith<Vector2>(
                 p, [&p] { return p.point; },
                 [&p](Vector2 v) {
                     p.point = v;
                     ++p.touched;
                 },
                 {1, 1}, 1, 1, 1);
         }},
        {"Sequence",
         [](Panel& p) -> Tween& {
             // The callback is due at 0.5 seconds, well after the panel is destroyed at 0.1, so
             // the sequence has to die before it gets there.
             return Tweens::Sequence(p).AppendInterval(0.5f).AppendCallback([&p] { ++p.touched; });
         }},
    };
    for (const OwnedCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Panel& panel = GameObject::Create(c.kind).AddComponent<Panel>();
        Calls calls;
        Ref<Tween> tween = &calls.Watch(c.start(panel));
        rt.Step(0.1);
        // Taken before the destruction, because the first step may already have updated the tween.
        // From here on the number must not grow.
        const int updates = calls.update;
        GameObject::Destroy(&panel);
        rt.Step(0.1);  // the panel is marked in this frame's pass and freed at its end
        rt.Advance(2, 0.1);
        EXPECT_EQ(calls.update, updates);
        EXPECT_EQ(calls.complete + calls.kill, 0);
        EXPECT_FALSE(tween);
    }
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, TheOwnerOfAGenericTweenIsItsTargetButNotAVirtualsOrASequences) {
    Panel& panel = GameObject::Create("panel").AddComponent<Panel>();
    Tween& to = Tweens::To<float>(
        panel, [&] { return panel.alpha; }, [&](float v) { panel.alpha = v; }, 0, 1);
    Tween& delay = Tweens::Virtual(panel, 1);
    Tween& timeline = Tweens::Sequence(panel).AppendInterval(1);
    EXPECT_EQ(to.target(), &panel);
    EXPECT_EQ(delay.target(), nullptr);
    EXPECT_EQ(timeline.target(), nullptr);
    // Only the To tween is found through the panel. The owner of a delay or a sequence decides how
    // long it lives but does not make it a target.
    EXPECT_EQ(Tweens::Kill(&panel), 1) << "a kill by target leaves delays alone";
    EXPECT_TRUE(delay.IsActive());
    EXPECT_TRUE(timeline.IsActive());
}

TEST_F(TweenTest, SceneUnloadEndsTweensOnItsObjectsButNotVirtualDelays) {
    Scene level = rt.runtime().CreateScene("level", 3);
    // New objects go into the active scene, so the moved object is made in the level. The
    // fixture's owner was created earlier, outside it, and its delay must survive the unload and
    // complete.
    rt.runtime().SetActiveScene(level);
    Transform& t = NewTransform("in level");
    Calls move, delay;
    move.Watch(Tweens::LocalMoveX(t, 10, 1));
    delay.Watch(Tweens::Virtual(owner, 1));
    rt.Step(0.1);
    rt.runtime().UnloadScene(level);
    rt.Advance(1, 0.1);
    EXPECT_EQ(move.complete + move.kill, 0);
    EXPECT_EQ(delay.complete, 1);
}

TEST_F(TweenTest, RefStaysValidInsideCallbacksAndReadsNullAfterThePass) {
    Ref<Tween> handle;
    bool aliveInCallback = false;
    // The handle is assigned before the callback can run, as no tween completes inside the
    // creating call. During the callback it must still resolve, although the tween has already
    // completed.
    handle = &Tweens::Virtual(owner, 0.2f).OnComplete([&] { aliveInCallback = handle.get() != nullptr; });
    rt.Step(0.1);
    EXPECT_TRUE(handle);
    rt.Step(0.1);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_FALSE(handle);
    // Using a Ref whose tween is gone raises an exception, so a stale handle shows up as an error
    // and does not reach freed memory.
    EXPECT_THROW(handle->Kill(), NullReferenceError);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    Transform& t = NewTransform();
    Calls self, victim, completer;
    // Kills itself on its second update.
    Tween* selfTween = nullptr;
    selfTween = &self.Watch(Tweens::LocalMoveX(t, 10, 1));
    // This replaces the counter that Watch installed, so the callback has to count for itself. The
    // callbacks of the second tween below do the same.
    selfTween->OnUpdate([&] {
        if (++self.update == 2) selfTween->Kill();
    });
    // Completes itself from its own update, then tries again from OnComplete and OnKill.
    Tween* completerTween = &completer.Watch(Tweens::ScaleX(t, 3, 1));
    completerTween->OnUpdate([&] { completerTween->Complete(); })
        .OnComplete([&] {
            // The counts of one for complete and kill below show that the nested calls do not set
            // off a second round of callbacks.
            ++completer.complete;
            completerTween->Kill(true);
        })
        .OnKill([&] {
            ++completer.kill;
            completerTween->Kill();
        });
    // A tween ended by another before the pass reaches it gets no update at all.
    Tween* victimTween = nullptr;
    // Created before its victim so that the pass comes to it first. The pointer is still null
    // here, but it is captured by reference and set before the frame runs.
    Tweens::Virtual(owner, 0).OnComplete([&] { victimTween->Kill(); });
    victimTween = &victim.Watch(Tweens::LocalMoveY(t, 5, 1));

    rt.Advance(1, 0.1);
    EXPECT_EQ(self.update, 2);
    EXPECT_EQ(self.kill, 1);
    EXPECT_EQ(self.complete, 0);
    EXPECT_EQ(completer.complete, 1);
    EXPECT_EQ(completer.kill, 1);
    EXPECT_EQ(t.localScale().x, 3);
    EXPECT_EQ(victim.kill, 1);
    EXPECT_EQ(victim.update, 0);
}

TEST_F(TweenTest, ACallbackMayReplaceOrClearItselfWhileItRuns) {
    std::vector<std::string> seen;
    const std::string label(64, 'a');  // too big to sit inside the function object
    Tween& switching = Tweens::Virtual(owner, 0.3f);
    Tween* raw = &switching;
    // The callback swaps itself out and then reads its own label. If the replacement freed the
    // running function at once, the label would be gone by that line. With frames of 0.1 the
    // journal reads first, next, next, complete.
    switching.OnUpdate([&seen, raw, label] {
        raw->OnUpdate([&seen] { seen.push_back("next"); });
        seen.push_back("first " + label.substr(0, 1));  // its captures are still there
    });
    switching.OnComplete([&seen, raw, label] {
        raw->OnComplete(nullptr);
        seen.push_back("complete " + label.substr(0, 1));
    });
    int clearedRuns = 0;
    Tween& clearing = Tweens::Virtual(owner, 0.3f);
    Tween* other = &clearing;
    clearing.OnUpdate([&clearedRuns, other, label] {
        other->OnUpdate(nullptr);
        // Adds 64 / 64 = 1 for each run, and reading the label after the callback was cleared
        // proves that its captures are still alive.
        clearedRuns += static_cast<int>(label.size() / 64);
    });
    rt.Advance(0.5, 0.1);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "first a");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "first a"), 1);
    EXPECT_EQ(seen[1], "next") << "the replacement runs from the next update on";
    EXPECT_EQ(seen.back(), "complete a");
    EXPECT_EQ(clearedRuns, 1) << "a callback that cleared itself does not come back";
}

TEST_F(TweenTest, KillAllFromACallbackEndsTheCallerToo) {
    Calls first, second;
    // The caller ends itself together with the rest in the middle of the pass. The second tween
    // has not had its turn yet, so it is killed without ever being updated.
    first.Watch(Tweens::Virtual(owner, 1)).OnUpdate([&] {
        ++first.update;
        Tweens::KillAll();
    });
    second.Watch(Tweens::Virtual(owner, 1));
    rt.Step(0.1);
    EXPECT_EQ(first.update, 1);
    EXPECT_EQ(first.kill, 1);
    EXPECT_EQ(second.kill, 1);
    EXPECT_EQ(second.update, 0);
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackEndsItsTweenWithAnError) {
    LogCapture log;
    Calls calls;
    // A callback that throws must end its tween at the first failure: one logged error over the
    // fifteen frames, and neither complete nor kill afterwards. The exception itself must not
    // escape from Advance.
    calls.Watch(Tweens::Virtual(owner, 1)).OnUpdate([] { throw std::runtime_error("broken panel"); });
    rt.Advance(1.5, 0.1);
    EXPECT_TRUE(log.Contains("broken panel"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(calls.complete + calls.kill, 0);
    EXPECT_EQ(activeCount(), 0u);
}

// ================================================================ sequences

TEST_F(TweenTest, SequencePlaysAppendJoinIntervalAndCallbackInOrder) {
    Transform& t = NewTransform();
    std::vector<std::string> journal;
    std::vector<double> times;
    // The text is copied into the returned function because the parameter is gone once this call
    // returns; the journal and the times live in the test and are captured by reference.
    auto note = [&](std::string what) {
        return [&, what] {
            journal.push_back(what);
            times.push_back(now());
        };
    };
    Sequence& s = Tweens::Sequence(owner);
    s.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete(note("x done")))
        .Join(Tweens::ScaleX(t, 2, 1).SetEase(Ease::Linear).OnComplete(note("scale done")))
        .AppendInterval(0.5f)
        .AppendCallback(note("callback"))
        .Append(Tweens::LocalMoveY(t, 1, 1).SetEase(Ease::Linear).OnComplete(note("y done")));
    s.OnComplete(note("sequence done"));
    // One second for the move with the joined scale beside it, half a second of pause, then one
    // second for y. The callback is due at 1.5, takes no time and adds nothing to the duration.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    // Placed tweens leave the manager's list, so only the sequence itself is counted.
    EXPECT_EQ(activeCount(), 1u);

    rt.Advance(0.5, 0.1);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-5);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-5);
    rt.Advance(0.7, 0.1);
    EXPECT_EQ(t.localPosition(), Vector3(1, 0, 0));
    rt.Advance(0.8, 0.1);
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-5);
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"x done", "scale done", "callback", "y done", "sequence done"}));
    const std::vector<double> expected = {1, 1, 1.5, 2.5, 2.5};
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-9);
    EXPECT_EQ(t.localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, SequenceKeepsTimeOrderInOneLongFrame) {
    std::vector<std::string> journal;
    auto note = [&](std::string what) { return [&, what] { journal.push_back(what); }; };
    Sequence& s = Tweens::Sequence(owner);
    s.Append(Tweens::Virtual(owner, 1).OnComplete(note("a")))
        .Insert(0.2f, Tweens::Virtual(owner, 0.2f).OnComplete(note("inserted")))
        .InsertCallback(0.3f, note("at 0.3"))
        .AppendCallback(note("at 1"))
        .Append(Tweens::Virtual(owner, 0).OnComplete(note("zero")))
        .Append(Tweens::Virtual(owner, 1).OnComplete(note("b")));
    s.OnComplete(note("done"));
    // One frame covers the whole timeline, so the steps must be sorted by when they end and not by
    // when they were added: the callback at 0.3, the inserted delay ending at 0.4, then those at 1
    // in the order they were appended, and b at 2.
    rt.Step(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"at 0.3", "inserted", "a", "at 1", "zero", "b", "done"}));
}

// The second move starts at 1.5, after its delay, from the 5 that the first one reached. At 2.0 it
// is half-way to 10, at 7.5. Reading the start at creation would make it begin from 0.
TEST_F(TweenTest, AppendedTweensReadTheirStartWhenReached) {
    Transform& t = NewTransform();
    Tweens::Sequence(owner)
        .Append(Tweens::LocalMoveX(t, 5, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f));
    rt.Advance(1.25, 0.05);
    EXPECT_EQ(t.localPosition().x, 5);
    rt.Advance(0.75, 0.05);
    EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-4);
    rt.Advance(0.5, 0.05);
    EXPECT_EQ(t.localPosition().x, 10);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        float xAt1_5;
        float xAtEnd;
        int callbacks;
    };
    // Each loop: callback at 0, then x from 0 to 1 over 1 s.
    for (const Case& c : {Case{LoopType::Restart, 0.5f, 1, 2}, Case{LoopType::Yoyo, 0.5f, 0, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform& t = NewTransform();
        int callbacks = 0;
        bool done = false;
        Sequence& s = Tweens::Sequence(owner);
        s.AppendCallback([&] { ++callbacks; }).Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear));
        s.SetLoops(2, c.type).OnComplete([&] { done = true; });
        rt.Advance(1.1, 0.05);
        // A tenth into the second loop, Restart has begun again at 0.1 and Yoyo has gone back from
        // 1 to 0.9.
        EXPECT_NEAR(t.localPosition().x, c.type == LoopType::Restart ? 0.1f : 0.9f, 1e-4);
        rt.Advance(0.4, 0.05);
        EXPECT_NEAR(t.localPosition().x, c.xAt1_5, 1e-4);
        rt.Advance(0.5, 0.05);
        EXPECT_TRUE(done);
        EXPECT_EQ(t.localPosition().x, c.xAtEnd);
        EXPECT_EQ(callbacks, c.callbacks);
    }
}

TEST_F(TweenTest, IncrementalSequenceIsReportedAndRestarts) {
    LogCapture log;
    Transform& t = NewTransform();
    Tweens::Sequence(owner)
        .Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Incremental);
    rt.Advance(1.5, 0.1);
    // A sequence has no single distance to add for each loop, so the setting is reported once and
    // the second loop plays as a restart, with x at 0.5 after 1.5 seconds.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);
}

TEST_F(TweenTest, SequenceDelayAndEase) {
    Transform& t = NewTransform();
    Sequence& s = Tweens::Sequence(owner);
    s.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear));
    // The ease of a sequence bends its time line. After the delay, half of the second has passed,
    // InQuad turns that into position 0.25, and the linear child inside stands at 0.25.
    s.SetDelay(0.5f).SetEase(Ease::InQuad);
    rt.Advance(0.5, 0.05);
    EXPECT_EQ(t.localPosition().x, 0);
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-4);
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
    Transform& t = NewTransform();
    std::vector<std::string> journal;
    Sequence& inner = Tweens::Sequence(owner);
    // Each inner loop lasts half a second, so the inner sequence takes a full second and runs from
    // 0.5 to 1.5 in its parent. At 0.75 and 1.25 it is half-way through its first and second loop,
    // so x reads 0.5 both times.
    inner.Append(Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { journal.push_back("inner"); })
        .SetLoops(2);
    Tweens::Sequence(owner)
        .AppendInterval(0.5f)
        .Append(inner)
        .AppendCallback([&] { journal.push_back("outer"); })
        .OnComplete([&] { journal.push_back("done"); });
    rt.Advance(0.75, 0.05);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);  // second loop of the inner sequence
    rt.Advance(0.25, 0.05);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "inner", "outer", "done"}));
    EXPECT_EQ(t.localPosition().x, 1);
}

TEST_F(TweenTest, PlacedTweensAreDrivenOnlyByTheirSequence) {
    LogCapture log;
    Transform& t = NewTransform();
    Tween& move = Tweens::LocalMoveX(t, 10, 1);
    Sequence& s = Tweens::Sequence(owner);
    s.Append(move);
    EXPECT_EQ(move.sequence(), &s);
    EXPECT_EQ(activeCount(), 1u);
    // A placed tween is no longer found through its target, so a kill by target cannot pull a step
    // out of the middle of a sequence.
    EXPECT_FALSE(Tweens::IsTweening(&t));
    EXPECT_EQ(Tweens::Kill(&t), 0);
    // Handling the child directly is refused with an error for each call, and the tween stays
    // active. Placing it a second time must also fail without making the sequence longer.
    move.Kill();
    move.Pause();
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(move.IsActive());
    s.Append(move);  // already placed
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_FLOAT_EQ(s.duration(), 1);
}

TEST_F(TweenTest, OnlyFreshTweensCanBePlacedAndOnlyBeforeTheSequenceStarts) {
    LogCapture log;
    Transform& t = NewTransform();
    Tween& running = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    rt.Step(0.1);
    Sequence& s = Tweens::Sequence(owner);
    // The tween has already started, so its start cannot be read again at a place in the time
    // line. It is refused and goes on by itself, reaching 10 at the end of its own second.
    s.Append(running);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(running.sequence(), nullptr);
    // A sequence inside itself would never end, so this is refused as well.
    s.Append(s);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    s.AppendInterval(1);
    rt.Step(0.1);
    s.Append(Tweens::Virtual(owner, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_FLOAT_EQ(s.duration(), 1);
    rt.Advance(0.8, 0.1);
    EXPECT_EQ(t.localPosition().x, 10);  // still played on its own
    EXPECT_EQ(activeCount(), 2u);        // the sequence, and the refused tween on its own
}

TEST_F(TweenTest, SequenceCompleteAndKillReachTheChildren) {
    Transform& t = NewTransform();
    Calls a, b, seq;
    std::vector<std::string> journal;
    Sequence& s = Tweens::Sequence(owner);
    s.Append(a.Watch(Tweens::LocalMoveX(t, 1, 1)))
        .AppendCallback([&] { journal.push_back("between"); })
        .Append(b.Watch(Tweens::LocalMoveY(t, 1, 1)));
    seq.Watch(s);
    rt.Step(0.5);
    // Completing half-way through the first child must carry out everything left in order: the end
    // of a, the callback, then the whole of b. Each child reports complete and kill just as it
    // would when played normally.
    s.Complete();
    EXPECT_EQ(t.localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"between"});
    EXPECT_EQ(a.complete + b.complete + seq.complete, 3);
    EXPECT_EQ(a.kill + b.kill + seq.kill, 3);

    Calls c, other;
    Sequence& killed = Tweens::Sequence(owner);
    killed.Append(c.Watch(Tweens::LocalMoveX(t, 5, 1)));
    other.Watch(killed);
    rt.Step(0.5);
    EXPECT_EQ(Tweens::Kill(&t), 0);  // the sequence has no target; its children go with it
    // A target may be given to a sequence that is already running. From then on a kill by that
    // object ends the sequence, and its child goes with it without completing.
    killed.SetTarget(&t);
    EXPECT_EQ(Tweens::Kill(&t), 1);
    EXPECT_EQ(c.kill + other.kill, 2);
    EXPECT_EQ(c.complete + other.complete, 0);
}

TEST_F(TweenTest, KillingTheSequenceFromAChildCallbackStopsIt) {
    // In short frames, and in one frame long enough to finish the whole sequence.
    for (double frameTime : {0.1, 5.0}) {
        SCOPED_TRACE(frameTime);
        Transform& t = NewTransform();
        Calls seq, last;
        Sequence* s = &Tweens::Sequence(owner);
        seq.Watch(*s);
        s->Append(Tweens::Virtual(owner, 0.5f).OnComplete([&] {
             s->Kill();
         })).Append(last.Watch(Tweens::LocalMoveX(t, 10, 1)));
        rt.Advance(5, frameTime);
        EXPECT_EQ(t.localPosition().x, 0);
        EXPECT_EQ(seq.kill, 1);
        EXPECT_EQ(seq.complete, 0);
        EXPECT_EQ(last.update, 0);
        EXPECT_EQ(last.kill, 1);
    }
}

TEST_F(TweenTest, ChildWhoseTargetDiesIsSkippedAndTheSequenceGoesOn) {
    GameObject& doomed = GameObject::Create("doomed");
    Transform& t = NewTransform();
    Calls child, seq;
    Sequence& s = Tweens::Sequence(owner);
    // Both moves share the same second. When the first one loses its target it must drop out
    // without a callback, while the joined move and the sequence carry on to their normal end.
    s.Append(child.Watch(Tweens::LocalMoveX(doomed.transform(), 10, 1)))
        .Join(Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear));
    seq.Watch(s);
    rt.Step(0.5);
    const int updates = child.update;
    GameObject::Destroy(&doomed);
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(child.update, updates);
    EXPECT_EQ(child.complete + child.kill, 0);
    EXPECT_EQ(seq.complete, 1);
    EXPECT_EQ(t.localPosition().x, 10);
}

// Three loops of two callbacks give six calls, all in the first pass because nothing takes any
// time. None may run while the sequence is still being built.
TEST_F(TweenTest, EmptyAndCallbackOnlySequencesCompleteInTheirFirstPass) {
    int calls = 0;
    bool done = false;
    Tweens::Sequence(owner)
        .AppendCallback([&] { ++calls; })
        .AppendCallback([&] { ++calls; })
        .SetLoops(3)
        .OnComplete([&] { done = true; });
    EXPECT_EQ(calls, 0);
    rt.Step();
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(done);
}

// The child belongs to the sequence once it is placed, and both end at 0.5 seconds. The handle
// must still work half-way and read as null as soon as the sequence has been freed.
TEST_F(TweenTest, RefToAPlacedTweenReadsNullOnceItsSequenceIsFreed) {
    Ref<Tween> child = &Tweens::Virtual(owner, 0.5f);
    Tweens::Sequence(owner).Append(*child);
    rt.Step(0.25);
    EXPECT_TRUE(child);
    rt.Step(0.25);
    EXPECT_FALSE(child);
}
