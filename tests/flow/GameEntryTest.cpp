/*
 * Follows the boot scene from the opening notice through consent, SDK start, statement and logo to
 * the title. The statement needs two things, consent given and the notice gone, and the tests
 * bring them about in either order. The SDKs must start exactly once whichever comes last. Timing
 * is checked by advancing the session to just before and just after each expected moment, so the
 * order and size of the steps matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/AdPlugin.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "flow/GameEntry.h"
#include "services/YsCheck.h"
#include "tests/flow/TitleSession.h"

using namespace engine;

namespace {

class Boot : public TitleSession {
protected:
    // Valid only while the boot scene is loaded, as the result of the search is dereferenced at
    // once.
    static GameEntry& Entry() { return *Runtime::Current().FindObjectOfType<GameEntry>(); }
    // The notice fades in through the colour of its image and out through the alpha of its group,
    // so tests read one or the other depending on the phase.
    static float NoticeAlpha() { return Find("Canvas/Notice/NoticeImage")->GetComponent<Image>()->color().a; }
    static float GroupAlpha(const std::string& path) { return Find(path)->GetComponent<CanvasGroup>()->alpha(); }

    void LaunchConsented() {
        // Stored before the restart, because the session's first launch has already come up
        // without consent.
        Prefs::SetInt(YsCheck::kConsentKey, 1);
        session->Restart();
    }
    static int ChannelInits(const LogCapture& log) {
        int count = 0;
        // Adds 1 for each line that matches in full, so a change to the wording of that log
        // message makes the count 0.
        for (const LogCapture::Line& line : log.lines) count += line.text == "Channel SDK: initialising";
        return count;
    }
};

}  // namespace

// The phases are 2 s in, 2 s held and 1 s out. After the opening frame the checks fall at about 1,
// 2.02, 3.92, 4.52 and 5.07 s; at 4.52 s the group is halfway through its last second, hence 0.5.
TEST_F(Boot, TheNoticeFadesInHoldsAndFadesOut) {
    Frames();
    EXPECT_NEAR(NoticeAlpha(), 0, 0.02) << "the first frame starts the fade";
    Advance(1);
    EXPECT_GT(NoticeAlpha(), 0.3);
    EXPECT_LT(NoticeAlpha(), 0.95);
    Advance(1.02);
    EXPECT_FLOAT_EQ(NoticeAlpha(), 1);
    Advance(1.9);
    EXPECT_FLOAT_EQ(GroupAlpha("Canvas/Notice"), 1) << "held for 2 s";
    Advance(0.6);
    EXPECT_NEAR(GroupAlpha("Canvas/Notice"), 0.5, 0.05);
    // The fading notice must already let taps through to what lies beneath it.
    EXPECT_FALSE(Find("Canvas/Notice")->GetComponent<CanvasGroup>()->blocksRaycasts());
    Advance(0.55);
    EXPECT_FALSE(Active("Canvas/Notice"));
}

TEST_F(Boot, ALaterLaunchShowsTheStatementFiveSecondsAfterLaunchWithNoInput) {
    LaunchConsented();
    EXPECT_FALSE(Active("Canvas/Consent"));
    Advance(4.9);
    EXPECT_EQ(AdPlugin::requests().init, 0) << "the SDKs wait for the notice";
    EXPECT_FALSE(Active("Canvas/Statement"));
    Advance(0.2);
    EXPECT_EQ(AdPlugin::requests().init, 1);
    ASSERT_TRUE(Active("Canvas/Statement"));
    // The statement takes no input until it has fully faded in, so a stray tap cannot confirm it
    // early.
    EXPECT_FALSE(Find("Canvas/Statement")->GetComponent<CanvasGroup>()->interactable());
    Advance(0.25);
    EXPECT_FLOAT_EQ(GroupAlpha("Canvas/Statement"), 1);
    EXPECT_TRUE(Find("Canvas/Statement")->GetComponent<CanvasGroup>()->interactable());
    Advance(30);
    EXPECT_EQ(SceneName(), "Boot") << "the statement waits for its confirm";
}

// Accepting at any moment of the notice starts the SDKs at once and only once, and the statement
// comes when the notice has gone, never over it.
TEST_F(Boot, AcceptingDuringTheNoticeStartsEverythingOnceAndTheStatementAfterIt) {
    // One moment in each phase, the fade-in, the hold and the fade-out, and one just before the
    // notice ends at 5 s.
    for (const double acceptAt : {0.5, 3.0, 4.5, 4.98}) {
        SCOPED_TRACE("accepted at " + std::to_string(acceptAt) + " s");
        session->FreshInstall();
        LogCapture log;
        ASSERT_TRUE(Active("Canvas/Consent")) << "asked from the first frame";
        Advance(acceptAt);
        Press("Canvas/Consent/Yes");
        EXPECT_EQ(AdPlugin::requests().init, 1);
        EXPECT_FALSE(Active("Canvas/Statement"));
        // Waits up to a fixed point on the clock instead of a fixed span: after an accept at 0.5 s
        // this is 4.45 s more.
        Advance(4.95 - Now());
        EXPECT_FALSE(Active("Canvas/Statement")) << "the notice is still fading out";
        Advance(0.15);
        EXPECT_TRUE(Active("Canvas/Statement"));
        // A second call by hand must start nothing again, which the two counts below confirm.
        Entry().GameInit();
        Advance(1);
        EXPECT_EQ(AdPlugin::requests().init, 1);
        EXPECT_EQ(ChannelInits(log), 1);
    }
}

// The reverse order: the notice is long gone at 8 s, yet without consent neither the SDKs nor the
// statement come. The press then brings the statement without any further wait.
TEST_F(Boot, AcceptingAfterTheNoticeShowsTheStatementAtOnce) {
    Advance(8);
    EXPECT_FALSE(Active("Canvas/Statement"));
    EXPECT_EQ(AdPlugin::requests().init, 0);
    Press("Canvas/Consent/Yes");
    EXPECT_TRUE(Active("Canvas/Statement"));
    Advance(0.25);
    EXPECT_FLOAT_EQ(GroupAlpha("Canvas/Statement"), 1);
}

// The intro sound starts 4 s after the confirm; the title loads on the first frame in which the
// logo state has played through, and the sound stops with the boot scene.
TEST_F(Boot, TheTitleLoadsWhenTheLogoHasPlayedThroughEvenWithTheIntroSoundPlaying) {
    LaunchConsented();
    // At 10 s the sound outlasts the logo by far, so a title that waited for the sound to end
    // would miss the time checked below.
    AudioClip chime("intro", "", 10);
    Entry().AudioClip = {Ref<AudioClip>(&chime)};
    // Without a film the logo follows the statement directly, which keeps the times below simple.
    Entry().introVideo.clear();
    Advance(5.3);
    Press("Canvas/Statement/Confirm");
    const double confirmedAt = Now();
    Advance(0.2);
    EXPECT_FALSE(Active("Canvas/Statement/Confirm") &&
                 Find("Canvas/Statement")->GetComponent<CanvasGroup>()->interactable());
    Advance(0.15);
    ASSERT_TRUE(Active("Canvas/Intro")) << "the logo follows the statement's 0.3 s fade";
    Animator& logo = *Find("Canvas/Intro")->GetComponent<Animator>();
    // Goes to 3.95 s after the confirm, however much time the steps above used; the next 0.1 s
    // crosses the 4 s mark.
    Advance(confirmedAt + 3.95 - Now());
    AudioSource& audio = *Find("GameEntry")->GetComponent<AudioSource>();
    EXPECT_FALSE(audio.isPlaying());
    Advance(0.1);
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(audio.clip(), &chime);
    float lastTime = 0;
    while (SceneName() == "Boot" && Now() < confirmedAt + 10) {
        // `lastTime` holds the logo's progress as read before the last frame. Once it has reached
        // 1, that frame must have left the boot scene. The animator is read only while the scene
        // is still Boot, and the 10 s limit keeps a title that never loads from hanging the test.
        ASSERT_LT(lastTime, 1) << "still in the boot scene after the logo played through";
        lastTime = logo.GetCurrentAnimatorStateInfo(0).normalizedTime;
        Frames();
    }
    EXPECT_EQ(SceneName(), "SceneEnter");
    EXPECT_GE(lastTime, 1);
    // 0.3 s of statement fade plus 6 s of logo. By then the sound has run for about 2.3 of its 10
    // s.
    EXPECT_NEAR(Now() - confirmedAt, 0.3 + 6, 0.1);
    EXPECT_TRUE(chime.length() > Now() - confirmedAt - 4) << "the sound was still playing";
}

TEST_F(Boot, TheSplashAdvertIsAskedForFromTheSecondBootOn) {
    LaunchConsented();
    ToTitle();
    EXPECT_EQ(AdPlugin::requests().splash, 0);
    // The first boot that reaches the title leaves this mark, and Restart keeps the preferences,
    // so the next boot finds it and asks for the advert once.
    EXPECT_EQ(Prefs::GetInt("FirstGame"), 1);
    session->Restart();
    ToTitle();
    EXPECT_EQ(AdPlugin::requests().splash, 1);
}

TEST_F(Boot, AMissingIntroFilmIsPassedOverWithAWarning) {
    LaunchConsented();
    Entry().introVideo = "NoSuchFilm";
    LogCapture log;
    // Reaching the title at all shows that the missing film does not block the boot; the log then
    // has to hold the warning and no error.
    ToTitle();
    bool warned = false;
    for (const LogCapture::Line& line : log.lines)
        warned |= line.level == LogLevel::Warning && line.text.find("intro film") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
