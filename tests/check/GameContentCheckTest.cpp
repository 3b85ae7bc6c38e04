/*
 * Checks the content checker from the outside and from the inside. Most tests run the whole
 * program with --check-content through RunCheck, which captures the exit code, both output streams
 * and the number of information lines logged, and then compare the report line by line. The
 * folders checked are the shipped content, the fixtures under tests, one deliberately broken
 * fixture and small folders written on the spot. The last test calls GameContentCheck directly,
 * inside its own headless runtime, to add a further check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "check/GameContentCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/ContentFolder.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"
#include "tests/check/TableIdUser.h"

namespace {

// The outcome of one run of the program; the code stays -1 until Program::Run has returned.
struct CheckRun {
    int code = -1;
    std::vector<std::string> lines;  // what it printed, line by line
    std::string out;
    std::string err;
    size_t logInfoLines = 0;
};

// Counts the lines handed to it as the program's log sink (LogCapture would hear every line).
class CountingSink : public engine::LogSink {
public:
    // Adds the comparison itself: 1 for an information line, 0 for any other level.
    void Write(engine::LogLevel level, std::string_view) override { infoLines += level == engine::LogLevel::Info; }
    size_t infoLines = 0;
};

// The extra arguments go after the fixed ones, so a test can add options such as --data-dir
// without repeating the rest.
CheckRun RunCheck(const std::string& content, std::vector<std::string> more = {}) {
    // Registered before the run, since fixture scenes use component types that exist only in the
    // tests, and a type nobody registered is reported as an unknown component.
    RegisterCheckTestComponents();
    std::ostringstream out;
    std::ostringstream err;
    CountingSink log;
    CheckRun run;
    std::vector<std::string> args = {"--check-content", "--content", content};
    args.insert(args.end(), more.begin(), more.end());
    run.code = Program::Run(args, out, err, &log);
    run.out = out.str();
    run.err = err.str();
    run.logInfoLines = log.infoLines;
    std::istringstream lines(run.out);
    // getline drops the line ends, so a report that ends in a newline gives no empty last entry
    // and the size is the number of printed lines.
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

// An absolute starting point from the build, so the tests do not depend on the folder they are run
// from.
const std::string kSource = ESCAPE_SOURCE_DIR;

}  // namespace

TEST(GameContentCheck, TheShippedContentIsClean) {
    const CheckRun run = RunCheck(kSource + "/content");
    EXPECT_EQ(run.code, Program::kExitOk) << run.out;
    ASSERT_FALSE(run.lines.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test; the number of
    // files that follows is left open and content can grow without touching the test.
    EXPECT_EQ(run.lines.back().rfind("content check: no errors in ", 0), 0u) << run.out;
    // The report is all it prints: the log's information lines (tables loaded ...) stay out.
    EXPECT_EQ(run.lines.size(), 1u) << run.out;
    EXPECT_EQ(run.logInfoLines, 0u);
}

// Every content folder of the tests is clean, but those named to be broken.
TEST(GameContentCheck, EveryTestContentFolderIsClean) {
    // Counted so that the test cannot pass by finding nothing to check, for example after the
    // fixtures have moved.
    int folders = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource + "/tests")) {
        const std::string name = entry.path().filename().string();
        // Both conditions are needed: the name picks the candidates, and the build settings file
        // on the next line tells a content root from a folder that merely has such a name.
        if (!entry.is_directory() || name.rfind("content", 0) != 0) continue;
        if (!std::filesystem::exists(entry.path() / "Scenes" / "BuildSettings.json")) continue;
        if (name.find("broken") != std::string::npos) continue;
        SCOPED_TRACE(entry.path().string());
        ++folders;
        const CheckRun run = RunCheck(entry.path().string());
        EXPECT_EQ(run.code, Program::kExitOk) << run.out;
    }
    EXPECT_GT(folders, 0);
}

// Each row gives a file, the path within it and a piece of the message. A row must match exactly
// one line, and the total must equal the number of rows plus the summary, so a repeated report and
// an unexpected one both fail. Whoever adds a fault to the fixture must add its row here, and a
// new file also changes the file count at the end.
TEST(GameContentCheck, TheBrokenFixtureShowsEachReportOnce) {
    struct Expected {
        const char* file;
        const char* path;
        const char* message;
    };
    const Expected expected[] = {
        {"Scenes/Boot.json", "Hud/Gauge", "Image.fillAmount: "},
        {"Scenes/Boot.json", "Hud/Play", "unknown setting \"colour\""},
        {"Scenes/Boot.json", "Hud/List", "no object at \"Hud/Nowhere\""},
        {"Scenes/Boot.json", "Hud/Badge", "Image.sprite: unknown sprite \"no_such_sprite\""},
        {"Scenes/Boot.json", "Hud/Ghost", "unknown component type \"NoSuchThing\""},
        {"Scenes/Boot.json", "Hud/Door", "localEulerAngles of 'Hinge': no object 'Hinge' below the animator"},
        {"Resources/Animations/Door.asset.json", "Animations/Door",
         "the animator controller: state 'Shut': transition to 'Ajar': there is no state 'Ajar'"},
        {"AssetBundles/pictures/bundle.json", "gone",
         "the picture file \"AssetBundles/pictures/gone.png\": no such file"},
        {"AssetBundles/pictures/bundle.json", "fake", "the picture file \"AssetBundles/pictures/fake.png\": not a PNG"},
        {"AssetBundles/pictures/bundle.json", "blank", "the Sprite names no picture file"},
        {"AssetBundles/pictures/bundle.json", "hiss", "the sound file \"AssetBundles/pictures/hiss.ogg\": not an OGG"},
        {"AssetBundles/pictures/bundle.json", "clip",
         "the video file \"AssetBundles/pictures/clip.mp4\": not a readable MP4 video"},
        {"Resources/Audio/Click.asset.json", "Audio/Click",
         "the sound file \"Resources/Audio/Click.wav\": no such file"},
        {"StreamingAssets/Video/2.mp4", "", "the cut-scene: not a readable MP4 video"},
        {"Fonts/Broken.ttf", "", "the font: not a font"},
        {"Scenes/SceneEnter.json", "PlayerItemsList",
         "UIPlayerItemsListCtrl: the item 11006 is not in ItemData (the item kept on the way to the next chapter)"},
        {"Scenes/SceneEnter.json", "Clues", "TableIdUser: the dialogue line 500 is not in DialogueData"},
        {"Scenes/SceneEnter.json", "Clues", "TableIdUser: the hint 7 is not in AdTip"},
        {"Resources/Json/ItemData.json", "ID 90002", "the result 90077 is not in ItemData"},
        {"Resources/Json/ItemData.json", "ID 90003",
         "InteractTarget \"90001;90002\" is not a list of item ids separated by \",\""},
        {"Resources/Json/ItemData.json", "ID 90001", "a second row with this ID (the first counts)"},
        {"Resources/Json/DialogueData.json", "DialogID 4", "a second row with this DialogID (the first counts)"},
        {"Resources/Json/DialogueData.json", "DialogID 3", "the next line 99 has no row"},
        {"Resources/Json/DialogueData.json", "DialogID 1", "the conversation never ends: it loops 1 -> 2 -> 1"},
        {"AssetBundles/scene0/Scene0.json", "Scene0/Room2/Safe",
         "TestPersistent: the save name \"Safe\" is also used by 'Safe' (TestPersistent) in Scenes/Guide.json"},
        {"AssetBundles/scene0/Scene0.json", "Scene0/Room2/Drawer",
         "the save name \"Drawer\" is also used by 'Drawer' (TestPersistent) in Scenes/SceneEnter.json"},
        {"AssetBundles/scene0/Scene0.json", "Scene0/Room2/PlayerPickedItemsList",
         "the save name \"PlayerPickedItemsList\" is also used by the game's list of picked items"},
        {"Scenes/Boot.play", "line 4",
         "'expect not active Hud/Menu' names 'Hud/Menu', which no scene or template of the content holds"},
        {"AssetBundles/scene0/Scene0.json", "Scene0/Room1/AllFileText",
         "the save store refuses the save name \"AllFileText\""},
    };
    const CheckRun run = RunCheck(kSource + "/tests/check/content-broken");
    EXPECT_EQ(run.code, Program::kExitFailed);
    for (const Expected& e : expected) {
        // As LoadProblem::ToString writes it: no path for a problem of the whole file.
        const std::string start = std::string(e.file) + ": " + (*e.path ? std::string(e.path) + ": " : "");
        // The message is searched for only after the prefix. For the first row the line must start
        // with "Scenes/Boot.json: Hud/Gauge: " and hold "Image.fillAmount: " somewhere behind it,
        // so the wording that follows may vary.
        int found = 0;
        for (const std::string& line : run.lines)
            found += line.rfind(start, 0) == 0 && line.find(e.message, start.size()) != std::string::npos;
        EXPECT_EQ(found, 1) << start << e.message << "\nin:\n" << run.out;
    }
    ASSERT_FALSE(run.lines.empty());
    // One line a problem, then the count of errors and of the files read: every file of the folder.
    EXPECT_EQ(run.lines.size(), std::size(expected) + 1) << run.out;
    // The 29 rows above give "29 errors in 19 files", after 29 problem lines.
    EXPECT_EQ(run.lines.back(), "content check: " + std::to_string(std::size(expected)) + " errors in 19 files");
}

// The checker never opens a window (it runs where there is no display, without --headless) and
// never touches the player's data folder: it keeps a folder of its own unless told one.
TEST(GameContentCheck, RunsWithoutAWindowAndWithoutThePlayersSaves) {
    TempDir home("home");
    // Points the per-user data location at an empty folder, so that any save written there by
    // default would show up in the last check.
    ScopedEnv data("XDG_DATA_HOME", home.path().c_str());
    // SDL cannot start its video with a driver of this name, so a run that tried to open a window
    // would not end well.
    ScopedEnv display("SDL_VIDEODRIVER", "no-such-display");
    const CheckRun run = RunCheck(kSource + "/content");
    EXPECT_EQ(run.code, Program::kExitOk) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(GameContentCheck, ADataFolderThatDoesNotExistIsABadArgument) {
    TempDir dir("check");
    // The path lies inside the temporary folder but is never created; the program has to refuse
    // it, not make it.
    const CheckRun run = RunCheck(kSource + "/content", {"--data-dir", dir.File("missing")});
    EXPECT_EQ(run.code, Program::kExitBadArguments);
    EXPECT_NE(run.err.find("cannot use the data folder"), std::string::npos) << run.err;
}

// Without its tables the game cannot start: that is one error, and the rest is checked all the same.
TEST(GameContentCheck, MissingTablesAreAnErrorAndTheRestIsStillChecked) {
    // Only two files are written: the build settings and one scene, whose single object has a
    // component type that does not exist.
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Boot", "file": "Scenes/Boot.json"}]})");
    folder.Write("Scenes/Boot.json", R"({"objects": [{"name": "A", "components": [{"type": "Nothing"}]}]})");
    const CheckRun run = RunCheck(folder.content.path());
    EXPECT_EQ(run.code, Program::kExitFailed);
    ASSERT_EQ(run.lines.size(), 3u) << run.out;
    // The table problem comes first and only once, although the item, dialogue and hint tables are
    // all absent. Together with the scene's unknown component that makes the 2 errors of the
    // summary, and the 2 files are the ones written above.
    EXPECT_EQ(run.lines[0].rfind("Resources/Json/: the table \"Json/ItemData\" cannot be loaded", 0), 0u) << run.out;
    EXPECT_EQ(run.lines[1], "Scenes/Boot.json: A: unknown component type \"Nothing\"");
    EXPECT_EQ(run.lines[2], "content check: 2 errors in 2 files");
}

// A further check sees every object of the content, active or not, and its problems are counted.
TEST(GameContentCheck, FurtherChecksSeeEveryObjectAndAreCounted) {
    RegisterCheckTestComponents();
    ContentFolder folder;
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": [{"name": "Boot", "file": "Scenes/Boot.json"}]})");
    folder.Write("Scenes/Boot.json", R"({"objects": [{"name": "Hall", "active": false,
                                                      "children": [{"name": "Door", "active": false}]}]})");
    folder.Bundle("rooms", R"([{"name": "Attic", "type": "Prefab", "file": "Attic.json"}])");
    folder.Write("AssetBundles/rooms/Attic.json", R"({"name": "Attic", "children": [{"name": "Hatch"}]})");
    // Empty but loadable tables keep the missing-table error out, so the one problem left is the
    // one the further check returns.
    for (const char* table : {"ItemData", "DialogueData", "AdTip"})
        folder.Write(std::string("Resources/Json/") + table + ".json", "[]");
    // This test does not go through Program::Run, so it has to set up the engine itself before the
    // checker loads anything.
    engine::HeadlessRuntime runtime(folder.Options());
    engine::LogCapture log;
    GameContentCheck check;
    std::vector<std::string> seen;
    // Run calls this with the objects it has collected; the lambda notes them by reference and
    // returns a result of its own to be merged.
    check.AddCheck([&](const std::vector<GameContentCheck::CheckedObject>& objects) {
        for (const auto& object : objects) seen.push_back(object.file + ": " + object.path);
        GameContentCheck::Result further;
        // The path is empty because the problem concerns the whole file, which is why the text
        // expected below goes straight from the file name to the message.
        further.problems = {{"Play.play", "", "line 3 names 'Window', which the content lacks"}};
        further.files = 1;
        return further;
    });
    const GameContentCheck::Result result = check.Run();
    // The order is part of the check: the scene before the bundle, and each parent before its
    // child. Hall and Door are both inactive and still appear.
    EXPECT_EQ(seen, (std::vector<std::string>{"Scenes/Boot.json: Hall", "Scenes/Boot.json: Hall/Door",
                                              "AssetBundles/rooms/Attic.json: Attic",
                                              "AssetBundles/rooms/Attic.json: Attic/Hatch"}));
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].ToString(), "Play.play: line 3 names 'Window', which the content lacks");
    // A problem from a further check is written to the log as well as returned.
    EXPECT_TRUE(log.Contains("Play.play: line 3 names 'Window'"));
    // Seven files are the folder's own: the build settings, the scene, the bundle's list,
    // Attic.json and three tables. The further check adds 1, which gives 8. A single problem is
    // written as "1 error", without the plural.
    EXPECT_EQ(result.Summary(), "content check: 1 error in 8 files");
}
