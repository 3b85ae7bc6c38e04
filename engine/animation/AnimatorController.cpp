/*
 * Turns the JSON text of an animator controller into clips, parameters and states that refer to
 * one another by index. Parsing goes on past a faulty entry: the entry is dropped or given a
 * fallback, a line is added to the controller's problem list, and the rest is still read. Clips
 * and parameters are read before states, because a state looks up its clip and a condition looks
 * up its parameter in what has been stored so far. The caller gets a controller even from
 * malformed text, and each problem is logged once, after reading, with the source in front. The
 * lookups at the end serve both the parsing and users of the finished controller.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {

using json = nlohmann::json;

namespace {

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};

// Whole-name matches for the "property" of a track. Matching is exact and case-sensitive, so
// "SpriteRenderer.color" and "SpriteRenderer.color.a" are separate entries and neither can shadow
// the other.
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition},
    {"localEulerAngles", AnimatedProperty::LocalEulerAngles},
    {"localScale", AnimatedProperty::LocalScale},
    {"SpriteRenderer.color", AnimatedProperty::SpriteRendererColor},
    {"SpriteRenderer.color.a", AnimatedProperty::SpriteRendererAlpha},
    {"Image.color", AnimatedProperty::ImageColor},
    {"Image.color.a", AnimatedProperty::ImageAlpha},
    {"CanvasGroup.alpha", AnimatedProperty::CanvasGroupAlpha},
    {"SpriteRenderer.sprite", AnimatedProperty::SpriteRendererSprite},
    {"Image.sprite", AnimatedProperty::ImageSprite},
    {"active", AnimatedProperty::Active},
};

// Material properties have open-ended names, so they are matched by prefix and the rest of the
// text is kept as the property's own name.
constexpr std::string_view kSpriteMaterialPrefix = "SpriteRenderer.material.";
constexpr std::string_view kImageMaterialPrefix = "Image.material.";

// Accepts whole and fractional JSON numbers; a number in quotes, true or null does not pass.
bool IsFiniteNumber(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(seconds));
    return text;
}

}  // namespace

// Reads one controller, keeping every problem with where it lies ("state 'Open': ...").
class AnimatorController::Reader {
public:
    Reader(AnimatorController& controller, const std::string& source) : c_(controller), source_(source) {}

    // The order of the steps matters: conditions and states store indices into the parameters and
    // clips, and the default state is looked up by name among the declared states, so it comes
    // last.
    void Read(const json& root) {
        if (!root.is_object()) return Problem("", "the controller is not a JSON object");
        // "name", "type" and "file" are accepted here but not read; the controller's name is the
        // one handed to Parse.
        Keys(root, "", {"name", "type", "file", "parameters", "defaultState", "states", "clips"});
        if (const json* clips = Array(root, "clips", "")) {
            for (const json& clip : *clips) ReadClip(clip);
        }
        if (const json* parameters = Array(root, "parameters", "")) {
            for (const json& parameter : *parameters) ReadParameter(parameter);
        }
        // The list is walked twice, and both passes rely on entry i of the JSON being element i of
        // states_. The first pass therefore adds an element for every entry, even a broken one.
        const json* states = Array(root, "states", "");
        if (states) {
            for (const json& state : *states) DeclareState(state);
            for (size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], static_cast<int>(i));
        }
        if (c_.states_.empty()) Problem("", "the controller has no state");
        ReadDefaultState(root);
    }

private:
    // Returns void so that a caller can write "return Problem(...)" to report and leave in one
    // statement. Nothing is logged here; Parse does that for the whole list at the end.
    void Problem(const std::string& where, const std::string& message) {
        c_.problems_.push_back((where.empty() ? "" : where + ": ") + message);
    }

    // Catches misspelled keys, which would otherwise silently fall back to a default. It reports
    // and goes on: the known keys of the same object are still read.
    void Keys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Problem(where, "unknown key \"" + key + "\"");
    }

    // Null means absent or not a list, and the second case has been reported, so callers just skip
    // it. The pointer leads into the parsed document, which Parse keeps alive until the reader is
    // done.
    const json* Array(const json& object, const char* key, const std::string& where) {
        const auto found = object.find(key);
        if (found == object.end()) return nullptr;
        if (found->is_array()) return &*found;
        Problem(where, std::string("\"") + key + "\" must be a list");
        return nullptr;
    }

    // An absent key, a value of another type and a literal "" all come back empty. Callers that
    // need a name test for empty, so a wrongly typed name gets two problems: one from here and one
    // from the caller.
    std::string String(const json& object, const char* key, const std::string& where) {
        const auto found = object.find(key);
        if (found == object.end()) return {};
        if (found->is_string()) return found->get<std::string>();
        Problem(where, std::string("\"") + key + "\" must be a string");
        return {};
    }

    // An absent key gives the fallback silently, a bad value gives it with a problem. The 1e30
    // limit keeps the value within float's range (about 3.4e38), so a large double such as 1e200
    // is refused instead of being converted to float.
    float Number(const json& object, const char* key, float fallback, const std::string& where) {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (IsFiniteNumber(*found) && std::abs(found->get<double>()) <= 1e30) return found->get<float>();
        Problem(where, std::string("\"") + key + "\" must be a number");
        return fallback;
    }

    // Accepts true and false; 0 and 1 are reported and give the fallback.
    bool Bool(const json& object, const char* key, bool fallback, const std::string& where) {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (found->is_boolean()) return found->get<bool>();
        Problem(where, std::string("\"") + key + "\" must be true or false");
        return fallback;
    }

    // ---- clips ----

    void ReadClip(const json& entry) {
        if (!entry.is_object()) return Problem("", "a clip is not a JSON object");
        AnimationClip clip;
        clip.name = String(entry, "name", "a clip");
        const std::string where = "clip '" + clip.name + "'";
        if (clip.name.empty()) return Problem("", "a clip has no \"name\"");
        // Clip names have to be unique because states find their clip by name. The later clip is
        // dropped whole, before its tracks and events are looked at.
        if (std::any_of(c_.clips_.begin(), c_.clips_.end(),
                        [&](const AnimationClip& c) { return c.name == clip.name; }))
            return Problem(where, "a second clip of that name (the first counts)");
        Keys(entry, where, {"name", "length", "loop", "tracks", "events"});
        clip.loop = Bool(entry, "loop", false, where);
        // Gathers the latest key or event time, which becomes the length when the file gives none.
        // With a last key at 0.5 and an event at 0.8 the clip is 0.8 s long; "length": 2 makes it
        // 2 s, and "length": -1 is reported and falls back to 0.8.
        float end = 0;
        if (const json* tracks = Array(entry, "tracks", where)) {
            for (size_t i = 0; i < tracks->size(); ++i) {
                AnimationTrack track;
                // A track that cannot be used is left out while the clip keeps its others. Success
                // guarantees at least one key, and ReadKey keeps keys in time order, so back()
                // exists and is the latest.
                if (ReadTrack((*tracks)[i], where + ": track " + std::to_string(i), track)) {
                    end = std::max(end, track.keys.back().time);
                    clip.tracks.push_back(std::move(track));
                }
            }
        }
        if (const json* events = Array(entry, "events", where)) {
            for (const json& event : *events) ReadEvent(event, where, clip);
            // Events may stand in any order in the file, unlike keys, but playback runs them in
            // time order. The stable sort keeps events with the same time in the order they were
            // written.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        for (const AnimationEvent& event : clip.events) end = std::max(end, event.time);
        clip.length = Number(entry, "length", end, where);
        if (clip.length < 0) {
            Problem(where, "\"length\" cannot be negative");
            clip.length = end;
        }
        c_.clips_.push_back(std::move(clip));
    }

    // Tries the fixed names first, then the material prefixes. "Image.material.Glow" gives
    // ImageMaterialFloat with materialProperty "Glow"; the bare prefix with nothing after it is
    // refused, since it names no property.
    bool ReadProperty(const std::string& name, AnimationTrack& track) {
        for (const PropertyName& known : kProperties) {
            if (name == known.name) {
                track.property = known.property;
                return true;
            }
        }
        for (const auto& [prefix, property] :
             {std::pair{kSpriteMaterialPrefix, AnimatedProperty::SpriteRendererMaterialFloat},
              std::pair{kImageMaterialPrefix, AnimatedProperty::ImageMaterialFloat}}) {
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
                track.property = property;
                track.materialProperty = name.substr(prefix.size());
                return true;
            }
        }
        return false;
    }

    // Returns false when the track has to be dropped: not an object, an unknown property or no
    // usable key. An unknown interpolation or a bad single key is reported without costing the
    // whole track.
    bool ReadTrack(const json& entry, const std::string& where, AnimationTrack& track) {
        if (!entry.is_object()) {
            Problem(where, "a track is not a JSON object");
            return false;
        }
        Keys(entry, where, {"path", "property", "interpolation", "keys"});
        track.path = String(entry, "path", where);
        const std::string property = String(entry, "property", where);
        if (!ReadProperty(property, track)) {
            Problem(where, "unknown property \"" + property + "\"");
            return false;
        }
        const std::string interpolation = String(entry, "interpolation", where);
        if (interpolation == "Constant") {
            track.interpolation = Interpolation::Constant;
        } else if (interpolation == "Smooth") {
            track.interpolation = Interpolation::Smooth;
        } else if (interpolation.empty() || interpolation == "Linear") {
            track.interpolation = Interpolation::Linear;
        } else {
            Problem(where, "unknown interpolation \"" + interpolation + "\" (Constant, Linear or Smooth)");
        }
        // Discrete properties cannot be blended, so they end up Constant whatever was read above.
        // Leaving the interpolation out is fine and gives no problem; asking for Linear or Smooth
        // is reported and overridden.
        if (AnimationTrack::IsDiscrete(track.property)) {
            if (!interpolation.empty() && interpolation != "Constant")
                Problem(where, "a track of " + property + " is always constant");
            track.interpolation = Interpolation::Constant;
        }
        if (const json* keys = Array(entry, "keys", where)) {
            for (const json& key : *keys) ReadKey(key, where, track);
        }
        if (track.keys.empty()) {
            Problem(where, "the track has no key");
            return false;
        }
        return true;
    }

    // Adds the key if it is valid, otherwise reports it and leaves the track as it was.
    void ReadKey(const json& entry, const std::string& where, AnimationTrack& track) {
        if (!entry.is_object() || !entry.contains("value"))
            return Problem(where, "a key needs a \"time\" and a \"value\"");
        Keys(entry, where, {"time", "value"});
        Keyframe key;
        key.time = Number(entry, "time", 0, where);
        // Keys are not sorted but must already be in order. Equal times are allowed: after keys at
        // 0 and 0.5, another at 0.5 is kept and one at 0.25 is dropped.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            return Problem(where, "the key at " + Seconds(key.time) + " comes before the one above it");
        if (key.time < 0) return Problem(where, "a key's time cannot be negative");
        if (ReadValue(entry.at("value"), track, key)) track.keys.push_back(std::move(key));
    }

    // The property decides which JSON type is valid, so the track's property must be set before
    // its keys are read. False means that the key is to be dropped and the problem has been
    // reported.
    bool ReadValue(const json& value, const AnimationTrack& track, Keyframe& key) {
        const std::string where = "key at " + Seconds(key.time);
        switch (track.property) {
            case AnimatedProperty::SpriteRendererSprite:
            case AnimatedProperty::ImageSprite:
                if (value.is_null() || value.is_string()) {
                    // Null is a valid sprite value and is stored as an empty name.
                    key.sprite = value.is_string() ? value.get<std::string>() : std::string();
                    return true;
                }
                Problem(where, "a sprite key's value is a sprite's name");
                return false;
            case AnimatedProperty::Active:
                if (value.is_boolean()) {
                    // Activation travels in the same value field as the numeric properties, as 1
                    // or 0 in x.
                    key.value.x = value.get<bool>() ? 1.0f : 0.0f;
                    return true;
                }
                Problem(where, "an active key's value is true or false");
                return false;
            default:
                break;
        }
        const int channels = AnimationTrack::ChannelsOf(track.property);
        if (channels == 1) {
            if (IsFiniteNumber(value)) {
                key.value.x = value.get<float>();
                return true;
            }
            Problem(where, "the value must be a number");
            return false;
        }
        // The last channel may be left out: a four-channel value needs at least three numbers,
        // other multi-channel values at least two.
        const size_t least = channels == 4 ? 3 : 2;
        if (!value.is_array() || value.size() < least || value.size() > static_cast<size_t>(channels) ||
            !std::all_of(value.begin(), value.end(), IsFiniteNumber)) {
            Problem(where,
                    "the value must be " + std::to_string(least) + " to " + std::to_string(channels) + " numbers");
            return false;
        }
        // Fills the channels left out with a neutral value: 1 for scale and for the fourth
        // channel, 0 otherwise. A color [1, 0.5, 0] becomes (1, 0.5, 0, 1), and a scale [2, 2]
        // gets z = 1, where 0 would flatten the object; a position [3, 4] gets z = 0.
        const float missing = track.property == AnimatedProperty::LocalScale || channels == 4 ? 1.0f : 0.0f;
        for (int i = 0; i < channels; ++i)
            key.value[i] = i < static_cast<int>(value.size()) ? value[i].get<float>() : missing;
        return true;
    }

    // Reads all fields before judging them, so that the messages can name the event's time. An
    // event without a function or with a negative time is dropped.
    void ReadEvent(const json& entry, const std::string& where, AnimationClip& clip) {
        if (!entry.is_object()) return Problem(where, "an event is not a JSON object");
        Keys(entry, where, {"time", "function", "string", "float", "int"});
        AnimationEvent event;
        event.time = Number(entry, "time", 0, where);
        event.functionName = String(entry, "function", where);
        event.stringParameter = String(entry, "string", where);
        event.floatParameter = Number(entry, "float", 0, where);
        event.intParameter = static_cast<int>(Number(entry, "int", 0, where));
        const std::string at = where + ": event at " + Seconds(event.time);
        if (event.functionName.empty()) return Problem(at, "the event names no \"function\"");
        if (event.time < 0) return Problem(at, "an event's time cannot be negative");
        // An unregistered method is reported, but the event stays in the clip. The question is put
        // to AnimationEvents at parse time.
        if (!AnimationEvents::IsRegistered(event.functionName))
            Problem(at, "no component registers the event method \"" + event.functionName + "\"");
        clip.events.push_back(std::move(event));
    }

    // ---- parameters ----

    void ReadParameter(const json& entry) {
        if (!entry.is_object()) return Problem("", "a parameter is not a JSON object");
        AnimatorParameter parameter;
        parameter.name = String(entry, "name", "a parameter");
        const std::string where = "parameter '" + parameter.name + "'";
        if (parameter.name.empty()) return Problem("", "a parameter has no \"name\"");
        // The first parameter of a name stays; without this check FindParameter could not reach
        // the second one.
        if (c_.FindParameter(parameter.name) >= 0) return Problem(where, "a second parameter of that name");
        Keys(entry, where, {"name", "type", "default"});
        const std::string type = String(entry, "type", where);
        if (type == "Float") {
            parameter.type = AnimatorParameterType::Float;
            parameter.defaultFloat = Number(entry, "default", 0, where);
        } else if (type == "Int") {
            parameter.type = AnimatorParameterType::Int;
            parameter.defaultInt = static_cast<int>(Number(entry, "default", 0, where));
        } else if (type == "Bool") {
            parameter.type = AnimatorParameterType::Bool;
            parameter.defaultBool = Bool(entry, "default", false, where);
        } else if (type == "Trigger") {
            // A trigger is stored like a bool and shares defaultBool, but keeps its own type.
            parameter.type = AnimatorParameterType::Trigger;
            parameter.defaultBool = Bool(entry, "default", false, where);
        } else {
            return Problem(where, "unknown parameter type \"" + type + "\" (Bool, Int, Float or Trigger)");
        }
        c_.parameters_.push_back(std::move(parameter));
    }

    // ---- states ----

    // States are declared first so that transitions may name states further down.
    void DeclareState(const json& entry) {
        // An entry that is not an object still gets a nameless state, because skipping it would
        // shift the index of every state after it.
        AnimatorState state;
        if (entry.is_object()) state.name = String(entry, "name", "a state");
        c_.states_.push_back(std::move(state));
    }

    // Completes a state that DeclareState has added. Problems with its name or clip do not remove
    // it, since indices of states are already in use as transition destinations.
    void ReadState(const json& entry, int index) {
        // The reference stays valid because states_ no longer grows once this pass has begun.
        AnimatorState& state = c_.states_[index];
        const std::string where = "state '" + state.name + "'";
        if (!entry.is_object()) return Problem("", "a state is not a JSON object");
        if (state.name.empty()) Problem("", "state " + std::to_string(index) + " has no \"name\"");
        // FindState returns the first match, so a different index reveals a duplicate: with "Idle"
        // at 0 and 2, reading state 2 finds 0. The second one stays in the list, but transitions
        // to "Idle" lead to state 0.
        if (c_.FindState(state.name) != index) Problem(where, "a second state of that name (the first counts)");
        Keys(entry, where, {"name", "clip", "speed", "transitions"});
        const std::string clip = String(entry, "clip", where);
        // Clip names are unique by now, so at most one index matches. Without a match the index
        // stays negative, and ClipOf returns null for the state.
        for (size_t i = 0; i < c_.clips_.size(); ++i)
            if (c_.clips_[i].name == clip) state.clip = static_cast<int>(i);
        if (clip.empty())
            Problem(where, "the state has no clip");
        else if (state.clip < 0)
            Problem(where, "the state's clip '" + clip + "' is not among the controller's clips");
        state.speed = Number(entry, "speed", 1, where);
        if (const json* transitions = Array(entry, "transitions", where)) {
            for (const json& transition : *transitions) ReadTransition(transition, where, state);
        }
    }

    // Adds the transition whole or not at all. The order in the file is kept and matters, as the
    // first transition that may begin wins.
    void ReadTransition(const json& entry, const std::string& state, AnimatorState& into) {
        if (!entry.is_object()) return Problem(state, "a transition is not a JSON object");
        AnimatorTransition transition;
        const std::string to = String(entry, "to", state);
        const std::string where = state + ": transition to '" + to + "'";
        Keys(entry, where, {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset"});
        transition.destination = c_.FindState(to);
        if (transition.destination < 0) return Problem(where, "there is no state '" + to + "'");
        transition.hasExitTime = Bool(entry, "hasExitTime", false, where);
        // The exit time is in normalized time, so the default of 1 means one full run of the
        // state's clip; on a 2 s clip, 0.5 is reached after 1 s of state time.
        transition.exitTime = Number(entry, "exitTime", 1, where);
        // A negative duration becomes 0 without a problem being reported.
        transition.duration = std::max(0.0f, Number(entry, "duration", 0, where));
        transition.offset = Number(entry, "offset", 0, where);
        if (const json* conditions = Array(entry, "conditions", where)) {
            for (const json& condition : *conditions) {
                AnimatorCondition read;
                // Without a condition it cannot read the transition would fire more often than meant.
                if (!ReadCondition(condition, where, read)) return;
                transition.conditions.push_back(read);
            }
        }
        // With neither a condition nor an exit time nothing would hold the transition back, and
        // the state would be left as soon as it was entered.
        if (transition.conditions.empty() && !transition.hasExitTime)
            return Problem(where, "a transition needs a condition or an exit time");
        into.transitions.push_back(std::move(transition));
    }

    // Resolves the parameter to its index first, because the check at the end needs that
    // parameter's type. False makes the caller drop the whole transition.
    bool ReadCondition(const json& entry, const std::string& where, AnimatorCondition& condition) {
        if (!entry.is_object()) {
            Problem(where, "a condition is not a JSON object");
            return false;
        }
        Keys(entry, where, {"parameter", "mode", "threshold"});
        const std::string name = String(entry, "parameter", where);
        condition.parameter = c_.FindParameter(name);
        if (condition.parameter < 0) {
            Problem(where, "the condition names no parameter '" + name + "'");
            return false;
        }
        condition.threshold = Number(entry, "threshold", 0, where);
        const std::string mode = String(entry, "mode", where);
        struct ModeName {
            const char* name;
            ConditionMode mode;
        };
        // The mode has no default: a condition without "mode" yields an empty string, which
        // matches nothing here and is refused.
        static constexpr ModeName kModes[] = {
            {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
            {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
        const auto found =
            std::find_if(std::begin(kModes), std::end(kModes), [&](const ModeName& m) { return mode == m.name; });
        if (found == std::end(kModes)) {
            Problem(where, "unknown condition mode \"" + mode + "\"");
            return false;
        }
        condition.mode = found->mode;
        const AnimatorParameterType type = c_.parameters_[condition.parameter].type;
        const bool isSwitch = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Which modes suit which type: Bool and Trigger take If and IfNot, Float takes Greater and
        // Less, Int takes all four comparisons. "Equals" with threshold 3 is accepted for an Int
        // and refused for a Float.
        const bool fits = isSwitch ? (condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot)
                          : type == AnimatorParameterType::Float
                              ? (condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less)
                              : (condition.mode != ConditionMode::If && condition.mode != ConditionMode::IfNot);
        if (!fits) {
            Problem(where, "the mode \"" + mode + "\" does not suit the parameter '" + name + "'");
            return false;
        }
        return true;
    }

    // Leaves a usable index whenever there is a state: a missing name picks the first state
    // silently, an unknown one picks it with a problem. With no states the index is -1.
    void ReadDefaultState(const json& root) {
        const std::string name = String(root, "defaultState", "");
        if (name.empty()) {
            c_.defaultState_ = c_.states_.empty() ? -1 : 0;
            return;
        }
        c_.defaultState_ = c_.FindState(name);
        if (c_.defaultState_ < 0) {
            Problem("", "the default state '" + name + "' is not among the states");
            c_.defaultState_ = c_.states_.empty() ? -1 : 0;
        }
    }

    // Held by reference, so the reader must not outlive the controller; Parse uses it as a
    // temporary within one statement. As a nested class it may fill the controller's private lists
    // directly.
    AnimatorController& c_;
    const std::string& source_;
};

// The result is never null. Malformed text gives a controller with that one problem and no states,
// so callers judge success by the problem list and not by the pointer.
std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string name,
                                                              const std::string& source) {
    auto controller = std::make_unique<AnimatorController>(std::move(name));
    std::string error;
    const std::optional<json> root = JsonReader::Parse(text, &error);
    if (!root)
        controller->problems_.push_back("malformed JSON: " + error);
    else
        Reader(*controller, source).Read(*root);
    // The source goes into the log line but not into the stored problem.
    for (const std::string& problem : controller->problems_) Log::Error(source + ": " + problem);
    return controller;
}

// Linear search that returns the first match or -1. ReadState depends on getting the first one to
// detect duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Null for an index out of range, including -1, and for a state without a clip. The pointer leads
// into clips_, so it is good for as long as the controller lives and that list is unchanged.
const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states_.size()) || states_[state].clip < 0) return nullptr;
    return &clips_[states_[state].clip];
}

}  // namespace engine
