/*
 * Plays cut-scenes inside a running game flow and checks their timing to the frame. The fixture
 * enters a chapter, puts an item in the bar and sets a known music volume, so that hiding, ducking
 * and restoring can all be observed. A test starts a cut-scene, moves the clock to one frame
 * before an expected change, checks that it has not happened yet, and then steps once more. The
 * counters started and ended show how often the caller's callbacks ran.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "media/GameAudioManager.h"
#include "media/PlaySingleAudio.h"
#include "media/VideoManager.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;

namespace {

// In chapter 1 with an item in the bar and music playing; the cut-scene "1" lasts 3 s.
class CutScenes : public flowtest::GameFlow {
protected:
    CutScenes() {
        GameObject& audio = GameObject::Create("GameAudio");
        audio.SetActive(false);
        audio.AddComponent<PlaySingleAudio>();
        // The mixer is assigned while the object is inactive, so it is in place when the manager
        // wakes.
        audio.AddComponent<GameAudioManager>().audioMixer = &mixer;
        audio.SetActive(true);
        Enter(3);
        bar().AddUIItem(12001, nullptr, true, false);
        // 0.6 is the level the music has to return to; it lies well away from the ducked level of
        // 0.1.
        PlaySingleAudio::instance->BackgroundaudioSource->SetVolume(0.6f);
        Advance(1);
    }

    VideoManager& videos() const { return VideoManager::Instance(); }
    float Music() const { return PlaySingleAudio::instance->BackgroundaudioSource->volume(); }
    const CanvasGroup& Surface() const { return *videos().canvasGroup; }

    // Plays "1" and counts the callbacks.
    void Play(const char* name = "1") {
        videos().PlayVideo(
            name, [this] { ++started; }, [this] { ++ended; });
    }

    // Owned by the fixture; the audio manager is given only its address.
    AudioMixer mixer{"GameMixer"};
    int started = 0;
    int ended = 0;
};

}  // namespace

TEST_F(CutScenes, ACutSceneFadesInRunsToItsEndFadesOutAndGivesEverythingBack) {
    // Two clocks are needed: the music is timed from the call, the picture from the moment
    // playback begins, which may be some frames later.
    const double calledAt = Now();
    Play();
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 0) << "the bar hides at once";
    while (!videos().isPlaying && Now() < calledAt + 1) Step();
    // The loop above gives up after 1 s, so a player that never starts fails here instead of
    // hanging the test.
    ASSERT_TRUE(videos().isPlaying);
    EXPECT_TRUE(videos().videoPlayer->isPlaying());
    const double playingAt = Now();

    // The music ducks to 0.1 over 0.5 s from the call.
    Advance(calledAt + 0.5 - kFrame - Now());
    EXPECT_GT(Music(), 0.1f + 1e-4f);
    Step();
    EXPECT_NEAR(Music(), 0.1f, 1e-4f) << "the music is ducked";

    // The picture fades in over 1 s from the start of playback, the skip button unusable until then.
    Advance(playingAt + 1 - kFrame - Now());
    EXPECT_FALSE(Surface().interactable());
    EXPECT_EQ(started, 0);
    Step();
    // The start callback arrives in the frame that completes the fade-in, together with the usable
    // skip button.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Surface().interactable());
    EXPECT_TRUE(videos().skipButton->gameObject().activeSelf());

    // The 3 s clip ends, then the picture fades out over 1 s.
    Advance(playingAt + 3 - Now());
    EXPECT_TRUE(videos().isPlaying) << "still set during the fade-out";
    EXPECT_FALSE(Surface().interactable());
    // From here the fade-out takes 1 s and the music another 0.5 s, so everything is back about
    // 4.5 s after playback began.
    const double endReachedAt = Now();
    Advance(1 - kFrame);
    EXPECT_TRUE(videos().isPlaying);
    EXPECT_EQ(ended, 0);
    Step();
    EXPECT_FALSE(videos().isPlaying);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1) << "the bar, meant to show, comes back";

    // The music comes back over 0.5 s, after the caller's callback.
    Advance(endReachedAt + 1 + 0.5 - kFrame - Now());
    EXPECT_LT(Music(), 0.6f - 1e-4f);
    Step();
    EXPECT_NEAR(Music(), 0.6f, 1e-4f);
}

TEST_F(CutScenes, ASkipEndsItTheSameWayAndOnlyOnce) {
    // Both callbacks may be null; the music must still be restored at the end.
    videos().PlayVideo("1", nullptr, nullptr);
    // By 1.5 s the fade-in of 1 s is over, so the skip button can be pressed.
    Advance(1.5);
    videos().skipButton->Press();
    // A second skip in the same frame must leave the fade-out already under way as it is.
    videos().SkipVideo();
    Advance(1 - kFrame);
    EXPECT_TRUE(videos().isPlaying) << "the picture fades out over 1 s";
    Step();
    EXPECT_FALSE(videos().isPlaying);
    Advance(0.5 - kFrame);
    EXPECT_LT(Music(), 0.6f - 1e-4f);
    Step();
    EXPECT_NEAR(Music(), 0.6f, 1e-4f) << "restored without an end callback of the caller";

    Play();
    Advance(2.5);
    // The skip at 2.5 s starts a fade-out of 1 s, and the 3 s clip reaches its own end about
    // halfway through it. Counting both ends would make ended 2.
    videos().SkipVideo();
    Advance(3);
    EXPECT_EQ(ended, 1) << "the clip ended during the skip's fade-out: one end";
}

TEST_F(CutScenes, TheIdleClockHoldsFromPlaybackToTheEndOfTheFadeOut) {
    Play();
    Step(2);
    // lastSaveTime moves forward while the idle clock is held and stands still while it runs, so
    // comparing two readings tells the states apart.
    const float before = manager().lastSaveTime;
    Advance(3);
    EXPECT_GT(manager().lastSaveTime, before) << "held while the cut-scene is on";
    // Together with the 3 s before, this passes the clip's 3 s and the fade-out's 1 s.
    Advance(1.5);
    const float after = manager().lastSaveTime;
    Advance(1);
    EXPECT_EQ(manager().lastSaveTime, after) << "running again once it is over";
}

TEST_F(CutScenes, AMissingFileIsLoggedAndEndsTheCutSceneAsIfSkipped) {
    LogCapture log;
    Play("Nowhere");
    // A few frames are enough, because a failed start ends without the fade-out of 1 s.
    Step(3);
    EXPECT_TRUE(log.Contains("Video playback error: "));
    EXPECT_FALSE(videos().isPlaying);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(bar().canvasGroup->alpha(), 1);
    Advance(1);
    EXPECT_NEAR(Music(), 0.6f, 1e-4f);
}

TEST_F(CutScenes, PauseAndResumeFollowThePlayer) {
    Play();
    Advance(1.5);
    videos().PauseVideo();
    EXPECT_FALSE(videos().isPlaying);
    const double at = videos().videoPlayer->time();
    Advance(1);
    // Exact equality is meant: a paused player must not advance at all.
    EXPECT_EQ(videos().videoPlayer->time(), at);
    videos().ResumeVideo();
    EXPECT_TRUE(videos().isPlaying);
    // A result of 0 from rfind with start 0 means that the path begins with this prefix, the
    // Android form for a file inside the package.
    EXPECT_EQ(VideoManager::GetVideoPath("2").rfind("jar:file://", 0), 0u);
    EXPECT_NE(VideoManager::GetVideoPath("2").find("!/assets/Video/2"), std::string::npos);
}

TEST_F(CutScenes, AnEndCallbackCanStartTheNextCutScene) {
    int secondEnded = 0;
    // The inner PlayVideo replaces the stored end callback while this one is running. The manager
    // has to keep the running one alive, since the second increment still uses its captured this.
    videos().PlayVideo("1", nullptr, [this, &secondEnded] {
        ++ended;
        videos().PlayVideo(
            "1", [this] { ++started; }, [&secondEnded] { ++secondEnded; });
        // Still running after the call that replaced the end callback.
        ++ended;
    });
    // The first cut-scene ends after about 4 s, so at 4.5 s the second is about half a second in
    // and has not finished fading in.
    Advance(4.5);
    EXPECT_EQ(ended, 2) << "the first end callback ran to its end";
    EXPECT_EQ(secondEnded, 0);
    EXPECT_TRUE(videos().isPlaying) << "the second cut-scene plays";
    EXPECT_NEAR(Music(), 0.1f, 1e-4f) << "the music stays ducked for it";
    Advance(5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(secondEnded, 1);
    EXPECT_EQ(ended, 2) << "the first end callback is not run again";
    EXPECT_FALSE(videos().isPlaying);
    Advance(0.5);
    EXPECT_NEAR(Music(), 0.6f, 1e-4f) << "the music comes back after the last cut-scene";
}

TEST_F(CutScenes, ASurfaceWithoutAPictureGetsOneSharedWithThePlayerAndFreedWithTheManager) {
    const RawImage* surface = videos().canvasGroup->gameObject().GetComponent<RawImage>();
    ASSERT_NE(surface, nullptr);
    // This reference does not keep the texture alive; it turns empty when the texture is
    // destroyed, which the last check relies on.
    Ref<Texture2D> picture = surface->texture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(videos().videoPlayer->targetTexture(), picture.get());
    EXPECT_EQ(picture->width(), VideoManager::kSurfaceWidth);
    EXPECT_TRUE(picture->isReadable()) << "the decoder writes the film's pictures into it";
    GameObject::Destroy(&videos().gameObject());
    Step();
    EXPECT_FALSE(picture);
}
