/*
 * Opens the SDK layer's panels in a headless runtime and checks them as scripts would meet them,
 * by object path. Each test opens panels through the activity or the channel SDK, steps the
 * runtime, then looks the objects up by name. The fixture owns the runtime and its data folder,
 * while the simulated outcomes are static state shared between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/input/InputEvents.h"
#include "engine/sdk/Activity.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/sdk/SdkPanel.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {

class SdkPanels : public ::testing::Test {
protected:
    SdkPanels() {
        RuntimeOptions options;
        options.persistentDataPath = data.path();
        runtime.emplace(options);
    }
    // The outcomes are static and outlive the fixture, so a changed advertFills would otherwise
    // carry over into the next test.
    ~SdkPanels() override { LocalSdkOutcomes::Reset(); }

    // The panel and its parts, as scripts name them.
    static std::vector<std::string> PartsOf(const std::string& panel) {
        // Goes one level deep, direct children only, and returns an empty list when the panel is
        // not found.
        std::vector<std::string> paths;
        const GameObject* root = GameObject::Find(panel);
        if (!root) return paths;
        paths.push_back(panel);
        for (int i = 0; i < root->transform().childCount(); ++i)
            paths.push_back(panel + "/" + root->transform().GetChild(i)->gameObject().name());
        return paths;
    }

    TempDir data{"sdk"};
    std::optional<HeadlessRuntime> runtime;
};

}  // namespace

// The content check lets scripts name the SDKs' panels only by the list; a part missing from it
// would be reported as an error of every script that taps it.
TEST_F(SdkPanels, EveryPartOfEveryPanelIsListedForTheScriptCheck) {
    LocalSdkOutcomes::advertFills = false;
    Activity::Current().Call("show");
    LocalSdkOutcomes::advertFills = true;
    Activity::Current().Call("show");
    ChannelSdk::Login();
    ChannelSdk::Exit();
    runtime->Step();
    const std::vector<std::string>& listed = SdkPanel::ObjectPaths();
    for (const char* panel : {"AdvertPanel", "AdvertNoFill", "ChannelLogin", "ChannelExit"}) {
        const std::vector<std::string> parts = PartsOf(panel);
        // Without this stop, a panel that never opened would pass, as the loop below would have no
        // parts to check.
        ASSERT_FALSE(parts.empty()) << panel << " did not open";
        for (const std::string& part : parts)
            EXPECT_NE(std::find(listed.begin(), listed.end(), part), listed.end()) << part;
    }
}

TEST_F(SdkPanels, BackClosesOnlyThePanelOpenedLast) {
    ChannelSdk::Login();
    ChannelSdk::Exit();
    runtime->Step();
    InputEvents::KeyDown(Key::Escape);
    runtime->Step();
    InputEvents::KeyUp(Key::Escape);
    runtime->Step();
    // Login opened first and Exit second, so one press must take Exit alone and must not count as
    // a request to quit.
    EXPECT_EQ(GameObject::Find("ChannelExit"), nullptr);
    EXPECT_NE(GameObject::Find("ChannelLogin"), nullptr);
    EXPECT_TRUE(SdkPanel::IsAnyOpen());
    EXPECT_FALSE(runtime->platform().quitRequested());
}
