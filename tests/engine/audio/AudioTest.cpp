/*
 * Checks playback by stepping a headless runtime in fixed slices of game time, so the results
 * depend on the number of steps and not on real time or a sound device. A fixture builds sources
 * that share one clip of 1 second, and the tests play, pause, stop or disable them and then read
 * the state and position back. The last tests cover the limits on source settings and how a mixer
 * group's decibel level scales a source's volume.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioSource& Source() {
        // The object is active when the component is added, so play on awake is turned off before
        // the clip is set; playback then starts only when a test calls Play.
        auto& source = GameObject::Create("Audio").AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(&clip);
        return source;
    }

    HeadlessRuntime rt;
    // Sources are given this clip's address, so it lives in the fixture and outlasts the test
    // body.
    AudioClip clip{"c_door", 1.0f};
};

}  // namespace

TEST_F(AudioTest, AClipEndsAfterItsLengthOfGameTime) {
    AudioSource& source = Source();
    source.Play();
    // Nine steps of 0.1 bring the clip to 0.9 s, still playing; the tenth, after the loop, reaches
    // the 1 s length and ends it.
    for (int frame = 1; frame < 10; ++frame) {
        rt.Step(0.1);
        ASSERT_TRUE(source.isPlaying()) << "frame " << frame;
    }
    rt.Step(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 1) << "an ended clip stays at its end";
    source.Stop();
    EXPECT_FLOAT_EQ(source.time(), 0);
}

TEST_F(AudioTest, PitchSpeedsUpAndLoopingWraps) {
    AudioSource& fast = Source();
    fast.SetPitch(2);
    fast.Play();
    rt.StepFrames(5, 0.1);
    EXPECT_FALSE(fast.isPlaying()) << "pitch 2 plays a 1 s clip in 0.5 s";

    AudioSource& looping = Source();
    looping.SetLoop(true);
    looping.Play();
    // 13 steps make 1.3 s, which wraps once past the 1 s length and leaves 0.3 s.
    rt.StepFrames(13, 0.1);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(looping.time(), 0.3f, 1e-4f);
}

TEST_F(AudioTest, PauseKeepsThePlaceAndStopOrDisableRewinds) {
    AudioSource& source = Source();
    source.Play();
    rt.StepFrames(4, 0.1);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // These 2 s would run past the end of the clip if paused time counted, yet the position is
    // still 0.4 after UnPause.
    rt.StepFrames(20, 0.1);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying()) << "play on awake is off";
    EXPECT_FLOAT_EQ(source.time(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject& go = GameObject::Create("Intro");
    // Deactivated first, so that the clip is already in place when activation triggers play on
    // awake.
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(&clip);
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, ValuesAreKeptInRange) {
    AudioSource& source = Source();
    source.SetVolume(3);
    source.SetPriority(-5);
    source.SetSpatialBlend(2);
    EXPECT_FLOAT_EQ(source.volume(), 1);
    EXPECT_EQ(source.priority(), 0);
    EXPECT_FLOAT_EQ(source.spatialBlend(), 1);
}

TEST_F(AudioTest, MixerGroupsAreFoundBySubPathAndTheirLevelIsDecibels) {
    AudioMixer mixer("GameMixer");
    AudioMixerGroup& bgm = mixer.AddGroup("Master/Bgm", "BgmVolume");
    mixer.AddGroup("Master/Effect", "EffectVolume");
    mixer.AddGroup("Master/BgmExtra", "");
    // Names match whole path parts: "Bgm" does not find "Master/BgmExtra". A parent that was not
    // added as a group finds nothing, and an empty path finds all three.
    ASSERT_EQ(mixer.FindMatchingGroups("Bgm"), (std::vector<AudioMixerGroup*>{&bgm}));
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 0u);
    EXPECT_EQ(mixer.FindMatchingGroups("").size(), 3u);

    AudioSource& source = Source();
    source.SetVolume(0.6f);
    source.SetOutputAudioMixerGroup(&bgm);
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10^(dB/20), so 20 dB gives 10 and -80 dB gives 0.0001. At 20 dB the result is
    // 0.6 * 10 = 6, so the 0 to 1 limit on a source's own volume does not apply to the effective
    // volume.
    for (const Case c : {Case{0, 1}, Case{20, 10}, Case{-20, 0.1f}, Case{-80, 0.0001f}}) {
        ASSERT_TRUE(mixer.SetFloat("BgmVolume", c.db));
        EXPECT_NEAR(source.effectiveVolume(), 0.6f * c.gain, 1e-5f) << c.db << " dB";
    }
    float value = 0;
    EXPECT_FALSE(mixer.SetFloat("Unexposed", 1));
    EXPECT_FALSE(mixer.GetFloat("Unexposed", value));
    // Clearing puts the level back to 0 dB but leaves the name exposed, so GetFloat still
    // succeeds.
    EXPECT_TRUE(mixer.ClearFloat("BgmVolume"));
    EXPECT_TRUE(mixer.GetFloat("BgmVolume", value));
    EXPECT_FLOAT_EQ(value, 0);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 0);
}
