/*
 * Checks that stored preferences survive restarts, keep their types, and come through damaged
 * files and failed writes. The fixture runs a HeadlessRuntime on a temporary folder, and tests
 * look at the values read back, the contents of prefs.json and the captured log. The file is read
 * as a runtime starts, so a test that plants its own file has to start a runtime after writing it.
 * An unreadable file stays in place until the first write, which moves it to prefs.json.corrupt
 * and puts a new file in its place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/PermissionsEnforced.h"
#include "tests/TempDir.h"

using namespace engine;
using json = nlohmann::json;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // emplace ends a runtime that is still held before it builds the new one, so two do not work
    // on the folder together.
    void Start() {
        RuntimeOptions options;
        options.persistentDataPath = dir.path();
        runtime.emplace(options);
    }

    // Ends the runtime and starts a new one on the same data directory, as a relaunch does.
    void Restart() {
        runtime.reset();
        Start();
    }

    std::string PrefsFile() const { return dir.File("prefs.json"); }
    std::string CorruptFile() const { return dir.File("prefs.json.corrupt"); }

    // A missing file gives a null json, which differs from the empty object of a file holding {}.
    // Text that is not JSON makes parse throw and fails the test.
    json ReadPrefsFile() const {
        const auto text = FileSystem::ReadAllText(PrefsFile());
        return text ? json::parse(*text) : json();
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir{"prefs"};
    LogCapture log;
    // Declared last, so it is destroyed first: the folder and the log capture are still there
    // while the runtime shuts down.
    std::optional<HeadlessRuntime> runtime;
};

// ---------------------------------------------------------------- values and their types

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetInt("FirstGame", 1);
    Prefs::SetInt("Lowest", INT_MIN);
    Prefs::SetInt("Highest", INT_MAX);
    // Floats are compared for exact equality after the restart, so the text in the file must carry
    // enough digits. 1e-38f tests this below the smallest normal float, about 1.18e-38.
    Prefs::SetFloat("MusicVolume", 0.3f);
    Prefs::SetFloat("Tiny", 1e-38f);
    Prefs::SetFloat("Negative", -123.456f);
    Prefs::SetString("Name", "旅人 \"quoted\" \\ line\nbreak");
    Prefs::SetString("Empty", "");
    Restart();
    EXPECT_EQ(Prefs::GetInt("FirstGame"), 1);
    EXPECT_EQ(Prefs::GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("Highest"), INT_MAX);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.3f);
    EXPECT_EQ(Prefs::GetFloat("Tiny"), 1e-38f);
    EXPECT_EQ(Prefs::GetFloat("Negative"), -123.456f);
    EXPECT_EQ(Prefs::GetString("Name"), "旅人 \"quoted\" \\ line\nbreak");
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    EXPECT_EQ(Prefs::GetString("Empty", "default"), "");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsTest, FloatsThatAreNotFiniteSurviveARestart) {
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("up", std::numeric_limits<float>::infinity());
    Prefs::SetFloat("down", -std::numeric_limits<float>::infinity());
    Restart();
    // NaN is not equal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetFloat("down"), -std::numeric_limits<float>::infinity());
}

TEST_F(PrefsTest, MissingKeysReadTheDefault) {
    EXPECT_FALSE(Prefs::HasKey("CheckYs"));
    EXPECT_EQ(Prefs::GetInt("CheckYs"), 0);
    EXPECT_EQ(Prefs::GetInt("CheckYs", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("Volume", 0.8f), 0.8f);
    EXPECT_EQ(Prefs::GetString("Name"), "");
    EXPECT_EQ(Prefs::GetString("Name", "guest"), "guest");
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("int", 5);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "12");
    // The first pass reads values from memory, the second reads what the Restart at the end of the
    // first loaded from the file. No conversion is made in either: the string 12 read as an int
    // gives the default -1.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before a restart" : "after a restart");
        EXPECT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString("int", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("float", -1), -1);
        EXPECT_EQ(Prefs::GetString("float", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("string", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("string", -1.0f), -1.0f);
        EXPECT_TRUE(Prefs::HasKey("int") && Prefs::HasKey("float") && Prefs::HasKey("string"));
        Restart();
    }
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValueAndItsType) {
    Prefs::SetInt("k", 5);
    Prefs::SetString("k", "five");
    Restart();
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "five");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "3");
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never-set");
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    // Deleting all values leaves a file with an empty object and does not remove the file, which
    // would read as null.
    EXPECT_EQ(ReadPrefsFile(), json::object());
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsRefused) {
    // Neither this value nor the key below is valid UTF-8. Both places are checked, and each
    // refused call logs one error.
    Prefs::SetString("name", "caf\xe9");
    Prefs::SetInt("bad\xff", 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_FALSE(Prefs::HasKey("bad\xff"));
    Restart();
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "the file stays readable";
}

TEST(Prefs, FacadeNeedsARunningRuntime) {
    EXPECT_THROW(Prefs::GetInt("a"), NullReferenceError);
    EXPECT_THROW(Prefs::SetInt("a", 1), NullReferenceError);
}

// ---------------------------------------------------------------- the file

TEST_F(PrefsTest, FileHoldsEachValueWithItsType) {
    Prefs::SetInt("FirstGame", 1);
    Prefs::SetFloat("MusicVolume", 0.3f);
    // JSON numbers cannot express infinity, so the file holds the text Infinity with the type
    // float, and the type is what tells it from a string value.
    Prefs::SetFloat("Broken", std::numeric_limits<float>::infinity());
    Prefs::SetString("Name", "guest");
    EXPECT_EQ(runtime->runtime().prefs().filePath(), PrefsFile());
    // 0.3 here is a double. The float 0.3f widened to double is about 0.3000000119 and would not
    // match, so the number has to be written in a short decimal form that reads back as the same
    // float.
    const json expected = {
        {"Broken", {{"type", "float"}, {"value", "Infinity"}}},
        {"FirstGame", {{"type", "int"}, {"value", 1}}},
        {"MusicVolume", {{"type", "float"}, {"value", 0.3}}},
        {"Name", {{"type", "string"}, {"value", "guest"}}},
    };
    EXPECT_EQ(ReadPrefsFile(), expected);
}

TEST_F(PrefsTest, FileWrittenByHandIsRead) {
    runtime.reset();
    // A whole number is accepted for a float, and an entry member the store does not know is
    // passed over without an error.
    ASSERT_TRUE(FileSystem::WriteAllText(PrefsFile(), R"({
        "CheckYs": {"type": "int", "value": 1},
        "Effects": {"type": "float", "value": 2},
        "Voice": {"type": "float", "value": "-Infinity"},
        "Dialog": {"type": "string", "value": "auto", "note": "ignored"}
    })"));
    Start();
    EXPECT_EQ(Prefs::GetInt("CheckYs"), 1);
    EXPECT_EQ(Prefs::GetFloat("Effects"), 2.0f);
    EXPECT_EQ(Prefs::GetFloat("Voice"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetString("Dialog"), "auto");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsTest, EveryChangeIsOnDiskAtOnceWithNoTemporaryFilesLeft) {
    for (int i = 0; i < 10; ++i) {
        Prefs::SetInt("counter", i);
        EXPECT_EQ(ReadPrefsFile()["counter"]["value"], i);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(PrefsTest, TemporaryFilesOfAKilledRunAreRemovedAtTheNextStart) {
    Prefs::SetInt("a", 1);
    runtime.reset();
    // The name carries the writer's process id. This one belongs to the running test, so it counts
    // as a live writer's file and stays.
    const std::string own = ".tmp-" + std::to_string(getpid()) + "-99";
    // These ids are far above what Linux hands out, so no such process runs.
    const std::string stale[] = {".tmp-999999999-1", ".tmp-999999998-7", "prefs.json.tmp-999999999-4"};
    // The other two stay for their names: one belongs to another file, the other does not end in
    // the two numbers.
    const std::string kept[] = {own, "notes.tmp-999999999-4", "prefs.json.tmp-x"};
    for (const std::string& name : stale) ASSERT_TRUE(FileSystem::WriteAllText(dir.File(name), "{\"a\": {\"ty"));
    for (const std::string& name : kept) ASSERT_TRUE(FileSystem::WriteAllText(dir.File(name), "{"));
    Start();
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back("prefs.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected) << "a running writer's file and other files stay";
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsTest, NothingIsWrittenBeforeTheFirstChange) {
    Prefs::GetInt("a");
    Prefs::DeleteKey("a");
    EXPECT_TRUE(Entries().empty());
}

// ---------------------------------------------------------------- a file that cannot be read

TEST_F(PrefsTest, CorruptFileIsReportedOnceReadAsEmptyAndKeptAside) {
    // The array and the quoted text are valid JSON, but the store needs an object at the top, so
    // they are refused like broken text.
    const char* contents[] = {"{\"a\": {\"type\": \"int\", \"value\": 1}", "", "[1, 2]", "\"text\"", "\xff\xfe{}"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        runtime.reset();
        // The copy from the previous content is removed, so the one found later must come from
        // this pass.
        FileSystem::Remove(CorruptFile());
        ASSERT_TRUE(FileSystem::WriteAllText(PrefsFile(), content));
        log.lines.clear();
        Start();
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(PrefsFile()));
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(FileSystem::ReadAllText(PrefsFile()), content) << "untouched until the first write";

        Prefs::SetInt("b", 2);
        // A second write must not move the file aside again, or the copy would hold the new file
        // with b instead of the original content.
        Prefs::SetInt("c", 3);
        EXPECT_EQ(FileSystem::ReadAllText(CorruptFile()), content);
        Restart();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "reported once, and the new file reads cleanly";
        EXPECT_EQ(Prefs::GetInt("b"), 2);
        EXPECT_EQ(Prefs::GetInt("c"), 3);
        EXPECT_EQ(FileSystem::ReadAllText(CorruptFile()), content);
    }
}

// Files a crash, a full disk or a curious player can leave: each is one error line, no value, and
// the file kept aside; no start ends in a crash.
TEST_F(PrefsTest, HostileFilesAreRefusedWithOneShortErrorLine) {
    // nestedType(1) gives {"MusicVolume": {"type": {"type": 1}, "value": 1}}, so the nesting sits
    // in the type field and not in the value.
    const auto nestedType = [](int depth) {
        std::string text = R"({"MusicVolume": {"type": )";
        for (int i = 0; i < depth; ++i) text += R"({"type": )";
        text += "1";
        text += std::string(depth, '}');
        return text + R"(, "value": 1}})";
    };
    struct Case {
        const char* label;
        std::string content;
        const char* reason;
    };
    // A reader that stopped at the NUL byte would see a valid empty object in the last case. The
    // length 5 is given to keep the bytes behind the NUL.
    const Case cases[] = {
        {"a float too large for a double", R"({"MusicVolume": {"type": "float", "value": 1e400}})", "number overflow"},
        {"an int too large for a double", R"({"Level": {"type": "int", "value": -1e400}})", "number overflow"},
        {"a type nested 100000 levels deep", nestedType(100000), "nested deeper than"},
        {"a value nested deep before another key",
         R"({"a": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "b": 1})", "nested deeper than"},
        {"a file cut short", R"({"MusicVolume": {"type": "float", "val)", "parse error"},
        {"a string that is not UTF-8", "{\"Name\": {\"type\": \"string\", \"value\": \"\xc3\x28\"}}", "parse error"},
        {"a NUL byte", std::string("{}\0{}", 5), "NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        runtime.reset();
        FileSystem::Remove(CorruptFile());
        ASSERT_TRUE(FileSystem::WriteAllText(PrefsFile(), c.content));
        log.lines.clear();
        Start();
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines[0].text;
        EXPECT_LT(log.lines[0].text.size(), PrefsFile().size() * 2 + 400) << "the error repeats the file";
        EXPECT_FALSE(Prefs::HasKey("MusicVolume"));
        Prefs::SetInt("b", 2);
        EXPECT_EQ(FileSystem::ReadAllText(CorruptFile()), c.content);
    }
}

// An entry's type is named in the error line, never dumped: it can be a whole tree.
TEST_F(PrefsTest, AnUnknownTypeIsNamedShortly) {
    runtime.reset();
    const std::string longName(5000, 't');
    // The 500 arrays lie inside two objects, which makes 502 levels. That is below the limit of
    // 512, so the document parses and just the entry is refused.
    ASSERT_TRUE(FileSystem::WriteAllText(PrefsFile(), R"({"a": {"type": )" + std::string(500, '[') +
                                                          std::string(500, ']') + R"(, "value": 1},
        "b": {"type": ")" + longName + R"(", "value": 1}, "c": {"type": "int", "value": 3}})"));
    Start();
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("2 unreadable entries (first \"a\": a type that is not a name)")) << log.lines[0].text;
    EXPECT_FALSE(log.Contains("[[")) << log.lines[0].text;
    EXPECT_EQ(Prefs::GetInt("c"), 3);

    runtime.reset();
    // With b as the first bad entry its type text is shown, cut to 40 of its 5000 characters.
    ASSERT_TRUE(FileSystem::WriteAllText(PrefsFile(), R"({"b": {"type": ")" + longName + R"(", "value": 1}})"));
    log.lines.clear();
    Start();
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("unknown type \"" + std::string(40, 't') + "...\"")) << log.lines[0].text;
    EXPECT_FALSE(log.Contains(longName));
}

TEST_F(PrefsTest, UnreadableEntriesAreSkippedAndTheRestKept) {
    runtime.reset();
    // Values must fit their type without rounding or conversion. 3000000000 is above INT_MAX
    // (2147483647), 18446744073709551615 is 2^64 - 1 and would turn into -1 if cast to a signed
    // 64-bit type, and 1e300 fits a double but not a float, which ends near 3.4e38. Ten of the
    // twelve entries fail.
    const std::string content = R"({
        "good": {"type": "int", "value": 4},
        "alsoGood": {"type": "string", "value": "yes"},
        "textAsInt": {"type": "int", "value": "4"},
        "fraction": {"type": "int", "value": 1.5},
        "tooBig": {"type": "int", "value": 3000000000},
        "farTooBig": {"type": "int", "value": 18446744073709551615},
        "hugeFloat": {"type": "float", "value": 1e300},
        "numberAsString": {"type": "string", "value": 4},
        "noValue": {"type": "int"},
        "noType": {"value": 1},
        "bool": {"type": "bool", "value": true},
        "bare": 5
    })";
    ASSERT_TRUE(FileSystem::WriteAllText(PrefsFile(), content));
    Start();
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(PrefsFile()));
    EXPECT_TRUE(log.Contains("10 unreadable entries"));
    EXPECT_EQ(Prefs::GetInt("good"), 4);
    EXPECT_EQ(Prefs::GetString("alsoGood"), "yes");
    for (const char* key : {"textAsInt", "fraction", "tooBig", "farTooBig", "hugeFloat", "numberAsString", "noValue",
                            "noType", "bool", "bare"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;

    // The new prefs.json no longer holds the ten bad entries, so the original is moved aside whole
    // before it is replaced.
    Prefs::SetInt("new", 1);
    EXPECT_EQ(FileSystem::ReadAllText(CorruptFile()), content);
    Restart();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Prefs::GetInt("good"), 4);
    EXPECT_EQ(Prefs::GetInt("new"), 1);
}

TEST_F(PrefsTest, FileThatCannotBeReadIsReportedAndMovedAsideOnTheFirstWrite) {
    runtime.reset();
    // Reading a folder as a file fails for root too, whom permission bits would not stop.
    ASSERT_TRUE(FileSystem::CreateDir(PrefsFile()));  // a folder where the file should be
    Start();
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(PrefsFile()));
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(FileSystem::DirExists(CorruptFile()));
    Restart();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

// ---------------------------------------------------------------- writes that fail

TEST_F(PrefsTest, WriteIntoAMissingDirectoryFailsCleanlyAndRecovers) {
    Prefs::SetInt("before", 1);
    ASSERT_TRUE(FileSystem::RemoveDirRecursive(dir.path()));

    EXPECT_NO_THROW(Prefs::SetInt("during", 2));
    EXPECT_NO_THROW(Prefs::SetFloat("during2", 3.0f));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << "one report for a run of failures";
    EXPECT_TRUE(log.Contains(PrefsFile()));
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Prefs::GetInt("during"), 2) << "values stay in memory";

    ASSERT_TRUE(FileSystem::CreateDir(dir.path()));
    // Save writes the whole set of values, so the changes whose own writes failed reach the disk
    // now.
    EXPECT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("before"), 1);
    EXPECT_EQ(Prefs::GetInt("during"), 2);
    EXPECT_EQ(Prefs::GetFloat("during2"), 3.0f);
}

TEST_F(PrefsTest, SettingTheValueAKeyHasWritesNothing) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("s", "x");
    // With the folder gone, an attempted write would log an error, so an empty log shows that none
    // was made. Setting a to 2 afterwards proves that the error does come.
    ASSERT_TRUE(FileSystem::RemoveDirRecursive(dir.path()));
    Prefs::SetInt("a", 1);
    Prefs::SetString("s", "x");
    EXPECT_TRUE(log.lines.empty()) << "no write was tried";
    Prefs::SetInt("a", 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(PrefsTest, WriteIntoAReadOnlyDirectoryFailsCleanly) {
    Prefs::SetInt("a", 1);
    // 0555 allows reading and entering the folder but not creating files in it. A new file cannot
    // be put beside the old one, so the old one stays as it was.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    {
        PermissionsEnforced enforced;
        EXPECT_NO_THROW(Prefs::SetInt("a", 2));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(ReadPrefsFile()["a"]["value"], 1) << "the old file is whole";
    EXPECT_EQ(Entries(), (std::vector<std::string>{"prefs.json"}));
}

TEST(PrefsStore, StoreWithoutADirectoryKeepsValuesInMemory) {
    LogCapture log;
    PrefsStore store("");
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // Save reports false since nothing reaches a disk, yet no error is logged: having no file is a
    // normal state here, unlike a failed write.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.filePath(), "");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsTest, WhileWritesAreSuspendedTheStoreChangesNoFile) {
    ASSERT_TRUE(FileSystem::WriteAllText(PrefsFile(), "{not json"));
    Restart();
    {
        // The moment of a kill: neither the change nor the unreadable file's move aside reaches the disk.
        FileSystem::WritesSuspended suspended;
        // The change is kept in memory, and the move aside stays owed to the next write that goes
        // through.
        Prefs::SetInt("Level", 3);
    }
    EXPECT_EQ(FileSystem::ReadAllText(PrefsFile()).value_or(""), "{not json");
    EXPECT_FALSE(FileSystem::Exists(CorruptFile()));
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    // 4 and not 3 again, because setting a value the key already has may write nothing.
    Prefs::SetInt("Level", 4);
    EXPECT_TRUE(FileSystem::Exists(CorruptFile()));
    EXPECT_EQ(ReadPrefsFile()["Level"]["value"], 4);
}

}  // namespace
