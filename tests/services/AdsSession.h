#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/ui/Button.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/services/AdsFixtureComponents.h"

// The game on the adverts' content folder (tests/services/content-ads/), launched as the program
// launches it, with a data folder of the test's own. The SDK outcomes start from their defaults and
// are put back after the test.
class AdsSession : public ::testing::Test {
protected:
    AdsSession() {
        RegisterAdsFixtureComponents();
        PlaySessionOptions options = TestContentOptions(data.path(), "services/content-ads");
        session = std::make_unique<PlaySession>(options);
    }
    ~AdsSession() override { engine::LocalSdkOutcomes::Reset(); }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Active(const std::string& path) { return Find(path) != nullptr; }
    // Presses the button at `path`, as a click on it does.
    static void Press(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path << " is not active";
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Press()) << path;
    }
    bool quit() { return session->runtime().platform().quitRequested(); }
    void Frames(int count = 1) { session->StepFrames(count); }
    // Accepts the consent and lets the SDKs answer.
    void Consent() {
        Press("Canvas/Consent/Yes");
        Frames(2);
    }
    static int Coins() { return engine::Prefs::GetInt(AdsFixtureRewardButton::kCoinsKey); }

    TempDir data{"ads"};
    std::unique_ptr<PlaySession> session;
};
