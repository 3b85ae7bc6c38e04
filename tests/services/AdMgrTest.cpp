/*
 * Plays rewarded videos, the banner and the splash in a launched game and checks what is paid,
 * shown, logged and requested from the plugin. Most tests hand the ad manager a callback that
 * appends a number to `paid`, so the contents and order of that vector tell which rewards ran and
 * how often. Frames are stepped after a request or a press before the panels are looked at. The
 * splash test uses the plain session, which does not accept the consent first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Messages.h"
#include "engine/sdk/Activity.h"
#include "engine/sdk/AdPlugin.h"
#include "engine/sdk/AdvertPanel.h"
#include "services/AdMgr.h"
#include "services/AdPluginBridge.h"
#include "tests/services/AdsSession.h"

using namespace engine;

namespace {

class Adverts : public AdsSession {
protected:
    Adverts() { Consent(); }

    AdMgr& ads() const { return AdMgr::Instance(); }
    // A requester of its own, so a test can destroy it.
    Component& Requester() {
        // Any component could own the request. This one reaches for a Button in Awake and does
        // without when there is none, so its own coin reward stays out of these tests.
        GameObject& object = GameObject::Create("Requester");
        return object.AddComponent<AdsFixtureRewardButton>();
    }
    void Request(Component& owner, int value) {
        // `value` is captured by copy because the callback runs after this function has returned.
        ads().ShowMediationRewardAd(owner, [this, value] { paid.push_back(value); });
        Frames();
    }
    void Watch() {
        // The whole length has to pass before the press: closing at kCloseAfter + 0.1 seconds pays
        // nothing.
        session->Advance(AdvertPanel::kLength);
        Press("AdvertPanel/Close");
        Frames();
    }

    std::vector<int> paid;
};

}  // namespace

TEST_F(Adverts, AWatchedVideoPaysOnceThroughTheSinglePendingReward) {
    LogCapture log;
    Request(Requester(), 1);
    ASSERT_TRUE(Active("AdvertPanel"));
    EXPECT_TRUE(Active("AdvertPanel/Countdown"));
    EXPECT_FALSE(Active("AdvertPanel/Close")) << "the close control appears after a few seconds";
    Watch();
    EXPECT_EQ(paid, std::vector<int>{1});
    EXPECT_FALSE(Active("AdvertPanel"));
    EXPECT_FALSE(ads().hasPendingReward());

    ads().GiveReward();
    EXPECT_EQ(paid, std::vector<int>{1}) << "a late second GiveReward only logs";
    // The capture has been open since before the request, so the 2 takes in the payout as well as
    // the late call.
    size_t cleared = 0;
    for (const LogCapture::Line& line : log.lines) cleared += line.text == "清空奖励";
    EXPECT_EQ(cleared, 2u);
}

TEST_F(Adverts, ASecondRequestReplacesTheFirst) {
    // Both requests are made before anything is watched. A queue would pay 1 first; {2} alone
    // means the newer callback took the place of the older.
    Component& requester = Requester();
    Request(requester, 1);
    Request(requester, 2);
    Watch();
    EXPECT_EQ(paid, std::vector<int>{2});
}

TEST_F(Adverts, ClosingEarlyPaysNothingAndLeavesTheRequestPending) {
    Request(Requester(), 1);
    session->Advance(AdvertPanel::kCloseAfter + 0.1);
    ASSERT_TRUE(Active("AdvertPanel/Countdown"));
    Press("AdvertPanel/Close");
    Frames();
    EXPECT_FALSE(Active("AdvertPanel"));
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(ads().hasPendingReward()) << "until the next request replaces it";

    // The callback for 1 is still pending here, so {3} also shows that it is dropped rather than
    // paid along with the new one.
    Request(Requester(), 3);
    Watch();
    EXPECT_EQ(paid, std::vector<int>{3});
}

TEST_F(Adverts, NoFillTellsThePlayerAndPaysNothing) {
    // Has to be set before the request; the session restores the default outcomes after the test.
    LocalSdkOutcomes::advertFills = false;
    Request(Requester(), 1);
    EXPECT_FALSE(Active("AdvertPanel"));
    ASSERT_TRUE(Active("AdvertNoFill"));
    EXPECT_NE(Find("AdvertNoFill/Message")->GetComponent<Text>()->text().find("没有可以播放的广告"), std::string::npos);
    Press("AdvertNoFill/Confirm");
    Frames();
    EXPECT_FALSE(Active("AdvertNoFill"));
    EXPECT_TRUE(paid.empty());
    // The plugin did receive the request, so the missing panel comes from the lack of an advert
    // and not from a request that was never sent.
    EXPECT_EQ(AdPlugin::requests().rewardedVideos, 1);
}

TEST_F(Adverts, TheRewardOfARequesterThatIsGoneIsNotRun) {
    LogCapture log;
    Component& requester = Requester();
    Request(requester, 1);
    // The callback touches only the test fixture, not the requester, so running it by mistake
    // would show as a 1 in `paid`. Skipping it is expected to log below error level.
    GameObject::Destroy(&requester.gameObject());
    Watch();
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(log.Contains("requester is gone"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Adverts, ARewardThatAsksForTheNextAdvertKeepsThatRequest) {
    Component& requester = Requester();
    ads().ShowMediationRewardAd(requester, [&] {
        paid.push_back(1);
        // Asks again while the first reward is still running. The manager must empty its pending
        // slot before it calls the reward; clearing it afterwards would wipe out this new request.
        ads().ShowMediationRewardAd(requester, [this] { paid.push_back(2); });
    });
    Frames();
    Watch();
    ASSERT_TRUE(ads().hasPendingReward());
    ASSERT_TRUE(Active("AdvertPanel")) << "the next advert shows";
    Watch();
    EXPECT_EQ(paid, (std::vector<int>{1, 2}));
}

TEST_F(Adverts, TheRewardArrivesByNameAndOnlyRegisteredNamesAreCalled) {
    Component& requester = Requester();
    ads().ShowMediationRewardAd(requester, [this] { paid.push_back(1); });
    // No frame passes and nothing is closed between the request and this message, so the payment
    // can only come from the call by name.
    EXPECT_TRUE(Messages::Send(AdPlugin::kRewardReceiver, AdPlugin::kRewardMethod));
    EXPECT_EQ(paid, std::vector<int>{1});

    struct Case {
        const char* object;
        const char* method;
        const char* error;
    };
    const Case cases[] = {
        {"AdMgr", "OnBackKey", "refused"},  // a real method, never offered by name
        {"AdMgr", "Quit", "refused"},       // nobody's method
        {"Nobody", "GiveReward", "no active object"},
        {"Canvas", "GiveReward", "no component"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count of one error from including earlier cases.
        LogCapture log;
        EXPECT_FALSE(Messages::Send(c.object, c.method)) << c.object << "." << c.method;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.object << "." << c.method;
        EXPECT_TRUE(log.Contains(c.error)) << c.object << "." << c.method;
    }
    EXPECT_FALSE(quit());
}

TEST_F(Adverts, TheActivityRefusesAMethodNoPluginAdded) {
    LogCapture log;
    // A refused call gives back an empty string and logs one error, and the game keeps running.
    EXPECT_EQ(Activity::Current().Call("exitApp"), "");
    EXPECT_TRUE(log.Contains("no method \"exitApp\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(quit());
}

TEST_F(Adverts, BannerAndLoadRequestsAreRecorded) {
    AdPluginBridge::ShowBanner();
    EXPECT_TRUE(AdPlugin::requests().bannerVisible);
    AdPluginBridge::HideBanner();
    AdPluginBridge::LoadPlugin();
    const AdPlugin::Requests& requests = AdPlugin::requests();
    EXPECT_EQ(requests.init, 1) << "at start-up, after consent";
    EXPECT_EQ(requests.bannerShows, 1);
    EXPECT_EQ(requests.bannerHides, 1);
    EXPECT_FALSE(requests.bannerVisible);
    EXPECT_EQ(requests.load, 1);
}

TEST_F(AdsSession, TheSplashIsSkippedOnTheFirstLaunchOnly) {
    LogCapture log;
    // The three calls leave the splash count at 0, 1 and 2: the first launch skips it, and after
    // the restart each call adds one.
    AdPluginBridge::ShowSplash();
    EXPECT_EQ(AdPlugin::requests().splash, 0);
    EXPECT_EQ(Prefs::GetInt("FirstGame"), 1);
    EXPECT_TRUE(log.Contains("static Test 进入了")) << "the bridge is set up on its first call";
    session->Restart();
    AdPluginBridge::ShowSplash();
    EXPECT_EQ(AdPlugin::requests().splash, 1);
    AdPluginBridge::ShowSplash();
    EXPECT_EQ(AdPlugin::requests().splash, 2);
}
