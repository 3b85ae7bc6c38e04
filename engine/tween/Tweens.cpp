/*
 * Builds tweens for transforms, UI, materials, cameras and audio, and hands them to the tween
 * manager of the current runtime. A factory for a plain value pairs an accessor, which reads and
 * writes one property, with an end value and a duration; rotations, punches, shakes and jumps use
 * tween classes of their own. Each new tween goes through Owned, directly or by way of AddOn,
 * which adds it to the manager and then binds it to its owner. A value tween reads its start in
 * Begin, not at creation, so callers can go on configuring the returned reference. The control
 * calls forward to the same manager.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/tween/VibrateTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Looked up on every call and never cached, so creation and control go to whichever runtime is
// current at that moment.
TweenManager& Manager() { return Runtime::Current().tweens(); }

// The transform values that the move and scale kinds animate.
enum class Channel { Position, LocalPosition, LocalScale };

// The channel is a template argument, so `if constexpr` keeps one getter per instantiation and
// nothing is chosen at run time. A new Channel needs a branch here and in Write; without one here
// the function would run off its end without returning a value.
template <Channel C>
Vector3 Read(const Transform& t) {
    if constexpr (C == Channel::Position) return t.position();
    if constexpr (C == Channel::LocalPosition) return t.localPosition();
    if constexpr (C == Channel::LocalScale) return t.localScale();
}

// Has to cover the same channels as Read, because the accessors read and write through the same C.
// A channel left out here would still compile and write nothing.
template <Channel C>
void Write(Transform& t, const Vector3& value) {
    if constexpr (C == Channel::Position) t.SetPosition(value);
    if constexpr (C == Channel::LocalPosition) t.SetLocalPosition(value);
    if constexpr (C == Channel::LocalScale) t.SetLocalScale(value);
}

// Direct access, without std::function: these kinds are the bulk of the running tweens.
template <Channel C>
struct VectorAccess {
    // Not owned. The factories below give the same transform to AddOn, so the tween dies before it
    // would follow a dangling pointer.
    Transform* transform;
    Vector3 Get() const { return Read<C>(*transform); }
    // Writes all three components, so a Move running beside a MoveX on one transform also writes
    // x, and whichever is updated last in a pass decides it.
    void Set(const Vector3& value) const { Write<C>(*transform, value); }
};

// Exposes one component as a float, so relative ends, interpolation and speed distance involve
// that axis alone: from x = 2 to x = 5 the distance is 3, whatever y and z do.
template <Channel C, int Axis>
struct AxisAccess {
    Transform* transform;
    float Get() const { return Read<C>(*transform)[Axis]; }
    void Set(float value) const {
        // The other axes as they are now: another tween may be moving them.
        const Vector3 old = Read<C>(*transform);
        // With Axis 1, value 5 and old (1, 2, 3) this writes (1, 5, 3).
        Write<C>(*transform, Vector3(Axis == 0 ? value : old.x, Axis == 1 ? value : old.y, Axis == 2 ? value : old.z));
    }
};

// Animates the three components as one value. A relative tween adds `end` to the value read at its
// start, and a speed-based one measures the length of the whole change: (3, 4, 0) counts as 5.
template <Channel C>
std::unique_ptr<Tween> VectorTween(const char* name, Transform& t, const Vector3& end, float duration) {
    return std::make_unique<ValueTween<Vector3, VectorAccess<C>>>(name, VectorAccess<C>{&t}, end, duration);
}

template <Channel C, int Axis>
std::unique_ptr<Tween> AxisTween(const char* name, Transform& t, float end, float duration) {
    return std::make_unique<ValueTween<float, AxisAccess<C, Axis>>>(name, AxisAccess<C, Axis>{&t}, end, duration);
}

// Every JumpTween built here gets its hop count through this function: 3 stays 3, while 0 and -2
// are logged and become 1, so a bad count still yields a running tween.
int CheckedJumps(int numJumps) {
    if (numJumps >= 1) return numJumps;
    Log::Error("a jump needs at least one hop; it makes one");
    return 1;
}

}  // namespace

// The manager takes the tween over, so work goes on through the reference that Add returns.
// Binding follows at once, because an unbound tween would not die with the owner whose state its
// functions touch.
Tween& Tweens::Owned(std::unique_ptr<Tween> tween, const Object& owner) {
    Tween& added = Manager().Add(std::move(tween));
    added.Bind(owner);
    return added;
}

// Binding ends the tween together with the object; the target is what Kill(const Object*) and
// IsTweening look for. A tween passed to Owned alone gets the first without the second.
Tween& Tweens::AddOn(std::unique_ptr<Tween> tween, Object& object) {
    return Owned(std::move(tween), object).SetTarget(&object);
}

// A value tween from a constant 0 to 1, so `onValue` receives the eased progress itself: with a
// linear ease over 2 s it gets 0.25 after half a second.
Tween& Tweens::Virtual(const Object& owner, float duration, std::function<void(float)> onValue) {
    FunctionAccess<float> access{[] { return 0.0f; },
                                 [onValue = std::move(onValue)](float v) {
                                     // An empty function is allowed, for a plain delay. Calling it
                                     // would throw std::bad_function_call, and a setter that
                                     // throws ends its tween.
                                     if (onValue) onValue(v);
                                 }};
    return Owned(std::make_unique<ValueTween<float>>("Virtual", std::move(access), 1.0f, duration), owner);
}

// V is deduced from `end` alone, since std::type_identity_t keeps the two functions out of
// deduction; that lets callers pass plain lambdas. An `end` of 1 deduces int and fails the
// TweenValue constraint, so write 1.0f or name the type, as in To<float>.
template <TweenValue V>
Tween& Tweens::To(Object& owner, std::type_identity_t<std::function<V()>> getter,
                  std::type_identity_t<std::function<void(V)>> setter, const V& end, float duration) {
    // Checked before anything reaches the manager, so the error surfaces at the faulty call and
    // not later, inside an update pass.
    if (!getter || !setter) throw std::invalid_argument("Tweens::To needs both a getter and a setter");
    FunctionAccess<V> access{std::move(getter), std::move(setter)};
    return AddOn(std::make_unique<ValueTween<V>>("To", std::move(access), end, duration), owner);
}

// The template body lives in this source file, so each type that TweenValue admits needs an
// instantiation here. A type added to the concept alone would compile in callers and then fail to
// link.
template Tween& Tweens::To<float>(Object&, std::function<float()>, std::function<void(float)>, const float&, float);
template Tween& Tweens::To<Vector2>(Object&, std::function<Vector2()>, std::function<void(Vector2)>, const Vector2&,
                                    float);
template Tween& Tweens::To<Vector3>(Object&, std::function<Vector3()>, std::function<void(Vector3)>, const Vector3&,
                                    float);
template Tween& Tweens::To<Vector4>(Object&, std::function<Vector4()>, std::function<void(Vector4)>, const Vector4&,
                                    float);
template Tween& Tweens::To<Color>(Object&, std::function<Color()>, std::function<void(Color)>, const Color&, float);

// ---------------------------------------------------------------- transforms

Tween& Tweens::Move(Transform& t, const Vector3& end, float duration) {
    return AddOn(VectorTween<Channel::Position>("Move", t, end, duration), t);
}
Tween& Tweens::MoveX(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::Position, 0>("MoveX", t, end, duration), t);
}
Tween& Tweens::MoveY(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::Position, 1>("MoveY", t, end, duration), t);
}
Tween& Tweens::MoveZ(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::Position, 2>("MoveZ", t, end, duration), t);
}

// Same accessors as Move with another channel: start, end and relative offsets are all in terms of
// localPosition.
Tween& Tweens::LocalMove(Transform& t, const Vector3& end, float duration) {
    return AddOn(VectorTween<Channel::LocalPosition>("LocalMove", t, end, duration), t);
}
Tween& Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::LocalPosition, 0>("LocalMoveX", t, end, duration), t);
}
Tween& Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::LocalPosition, 1>("LocalMoveY", t, end, duration), t);
}
Tween& Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::LocalPosition, 2>("LocalMoveZ", t, end, duration), t);
}

// The flag is all that differs from LocalRotate; angles and mode pass through unchanged to
// RotateTween.
Tween& Tweens::Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    return AddOn(std::make_unique<RotateTween>(t, false, euler, mode, duration), t);
}

Tween& Tweens::LocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    return AddOn(std::make_unique<RotateTween>(t, true, euler, mode, duration), t);
}

// Gives all three axes the same end, so a scale of (2, 1, 1) with end 0.5 finishes at (0.5, 0.5,
// 0.5) and loses its proportions.
Tween& Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end), duration); }
Tween& Tweens::Scale(Transform& t, const Vector3& end, float duration) {
    return AddOn(VectorTween<Channel::LocalScale>("Scale", t, end, duration), t);
}
Tween& Tweens::ScaleX(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::LocalScale, 0>("ScaleX", t, end, duration), t);
}
Tween& Tweens::ScaleY(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::LocalScale, 1>("ScaleY", t, end, duration), t);
}
Tween& Tweens::ScaleZ(Transform& t, float end, float duration) {
    return AddOn(AxisTween<Channel::LocalScale, 2>("ScaleZ", t, end, duration), t);
}

// ---------------------------------------------------------------- punches, shakes, jumps

Tween& Tweens::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    // `punch` is an offset and not a destination: the tween swings around the value read when it
    // starts and puts that value back at the end.
    return AddOn(VibrateTween::Punch(t, VibrateTween::Property::Position, punch, duration, vibrato, elasticity), t);
}
Tween& Tweens::PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return AddOn(VibrateTween::Punch(t, VibrateTween::Property::Rotation, punch, duration, vibrato, elasticity), t);
}
Tween& Tweens::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return AddOn(VibrateTween::Punch(t, VibrateTween::Property::Scale, punch, duration, vibrato, elasticity), t);
}

Tween& Tweens::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                             bool fadeOut) {
    return AddOn(
        VibrateTween::Shake(t, VibrateTween::Property::Position, duration, strength, vibrato, randomness, fadeOut), t);
}
// Duration comes before strength, the reverse of the punches. Both are floats here, so swapped
// arguments still compile.
Tween& Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    // The Vector3 argument selects the vector overload, so this does not call itself.
    return ShakePosition(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween& Tweens::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                             bool fadeOut) {
    return AddOn(
        VibrateTween::Shake(t, VibrateTween::Property::Rotation, duration, strength, vibrato, randomness, fadeOut), t);
}
Tween& Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    return ShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween& Tweens::ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                          bool fadeOut) {
    return AddOn(
        VibrateTween::Shake(t, VibrateTween::Property::Scale, duration, strength, vibrato, randomness, fadeOut), t);
}
Tween& Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween& Tweens::Jump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float duration) {
    // Copied by value into both lambdas, which outlive this call.
    Transform* target = &t;
    return AddOn(std::make_unique<JumpTween<Vector3>>(
                     "Jump", [target] { return target->position(); }, [target](Vector3 v) { target->SetPosition(v); },
                     end, jumpPower, CheckedJumps(numJumps), duration),
                 t);
}

Tween& Tweens::LocalJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float duration) {
    Transform* target = &t;
    return AddOn(std::make_unique<JumpTween<Vector3>>(
                     "LocalJump", [target] { return target->localPosition(); },
                     [target](Vector3 v) { target->SetLocalPosition(v); }, end, jumpPower, CheckedJumps(numJumps),
                     duration),
                 t);
}

// Takes V from `end`, as To does. The hop count is corrected in here, so callers such as
// JumpAnchorPos pass theirs on unchecked.
template <JumpValue V>
Tween& Tweens::JumpWith(Object& owner, std::type_identity_t<std::function<V()>> getter,
                        std::type_identity_t<std::function<void(V)>> setter, const V& end, float jumpPower,
                        int numJumps, float duration) {
    if (!getter || !setter) throw std::invalid_argument("Tweens::JumpWith needs both a getter and a setter");
    return AddOn(std::make_unique<JumpTween<V>>("JumpWith", std::move(getter), std::move(setter), end, jumpPower,
                                                CheckedJumps(numJumps), duration),
                 owner);
}

template Tween& Tweens::JumpWith<Vector2>(Object&, std::function<Vector2()>, std::function<void(Vector2)>,
                                          const Vector2&, float, int, float);
template Tween& Tweens::JumpWith<Vector3>(Object&, std::function<Vector3()>, std::function<void(Vector3)>,
                                          const Vector3&, float, int, float);

// ---------------------------------------------------------------- UI and render data
//
// Each is a value tween owned by its target: the tween dies with the target before it would touch
// it again, so the accessors may hold the plain pointer.

Tween& Tweens::Fade(CanvasGroup& g, float endAlpha, float duration) {
    // Capturing a reference parameter by reference binds to the object behind it, so these lambdas
    // stay valid after the function returns, for as long as the object lives.
    return To<float>(
        g, [&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); }, endAlpha, duration);
}

// Each write takes the current color and replaces its alpha, so red, green and blue changed by
// other code during the fade are kept. From (1, 0, 0, 1) to alpha 0, a linear fade is at (1, 0, 0,
// 0.5) halfway.
Tween& Tweens::Fade(Graphic& g, float endAlpha, float duration) {
    return To<float>(
        g, [&g] { return g.color().a; }, [&g](float a) { g.SetColor(g.color().WithAlpha(a)); }, endAlpha, duration);
}

Tween& Tweens::Fade(SpriteRenderer& r, float endAlpha, float duration) {
    return To<float>(
        r, [&r] { return r.color().a; }, [&r](float a) { r.SetColor(r.color().WithAlpha(a)); }, endAlpha, duration);
}

// Writes alpha as well, so it competes with a Fade on the same graphic. An `end` meant to leave
// the opacity alone has to carry the current alpha.
Tween& Tweens::ColorTo(Graphic& g, const Color& end, float duration) {
    return To<Color>(
        g, [&g] { return g.color(); }, [&g](Color c) { g.SetColor(c); }, end, duration);
}

Tween& Tweens::ColorTo(SpriteRenderer& r, const Color& end, float duration) {
    return To<Color>(
        r, [&r] { return r.color(); }, [&r](Color c) { r.SetColor(c); }, end, duration);
}

Tween& Tweens::AnchorPos(RectTransform& t, const Vector2& end, float duration) {
    return To<Vector2>(
        t, [&t] { return t.anchoredPosition(); }, [&t](Vector2 p) { t.SetAnchoredPosition(p); }, end, duration);
}

Tween& Tweens::AnchorPosX(RectTransform& t, float end, float duration) {
    return To<float>(
        t, [&t] { return t.anchoredPosition().x; },
        [&t](float x) {
            // y is read again at each write, so AnchorPosX and AnchorPosY can run together. From
            // (10, 20) to x = 50, a linear tween is at (30, 20) halfway.
            t.SetAnchoredPosition({x, t.anchoredPosition().y});
        },
        end, duration);
}

Tween& Tweens::AnchorPosY(RectTransform& t, float end, float duration) {
    return To<float>(
        t, [&t] { return t.anchoredPosition().y; },
        [&t](float y) {
            t.SetAnchoredPosition({t.anchoredPosition().x, y});
        },
        end, duration);
}

Tween& Tweens::JumpAnchorPos(RectTransform& t, const Vector2& end, float jumpPower, int numJumps, float duration) {
    return JumpWith<Vector2>(
        t, [&t] { return t.anchoredPosition(); }, [&t](Vector2 p) { t.SetAnchoredPosition(p); }, end, jumpPower,
        numJumps, duration);
}

Tween& Tweens::SizeDelta(RectTransform& t, const Vector2& end, float duration) {
    return To<Vector2>(
        t, [&t] { return t.sizeDelta(); }, [&t](Vector2 s) { t.SetSizeDelta(s); }, end, duration);
}

// The name is copied into each lambda because a string_view may point at text that is gone by the
// time the tween runs. The target is the material, so Kill needs the material's pointer.
Tween& Tweens::Float(Material& m, std::string_view property, float end, float duration) {
    return To<float>(
        m, [&m, name = std::string(property)] { return m.GetFloat(name); },
        [&m, name = std::string(property)](float v) { m.SetFloat(name, v); }, end, duration);
}

// The end passes through as given; no range is checked here, nor in Volume.
Tween& Tweens::OrthoSize(Camera& c, float end, float duration) {
    return To<float>(
        c, [&c] { return c.orthographicSize(); }, [&c](float size) { c.SetOrthographicSize(size); }, end, duration);
}

Tween& Tweens::Volume(AudioSource& s, float end, float duration) {
    return To<float>(
        s, [&s] { return s.volume(); }, [&s](float v) { s.SetVolume(v); }, end, duration);
}

// ---------------------------------------------------------------- sequences and control

engine::Sequence& Tweens::Sequence(const Object& owner) {
    // The cast relies on Add returning the very tween it was given. The qualified name is needed
    // because plain `Sequence` means this member function inside the class.
    return static_cast<engine::Sequence&>(Owned(std::unique_ptr<engine::Sequence>(new engine::Sequence()), owner));
}

// A string literal selects the id overload and an object pointer the target overload.
int Tweens::Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
int Tweens::Kill(std::string_view id, bool complete) { return Manager().Kill(id, complete); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
bool Tweens::IsTweening(const Object* target) { return Manager().IsTweening(target); }
// Takes effect when a tween starts, so one already created but still waiting to start picks up the
// new default too.
void Tweens::SetDefaultEase(Ease ease) { Manager().SetDefaultEase(ease); }
Ease Tweens::defaultEase() { return Manager().defaultEase(); }

}  // namespace engine
