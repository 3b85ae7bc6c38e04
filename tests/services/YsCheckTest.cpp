/*
 * Checks the consent dialog that stands between the first launch and the SDKs. Nothing starts
 * until Yes is pressed; the answer is then kept in the preferences, and later launches start the
 * SDKs without asking. No quits and stores nothing, so the next launch asks again, as it does
 * after the preferences are wiped. The tests press the dialog's buttons and read the SDK request
 * counts, the stored key and the quit flag.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/AdPlugin.h"
#include "engine/sdk/Analytics.h"
#include "flow/GameEntry.h"
#include "services/YsCheck.h"
#include "tests/services/AdsSession.h"

using namespace engine;

namespace {

// Gives no consent in advance, so each test begins with the dialog open.
class Consent : public AdsSession {};

}  // namespace

TEST_F(Consent, IsAskedBeforeAnySdkStartsAndRememberedAcrossARestart) {
    EXPECT_TRUE(Active("Canvas/Consent"));
    // Shows that no timer starts the SDKs behind the open dialog.
    session->Advance(6);
    EXPECT_EQ(AdPlugin::requests().init, 0) << "no SDK starts before consent";
    EXPECT_FALSE(Analytics::started());
    EXPECT_FALSE(Active("Canvas/Login"));

    Press("Canvas/Consent/Yes");
    EXPECT_EQ(Prefs::GetInt(YsCheck::kConsentKey), 1);
    EXPECT_FALSE(Active("Canvas/Consent"));
    EXPECT_EQ(AdPlugin::requests().init, 1);
    EXPECT_TRUE(Analytics::started());
    // The ad and analytics starts are seen right after the press, but the channel reports its
    // result only after some frames.
    Frames(2);
    EXPECT_TRUE(Active("Canvas/Login")) << "the channel SDK initialised";

    session->Restart();
    EXPECT_FALSE(Active("Canvas/Consent"));
    Frames();
    // The count is 1 and not 2 because it begins anew with each launch.
    EXPECT_EQ(AdPlugin::requests().init, 1) << "the SDKs start at once";
    EXPECT_TRUE(Analytics::started());
}

TEST_F(Consent, DecliningQuitsAndStoresNothing) {
    Press("Canvas/Consent/No");
    EXPECT_TRUE(quit());
    // Asking for the key itself also catches a refusal that was stored as a value.
    EXPECT_FALSE(Prefs::HasKey(YsCheck::kConsentKey));
    EXPECT_EQ(AdPlugin::requests().init, 0);
    session->Restart();
    EXPECT_FALSE(quit());
    EXPECT_TRUE(Active("Canvas/Consent")) << "asked again";
}

TEST_F(Consent, ThePolicyOpensAndClosesLeavingTheDialogUnanswered) {
    Press("Canvas/Consent/Policy");
    EXPECT_TRUE(Active("Yinsi/Page"));
    Press("Yinsi/Page/Back");
    EXPECT_FALSE(Active("Yinsi/Page"));
    EXPECT_TRUE(Active("Canvas/Consent"));
    EXPECT_FALSE(Prefs::HasKey(YsCheck::kConsentKey));
    EXPECT_FALSE(quit());
}

TEST_F(Consent, TheSdksStartOncePerBootWhoeverAsks) {
    LogCapture log;
    Press("Canvas/Consent/Yes");
    // A second request to start, after Yes has already led to the first.
    Runtime::Current().FindObjectOfType<GameEntry>()->GameInit();
    EXPECT_EQ(AdPlugin::requests().init, 1);
    size_t channelInits = 0;
    // Counts the channel's own log line, since the request count above covers only the ad plugin.
    for (const LogCapture::Line& line : log.lines) channelInits += line.text == "Channel SDK: initialising";
    EXPECT_EQ(channelInits, 1u);
}

TEST_F(Consent, AWipedPreferencesStoreAsksAgain) {
    Press("Canvas/Consent/Yes");
    Prefs::DeleteAll();
    session->Restart();
    EXPECT_TRUE(Active("Canvas/Consent"));
}
