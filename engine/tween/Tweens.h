#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioSource;
class Camera;
class CanvasGroup;
class Graphic;
class Material;
class Object;
class RectTransform;
class SpriteRenderer;
class Transform;

template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> ||
    std::same_as<V, Vector4> || std::same_as<V, Color>;

template <class V>
concept JumpValue = std::same_as<V, Vector2> || std::same_as<V, Vector3>;

// Creates and controls the tweens of the running runtime's tween manager.
//
// Timing rules:
// - A tween created during frame N gets its first update in the Tweens phase of frame N (or of
//   frame N + 1 when it is created after that phase) with 0 s elapsed; from the next frame on it
//   advances by each frame's scaled delta. So a 1 s tween created in frame N completes in the first
//   frame M with time(M) - time(N) >= 1 s (within 1e-6 s). Nothing ever completes inside the call
//   that creates a tween.
// - A delay counts the same way. The tween reads its start value when it starts, after the delay;
//   time left over from the frame in which the delay ran out is played at once.
// - A 0 s tween completes in the Tweens phase of the frame it was created in. Tweens created by
//   tween callbacks during the pass are updated in the same pass, so chains of 0 s tweens resolve
//   within one frame.
// - Completion applies the exact end value, then runs OnUpdate, OnComplete and OnKill, in that
//   order. A yoyo with an even loop count ends on the start value. Incremental loops move start and
//   end by (end - start) each loop. Completing an endless tween finishes its current loop.
// - Killing runs OnKill but never OnComplete, unless asked to complete (the end value is applied
//   and OnUpdate, OnComplete, OnKill run). Killing is safe from inside any tween callback; once a
//   tween has applied its end value and runs its own completion callbacks, killing it does nothing.
// - Every tween has an owner: the object it animates (the target of each kind below), or the owner
//   given to Virtual, To, JumpWith and Sequence, whose state their functions and callbacks touch.
//   A tween whose owner or target is destroyed dies silently, without any callback, before it
//   would touch them again; so a setter or callback capturing `this` of its owner never runs on a
//   freed component. Destroy on the owner itself counts at once; an object that goes with a
//   destroyed parent counts once it is freed at the end of that frame.
// - A paused tween does not advance; after Play it goes on from the next pass that follows.
// - Ended tweens are freed after the manager's pass, never while a callback runs; a Ref<Tween>
//   reads null from then on.
// - A callback or setter that throws ends its tween (logged as an error, no further callbacks).
class Tweens {
public:
    // A float from 0 to 1 that lives as long as `owner` (a delay; one owned by an object kept across
    // scene loads survives them). It has no target: killing tweens by target leaves it alone.
    static Tween& Virtual(const Object& owner, float duration, std::function<void(float)> onValue = {});

    // Any value of `owner` read by `getter` and written by `setter`; the owner is the tween's target.
    // Throws std::invalid_argument for an empty getter or setter.
    template <TweenValue V>
    static Tween& To(Object& owner, std::type_identity_t<std::function<V()>> getter,
                     std::type_identity_t<std::function<void(V)>> setter, const V& end, float duration);

    // ---- transforms; the target of each is the transform ----
    static Tween& Move(Transform& target, const Vector3& end, float duration);
    static Tween& MoveX(Transform& target, float end, float duration);
    static Tween& MoveY(Transform& target, float end, float duration);
    static Tween& MoveZ(Transform& target, float end, float duration);
    static Tween& LocalMove(Transform& target, const Vector3& end, float duration);
    static Tween& LocalMoveX(Transform& target, float end, float duration);
    static Tween& LocalMoveY(Transform& target, float end, float duration);
    static Tween& LocalMoveZ(Transform& target, float end, float duration);
    static Tween& Rotate(Transform& target, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotate(Transform& target, const Vector3& euler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static Tween& Scale(Transform& target, float end, float duration);
    static Tween& Scale(Transform& target, const Vector3& end, float duration);
    static Tween& ScaleX(Transform& target, float end, float duration);
    static Tween& ScaleY(Transform& target, float end, float duration);
    static Tween& ScaleZ(Transform& target, float end, float duration);

    // Punches and shakes work on local values; see VibrateTween for the shape of the swings. A float
    // strength shakes every axis (pass a vector to keep a flat object in its plane).
    static Tween& PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                                float elasticity = 1);
    static Tween& PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                                float elasticity = 1);
    static Tween& PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                             float elasticity = 1);
    static Tween& ShakePosition(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    static Tween& ShakePosition(Transform& target, float duration, float strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    static Tween& ShakeRotation(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    static Tween& ShakeRotation(Transform& target, float duration, float strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    static Tween& ShakeScale(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
    static Tween& ShakeScale(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90,
                             bool fadeOut = true);

    // x and z (and y along the straight line) go to `end`; y also rises `jumpPower` above the line
    // and comes back `numJumps` times.
    static Tween& Jump(Transform& target, const Vector3& end, float jumpPower, int numJumps, float duration);
    static Tween& LocalJump(Transform& target, const Vector3& end, float jumpPower, int numJumps, float duration);
    // The same for any 2D or 3D point of `owner` (anchored positions); throws like To.
    template <JumpValue V>
    static Tween& JumpWith(Object& owner, std::type_identity_t<std::function<V()>> getter,
                           std::type_identity_t<std::function<void(V)>> setter, const V& end, float jumpPower,
                           int numJumps, float duration);

    // ---- UI and render data; the target of each is the component or material it changes ----
    static Tween& Fade(CanvasGroup& target, float endAlpha, float duration);
    static Tween& Fade(Graphic& target, float endAlpha, float duration);
    static Tween& Fade(SpriteRenderer& target, float endAlpha, float duration);
    static Tween& ColorTo(Graphic& target, const Color& end, float duration);
    static Tween& ColorTo(SpriteRenderer& target, const Color& end, float duration);
    static Tween& AnchorPos(RectTransform& target, const Vector2& end, float duration);
    static Tween& AnchorPosX(RectTransform& target, float end, float duration);
    static Tween& AnchorPosY(RectTransform& target, float end, float duration);
    static Tween& JumpAnchorPos(RectTransform& target, const Vector2& end, float jumpPower, int numJumps,
                                float duration);
    static Tween& SizeDelta(RectTransform& target, const Vector2& end, float duration);
    // A named float of a material ("_dissolve", "_FadeAmount", ...).
    static Tween& Float(Material& target, std::string_view property, float end, float duration);
    static Tween& OrthoSize(Camera& target, float end, float duration);
    static Tween& Volume(AudioSource& target, float end, float duration);

    // A timeline that lives as long as `owner`, the object its callbacks touch; it has no target.
    static engine::Sequence& Sequence(const Object& owner);

    // ---- control; each Kill returns how many tweens it ended ----
    // Tweens whose target is `target` (tweens inside a sequence go with their sequence).
    static int Kill(const Object* target, bool complete = false);
    // Tweens with this id (an empty id matches none).
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

    // The ease that Ease::Default stands for when a tween starts; OutQuad until changed.
    static void SetDefaultEase(Ease ease);
    static Ease defaultEase();

private:
    // Hands a tween to the manager, bound to `owner`: it dies with it.
    static Tween& Owned(std::unique_ptr<Tween> tween, const Object& owner);
    // Hands a kind that works on `object` to the manager: the object is its owner and its target.
    static Tween& AddOn(std::unique_ptr<Tween> tween, Object& object);
};

}  // namespace engine
