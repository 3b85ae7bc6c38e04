/*
 * Plays the shipped sounds and three of the shipped films through the SDL backend and checks what
 * comes out. The sound tests walk the content's clip list, let a source play each clip for one
 * short frame and copy the decoded samples out of its mixer channel, then judge their length,
 * loudness and loop seam. The film test steps a player from start to end and looks at its texture,
 * its sound channel and its events. A headless runtime supplies the clock, and its Render phase
 * drives the backend, so nothing plays until a test steps it.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/media/SdlAudioOutput.h"
#include "engine/sdl/media/SdlMedia.h"
#include "engine/video/Mp4MovieHeader.h"
#include "engine/video/VideoPlayer.h"
#include "tests/media/ShippedMedia.h"

using namespace engine;
using shippedmedia::ListedClip;

namespace {

// The shipped content's sounds and cut-scenes played by the desktop backend's players.
class ShippedMediaPlays : public ::testing::Test {
protected:
    ShippedMediaPlays() {
        rt.runtime().AddPhaseHook(FramePhase::Render, [this] { media.Update(); });
    }

    // The decoded samples of a clip as the mixer holds them (16-bit, interleaved), empty when it
    // does not play.
    std::vector<int16_t> Decoded(AudioClip& clip) {
        auto& source = GameObject::Create("Sound").AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(&clip);
        source.Play();
        // The channel is assigned during a frame, not inside Play(), so one short step is needed
        // before it can be asked for.
        rt.Step(0.01);
        const int channel = media.audio().ChannelOf(source);
        std::vector<int16_t> samples;
        if (channel >= 0 && Mix_GetChunk(channel)) {
            const Mix_Chunk& chunk = *Mix_GetChunk(channel);
            const auto* data = reinterpret_cast<const int16_t*>(chunk.abuf);
            // alen counts bytes, hence the division by the sample size. The samples are copied
            // because the source is destroyed before they are returned.
            samples.assign(data, data + chunk.alen / sizeof(int16_t));
        }
        GameObject::Destroy(&source.gameObject());
        // Lets the destroyed source give up its channel before the next clip is played.
        rt.Step(0.01);
        return samples;
    }

    HeadlessRuntime rt;
    SdlMedia media{rt.runtime()};
};

}  // namespace

TEST_F(ShippedMediaPlays, EveryShippedClipDecodesToItsDeclaredLength) {
    ASSERT_TRUE(media.audio().isOpen());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 while the mixer is closed. The rate and channel count come from the
    // open device, because the samples are in its format and not in the file's.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    const std::vector<ListedClip> clips = shippedmedia::ListedClips(shippedmedia::ShippedContentRoot());
    ASSERT_FALSE(clips.empty());
    for (const ListedClip& listed : clips) {
        SCOPED_TRACE(listed.listedIn + ": " + listed.name);
        AudioClip clip(listed.name, listed.file, static_cast<float>(listed.length));
        const std::vector<int16_t> samples = Decoded(clip);
        ASSERT_FALSE(samples.empty()) << "the mixer cannot play " << listed.file;
        // The vector holds single samples, so they are divided by channels first and then by rate:
        // 88200 samples in stereo at 44100 Hz make one second.
        const double seconds = static_cast<double>(samples.size()) / channels / frequency;
        EXPECT_NEAR(seconds, listed.length, 0.01);
        // Compares by distance from zero, so a deep negative peak counts as much as a positive
        // one. std::abs works on int here, so -32768 becomes 32768 without overflowing.
        const int16_t loudest = *std::max_element(samples.begin(), samples.end(),
                                                  [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(loudest), 3000) << "it can be heard";
        EXPECT_LT(std::abs(loudest), 32767) << "it does not clip";
    }
}

// A loop whose end does not run into its start clicks at every turn: the step from the last
// frame to the first must be no rougher than the music's own note onsets (its steepest thousandth).
TEST_F(ShippedMediaPlays, MusicLoopsJoinTheirEndToTheirStartWithoutAJump) {
    ASSERT_TRUE(media.audio().isOpen());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    int loops = 0;
    for (const ListedClip& listed : shippedmedia::ListedClips(shippedmedia::ShippedContentRoot())) {
        if (!listed.name.starts_with("BGM/")) continue;
        SCOPED_TRACE(listed.name);
        ++loops;
        AudioClip clip(listed.name, listed.file, static_cast<float>(listed.length));
        const std::vector<int16_t> samples = Decoded(clip);
        // With more than two frames there is at least one step to measure, so the percentile below
        // has a valid index.
        ASSERT_GT(samples.size(), static_cast<size_t>(channels) * 2);
        std::vector<int> steps;
        // Starts at the second frame and looks back by channels, so a sample is compared with the
        // one before it in the same channel and left is never compared with right.
        for (size_t i = channels; i < samples.size(); ++i)
            steps.push_back(std::abs(samples[i] - samples[i - channels]));
        // The position below which 99.9 percent of the steps fall: of 1,000,000 steps it is index
        // 999,000. nth_element puts the right value there without sorting the rest.
        const size_t steep = steps.size() * 999 / 1000;
        std::nth_element(steps.begin(), steps.begin() + steep, steps.end());
        const int usual = steps[steep];
        for (int c = 0; c < channels; ++c) {
            // The first frame starts at index 0 and the last at size - channels; c picks the same
            // channel in both.
            const int seam = std::abs(samples[c] - samples[samples.size() - channels + c]);
            EXPECT_LE(seam, usual) << "channel " << c << ": the seam jumps " << seam << ", the music's steps reach "
                                   << usual;
        }
    }
    // Guards against the name filter quietly matching nothing. Adding or removing a clip under
    // BGM/ means changing this number.
    EXPECT_EQ(loops, 7);
}

TEST_F(ShippedMediaPlays, TheIntroAndTheGuidesCutScenesPlayWithPictureAndSound) {
    ASSERT_TRUE(media.audio().isOpen());
    for (const char* name : {"Intro", "Start", "1"}) {
        SCOPED_TRACE(name);
        const std::string file = shippedmedia::ShippedContentRoot() + "/StreamingAssets/Video/" + name + ".mp4";
        Texture2D texture("VideoTexture", 270, 480);
        auto& player = GameObject::Create("VideoPlayer").AddComponent<VideoPlayer>();
        std::vector<std::string> errors;
        int ended = 0;
        player.errorReceived.AddListenerUnowned([&errors](const std::string& message) { errors.push_back(message); });
        player.loopPointReached.AddListenerUnowned([&ended] { ++ended; });
        player.SetPlayOnAwake(false);
        player.SetUrl(file);
        player.SetTargetTexture(&texture);
        auto& sound = player.gameObject().AddComponent<AudioSource>();
        sound.SetPlayOnAwake(false);
        player.SetTargetAudioSource(0, &sound);
        player.Play();
        rt.StepFrames(6, 0.25);
        ASSERT_TRUE(errors.empty()) << errors[0];
        ASSERT_TRUE(player.isPlaying());
        // The expected length is read from the file's header by separate code, so the player is
        // not measured against itself.
        EXPECT_NEAR(player.length(), Mp4MovieHeader::ReadFile(file).length(), 0.05);
        EXPECT_GT(texture.version(), 0u) << "pictures arrive";
        // The centre of the 270 x 480 texture. A sum over 60, out of 765, is enough to tell a
        // picture from black.
        const Color32 middle = texture.GetPixel(135, 240);
        EXPECT_GT(middle.r + middle.g + middle.b, 60) << "1.5 s in, the picture has faded in";
        EXPECT_GT(Mix_Playing(-1), 0) << "its sound plays";
        while (ended == 0 && rt.runtime().time() < 60) rt.Step(0.25);
        // The wait above gives up at 60 s of runtime, so a film that does not end fails here
        // instead of hanging the test. That clock runs on from film to film, so the three share
        // the 60 s.
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(errors.empty());
        // The listeners refer to errors and ended, and the player to texture, all of which end
        // with this round. The player therefore has to go first, with a frame to carry it out.
        GameObject::Destroy(&player.gameObject());
        rt.Step(0.01);
    }
}
