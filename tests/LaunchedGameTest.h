#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/ui/Button.h"
#include "tests/TempDir.h"

// A test of a content folder launched as the program launches it, with a data folder of the test's
// own; the SDK outcomes are put back to their defaults after it.
class LaunchedGameTest : public ::testing::Test {
protected:
    explicit LaunchedGameTest(std::string_view dataLabel) : data(dataLabel) {}
    ~LaunchedGameTest() override { engine::LocalSdkOutcomes::Reset(); }

    void Launch(PlaySessionOptions options) { session = std::make_unique<PlaySession>(std::move(options)); }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Active(const std::string& path) { return Find(path) != nullptr; }
    // Presses the button at `path`, as a click on it does.
    static void Press(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path << " is not active";
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Press()) << path;
    }
    void Frames(int count = 1) { session->StepFrames(count); }
    bool quit() { return session->runtime().platform().quitRequested(); }

    TempDir data;
    std::unique_ptr<PlaySession> session;
};
