/*
 * Follows the Back key through the states of the game. Until the channel has initialised, or when
 * that failed, Back quits at once; afterwards it closes the topmost open panel, and with none open
 * it brings up the channel's exit dialog. Confirming that dialog leads to the quit, while Cancel
 * or another Back returns to the game.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "services/AdMgr.h"
#include "services/Yinsi.h"
#include "tests/services/AdsSession.h"

using namespace engine;

namespace {

class BackKey : public AdsSession {
protected:
    // Runs frames after the press, so that the expectations see its result.
    void Back() {
        session->PressBack();
        Frames();
    }
};

}  // namespace

TEST_F(BackKey, BeforeTheChannelHasInitialisedBackQuitsAtOnce) {
    Back();
    EXPECT_TRUE(quit());
    EXPECT_FALSE(Active("ChannelExit"));
}

TEST_F(BackKey, WhenTheChannelFailsToInitialiseBackStillQuitsAtOnce) {
    // Set before Consent(), because consent is what starts the channel's initialisation.
    LocalSdkOutcomes::channelInitSucceeds = false;
    Consent();
    EXPECT_FALSE(AdMgr::Instance().isCanQuickQuit);
    Back();
    EXPECT_TRUE(quit());
    EXPECT_FALSE(Active("ChannelExit"));
}

TEST_F(BackKey, OnceTheChannelHasInitialisedBackRunsItsExitFlow) {
    Consent();
    ASSERT_TRUE(AdMgr::Instance().isCanQuickQuit);
    Back();
    ASSERT_TRUE(Active("ChannelExit"));
    EXPECT_FALSE(quit());
    Press("ChannelExit/Cancel");
    Frames();
    EXPECT_FALSE(Active("ChannelExit"));

    Back();
    ASSERT_TRUE(Active("ChannelExit"));
    Back();
    EXPECT_FALSE(Active("ChannelExit")) << "Back on the channel's dialog closes it, and opens no other";
    EXPECT_FALSE(quit());

    Back();
    Press("ChannelExit/Confirm");
    // The dialog has to be gone first; the quit is looked for only after more frames, once the
    // exit has reported its result.
    Frames();
    EXPECT_FALSE(Active("ChannelExit"));
    Frames();
    EXPECT_TRUE(quit()) << "the exit succeeded";
}

TEST_F(BackKey, OnTheDesktopBackClosesTheTopmostPanelFirst) {
    Consent();
    // The opening order matters: the fixture panel comes first and the policy page second, so
    // three presses of Back must close the page, close the panel and then open the exit dialog.
    Press("Canvas/OpenPanel");
    Yinsi::Instance().Show();
    ASSERT_TRUE(Active("Canvas/FixturePanel"));
    ASSERT_TRUE(Active("Yinsi/Page"));

    Back();
    EXPECT_FALSE(Active("Yinsi/Page")) << "the panel opened last";
    EXPECT_TRUE(Active("Canvas/FixturePanel"));
    Back();
    EXPECT_FALSE(Active("Canvas/FixturePanel"));
    EXPECT_FALSE(Active("ChannelExit"));
    Back();
    EXPECT_TRUE(Active("ChannelExit")) << "with no panel open, the exit flow";
}

TEST_F(BackKey, APanelClosedByItsOwnButtonOrDestroyedNoLongerTakesBack) {
    Consent();
    Press("Canvas/OpenPanel");
    Press("Canvas/FixturePanel/Close");
    // Had the closed panel kept its claim on Back, this press would be spent on it and no exit
    // dialog would show.
    Back();
    EXPECT_TRUE(Active("ChannelExit"));
    Press("ChannelExit/Cancel");
    Frames();

    Press("Canvas/OpenPanel");
    GameObject::Destroy(Find("Canvas/OpenPanel"));
    Frames();
    Back();
    EXPECT_TRUE(Active("ChannelExit"));
}
