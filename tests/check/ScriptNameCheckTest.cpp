#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/ScriptNameCheck.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/ContentFolder.h"

namespace {

// The objects of a small content: a hall with a door, and a room template with a drawer.
const std::vector<GameContentCheck::CheckedObject> kObjects = {
    {"Scenes/Hall.json", "Hall"},
    {"Scenes/Hall.json", "Hall/Door"},
    {"Scenes/Hall.json", "Hall/Door/Open"},
    {"AssetBundles/rooms/Study.json", "Study"},
    {"AssetBundles/rooms/Study.json", "Study/Drawer"},
};

std::vector<std::string> Reports(const GameContentCheck::Result& result) {
    std::vector<std::string> lines;
    for (const engine::LoadProblem& problem : result.problems) lines.push_back(problem.ToString());
    return lines;
}

}  // namespace

// Names are matched as the scripted player matches them: an object's name or the end of its path.
TEST(ScriptNameCheck, AcceptsEveryNameTheContentHolds) {
    ContentFolder folder;
    folder.Write("Scenes/Walk.play", R"(tap Door
tap Hall/Door
expect active Door/Open
expect not visible "Study/Drawer"
drag Drawer to Door over 0.3
drag Drawer to 500 600
drag-item 12001 to Drawer
tap-at 10 20
expect text "Door"
expect save Door
)");
    engine::HeadlessRuntime runtime(folder.Options());
    const GameContentCheck::Result result = ScriptNameCheck(folder.content.path())(kObjects);
    EXPECT_TRUE(result.problems.empty()) << Reports(result).front();
    EXPECT_EQ(result.files, 1);
}

// The bar names its slots and their drag pictures at run time; anything near those names is still
// checked.
TEST(ScriptNameCheck, AcceptsTheNamesTheInventoryBarGivesAtRunTime) {
    ContentFolder folder;
    folder.Write("Bar.play", R"(expect visible UIItem-12001
expect not active 12001
expect visible UIItem-
expect visible UIItem-12a
expect visible Item-12001
)");
    engine::HeadlessRuntime runtime(folder.Options());
    const std::vector<std::string> reports = Reports(ScriptNameCheck(folder.content.path())(kObjects));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("names 'UIItem-'"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("names 'UIItem-12a'"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("names 'Item-12001'"), std::string::npos) << reports[2];
}

// A drop-down names its open list and the list's items when it opens.
TEST(ScriptNameCheck, AcceptsTheNamesADropDownGivesAtRunTime) {
    ContentFolder folder;
    folder.Write("Menu.play", R"(expect active "Dropdown List"
tap "Item 3: 第三章"
tap "Hall/Dropdown List/Item 0: x"
tap "Item : x"
tap "Item 3 x"
tap "Item x: y"
expect active "Dropdown Lists"
)");
    engine::HeadlessRuntime runtime(folder.Options());
    const std::vector<std::string> reports = Reports(ScriptNameCheck(folder.content.path())(kObjects));
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NE(reports[0].find("names 'Item : x'"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("names 'Item 3 x'"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("names 'Item x: y'"), std::string::npos) << reports[2];
    EXPECT_NE(reports[3].find("names 'Dropdown Lists'"), std::string::npos) << reports[3];
}

// Each name that matches no object is reported at its line, negated conditions too (a misspelt name
// under `not` would pass for ever); a script that does not parse is reported once.
TEST(ScriptNameCheck, ReportsEachNameTheContentLacksAndScriptsThatDoNotParse) {
    ContentFolder folder;
    folder.Write("Scripts/Typos.play", R"(# a tap, a drag's target, conditions
tap Dor
drag Drawer to Window
expect not active Study/Drawr
wait-until hittable oor/Open
expect active Door/Open
)");
    folder.Write("Broken.play", "tap Door\njump Door\n");
    engine::HeadlessRuntime runtime(folder.Options());
    const GameContentCheck::Result result = ScriptNameCheck(folder.content.path())(kObjects);
    std::vector<std::string> reports = Reports(result);
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0].rfind("Broken.play: line 2: the script cannot be played: unknown step 'jump'; the steps are: ",
                               0),
              0u)
        << reports[0];
    reports.erase(reports.begin());
    EXPECT_EQ(reports,
              (std::vector<std::string>{
                  "Scripts/Typos.play: line 2: 'tap Dor' names 'Dor', which no scene or template of the content holds",
                  "Scripts/Typos.play: line 3: 'drag Drawer to Window' names 'Window', which no scene or template "
                  "of the content holds",
                  "Scripts/Typos.play: line 4: 'expect not active Study/Drawr' names 'Study/Drawr', which no scene "
                  "or template of the content holds",
                  "Scripts/Typos.play: line 5: 'wait-until hittable oor/Open' names 'oor/Open', which no scene or "
                  "template of the content holds",
              }));
    EXPECT_EQ(result.files, 2);
}

// The scene a script starts in must be a scene of the build.
TEST(ScriptNameCheck, ReportsAStartSceneTheBuildDoesNotList) {
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Hall", "file": "Scenes/Hall.json"}]})");
    folder.Write("Here.play", "start-in Hall\ntap Door\n");
    folder.Write("Lost.play", "start-in Cellar\ntap Door\n");
    engine::HeadlessRuntime runtime(folder.Options());
    const std::vector<std::string> reports = Reports(ScriptNameCheck(folder.content.path())(kObjects));
    EXPECT_EQ(reports, (std::vector<std::string>{"Lost.play: line 1: 'start-in Cellar' names the scene 'Cellar', "
                                                 "which the build settings do not list"}));
}
