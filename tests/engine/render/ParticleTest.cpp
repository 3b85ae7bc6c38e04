/*
 * Drives particle effects through their life frame by frame and checks when they stop emitting,
 * when they end and what happens to their object then. The fixture builds an effect on an inactive
 * object beside a listener that counts stop notices. A test activates the object, which starts the
 * effect, and then steps the runtime by fixed frame times.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Counts the stop notices its object gets, with the game time of the last.
class StopListener : public Component {
public:
    int stops = 0;
    // Stays -1 until the first notice, so it cannot be mistaken for a stop at time 0.
    double at = -1;
    void OnParticleSystemStopped() override {
        ++stops;
        at = Time::timeAsDouble();
    }
};

class ParticleTest : public ::testing::Test {
protected:
    // The object is switched off before the component is added, because an effect plays as soon as
    // it is enabled and would otherwise start with unset times. The caller activates it once it is
    // configured.
    ParticleSystem& Effect(float duration, float lifetime, ParticleSystem::StopAction action) {
        GameObject& go = GameObject::Create("ClickEffect");
        go.SetActive(false);
        auto& effect = go.AddComponent<ParticleSystem>();
        effect.SetDuration(duration);
        effect.SetStartLifetime(lifetime);
        effect.SetStopAction(action);
        // Points to the listener of the effect built last; a second call in the same test replaces
        // it.
        listener = &go.AddComponent<StopListener>();
        return effect;
    }

    HeadlessRuntime rt;
    StopListener* listener = nullptr;
};

}  // namespace

// Emission takes the first 1.0 s, and the last particles need another 0.5 s. After 10 frames of
// 0.1 s the effect is therefore still playing, and only after 15 does it end and notify.
TEST_F(ParticleTest, AOneShotEffectEndsAfterItsDurationAndLifetimeAndNotifiesOnce) {
    ParticleSystem& effect = Effect(1.0f, 0.5f, ParticleSystem::StopAction::Callback);
    effect.gameObject().SetActive(true);
    EXPECT_TRUE(effect.isPlaying()) << "plays when enabled";
    rt.StepFrames(10, 0.1);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying()) << "its last particles still live";
    rt.StepFrames(5, 0.1);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(listener->stops, 1);
    // Steps of 0.1 are not exact in binary, so the time is compared with a tolerance.
    EXPECT_NEAR(listener->at, 1.5, 1e-6);
    rt.StepFrames(10, 0.1);
    EXPECT_EQ(listener->stops, 1);

    effect.gameObject().SetActive(false);
    effect.gameObject().SetActive(true);
    rt.StepFrames(15, 0.1);
    EXPECT_EQ(listener->stops, 2) << "a pooled effect plays again each time it is shown";
}

TEST_F(ParticleTest, StoppingFadesOverTheLifetimeAndClearEndsSilently) {
    ParticleSystem& effect = Effect(5.0f, 0.3f, ParticleSystem::StopAction::Callback);
    effect.SetLoop(true);
    effect.gameObject().SetActive(true);
    // 80 frames are 8 s, well past the duration of 5 s, so only the loop keeps it emitting.
    rt.StepFrames(80, 0.1);
    EXPECT_TRUE(effect.isEmitting()) << "a looping effect goes on";
    effect.Stop();
    // Three frames cover the lifetime of 0.3 s that the remaining particles have after Stop.
    rt.StepFrames(3, 0.1);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(listener->stops, 1);
    effect.Play();
    // Clear sends no notice, so the count stays at the 1 from the earlier Stop.
    effect.Clear();
    rt.StepFrames(10, 0.1);
    EXPECT_EQ(listener->stops, 1);
}

// With a lifetime of 0 an effect ends together with its duration of 0.2 s, which three frames
// pass.
TEST_F(ParticleTest, StopActionsDisableOrDestroyTheObject) {
    ParticleSystem& disabling = Effect(0.2f, 0.0f, ParticleSystem::StopAction::Disable);
    disabling.gameObject().SetActive(true);
    ParticleSystem& destroying = Effect(0.2f, 0.0f, ParticleSystem::StopAction::Destroy);
    destroying.gameObject().SetActive(true);
    // The Ref is taken before the step because the plain reference must not be used once the
    // object is destroyed; the Ref then reads as empty.
    Ref<GameObject> destroyed(destroying.gameObject());
    rt.StepFrames(3, 0.1);
    EXPECT_FALSE(disabling.gameObject().activeSelf());
    EXPECT_FALSE(destroyed);
}

// A negative value is ignored without an exception, and the earlier setting stays.
TEST_F(ParticleTest, NegativeTimesAreRefused) {
    ParticleSystem& smoke = Effect(2.0f, 1.0f, ParticleSystem::StopAction::None);
    smoke.SetDuration(-1);
    smoke.SetStartLifetime(-0.5f);
    EXPECT_FLOAT_EQ(smoke.duration(), 2.0f);
    EXPECT_FLOAT_EQ(smoke.startLifetime(), 1.0f);
}
