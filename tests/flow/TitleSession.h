#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bots/PlaySession.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/ui/Button.h"
#include "tests/TempDir.h"

// The shipped game from its boot scene, launched as the program launches it, with a data folder of
// the test's own.
class TitleSession : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    TitleSession() {
        PlaySessionOptions options;
        options.dataDir = data.path();
        options.contentDir = std::string(ESCAPE_SOURCE_DIR) + "/content";
        session = std::make_unique<PlaySession>(options);
    }
    ~TitleSession() override { engine::LocalSdkOutcomes::Reset(); }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Active(const std::string& path) { return Find(path) != nullptr; }
    static void Press(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path << " is not active";
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Press()) << path;
    }
    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }
    double Now() { return session->runtime().time(); }
    void Advance(double seconds) { session->Advance(seconds); }
    void Frames(int count = 1) { session->StepFrames(count); }
    bool quit() { return session->runtime().platform().quitRequested(); }

    // From a launch with consent given before to the title scene (through the intro film, when the
    // content has one).
    void ToTitle() {
        Advance(5.3);
        Press("Canvas/Statement/Confirm");
        for (int frame = 0; frame < 60 * 30 && SceneName() != "SceneEnter"; ++frame) Frames();
        ASSERT_EQ(SceneName(), "SceneEnter");
        Frames();
    }

    TempDir data{"title"};
    std::unique_ptr<PlaySession> session;
};
