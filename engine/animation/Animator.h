#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class SpriteRenderer;
class Transform;

// Plays the states of a controller (AnimatorController.h: the content format) on the objects below
// its own, with one layer (0).
//
// Timing rules:
// - Animators advance in the Animators phase of the frame (after the tweens, before LateUpdate) by
//   the frame's scaled delta times `speed` times the state's speed; an animator that is not active
//   and enabled stands still and keeps its state, parameters and pose. One enabled in a frame's
//   Animators phase starts with the next one.
// - An animator is in its controller's default state, the parameters at their defaults, from the
//   moment it is given the controller; a new controller starts over. After Play, after a transition
//   begins and on the first pass, the entered state is sampled at its start time without advancing, so
//   the pose of a fresh state shows in the same frame; the state advances from the next pass on.
// - Each pass: the states advance and their events run, then the transition in progress ends when
//   its duration has passed (the destination becomes the state) or, with none in progress, the
//   first transition of the state whose conditions hold (and whose exit time the state's normalized
//   time has reached, where it has one) begins; the triggers among its conditions are reset. At
//   most one transition begins per pass. Then the pose is written: during a transition the
//   numeric properties are blended by the part of the duration that has passed, sprite swaps and
//   activation take the destination's keys.
// - Events run when a state's time reaches their time: once each, in time order, also when a frame
//   jumps past several; a looping clip runs them again on every round, but a frame that jumps past
//   whole rounds runs each event once. Events at a state's start time run when it is entered.
//   Playing backwards (a negative speed) runs none.
// - An event that plays another state, or destroys or disables the animator, ends the pass: the
//   rest of the old state's events do not run.
// - Play of a name the controller has no state for, or of a layer other than 0 or -1, logs an error
//   and changes nothing. Setting a parameter that does not exist, or of another type, logs a warning.
class Animator : public Component {
public:
    Animator() = default;
    // Copies the controller and speed; the copy starts from the default state.
    Animator(const Animator& other);

    AnimatorController* controller() const { return controller_.get(); }
    // Switching the controller restarts from its default state with its parameters' defaults.
    void SetController(AnimatorController* controller);

    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }

    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the transition in progress (an empty name when there is none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Finds the track targets below the object again (after objects were added or renamed); the
    // state, its time and the parameters stay.
    void Rebind();
    // What would keep the tracks of the controller from reaching their targets below this object,
    // each as one line (a missing path, a missing component, a sprite no content holds, an event
    // method no component here has). The content checker reports them; Awake logs them.
    std::vector<std::string> BindingProblems() const;

    // The frame's pass (AnimatorSystem calls it).
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One property of one object that the controller's tracks write.
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        std::string materialProperty;
        Ref<GameObject> object;
        Ref<Component> target;  // the component the property belongs to (the transform for its own)
    };
    // The values one state's clip gives each binding this pass (raw sprites live for the pass only).
    struct Pose {
        std::vector<Vector4> values;
        std::vector<Sprite*> sprites;
        std::vector<uint8_t> written;
    };
    struct StatePlayback {
        int state = -1;
        float time = 0;      // seconds into the state, not wrapped
        bool fresh = false;  // entered and not yet sampled
    };
    union ParameterValue {
        float f;
        int i;
        bool b;
    };

    // What the controller's tracks reach below the object.
    struct Bound {
        std::vector<Binding> bindings;
        // For each clip, the binding index of each of its tracks (-1: the track reaches nothing).
        std::vector<std::vector<int>> trackBindings;
        // For each clip and track, the sprites of a sprite track's keys.
        std::vector<std::vector<std::vector<Ref<Sprite>>>> trackSprites;
    };

    std::vector<std::string> Bind(Bound& into) const;
    void Restart();
    void Enter(StatePlayback& playback, int state, float normalizedTime);
    float LengthOf(int state) const;
    float NormalizedTimeOf(const StatePlayback& playback) const;
    AnimatorStateInfo InfoOf(const StatePlayback& playback) const;
    // Moves a state on by `step` seconds and runs the events it passes; false when an event played
    // another state or took the animator away.
    bool AdvanceState(StatePlayback& playback, float step);
    bool RunEvents(int state, float from, float to, bool includeFrom);
    bool RunEvent(const AnimationClip& clip, const AnimationEvent& event);
    void UpdateTransitions();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Sample(const StatePlayback& playback, Pose& pose) const;
    void WritePose();
    int ParameterFor(std::string_view name, AnimatorParameterType type) const;

    Ref<AnimatorController> controller_;
    float speed_ = 1;

    std::vector<ParameterValue> parameters_;
    StatePlayback current_;
    StatePlayback next_;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    bool awake_ = false;
    uint32_t playSerial_ = 0;

    Bound bound_;
    std::vector<Pose> poses_;  // the current and the next state's sampled values

    friend class AnimatorSystem;
    int32_t systemSlot_ = -1;
};

}  // namespace engine
