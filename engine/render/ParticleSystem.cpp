/*
 * Times a particle system's life without handling single particles. Play starts emitting, the end
 * of the duration or Stop turns that into fading for one start lifetime, and Update then calls
 * Finish, which runs the stop action. Clear and OnDisable stop at once and skip that action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

bool Checked(float seconds, const char* what) {
    // NaN fails this comparison, so it is refused as well.
    if (seconds >= 0) return true;
    Log::Error(std::string("a particle system's ") + what + " cannot be negative or NaN");
    return false;
}

}  // namespace

void ParticleSystem::SetDuration(float seconds) {
    if (Checked(seconds, "duration")) duration_ = seconds;
}

void ParticleSystem::SetStartLifetime(float seconds) {
    if (Checked(seconds, "start lifetime")) startLifetime_ = seconds;
}

void ParticleSystem::Play() {
    if (state_ == State::Emitting) return;
    time_ = 0;
    state_ = State::Emitting;
    // Lets Update skip the frame Play was called in, whose delta time covers time before the
    // start.
    startFrame_ = Time::frameCount();
}

void ParticleSystem::Stop() {
    if (state_ != State::Emitting) return;
    state_ = State::Fading;
    fadeLeft_ = startLifetime_;
}

void ParticleSystem::Clear() { state_ = State::Stopped; }

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() { state_ = State::Stopped; }

void ParticleSystem::Update() {
    if (state_ == State::Stopped || Time::frameCount() == startFrame_) return;
    const double dt = Time::deltaTime();
    if (state_ == State::Emitting) {
        time_ += dt;
        // The small tolerance keeps rounding in the summed steps from costing an extra frame.
        if (time_ + 1e-6 < duration_) return;
        // A zero duration cannot loop, as fmod by zero gives NaN. Otherwise the overshoot carries
        // over: 2.1 with a duration of 2 continues at 0.1.
        if (loop_ && duration_ > 0) {
            time_ = std::fmod(time_, static_cast<double>(duration_));
            return;
        }
        // The last particles were emitted at the end of the cycle; they live out their lifetime.
        state_ = State::Fading;
        // Time past the end counts as fading already done: a lifetime of 1 with 0.1 overshoot
        // leaves 0.9.
        fadeLeft_ = startLifetime_ - (time_ - duration_);
    } else {
        fadeLeft_ -= dt;
    }
    if (fadeLeft_ <= 1e-6) Finish();
}

void ParticleSystem::Finish() {
    // Set before the action, so a callback that calls Play again is not undone.
    state_ = State::Stopped;
    switch (stopAction_) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            GameObject::Destroy(&gameObject());
            break;
        case StopAction::Callback:
            for (Component* c : gameObject().GetComponents<Component>()) c->OnParticleSystemStopped();
            break;
    }
}

}  // namespace engine
