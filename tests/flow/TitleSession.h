#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bots/PlaySession.h"
#include "engine/content/SceneManager.h"
#include "tests/LaunchedGameTest.h"

// The shipped game from its boot scene, launched as the program launches it, with a data folder of
// the test's own.
class TitleSession : public LaunchedGameTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    TitleSession() : LaunchedGameTest("title") {
        PlaySessionOptions options;
        options.dataDir = data.path();
        options.contentDir = std::string(ESCAPE_SOURCE_DIR) + "/content";
        Launch(options);
    }

    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }
    double Now() { return session->runtime().time(); }
    void Advance(double seconds) { session->Advance(seconds); }

    // From a launch with consent given before to the title scene (through the intro film, when the
    // content has one).
    void ToTitle() {
        Advance(5.3);
        Press("Canvas/Statement/Confirm");
        for (int frame = 0; frame < 60 * 30 && SceneName() != "SceneEnter"; ++frame) Frames();
        ASSERT_EQ(SceneName(), "SceneEnter");
        Frames();
    }
};
