#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // index into the controller's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float duration = 0;  // seconds of cross-fade
    float offset = 0;    // normalized time the destination starts at
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: the state animates nothing
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// An animator's states, their clips, its parameters and the transitions between states: an asset,
// listed in a bundle or described by a resource ("Resources/Animations/Door.asset.json"), made once
// and shared by every animator that names it.
//
// Format. The entry itself, or the JSON file its "file" names, holds:
//
//     {"type": "AnimatorController",
//      "parameters": [{"name": "Open", "type": "Bool", "default": false},      Bool, Int, Float, Trigger
//                     {"name": "Knock", "type": "Trigger"}],
//      "defaultState": "Closed",                                              default: the first state
//      "states": [{"name": "Closed", "clip": "DoorClosed", "speed": 1,
//                  "transitions": [{"to": "Opening", "hasExitTime": false, "exitTime": 1,
//                                   "duration": 0.25, "offset": 0,
//                                   "conditions": [{"parameter": "Open", "mode": "If"}]}]}],
//      "clips": [{"name": "DoorOpen", "length": 0.5, "loop": false,
//                 "tracks": [{"path": "Lid", "property": "localPosition", "interpolation": "Smooth",
//                             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 80]}]}],
//                 "events": [{"time": 0.5, "function": "OnDoorOpened", "string": "", "float": 0, "int": 0}]}]}
//
// Tracks. "path" names an object below the animator's object as Transform::Find does ("" or absent:
// the animator's own object). "property" is one of
//     localPosition, localEulerAngles, localScale      [x, y, z] (z may be left out: 0, or 1 for a scale)
//     SpriteRenderer.color, Image.color                 [r, g, b, a] (a may be left out: 1)
//     SpriteRenderer.color.a, Image.color.a, CanvasGroup.alpha         a number
//     SpriteRenderer.sprite, Image.sprite               a sprite's name ("" for none), always constant
//     active                                            true or false, always constant
//     SpriteRenderer.material.<float>, Image.material.<float>          a number
// "interpolation" is Constant, Linear (the default) or Smooth (eased into and out of each key).
// Keys are given in time order. A clip's "length" defaults to its last key or event time.
//
// Conditions: Bool and Trigger parameters take the modes If and IfNot, Int parameters Greater, Less,
// Equals and NotEqual, Float parameters Greater and Less, each against "threshold". A transition
// needs a condition or an exit time.
//
// Problems (malformed JSON, an unknown key, parameter type, condition mode, property or interpolation, a state with
// no clip or with a clip the controller lacks, a transition to no state, a key out of order, an event method that
// no component type registered with AnimationEvents) are kept in problems() ("state 'Open': ...") and
// logged once, with `source`, when the controller is made; what they concern is left out (a state with no clip stands
// still) and the rest works. Whether the track paths and their components exist is a question for each animator's tree
// (AnimatorCheck).
class AnimatorController : public Object {
public:
    explicit AnimatorController(std::string name) : Object(std::move(name)) {}

    // Reads the format above; `source` names the file in the problems.
    static std::unique_ptr<AnimatorController> Parse(std::string_view json, std::string name,
                                                     const std::string& source);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    int defaultState() const { return defaultState_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Index of the state or parameter with that name, -1 when there is none.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // The clip a state plays, null for none.
    const AnimationClip* ClipOf(int state) const;

private:
    class Reader;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimationClip> clips_;
    int defaultState_ = -1;
    std::vector<std::string> problems_;
};

}  // namespace engine
