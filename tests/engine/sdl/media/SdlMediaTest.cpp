/*
 * Tests the SDL media backend by sending real movie and sound files, written to a temporary
 * directory, through a headless runtime whose clock the tests step by hand. The playback tests set
 * up a player or source, start it and step frames; a Render-phase hook calls media.Update() in
 * those frames, and the outcome is read from the texture, the listener counters or SDL_mixer's
 * channel state. Game time advances only through these steps, while the mixer consumes sound on
 * its own, so the expectations rest on stepped time. Other tests call the resampler, the
 * amplifier, the sound bank and the stream channel directly, and one runs with no audio device.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/media/SdlAudioOutput.h"
#include "engine/sdl/media/SdlAudioStream.h"
#include "engine/sdl/media/SdlMedia.h"
#include "engine/sdl/media/SdlSoundBank.h"
#include "engine/video/VideoPlayer.h"
#include "tests/TempDir.h"
#include "tests/engine/sdl/media/TestMediaFiles.h"

using namespace engine;

namespace {

constexpr Color32 kRed{220, 20, 20, 255};
constexpr Color32 kBlue{20, 20, 220, 255};
constexpr Color32 kWhite{235, 235, 235, 255};
constexpr Color32 kBlack{16, 16, 16, 255};

// Encoded pictures come back close to what went in, not exact.
::testing::AssertionResult Near(Color32 actual, Color32 expected) {
    // The limit applies to each channel separately, so 220 matches anything from 196 to 244. Alpha
    // is not compared: a transparent and an opaque pixel of the same colour count as near.
    const int tolerance = 24;
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << "), expected about (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

// Shares one runtime, one media backend and one target texture among the players and sources a
// test creates. The counters and the error list are shared too, so a test with several players
// sees their events added together.
class SdlMediaTest : public ::testing::Test {
protected:
    SdlMediaTest() {
        // Without this hook no step would reach the backend. It is added in the constructor body,
        // when media already exists.
        rt.runtime().AddPhaseHook(FramePhase::Render, [this] { media.Update(); });
    }

    VideoPlayer& Player(const std::string& url) {
        auto& player = GameObject::Create("VideoPlayer").AddComponent<VideoPlayer>();
        // Switched off so that nothing starts before the test calls Play() or Prepare() itself.
        player.SetPlayOnAwake(false);
        player.SetUrl(url);
        // The player gets the address of the fixture's texture; a test that wants another size
        // calls SetTargetTexture again before preparing.
        player.SetTargetTexture(&texture);
        player.prepareCompleted.AddListenerUnowned([this] { ++prepared; });
        player.loopPointReached.AddListenerUnowned([this] { ++ended; });
        player.errorReceived.AddListenerUnowned([this](const std::string& message) { errors.push_back(message); });
        return player;
    }

    std::string Movie(const std::string& name, const TestMovie& movie = {}) {
        const std::string path = dir.File(name);
        // The file is complete on return, so the path can go straight into Player().
        WriteTestMovie(path, movie);
        return path;
    }

    AudioSource& Source(AudioClip& clip) {
        auto& source = GameObject::Create("Sound").AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(&clip);
        return source;
    }

    int ChannelOf(const AudioSource& source) const { return media.audio().ChannelOf(source); }

    // Order matters: media is built from rt.runtime(), so rt has to be declared before it, and is
    // therefore also destroyed after it.
    HeadlessRuntime rt;
    TempDir dir{"sdl-media"};
    SdlMedia media{rt.runtime()};
    Texture2D texture{"VideoTexture", 64, 64};
    int prepared = 0;
    int ended = 0;
    std::vector<std::string> errors;
};

// Frames 0-4 red, 5-9 blue; the top half of every frame white in frame 0.
TestMovie TwoColourMovie() {
    TestMovie movie;
    movie.colour = [](int frame, int, int) { return frame < 5 ? kRed : kBlue; };
    return movie;
}

}  // namespace

// Play() on an unprepared player first has to prepare it, and the first step goes into that. The
// movie's clock then runs from the second step: nine steps make 0.9 s, still short of the 1.0 s
// length, and the tenth reaches the end.
TEST_F(SdlMediaTest, AMoviePlaysToItsEndOnTheGameClockAndReportsIt) {
    VideoPlayer& player = Player(Movie("Start.mp4"));
    player.Play();
    rt.Step(0.1);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(player.isPrepared());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(prepared, 1);
    EXPECT_NEAR(player.length(), 1.0, 0.05);
    rt.StepFrames(9, 0.1);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(player.isPlaying());
    rt.Step(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player.isPlaying());
    // Stepping on past the end shows that the end is reported once, not again in each later frame.
    rt.StepFrames(5, 0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(errors.empty());
}

// Pictures last 0.1 s each, so time t shows frame t / 0.1: 0.4 s is frame 4, the last red one, and
// 0.5 s is frame 5, the first blue one.
TEST_F(SdlMediaTest, PicturesLandInTheTextureWhenTheirTimeComes) {
    VideoPlayer& player = Player(Movie("1.mp4", TwoColourMovie()));
    player.Prepare();
    rt.Step(0.1);
    ASSERT_TRUE(player.isPrepared()) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kRed)) << "the first picture shows once prepared";
    // The version counts uploads, which the colour cannot show: frames 5 and 6 are both blue, and
    // only a higher version tells that the second one arrived.
    const uint64_t first = texture.version();
    EXPECT_GT(first, 0u);
    player.Play();
    rt.StepFrames(4, 0.1);
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kRed));
    rt.Step(0.1);  // 0.5 s: frame 5
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kBlue));
    const uint64_t fifth = texture.version();
    // At 0.54 s frame 5 is still due. The next step brings the clock to 0.60 s, where frame 6
    // takes over.
    rt.Step(0.04);
    EXPECT_EQ(texture.version(), fifth) << "no new picture, no new upload";
    rt.Step(0.06);
    EXPECT_GT(texture.version(), fifth);
}

TEST_F(SdlMediaTest, RowsAreBottomUpAndPicturesScaleToTheTexture) {
    TestMovie movie;
    movie.width = 96;
    movie.height = 64;
    // Movie rows count from the top, so y < 32 is the upper half of the 64 rows.
    movie.colour = [](int, int, int y) { return y < 32 ? kWhite : kBlack; };
    Texture2D small("Small", 24, 16);
    VideoPlayer& player = Player(Movie("2.mp4", movie));
    // Replaces the texture set by Player() before anything is decoded, so the first picture
    // already goes to the small one.
    player.SetTargetTexture(&small);
    player.Prepare();
    rt.Step(0.1);
    ASSERT_TRUE(player.isPrepared());
    // The picture shrinks by four each way, from 96 x 64 to 24 x 16. Texture row 13 of 16 counts
    // from the bottom, so it is the third row from the top and lies in the white half; row 2 lies
    // in the black half.
    EXPECT_TRUE(Near(small.GetPixel(12, 13), kWhite)) << "the picture's top is the texture's top row";
    EXPECT_TRUE(Near(small.GetPixel(12, 2), kBlack));
    EXPECT_TRUE(Near(texture.GetPixel(0, 0), Color32{0, 0, 0, 0})) << "the first texture is no longer the target";
}

// A film fills its texture whatever the texture's size: the game's 540 x 960 films on its 540 x 960
// video surface, and widths that are no multiple of the scaler's blocks, to the last row and column.
TEST_F(SdlMediaTest, PicturesScaleIntoTexturesOfAnyWidth) {
    TestMovie movie;
    movie.width = 540;
    movie.height = 960;
    movie.colour = [](int, int, int) { return kRed; };
    const std::string file = Movie("odd.mp4", movie);
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {27, 15}, {101, 3}, {1, 1}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Texture2D odd("Odd", width, height);
        VideoPlayer& player = Player(file);
        player.SetTargetTexture(&odd);
        player.Prepare();
        rt.Step(0.1);
        ASSERT_TRUE(player.isPrepared());
        // The two corners checked are the far ends of the picture: the last column of the top row
        // and the first column of the bottom row. At 1 x 1 they are the same pixel.
        EXPECT_TRUE(Near(odd.GetPixel(width - 1, height - 1), kRed));
        EXPECT_TRUE(Near(odd.GetPixel(0, 0), kRed));
        // The player holds the address of odd, which ends with this round of the loop. Destroying
        // the player and running a frame while odd still exists keeps a later frame from writing
        // to it.
        GameObject::Destroy(&player.gameObject());
        rt.Step(0.1);
    }
}

TEST_F(SdlMediaTest, ALoopingMovieStartsOverFromItsFirstPicture) {
    VideoPlayer& player = Player(Movie("4.mp4", TwoColourMovie()));
    player.SetLooping(true);
    player.Play();
    // This step prepares the movie; the nine after it bring the clock to 0.9 s, which is frame 9
    // and blue.
    rt.Step(0.1);
    rt.StepFrames(9, 0.1);
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kBlue));
    rt.StepFrames(2, 0.1);  // 1.1 s: frame 1 of the second round
    // The end is reported at each turn while the player goes on playing: once after 1.1 s, and a
    // second time after 2.1 s.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kRed));
    rt.StepFrames(10, 0.1);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SdlMediaTest, MissingAndBrokenFilesReportErrors) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // player opens the file.
    std::ofstream(dir.File("text.mp4")) << "this is not a video at all, just some words in a file";
    const std::string real = Movie("real.mp4");
    std::ifstream in(real, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps only the first 40 bytes of a working movie, so the file begins like a real one and
    // then breaks off.
    std::ofstream(dir.File("cut.mp4"), std::ios::binary).write(bytes.data(), 40);
    struct Case {
        std::string file;
        std::string start;
    };
    const Case cases[] = {
        {dir.File("6.mp4"), "file not found: " + dir.File("6.mp4")},
        {dir.File("text.mp4"), "cannot play " + dir.File("text.mp4") + ": "},
        {dir.File("cut.mp4"), "cannot play " + dir.File("cut.mp4") + ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The list is shared by the players of all rounds, and the earlier ones still exist.
        // Finding exactly one error after the step therefore also shows that a failed player does
        // not report again.
        errors.clear();
        VideoPlayer& player = Player(c.file);
        player.Play();
        EXPECT_TRUE(errors.empty()) << "never inside the call";
        rt.Step(0.1);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // text after the prefix is left open, but the next check demands that there is some.
        EXPECT_EQ(errors[0].rfind(c.start, 0), 0u) << errors[0];
        EXPECT_GT(errors[0].size(), c.start.size()) << "with the reason";
        EXPECT_FALSE(player.isPrepared());
        EXPECT_FALSE(player.isPlaying());
    }
}

TEST_F(SdlMediaTest, AMoviesSoundPlaysOnAChannelAtTheSourcesVolume) {
    ASSERT_TRUE(media.audio().isOpen());
    TestMovie movie;
    movie.sound = true;
    VideoPlayer& player = Player(Movie("2End.mp4", movie));
    AudioSource& sound = player.gameObject().AddComponent<AudioSource>();
    sound.SetPlayOnAwake(false);
    sound.SetVolume(0.5f);
    player.SetTargetAudioSource(0, &sound);
    player.Prepare();
    rt.StepFrames(2, 0.1);
    ASSERT_TRUE(player.isPrepared()) << (errors.empty() ? "" : errors[0]);
    // Mix_Playing(-1) counts the channels in use, and SDL_mixer counts paused ones as well, so
    // zero means that no channel has been taken yet.
    EXPECT_EQ(Mix_Playing(-1), 0) << "preparing makes no sound";
    player.Play();
    rt.StepFrames(3, 0.1);
    ASSERT_TRUE(errors.empty()) << errors[0];
    int channel = -1;
    // Mix_AllocateChannels(-1) returns the number of channels without changing it. Nothing else is
    // playing here, so the one channel found must belong to the movie.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) channel = c;
    ASSERT_GE(channel, 0) << "the sound has a channel";
    // A volume of -1 only asks for the current value. Half of MIX_MAX_VOLUME, which is 128, gives
    // 64.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    player.Pause();
    rt.Step(0.1);
    EXPECT_TRUE(Mix_Paused(channel));
    player.Play();
    rt.Step(0.1);
    EXPECT_FALSE(Mix_Paused(channel));
    // Unlike the pause above, which is checked after a step, stopping has to silence the channel
    // within the call itself.
    player.Stop();
    EXPECT_FALSE(Mix_Playing(channel)) << "stopping the video ends its sound";

    player.SetAudioOutputMode(VideoPlayer::AudioOutputMode::None);
    // After Stop() the player starts again; three steps give a sound track the same time to appear
    // as in the first run.
    player.Play();
    rt.StepFrames(3, 0.1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "no audio output, no sound";
}

TEST_F(SdlMediaTest, AClipPlaysOnAChannelFollowsPauseAndStopsAtItsEnd) {
    ASSERT_TRUE(media.audio().isOpen());
    WriteTestWav(dir.File("c_door.wav"), 0.5);
    AudioClip clip("c_door", dir.File("c_door.wav"), 0.5f);
    AudioSource& source = Source(clip);
    source.Play();
    rt.Step(0.1);
    const int channel = ChannelOf(source);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    ASSERT_NE(Mix_GetChunk(channel), nullptr);
    // Half a second at 44100 Hz is 22050 frames, times two channels, times two bytes per sample:
    // 88200 bytes.
    EXPECT_EQ(Mix_GetChunk(channel)->alen, 22050u * 2 * 2) << "the whole clip in the mixer's format";
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

    source.Pause();
    rt.Step(0.1);
    EXPECT_TRUE(Mix_Paused(channel));
    source.UnPause();
    rt.Step(0.1);
    EXPECT_FALSE(Mix_Paused(channel));

    // With the step after Play() and the one after UnPause(), these four bring the source to 0.6
    // s, past the clip's 0.5 s. The source ends by game time, and the channel has to be stopped
    // with it even if the mixer still has sound left.
    rt.StepFrames(4, 0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(ChannelOf(source), -1);
    EXPECT_FALSE(Mix_Playing(channel)) << "the sound stops with the source";

    source.Play();
    rt.Step(0.1);
    ASSERT_GE(ChannelOf(source), 0);
    GameObject::Destroy(&source.gameObject());
    rt.Step(0.1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a destroyed source is silent";
}

TEST_F(SdlMediaTest, ALoopingClipKeepsItsChannelAndRestartsOnPlay) {
    ASSERT_TRUE(media.audio().isOpen());
    WriteTestWav(dir.File("bgm.wav"), 0.2);
    AudioClip clip("bgm", dir.File("bgm.wav"), 0.2f);
    AudioSource& source = Source(clip);
    source.SetLoop(true);
    source.Play();
    // Ten steps are 1.0 s, five times the clip's length, so a source that did not loop would have
    // lost its channel long before.
    rt.StepFrames(10, 0.1);
    const int channel = ChannelOf(source);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    source.Stop();
    rt.Step(0.1);
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(SdlMediaTest, TheGroupsDecibelsSetTheChannelVolume) {
    ASSERT_TRUE(media.audio().isOpen());
    WriteTestWav(dir.File("c_click.wav"), 2);
    AudioClip clip("c_click", dir.File("c_click.wav"), 2);
    AudioMixer mixer("MainMixer");
    AudioMixerGroup& effect = mixer.AddGroup("Master/Effect", "EffectVolume");
    AudioSource& source = Source(clip);
    source.SetOutputAudioMixerGroup(&effect);
    source.Play();
    struct Case {
        float decibels;
        float volume;
        bool mute;
        int channelVolume;
        float extraGain;
    };
    const Case cases[] = {
        {0, 1, false, 128, 1}, {-6.0206f, 1, false, 64, 1}, {0, 0.5f, false, 64, 1},   {-20, 1, false, 13, 1},
        {-80, 1, false, 0, 1}, {20, 1, false, 128, 10},     {20, 0.5f, false, 128, 5}, {6.0206f, 1, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decibels << " dB, volume " << c.volume << (c.mute ? ", muted" : ""));
        mixer.SetFloat("EffectVolume", c.decibels);
        source.SetVolume(c.volume);
        source.SetMute(c.mute);
        // Eight rounds of 0.01 s stay far inside the 2 s clip, so the same source keeps playing
        // through all the cases.
        rt.Step(0.01);
        const int channel = ChannelOf(source);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(Mix_Volume(channel, -1), c.channelVolume);
        EXPECT_NEAR(media.audio().ExtraGainOf(channel), c.extraGain, 1e-3);
    }
}

TEST_F(SdlMediaTest, PitchPlaysAResampledChunk) {
    ASSERT_TRUE(media.audio().isOpen());
    WriteTestWav(dir.File("s8_19.wav"), 1);
    AudioClip clip("s8_19", dir.File("s8_19.wav"), 1);
    // One second of 16-bit stereo at 44100 Hz, four bytes to a frame.
    const Uint32 whole = 44100 * 4;
    struct Case {
        float pitch;
        Uint32 bytes;
    };
    // A higher pitch leaves fewer frames to play. 44100 / 2.6 is 16961.5, and the fraction is
    // dropped, so the chunk holds 16961 whole frames.
    for (const Case c : {Case{1, whole}, Case{2, whole / 2}, Case{2.6f, 16961 * 4}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = Source(clip);
        source.SetPitch(c.pitch);
        source.Play();
        rt.Step(0.01);
        const int channel = ChannelOf(source);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(Mix_GetChunk(channel)->alen, c.bytes);
        source.Stop();
    }
}

TEST_F(SdlMediaTest, AClipThatCannotBeReadIsSilentWithOneWarning) {
    std::ofstream(dir.File("broken.wav")) << "RIFF, but nothing else";
    AudioClip missing("missing", dir.File("missing.wav"), 1);
    AudioClip broken("broken", dir.File("broken.wav"), 1);
    AudioClip noFile("nofile", 1);
    LogCapture log;
    std::vector<AudioSource*> sources;
    // The missing clip is used by two sources, and no source stops trying to play for five frames,
    // yet its file is warned about once. The clip without a file adds no warning, which leaves
    // two.
    for (AudioClip* clip : {&missing, &missing, &broken, &noFile}) {
        sources.push_back(&Source(*clip));
        sources.back()->Play();
    }
    rt.StepFrames(5, 0.1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one per unreadable file";
    EXPECT_TRUE(log.Contains(dir.File("missing.wav")));
    EXPECT_TRUE(log.Contains(dir.File("broken.wav")));
    for (AudioSource* source : sources) {
        EXPECT_EQ(ChannelOf(*source), -1);
        EXPECT_TRUE(source->isPlaying()) << "the clock runs";
        // Five steps of 0.1 s: a source without a channel keeps time like an audible one, so game
        // code waiting for the sound's end still gets there.
        EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMediaTest, LosingFocusHoldsSoundAndVideo) {
    ASSERT_TRUE(media.audio().isOpen());
    WriteTestWav(dir.File("bgm.wav"), 5);
    AudioClip clip("bgm", dir.File("bgm.wav"), 5);
    AudioSource& music = Source(clip);
    AudioSource& paused = Source(clip);
    music.Play();
    paused.Play();
    // Paused by the game before the focus is lost, so that the test can tell this kind of pause
    // from the backend's own.
    paused.Pause();
    VideoPlayer& player = Player(Movie("End.mp4"));
    player.Play();
    rt.StepFrames(2, 0.1);
    ASSERT_TRUE(player.isPlaying());

    // Takes effect inside the call: the channel and the player are checked before another frame
    // runs.
    media.SetPaused(true);
    EXPECT_TRUE(Mix_Paused(ChannelOf(music)));
    EXPECT_FALSE(player.isPlaying());
    rt.StepFrames(3, 0.1);
    EXPECT_TRUE(Mix_Paused(ChannelOf(music))) << "a frame while unfocused does not resume it";
    // Compared again after the release, to show that the movie goes on from where it was held and
    // does not jump ahead.
    const double held = player.time();

    media.SetPaused(false);
    EXPECT_FALSE(Mix_Paused(ChannelOf(music)));
    EXPECT_TRUE(Mix_Paused(ChannelOf(paused))) << "a source the game paused stays paused";
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), held);
}

TEST(SdlSampleTest, GainAboveFullVolumeAmplifiesAndClips) {
    std::vector<int16_t> samples{0, 100, -100, 3000, -3000, 4000, -4000, 32767, -32768};
    // Works in place and limits the result to 16 bits: 3000 becomes 30000 and fits, while 4000
    // would become 40000 and stops at 32767. The negative side stops at -32768.
    SdlAudioOutput::Amplify(samples, 10);
    EXPECT_EQ(samples, (std::vector<int16_t>{0, 1000, -1000, 30000, -30000, 32767, -32768, 32767, -32768}));
}

TEST(SdlSampleTest, ResamplingInterpolatesBetweenFrames) {
    const std::vector<int16_t> mono{0, 100, 200, 300};
    // Output frame n is read at source position n * pitch. Pitch 2 reads positions 0 and 2; pitch
    // 0.5 reads 0, 0.5, 1 and so on, with values between neighbours. Position 3.5 lies past the
    // last frame, which is repeated as 300.
    EXPECT_EQ(SdlSoundBank::Resample(mono.data(), 4, 1, 2), (std::vector<int16_t>{0, 200}));
    EXPECT_EQ(SdlSoundBank::Resample(mono.data(), 4, 1, 0.5f),
              (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
    const std::vector<int16_t> stereo{0, 1000, 100, 900, 200, 800, 300, 700, 400, 600};
    // Each channel is interpolated by itself. Five frames at pitch 2.5 give two, read at 0 and
    // 2.5: left lies between 200 and 300, right between 800 and 700.
    EXPECT_EQ(SdlSoundBank::Resample(stereo.data(), 5, 2, 2.5f), (std::vector<int16_t>{0, 1000, 250, 750}));
    EXPECT_TRUE(SdlSoundBank::Resample(mono.data(), 0, 1, 2).empty());
}

// Does without the fixture, because the driver variable must be set before SdlMedia is
// constructed.
TEST(SdlMediaWithoutSoundTest, NoAudioDeviceMeansOneWarningAndSilence) {
    TempDir dir("no-sound");
    WriteTestWav(dir.File("c_door.wav"), 0.3);
    TestMovie movie;
    movie.sound = true;
    WriteTestMovie(dir.File("Start.mp4"), movie);
    const char* set = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the text that getenv returned. Afterwards the old
    // pointer serves only to tell whether the variable was set.
    const std::string driver = set ? set : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    HeadlessRuntime rt;
    SdlMedia media(rt.runtime());
    // Restored as soon as the backend has been constructed, so that later tests in the same
    // process get their usual audio driver.
    if (set)
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    rt.runtime().AddPhaseHook(FramePhase::Render, [&media] { media.Update(); });
    EXPECT_FALSE(media.audio().isOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("no sound"));

    AudioClip clip("c_door", dir.File("c_door.wav"), 0.3f);
    auto& source = GameObject::Create("Sound").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(&clip);
    source.Play();
    auto& player = GameObject::Create("VideoPlayer").AddComponent<VideoPlayer>();
    player.SetPlayOnAwake(false);
    player.SetTargetAudioSource(0, &source);
    player.SetUrl(dir.File("Start.mp4"));
    int ended = 0;
    player.loopPointReached.AddListenerUnowned([&ended] { ++ended; });
    player.Play();
    // The source is now at 0.2 s of its 0.3 s clip, so it still counts as playing. The ten steps
    // that follow carry both the clip and the movie past their ends.
    rt.StepFrames(2, 0.1);
    EXPECT_EQ(media.audio().ChannelOf(source), -1);
    EXPECT_TRUE(source.isPlaying()) << "the clock runs";
    EXPECT_TRUE(player.isPlaying()) << "the picture plays without sound";
    rt.StepFrames(10, 0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(source.isPlaying());
    // Holding and releasing must also work without a device, and must not warn a second time.
    media.SetPaused(true);
    media.SetPaused(false);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(SdlMediaTest, TheSoundBankFreesTheLeastRecentlyUsedSoundsOverItsBudget) {
    ASSERT_TRUE(media.audio().isOpen());
    const size_t second = 44100 * 4;
    // The budget is one and a half seconds of sound. ChunkOf may go over it, as the 2 * second
    // below shows; the excess is freed only by Trim.
    SdlSoundBank bank(2, second + second / 2);
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (const char* name : {"a", "b", "c"}) {
        WriteTestWav(dir.File(std::string(name) + ".wav"), 1);
        clips.push_back(std::make_unique<AudioClip>(name, dir.File(std::string(name) + ".wav"), 1.0f));
    }
    Mix_Chunk* a = bank.ChunkOf(*clips[0], 1);
    bank.ChunkOf(*clips[1], 1);
    EXPECT_EQ(bank.bytes(), 2 * second);
    // Trim takes the chunks that are in use and must survive. a is the older one but is named
    // here, so b is freed instead.
    bank.Trim({a});
    EXPECT_EQ(bank.bytes(), second) << "b went, a plays";
    EXPECT_EQ(bank.ChunkOf(*clips[0], 1), a) << "a is still there";
    // The same clip at another pitch is a chunk of its own: the whole second and the half-length
    // copy are both held and counted.
    Mix_Chunk* fast = bank.ChunkOf(*clips[2], 2);
    EXPECT_EQ(bank.bytes(), 2 * second + second / 2) << "c and c at pitch 2 joined a";
    bank.Trim({});
    EXPECT_EQ(bank.bytes(), second + second / 2) << "a, the oldest, went";
    bank.ChunkOf(*clips[1], 1);
    // The whole c is now the oldest and is freed, which is enough: b's second and the fast copy's
    // half second just fit the budget. A chunk pointer such as fast stays usable only while Trim
    // keeps its chunk.
    bank.Trim({fast});
    EXPECT_EQ(bank.bytes(), second + second / 2) << "c went; its faster copy plays";
    EXPECT_EQ(bank.ChunkOf(*clips[2], 2), fast);
    bank.Trim({});
    EXPECT_EQ(bank.bytes(), second + second / 2) << "within budget nothing goes";
}

TEST_F(SdlMediaTest, AStreamChannelQueuesAtMostTwoSecondsAndFollowsPauses) {
    ASSERT_TRUE(media.audio().isOpen());
    std::unique_ptr<SdlAudioStream> stream = media.audio().OpenStream();
    ASSERT_NE(stream, nullptr);
    const int channel = stream->channel();
    EXPECT_TRUE(Mix_Playing(channel));
    stream->SetVolume(0.25f);
    // A quarter of 128 is 32. A volume above 1 is held at the maximum and gets no extra gain,
    // unlike a source's.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    stream->SetVolume(3);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME) << "a video's sound is not boosted";

    // Held, the channel takes nothing, so what stays queued does not depend on the machine's speed.
    stream->SetPaused(true);
    EXPECT_TRUE(Mix_Paused(channel));
    const int frequency = media.audio().frequency();
    // Three seconds of interleaved stereo, hence frequency * 2 * 3 values. The queue keeps two of
    // them, and the check allows an error of one frame.
    const std::vector<int16_t> threeSeconds(static_cast<size_t>(frequency * 2 * 3), 1000);
    stream->Push(threeSeconds);
    EXPECT_NEAR(stream->queuedSeconds(), 2.0, 1.0 / frequency) << "the newest two seconds are kept";
    stream->Clear();
    EXPECT_EQ(stream->queuedSeconds(), 0);
    stream->SetPaused(false);
    EXPECT_FALSE(Mix_Paused(channel));

    // The stream's own pause and the backend's hold are separate, and the channel runs only when
    // both are off. That is why releasing the stream's pause during the hold changes nothing yet.
    media.SetPaused(true);
    EXPECT_TRUE(Mix_Paused(channel));
    stream->SetPaused(false);
    EXPECT_TRUE(Mix_Paused(channel)) << "focus loss holds it";
    media.SetPaused(false);
    EXPECT_FALSE(Mix_Paused(channel));
    // The stream owns its use of the channel, so destroying it ends the playback.
    stream.reset();
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(SdlMediaTest, AnH264MovieWithAacSoundPlaysLikeTheCutScenes) {
    if (!CanWriteH264()) GTEST_SKIP() << "this ffmpeg has no H.264 encoder to make the movie with";
    TestMovie movie = TwoColourMovie();
    movie.codec = TestMovie::Codec::H264;
    movie.sound = true;
    VideoPlayer& player = Player(Movie("5End.mp4", movie));
    AudioSource& sound = player.gameObject().AddComponent<AudioSource>();
    sound.SetPlayOnAwake(false);
    player.SetTargetAudioSource(0, &sound);
    player.Play();
    // This step prepares the movie, so the times in the messages below count from the next one.
    rt.Step(0.1);
    ASSERT_TRUE(player.isPlaying()) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kRed));
    rt.StepFrames(4, 0.1);
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kRed)) << "0.4 s";
    rt.Step(0.1);
    EXPECT_TRUE(Near(texture.GetPixel(32, 32), kBlue)) << "0.5 s";
    EXPECT_GE(Mix_Playing(-1), 1) << "its sound plays";
    // The AAC track runs a little past the last picture (whole 1024-sample frames); the movie waits for it.
    EXPECT_GT(player.length(), 1.0);
    EXPECT_LT(player.length(), 1.1);
    // Brings the clock to 1.0 s, where the pictures are over but the sound is not. At 44100 Hz,
    // for example, one second needs 44 frames of 1024 samples, which last about 1.02 s, so the end
    // is reported in the step to 1.1 s.
    rt.StepFrames(5, 0.1);
    EXPECT_EQ(ended, 0) << "1.0 s";
    rt.Step(0.1);
    EXPECT_EQ(ended, 1) << "1.1 s";
    EXPECT_TRUE(errors.empty());
}
