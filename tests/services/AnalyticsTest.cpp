/*
 * Checks that analytics events are written as one JSON object per line to a file in the session's
 * data folder and echoed to the log. The fixture calls Consent() in its constructor, so a test can
 * send events straight away, then read the file back and check the parsed lines in the order they
 * were sent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/sdk/Analytics.h"
#include "tests/services/AdsSession.h"

using namespace engine;

namespace {

class AnalyticsEvents : public AdsSession {
protected:
    AnalyticsEvents() { Consent(); }

    // A missing file gives an empty vector. A line that is not valid JSON makes parse() throw,
    // which fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream file(FileSystem::ReadAllText(data.path() + "/" + Analytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

}  // namespace

TEST_F(AnalyticsEvents, GoAsJsonLinesToTheDataFolderAndTheLog) {
    LogCapture log;
    Analytics::CustomEvent("EnterGame");
    Analytics::LevelStart("Level_1");
    Analytics::LevelFinish("Level_5");
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "custom");
    EXPECT_EQ(lines[0]["id"], "EnterGame");
    EXPECT_EQ(lines[0]["channel"], "desktop") << "the channel set on the starter";
    EXPECT_EQ(lines[1]["event"], "level_start");
    EXPECT_EQ(lines[1]["level"], "Level_1");
    EXPECT_EQ(lines[2]["event"], "level_finish");
    EXPECT_EQ(lines[2]["level"], "Level_5");
    // The pattern stops before the closing brace, so further fields such as the channel may follow
    // the id.
    EXPECT_TRUE(log.Contains(R"(Analytics: {"event":"custom","id":"EnterGame")"));
}

TEST_F(AnalyticsEvents, AnIdWithQuotesOrLineBreaksStaysOneLine) {
    // A line break written unescaped would split the event in two for getline(), and parsing the
    // first half would throw.
    Analytics::CustomEvent("Level1_Success_\"Lock\"\nnext");
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["id"], "Level1_Success_\"Lock\"\nnext");
}

TEST_F(AnalyticsEvents, LinesOfEarlierLaunchesAreKept) {
    Analytics::CustomEvent("ShowAdTip");
    // The second launch has to append: a file started afresh would hold one line, not two.
    session->Restart();
    Analytics::CustomEvent("ShowNeedTip");
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["id"], "ShowNeedTip");
}

TEST_F(AnalyticsEvents, TheSdksOwnLoggingIsOnExactlyInDevelopmentBuilds) {
    EXPECT_EQ(Analytics::logEnabled(), static_cast<bool>(ESCAPE_TEST_DEVELOPMENT_BUILD));
}
