/*
 * Plays a controller's states on the object and its children. Binding resolves every clip track to
 * a component once; each Advance then moves the state times, runs the events passed, checks
 * transitions and writes the sampled pose. At most two states play at once, the current one and
 * the one being blended in. Event handlers run in the middle of a pass and may call Play, disable
 * the animator or destroy it, so the pass compares a serial number and a reference to itself
 * before it goes on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/content/ContentAssetResolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Used for problem messages only. Bind appends the material's property name after a dot for the
// material float tracks.
const char* PropertyNameOf(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return "localPosition";
        case AnimatedProperty::LocalEulerAngles:
            return "localEulerAngles";
        case AnimatedProperty::LocalScale:
            return "localScale";
        case AnimatedProperty::SpriteRendererColor:
            return "SpriteRenderer.color";
        case AnimatedProperty::SpriteRendererAlpha:
            return "SpriteRenderer.color.a";
        case AnimatedProperty::ImageColor:
            return "Image.color";
        case AnimatedProperty::ImageAlpha:
            return "Image.color.a";
        case AnimatedProperty::CanvasGroupAlpha:
            return "CanvasGroup.alpha";
        case AnimatedProperty::SpriteRendererSprite:
            return "SpriteRenderer.sprite";
        case AnimatedProperty::ImageSprite:
            return "Image.sprite";
        case AnimatedProperty::Active:
            return "active";
        case AnimatedProperty::SpriteRendererMaterialFloat:
            return "SpriteRenderer.material";
        case AnimatedProperty::ImageMaterialFloat:
            return "Image.material";
    }
    return "?";
}

// The component a property belongs to on `object` (its transform for the transform's own), and
// the name of the type that was missing when there is none.
Component* TargetOn(GameObject& object, AnimatedProperty property, const char** missing) {
    switch (property) {
        case AnimatedProperty::SpriteRendererColor:
        case AnimatedProperty::SpriteRendererAlpha:
        case AnimatedProperty::SpriteRendererSprite:
        case AnimatedProperty::SpriteRendererMaterialFloat:
            *missing = "SpriteRenderer";
            return object.GetComponent<SpriteRenderer>();
        case AnimatedProperty::ImageColor:
        case AnimatedProperty::ImageAlpha:
        case AnimatedProperty::ImageSprite:
        case AnimatedProperty::ImageMaterialFloat:
            *missing = "Image";
            return object.GetComponent<Image>();
        case AnimatedProperty::CanvasGroupAlpha:
            *missing = "CanvasGroup";
            return object.GetComponent<CanvasGroup>();
        // Covers the three transform properties and Active. Active is written through the game
        // object, so the transform merely stands as a target that exists on every object.
        default:
            *missing = "";
            return &object.transform();
    }
}

bool IsSprite(AnimatedProperty property) {
    return property == AnimatedProperty::SpriteRendererSprite || property == AnimatedProperty::ImageSprite;
}

std::string SecondsText(float seconds) {
    char text[32];
    // 1.5 becomes "1.500 s". A number too long for the buffer is cut off by snprintf, not written
    // past its end.
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(seconds));
    return text;
}

}  // namespace

// Only the controller and the speed are taken over. Bindings refer to the other animator's
// objects, so the copy makes its own in Rebind, and it starts in the default state with default
// parameters.
Animator::Animator(const Animator& other) : Component(other), controller_(other.controller_), speed_(other.speed_) {
    Restart();
}

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    // States and parameters are kept as indices into the controller, so the old ones mean nothing
    // once it changes.
    Restart();
    // Before Awake the loader sets the controller and Awake binds it; later it binds at once.
    if (awake_) Rebind();
}

void Animator::Awake() {
    awake_ = true;
    Rebind();
}

// Enabling and disabling only join and leave the system that advances animators. Neither touches
// the states or parameters, so playback can go on from where it stopped.
void Animator::OnEnable() { AnimatorSystem::For(Runtime::Current()).Add(*this); }

void Animator::OnDisable() { AnimatorSystem::For(Runtime::Current()).Remove(*this); }

void Animator::Rebind() {
    for (const std::string& problem : Bind(bound_)) Log::Error(problem);
    const size_t count = bound_.bindings.size();
    // Pose 0 takes the current state and pose 1 the next one. Entry b of each array belongs to
    // binding b, so the arrays must be sized again whenever the bindings change.
    poses_.assign(2, Pose{});
    for (Pose& pose : poses_) {
        pose.values.assign(count, Vector4{});
        pose.sprites.assign(count, nullptr);
        pose.written.assign(count, 0);
    }
}

std::vector<std::string> Animator::BindingProblems() const {
    // A trial run into a throwaway result: the live bindings stay as they are and nothing is
    // logged.
    Bound scratch;
    return Bind(scratch);
}

// Resolves every track of every clip and returns the problems as text. The results are indexed by
// clip and then by track, so each track must add exactly one entry to both lists, even when it has
// no target; such a track gets -1 and is skipped in Sample.
std::vector<std::string> Animator::Bind(Bound& into) const {
    std::vector<std::string> problems;
    into = Bound{};
    const AnimatorController* controller = controller_.get();
    if (!controller) return problems;
    const std::string who = "Animator on '" + gameObject().name() + "' (controller '" + controller->name() + "')";
    for (const AnimationClip& clip : controller->clips()) {
        std::vector<int> bound;
        std::vector<std::vector<Ref<Sprite>>> sprites;
        for (const AnimationTrack& track : clip.tracks) {
            const std::string what = who + ": clip '" + clip.name + "': " + PropertyNameOf(track.property) +
                                     (track.materialProperty.empty() ? "" : "." + track.materialProperty) + " of '" +
                                     track.path + "'";
            std::vector<Ref<Sprite>> keySprites;
            if (IsSprite(track.property)) {
                for (const Keyframe& key : track.keys) {
                    Sprite* sprite = nullptr;
                    if (!key.sprite.empty()) {
                        sprite = dynamic_cast<Sprite*>(ContentAssetResolver::Default().FindAsset(AssetType::Sprite,
                                                                                                 key.sprite));
                        if (!sprite) problems.push_back(what + ": no sprite '" + key.sprite + "'");
                    }
                    // A key with no name or an unknown sprite still adds a null entry, so the
                    // index from KeyAt fits this list.
                    keySprites.emplace_back(sprite);
                }
            }
            // Added before the target checks below, whose early continues would otherwise shift
            // the sprites of later tracks.
            sprites.push_back(std::move(keySprites));
            Transform* object = track.path.empty() ? &transform() : transform().Find(track.path);
            if (!object) {
                problems.push_back(what + ": no object '" + track.path + "' below the animator");
                bound.push_back(-1);
                continue;
            }
            const char* missing = "";
            Component* target = TargetOn(object->gameObject(), track.property, &missing);
            if (!target) {
                problems.push_back(what + ": the object has no " + missing);
                bound.push_back(-1);
                continue;
            }
            std::vector<Binding>& bindings = into.bindings;
            // Tracks that write the same property of the same component share one binding. Two
            // clips that both move one object thus meet at the same index, which is what lets
            // WritePose blend them.
            const auto same = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
                return b.target.get() == target && b.property == track.property &&
                       b.materialProperty == track.materialProperty;
            });
            if (same != bindings.end()) {
                bound.push_back(static_cast<int>(same - bindings.begin()));
                continue;
            }
            bound.push_back(static_cast<int>(bindings.size()));
            bindings.push_back(Binding{track.path, track.property, track.materialProperty, &object->gameObject(),
                                       target});
        }
        into.trackBindings.push_back(std::move(bound));
        into.trackSprites.push_back(std::move(sprites));
        for (const AnimationEvent& event : clip.events) {
            if (!AnimationEvents::IsRegistered(event.functionName)) continue;  // the controller says so
            const auto& components = gameObject().components();
            // The result only feeds the problem list; RunEvent looks for receivers again when the
            // event is due.
            const bool handled = std::any_of(components.begin(), components.end(), [&](const auto& component) {
                return AnimationEvents::Handles(*component, event.functionName);
            });
            if (!handled)
                problems.push_back(who + ": clip '" + clip.name + "': the event at " + SecondsText(event.time) +
                                   " calls \"" + event.functionName + "\", which no component of '" +
                                   gameObject().name() + "' has");
        }
    }
    return problems;
}

// ---------------------------------------------------------------- states

void Animator::Restart() {
    // Parameter i of the controller is kept at index i here, so the list is rebuilt in the
    // controller's order.
    parameters_.clear();
    current_ = {};
    next_ = {};
    transitionElapsed_ = transitionDuration_ = 0;
    // A pass that is under way sees the changed serial and stops before it works with the replaced
    // states.
    ++playSerial_;
    const AnimatorController* controller = controller_.get();
    if (!controller) return;
    for (const AnimatorParameter& parameter : controller->parameters()) {
        ParameterValue value{};
        switch (parameter.type) {
            case AnimatorParameterType::Float:
                value.f = parameter.defaultFloat;
                break;
            case AnimatorParameterType::Int:
                value.i = parameter.defaultInt;
                break;
            // Bool and Trigger parameters share the boolean field.
            default:
                value.b = parameter.defaultBool;
                break;
        }
        parameters_.push_back(value);
    }
    // A negative default state means that none is entered, and Advance then does nothing until
    // Play picks one.
    if (controller->defaultState() >= 0) Enter(current_, controller->defaultState(), 0);
}

// Converts the normalized time to seconds: 0.25 in a 2 s clip starts at 0.5 s. The fresh mark
// makes the first AdvanceState stay at this time and include events lying exactly on it.
void Animator::Enter(StatePlayback& playback, int state, float normalizedTime) {
    playback.state = state;
    playback.time = normalizedTime * LengthOf(state);
    playback.fresh = true;
}

float Animator::LengthOf(int state) const {
    const AnimatorController* controller = controller_.get();
    const AnimationClip* clip = controller ? controller->ClipOf(state) : nullptr;
    return clip ? clip->length : 0;
}

// Counts in clip lengths. At 3 s, a looping 2 s clip gives 1.5, so the whole part is the number of
// finished rounds, while a clip played once stops at 1. A clip of no length counts as finished; a
// state with no clip gives 0.
float Animator::NormalizedTimeOf(const StatePlayback& playback) const {
    const AnimatorController* controller = controller_.get();
    const AnimationClip* clip = controller ? controller->ClipOf(playback.state) : nullptr;
    if (!clip) return 0;
    if (clip->length <= 0) return 1;
    const float normalized = playback.time / clip->length;
    return clip->loop ? normalized : std::clamp(normalized, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::InfoOf(const StatePlayback& playback) const {
    AnimatorStateInfo info;
    const AnimatorController* controller = controller_.get();
    if (!controller || playback.state < 0) return info;
    const AnimatorState& state = controller->states()[playback.state];
    info.name = state.name;
    info.speed = state.speed;
    info.normalizedTime = NormalizedTimeOf(playback);
    if (const AnimationClip* clip = controller->ClipOf(playback.state)) {
        info.length = clip->length;
        info.loop = clip->loop;
    }
    return info;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const AnimatorController* controller = controller_.get();
    const std::string who = "Animator on '" + gameObject().name() + "'";
    // Layer -1 is accepted as well and means the same single layer.
    if (layer != 0 && layer != -1) {
        Log::Error(who + ": Play(\"" + std::string(stateName) + "\") on layer " + std::to_string(layer) +
                   ": the animator has one layer, 0");
        return;
    }
    const int state = controller ? controller->FindState(stateName) : -1;
    // A failed lookup returns before anything is changed, so the present state plays on.
    if (state < 0) {
        Log::Error(who + ": Play(\"" + std::string(stateName) + "\"): " +
                   (controller ? "the controller '" + controller->name() + "' has no such state"
                               : std::string("the animator has no controller")));
        return;
    }
    // Play cuts over at once: a blend in progress is dropped together with the state it was
    // leading to. The new pose is written by the next Advance, not here.
    next_ = {};
    transitionElapsed_ = transitionDuration_ = 0;
    Enter(current_, state, normalizedTime);
    // Raised even when the same state is played again, so a pass interrupted by an event handler
    // notices the restart.
    ++playSerial_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) {
        Log::Error("Animator on '" + gameObject().name() + "': layer " + std::to_string(layer) +
                   " does not exist (there is one layer, 0)");
        return {};
    }
    return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // Outside a transition, or for a layer other than 0, the result is an empty info.
    if (!IsInTransition(layer)) return {};
    return InfoOf(next_);
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && next_.state >= 0; }

// ---------------------------------------------------------------- parameters

int Animator::ParameterFor(std::string_view name, AnimatorParameterType type) const {
    // The shared lookup of the setters and getters. It returns -1 after a warning when the name is
    // unknown or the type differs, so setters then change nothing and getters return false or 0.
    const AnimatorController* controller = controller_.get();
    const int index = controller ? controller->FindParameter(name) : -1;
    const std::string who = "Animator on '" + gameObject().name() + "': ";
    if (index < 0) {
        Log::Warning(who + "parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    // The size check covers a controller that lists more parameters than Restart copied.
    if (controller->parameters()[index].type != type || static_cast<size_t>(index) >= parameters_.size()) {
        // Indexed by the type's numeric value, so the names must stay in the order of the enum.
        static constexpr const char* kTypeNames[] = {"Float", "Int", "Bool", "Trigger"};
        Log::Warning(who + "parameter '" + std::string(name) + "' is not a " + kTypeNames[static_cast<int>(type)]);
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterFor(name, AnimatorParameterType::Bool); i >= 0) parameters_[i].b = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = ParameterFor(name, AnimatorParameterType::Int); i >= 0) parameters_[i].i = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = ParameterFor(name, AnimatorParameterType::Float); i >= 0) parameters_[i].f = value;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger stays set until a transition that has it as a condition is taken, or until
    // ResetTrigger or Restart clears it.
    if (const int i = ParameterFor(name, AnimatorParameterType::Trigger); i >= 0) parameters_[i].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterFor(name, AnimatorParameterType::Trigger); i >= 0) parameters_[i].b = false;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterFor(name, AnimatorParameterType::Bool);
    return i >= 0 && parameters_[i].b;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterFor(name, AnimatorParameterType::Int);
    return i >= 0 ? parameters_[i].i : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterFor(name, AnimatorParameterType::Float);
    return i >= 0 ? parameters_[i].f : 0;
}

// ---------------------------------------------------------------- the pass

void Animator::Advance(float deltaTime) {
    if (!controller_ || current_.state < 0) return;
    // Taken before any event handler can run. Together they show afterwards whether this object
    // still exists and whether Play or Restart has replaced the states.
    const Ref<Animator> self(this);
    const uint32_t serial = playSerial_;
    // The state's own speed is multiplied in per state. With a delta of 0.02, an animator speed of
    // 2 and a state speed of 0.5, the state moves 0.02 s while a transition moves 0.04 s.
    const float scale = deltaTime * speed_;
    const float currentSpeed = controller_->states()[current_.state].speed;
    // False means that a handler changed or ended the playback; the pass stops without writing a
    // pose from states that no longer apply.
    if (!AdvanceState(current_, scale * currentSpeed)) return;
    if (next_.state >= 0) {
        if (!AdvanceState(next_, scale * controller_->states()[next_.state].speed)) return;
        // The absolute value lets a transition finish when the animator runs backwards too.
        transitionElapsed_ += std::abs(scale);
        if (transitionElapsed_ >= transitionDuration_) {
            // The new state keeps the time it reached while blending. Its own transitions are
            // looked at from the next pass on, since none are checked while a blend runs.
            current_ = next_;
            next_ = {};
        }
    } else {
        UpdateTransitions();
        // Entering a state runs the events at its entry time inside UpdateTransitions, which
        // reports nothing back, so their effects are checked here.
        if (!IsUsable(self) || serial != playSerial_) return;
    }
    WritePose();
}

bool Animator::AdvanceState(StatePlayback& playback, float step) {
    const float from = playback.time;
    // A state just entered does not step yet, so its first pose and its events at the entry time
    // are not jumped over.
    const bool includeFrom = playback.fresh;
    playback.fresh = false;
    if (!includeFrom) playback.time += step;
    const float length = LengthOf(playback.state);
    const AnimationClip* clip = controller_->ClipOf(playback.state);
    // A clip played once stands at its end; its time stops there too.
    if (clip && !clip->loop) playback.time = std::clamp(playback.time, 0.0f, length);
    // Events run only when time moves forwards; playing backwards passes them silently.
    if (!clip || clip->events.empty() || playback.time < from) return true;
    // A clip that has stopped at its end comes here in each further pass, so an event on its last
    // frame is not repeated.
    if (playback.time == from && !includeFrom) return true;
    return RunEvents(playback.state, from, playback.time, includeFrom);
}

// Runs the events after `from` up to and including `to`; `from` itself counts only on entry. With
// steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 therefore runs in the first step only. False
// stops the pass.
bool Animator::RunEvents(int state, float from, float to, bool includeFrom) {
    const AnimationClip& clip = *controller_->ClipOf(state);
    const auto reached = [&](float eventTime, float a, float b, bool withA) {
        return (withA ? eventTime >= a : eventTime > a) && eventTime <= b;
    };
    if (!clip.loop || clip.length <= 0) {
        for (const AnimationEvent& event : clip.events)
            if (reached(event.time, from, to, includeFrom) && !RunEvent(clip, event)) return false;
        return true;
    }
    // Looping time keeps growing, so it is split into a round and a time within it. In a 2 s clip,
    // 1.5 to 4.5 is round 0 at 1.5 up to round 2 at 0.5.
    const float fromRound = std::floor(from / clip.length);
    const float toRound = std::floor(to / clip.length);
    const float fromLocal = from - fromRound * clip.length;
    const float toLocal = to - toRound * clip.length;
    if (fromRound == toRound) {
        for (const AnimationEvent& event : clip.events)
            if (reached(event.time, fromLocal, toLocal, includeFrom) && !RunEvent(clip, event)) return false;
        return true;
    }
    // Past the end of a round: the rest of this round, then the next one's start; rounds passed
    // over whole run each event once.
    const bool wholeRound = toRound - fromRound >= 2;
    // An event at the clip's full length belongs to the round that ends: a step from 1.9 to 2.0 in
    // a 2 s clip runs the events at 2 here and those at 0 in the loop below.
    for (const AnimationEvent& event : clip.events)
        if ((includeFrom ? event.time >= fromLocal : event.time > fromLocal) && !RunEvent(clip, event)) return false;
    for (const AnimationEvent& event : clip.events) {
        // The exact opposite of the test in the loop above, so no event runs twice in one pass.
        const bool before = includeFrom ? event.time < fromLocal : event.time <= fromLocal;
        if (before && (wholeRound || event.time <= toLocal) && !RunEvent(clip, event)) return false;
    }
    return true;
}

// Offers one event to all components of the object. False tells the callers to drop the remaining
// events because the playback was replaced or the animator is no longer active.
bool Animator::RunEvent(const AnimationClip& clip, const AnimationEvent& event) {
    const Ref<Animator> self(this);
    const uint32_t serial = playSerial_;
    // Handlers may add or remove components, so the loop walks over a copy of the list and skips
    // receivers that have gone.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : gameObject().components()) receivers.emplace_back(component.get());
    bool called = false;
    for (const Ref<Component>& receiver : receivers) {
        if (!IsUsable(receiver)) continue;
        try {
            // The call stands left of the ||, so later components still receive the event after
            // one has taken it.
            called = AnimationEvents::Call(*receiver, event) || called;
        } catch (const std::exception& e) {
            // A handler that threw was still found, so the message below about an unregistered
            // method must not follow.
            called = true;
            Log::Error("Animator on '" + gameObject().name() + "': clip '" + clip.name + "': the event \"" +
                       event.functionName + "\" at " + SecondsText(event.time) + " failed: " + e.what());
        }
        // Checked after each receiver because nothing of this object may be touched once a handler
        // has destroyed it.
        if (!IsUsable(self)) return false;
    }
    if (!called)
        Log::Error("Animator on '" + gameObject().name() + "': clip '" + clip.name + "': the event at " +
                   SecondsText(event.time) + " calls \"" + event.functionName +
                   "\", which no component of the object has registered");
    // A Play from one handler does not keep the other components from this event; it only stops
    // the events after it.
    return serial == playSerial_ && isActiveAndEnabled();
}

// All conditions must hold, so a transition without conditions passes at once.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameter& parameter = controller_->parameters()[condition.parameter];
        const ParameterValue value = parameters_[condition.parameter];
        // Greater and Less compare as floats for both number types.
        const float number = parameter.type == AnimatorParameterType::Float ? value.f : static_cast<float>(value.i);
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If:
                holds = value.b;
                break;
            case ConditionMode::IfNot:
                holds = !value.b;
                break;
            case ConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case ConditionMode::Equals:
                // Equality works on the integer field, with the threshold cut to a whole number:
                // 2.0 compares as 2.
                holds = value.i == static_cast<int>(condition.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = value.i != static_cast<int>(condition.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes the first transition in list order that is ready, and at most one per pass, so states that
// lead to each other cannot loop here.
void Animator::UpdateTransitions() {
    const AnimatorState& state = controller_->states()[current_.state];
    for (const AnimatorTransition& transition : state.transitions) {
        // With an exit time of 0.75 a 2 s clip must have played 1.5 s. A looping clip's normalized
        // time keeps rising, so the point stays passed in later rounds.
        if (transition.hasExitTime && NormalizedTimeOf(current_) < transition.exitTime) continue;
        if (!ConditionsHold(transition)) continue;
        // Only the transition taken uses up its triggers; a trigger that was set but led nowhere
        // waits for a later pass.
        for (const AnimatorCondition& condition : transition.conditions)
            if (controller_->parameters()[condition.parameter].type == AnimatorParameterType::Trigger)
                parameters_[condition.parameter].b = false;
        if (transition.duration > 0) {
            // The current state plays on beside the new one until the duration is over. The offset
            // is normalized: 0.5 in a 4 s clip enters at 2 s.
            Enter(next_, transition.destination, transition.offset);
            transitionElapsed_ = 0;
            transitionDuration_ = transition.duration;
            // A zero step uses up the fresh mark and runs the events at the entry time, so the
            // next pass moves the state normally.
            AdvanceState(next_, 0);
        } else {
            Enter(current_, transition.destination, transition.offset);
            AdvanceState(current_, 0);
        }
        return;
    }
}

// ---------------------------------------------------------------- the pose

void Animator::Sample(const StatePlayback& playback, Pose& pose) const {
    // Only the flags are cleared. Values of an earlier sample stay in the arrays, so a reader must
    // check `written` first.
    std::fill(pose.written.begin(), pose.written.end(), 0);
    const AnimationClip* clip = controller_->ClipOf(playback.state);
    if (!clip) return;
    const size_t clipIndex = static_cast<size_t>(controller_->states()[playback.state].clip);
    if (clipIndex >= bound_.trackBindings.size()) return;  // not bound yet
    float time = playback.time;
    if (clip->loop && clip->length > 0) {
        // fmod keeps the sign, so backward play needs the correction: -0.5 in a 2 s clip becomes
        // 1.5.
        time = std::fmod(time, clip->length);
        if (time < 0) time += clip->length;
    }
    const std::vector<int>& bound = bound_.trackBindings[clipIndex];
    for (size_t t = 0; t < clip->tracks.size(); ++t) {
        const int binding = bound[t];
        if (binding < 0) continue;
        const AnimationTrack& track = clip->tracks[t];
        if (IsSprite(track.property)) {
            pose.sprites[binding] = bound_.trackSprites[clipIndex][t][track.KeyAt(time)].get();
        } else {
            pose.values[binding] = track.Sample(time);
        }
        // When two tracks of a clip share a binding, the later one has overwritten the earlier
        // value.
        pose.written[binding] = 1;
    }
}

void Animator::WritePose() {
    Pose& from = poses_[0];
    Pose& to = poses_[1];
    Sample(current_, from);
    const bool blending = next_.state >= 0;
    float weight = 0;
    if (blending) {
        Sample(next_, to);
        // 0.1 s into a 0.4 s transition gives the weight 0.25.
        weight = transitionDuration_ > 0 ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 1;
    }
    for (size_t b = 0; b < bound_.bindings.size(); ++b) {
        const bool inFrom = from.written[b] != 0;
        const bool inTo = blending && to.written[b] != 0;
        // A property that neither state animates is left alone and keeps its last value.
        if (!inFrom && !inTo) continue;
        const Binding& binding = bound_.bindings[b];
        // A property animated by only one of the two states takes that state's value in full, with
        // no fading towards what the object had before.
        Vector4 value = inFrom ? from.values[b] : to.values[b];
        // At weight 0.25, values of 10 and 20 blend to 12.5. Sprites and activation cannot be
        // mixed, so they switch to the next state's value as soon as the transition begins.
        if (inFrom && inTo)
            value = AnimationTrack::IsDiscrete(binding.property)
                        ? to.values[b]
                        : from.values[b] + (to.values[b] - from.values[b]) * weight;
        Sprite* sprite = inTo ? to.sprites[b] : from.sprites[b];
        Component* target = binding.target.get();
        // The component may have been destroyed since it was bound; its tracks are then passed
        // over.
        if (!target) continue;
        // The casts below rely on TargetOn having chosen the component by this same property, so a
        // new property must be added to both switches.
        switch (binding.property) {
            case AnimatedProperty::LocalPosition:
                static_cast<Transform*>(target)->SetLocalPosition(Vector3(value));
                break;
            case AnimatedProperty::LocalEulerAngles:
                static_cast<Transform*>(target)->SetLocalEulerAngles(Vector3(value));
                break;
            case AnimatedProperty::LocalScale:
                static_cast<Transform*>(target)->SetLocalScale(Vector3(value));
                break;
            case AnimatedProperty::SpriteRendererColor:
                static_cast<SpriteRenderer*>(target)->SetColor(Color(value.x, value.y, value.z, value.w));
                break;
            case AnimatedProperty::SpriteRendererAlpha: {
                auto* renderer = static_cast<SpriteRenderer*>(target);
                // Only the alpha is animated; red, green and blue are read back from the renderer,
                // so a colour set elsewhere is kept.
                renderer->SetColor(renderer->color().WithAlpha(value.x));
                break;
            }
            case AnimatedProperty::ImageColor:
                static_cast<Image*>(target)->SetColor(Color(value.x, value.y, value.z, value.w));
                break;
            case AnimatedProperty::ImageAlpha: {
                auto* image = static_cast<Image*>(target);
                image->SetColor(image->color().WithAlpha(value.x));
                break;
            }
            case AnimatedProperty::CanvasGroupAlpha:
                static_cast<CanvasGroup*>(target)->SetAlpha(value.x);
                break;
            case AnimatedProperty::SpriteRendererSprite:
                static_cast<SpriteRenderer*>(target)->SetSprite(sprite);
                break;
            case AnimatedProperty::ImageSprite:
                static_cast<Image*>(target)->SetSprite(sprite);
                break;
            case AnimatedProperty::Active:
                // Activation comes as a number, and anything above 0.5 counts as on.
                if (GameObject* object = binding.object.get()) object->SetActive(value.x > 0.5f);
                break;
            case AnimatedProperty::SpriteRendererMaterialFloat:
                static_cast<SpriteRenderer*>(target)->material()->SetFloat(binding.materialProperty, value.x);
                break;
            case AnimatedProperty::ImageMaterialFloat:
                // An image can be without a material, in which case the value has nowhere to go.
                if (Material* material = static_cast<Image*>(target)->material())
                    material->SetFloat(binding.materialProperty, value.x);
                break;
        }
    }
}

}  // namespace engine
