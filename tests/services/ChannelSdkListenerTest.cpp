/*
 * Checks how the game answers the reports of the channel SDK. A failed initialisation is logged, a
 * successful one offers the login button, and a login hides it again. Notifications the game has
 * no use for are logged as errors, and reports that find no listener are dropped. The tests play
 * the user's part by pressing the buttons of the ChannelLogin and ChannelExit dialogs.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/sdk/IChannelSdkListener.h"
#include "services/AdMgr.h"
#include "services/ChannelSdkListener.h"
#include "tests/services/AdsSession.h"

using namespace engine;

namespace {

class Channel : public AdsSession {};

}  // namespace

TEST_F(Channel, AFailedInitialisationOnlyLogsItsError) {
    LocalSdkOutcomes::channelInitSucceeds = false;
    LogCapture log;
    Consent();
    EXPECT_TRUE(log.Contains("渠道SDK初始化失败"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(Active("Canvas/Login"));
    EXPECT_FALSE(AdMgr::Instance().isCanQuickQuit);
}

TEST_F(Channel, ACancelledLoginOffersTheButtonAgainAndALoginHidesIt) {
    Consent();
    ASSERT_TRUE(Active("Canvas/Login"));
    Press("Canvas/Login/LoginButton");
    Frames();
    ASSERT_TRUE(Active("ChannelLogin"));
    Press("ChannelLogin/Cancel");
    Frames(2);
    EXPECT_FALSE(Active("ChannelLogin"));
    EXPECT_TRUE(Active("Canvas/Login"));

    // Both taps come before any frame runs. A single Confirm must then leave no login panel, so a
    // second one opened by the second tap would still be active and fail the check.
    Press("Canvas/Login/LoginButton");
    Press("Canvas/Login/LoginButton");
    Frames();
    Press("ChannelLogin/Confirm");
    Frames(2);
    EXPECT_FALSE(Active("ChannelLogin")) << "one login panel for two taps";
    EXPECT_FALSE(Active("Canvas/Login"));
}

TEST_F(Channel, TheNotificationsTheGameDoesNotUseAreErrors) {
    ChannelSdkListener& listener = *Runtime::Current().FindObjectOfType<ChannelSdkListener>();
    using Notification = void (IChannelSdkListener::*)();
    // Pointers to the interface's members let one loop call all eight notifications on the game's
    // listener.
    const Notification unused[] = {
        &IChannelSdkListener::OnSwitchAccount, &IChannelSdkListener::OnLogout,
        &IChannelSdkListener::OnSucceeded,     &IChannelSdkListener::OnFailed,
        &IChannelSdkListener::OnPaySucceeded,  &IChannelSdkListener::OnPayFailed,
        &IChannelSdkListener::OnPrivacyAgreed, &IChannelSdkListener::OnPrivacyRefused,
    };
    // Each round has its own LogCapture, so the count is 1 for every notification instead of
    // adding up to 8.
    for (Notification notification : unused) {
        LogCapture log;
        (listener.*notification)();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("is not implemented"));
    }
    EXPECT_FALSE(quit());
}

TEST_F(Channel, ReportsForADestroyedListenerAreDropped) {
    GameObject::Destroy(Find("Channel"));
    // Destroying takes effect as frames run, so listener() is read only after them.
    Frames();
    EXPECT_EQ(ChannelSdk::listener(), nullptr);
    LogCapture log;
    // Called directly, since this test never gives the consent that would start the channel.
    ChannelSdk::Init();
    Frames();
    EXPECT_TRUE(log.Contains("no listener"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // With nobody to tell, a confirmed exit ends the game itself.
    ChannelSdk::Exit();
    Press("ChannelExit/Confirm");
    Frames();
    EXPECT_TRUE(quit());
}
