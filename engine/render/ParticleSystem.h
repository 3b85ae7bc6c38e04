#pragma once

#include "engine/core/Component.h"

namespace engine {

// A particle effect as the game drives it: played, stopped, and told when it ends. The look of the
// particles is the drawing backend's; here the effect has a duration. A non-looping effect stops
// by itself once its duration plus the particles' lifetime has passed; with the stop action
// Callback every component on its object then gets OnParticleSystemStopped, with Disable the object
// is switched off, with Destroy it is destroyed.
class ParticleSystem : public Component {
public:
    enum class StopAction { None, Disable, Destroy, Callback };

    float duration() const { return duration_; }
    void SetDuration(float seconds);
    // How long each particle lives after it was emitted.
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    // The drawing shows a looping effect as if it had already run a cycle (smoke that is there at
    // once); the timing is that of a fresh start.
    bool prewarm() const { return prewarm_; }
    void SetPrewarm(bool value) { prewarm_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    StopAction stopAction() const { return stopAction_; }
    void SetStopAction(StopAction action) { stopAction_ = action; }

    void Play();
    // Stops emitting; the effect is stopped once the last particles have lived out.
    void Stop();
    // Stops at once, particles and all (no stop action).
    void Clear();
    bool isPlaying() const { return state_ != State::Stopped; }
    bool isEmitting() const { return state_ == State::Emitting; }
    // Seconds since the current cycle started.
    float time() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Emitting, Fading };

    void Finish();

    double time_ = 0;
    double fadeLeft_ = 0;
    int startFrame_ = -1;
    float duration_ = 1;
    float startLifetime_ = 1;
    bool loop_ = false;
    bool prewarm_ = false;
    bool playOnAwake_ = true;
    StopAction stopAction_ = StopAction::None;
    State state_ = State::Stopped;
};

}  // namespace engine
