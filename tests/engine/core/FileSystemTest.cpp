/*
 * Runs the FileSystem functions against real temporary directories and checks results, messages
 * and what is left on disk. Failures show in the return value, and the reason goes either to the
 * caller's error string or, when none is passed, to the log as a warning naming the path.
 * Whole-file writes go through a temporary file, so many tests compare the directory's entries to
 * show that none stays behind. Further tests cover suspended writes and the removal of temporary
 * files left by processes that are gone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/LogCapture.h"
#include "tests/PermissionsEnforced.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {

// Gives each test an empty directory and a log capture that runs for the whole test. A test that
// goes through several cases clears the captured lines between them, so that each case is counted
// alone.
class FileSystemTest : public ::testing::Test {
protected:
    // Every name in the directory, files and folders, hidden ones included.
    std::vector<std::string> Entries(const std::string& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
        // A directory iterator promises no order, so the names are sorted to make them comparable
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir{"fs"};
    LogCapture log;
};

TEST_F(FileSystemTest, WrittenTextReadsBackWhole) {
    const std::string path = dir.File("record");
    // The length 8 is given because the text holds a zero byte, at which a plain C string would
    // end. All texts go to one path, so "short" written after 200000 characters also shows that no
    // tail of the longer text remains.
    const std::vector<std::string> texts = {"{\"a\":1}", "", std::string("bin\0ary\xff", 8), std::string(200000, 'x'),
                                            "short"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
        EXPECT_EQ(FileSystem::ReadAllText(path), text);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileSystemTest, WritesLeaveNoTemporaryFiles) {
    // Each pass replaces the same file, so a temporary file forgotten by any one of the twenty
    // writes would show among the entries.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(FileSystem::WriteAllText(dir.File("a"), std::to_string(i)));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("b"), "b"));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a", "b"}));
}

// A place where no file can be written, with the label that names the case in a failure message.
struct FailedWriteCase {
    const char* label;
    const char* target;  // relative to the test directory
};

TEST_F(FileSystemTest, WriteFailsCleanlyWhereNoFileCanBe) {
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("plain"), "keep"));
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("folder")));
    const FailedWriteCase cases[] = {
        {"missing directory", "missing/record"},
        {"parent is a file", "plain/record"},
        {"target is a directory", "folder"},
    };
    for (const FailedWriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The count of 1 below is per case, so warnings of the case before must go first.
        log.lines.clear();
        const std::string path = dir.File(c.target);
        EXPECT_FALSE(FileSystem::WriteAllText(path, "text"));
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(path));
    }
    // Nothing may have been added in the directory or in "folder", not even a temporary file from
    // a write that failed at its last step.
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_TRUE(Entries(dir.File("folder")).empty());
    EXPECT_EQ(FileSystem::ReadAllText(dir.File("plain")), "keep");
}

TEST_F(FileSystemTest, WriteIntoReadOnlyDirectoryFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("record"), "old"));
    // Only the directory loses its write permission; the file itself could still be overwritten in
    // place. The write fails because it has to create a new file in the directory first, and so
    // the old content stays whole.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    {
        // Permission bits do not stop a process that runs as root, so the write happens under this
        // guard, which is kept to that one call.
        PermissionsEnforced enforced;
        EXPECT_FALSE(FileSystem::WriteAllText(dir.File("record"), "new"));
    }
    EXPECT_TRUE(log.Contains(dir.File("record")));
    // Deleting entries needs write permission on the directory again, so it is restored before the
    // test ends.
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(FileSystem::ReadAllText(dir.File("record")), "old");
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"record"}));
}

TEST_F(FileSystemTest, CallerAskingForTheReasonGetsItInsteadOfAWarning) {
    std::string error;
    EXPECT_FALSE(FileSystem::WriteAllText(dir.File("missing/record"), "text", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // An unreadable file gives nullopt, which the caller can tell from an empty file, whose text
    // is "".
    EXPECT_EQ(FileSystem::ReadAllText(dir.File("missing"), &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileSystemTest, ReadFailuresWarnWithThePath) {
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("folder")));
    // A directory exists but has no text to read, so it fails in the same way as a missing file.
    for (const char* name : {"missing", "folder"}) {
        SCOPED_TRACE(name);
        log.lines.clear();
        EXPECT_EQ(FileSystem::ReadAllText(dir.File(name)), std::nullopt);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(dir.File(name)));
    }
}

TEST_F(FileSystemTest, ExistsTellsFilesFromDirectories) {
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("file"), "x"));
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("folder")));
    EXPECT_TRUE(FileSystem::Exists(dir.File("file")));
    EXPECT_FALSE(FileSystem::DirExists(dir.File("file")));
    EXPECT_FALSE(FileSystem::Exists(dir.File("folder")));
    EXPECT_TRUE(FileSystem::DirExists(dir.File("folder")));
    EXPECT_FALSE(FileSystem::Exists(dir.File("missing")));
    EXPECT_FALSE(FileSystem::DirExists(dir.File("missing")));
    // A path that goes through a plain file is answered with false, like any other missing path.
    EXPECT_FALSE(FileSystem::Exists(dir.File("file/below")));
}

TEST_F(FileSystemTest, CreateDirMakesParentsAndAcceptsAnExistingOne) {
    const std::string deep = dir.File("a/b/c");
    EXPECT_TRUE(FileSystem::CreateDir(deep));
    EXPECT_TRUE(FileSystem::DirExists(deep));
    // Callers need not ask first whether the folder exists: a second call succeeds and logs
    // nothing.
    EXPECT_TRUE(FileSystem::CreateDir(deep));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileSystemTest, CreateDirFailsWhereAFileIs) {
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("file"), "x"));
    // The file blocks both a folder of its own name and any folder below it, and neither attempt
    // may harm its content.
    for (const char* name : {"file", "file/below"}) {
        SCOPED_TRACE(name);
        log.lines.clear();
        EXPECT_FALSE(FileSystem::CreateDir(dir.File(name)));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(dir.File(name)));
    }
    EXPECT_EQ(FileSystem::ReadAllText(dir.File("file")), "x");
}

TEST_F(FileSystemTest, RemoveDeletesFilesOnly) {
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("file"), "x"));
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("folder")));
    EXPECT_TRUE(FileSystem::Remove(dir.File("file")));
    EXPECT_FALSE(FileSystem::Exists(dir.File("file")));
    // False means only that nothing was removed. Whether that was a failure shows in the log: a
    // missing file is silent, a refused folder warns.
    EXPECT_FALSE(FileSystem::Remove(dir.File("file")));
    EXPECT_TRUE(log.lines.empty()) << "a file that is not there is no failure";

    // The folder is empty, so it is refused for being a folder and not for its content.
    EXPECT_FALSE(FileSystem::Remove(dir.File("folder")));
    EXPECT_TRUE(FileSystem::DirExists(dir.File("folder")));
    EXPECT_TRUE(log.Contains(dir.File("folder")));
}

TEST_F(FileSystemTest, RemoveDirRecursiveDeletesTheWholeTree) {
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("saves/deep/deeper")));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("saves/one"), "1"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("saves/deep/deeper/two"), "2"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("beside"), "3"));
    EXPECT_TRUE(FileSystem::RemoveDirRecursive(dir.File("saves")));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"beside"}));
    // The same convention as for Remove: a tree that is already gone gives false without a
    // warning, while a plain file is refused with one.
    EXPECT_FALSE(FileSystem::RemoveDirRecursive(dir.File("saves")));
    EXPECT_TRUE(log.lines.empty());

    EXPECT_FALSE(FileSystem::RemoveDirRecursive(dir.File("beside")));
    EXPECT_TRUE(FileSystem::Exists(dir.File("beside")));
    EXPECT_TRUE(log.Contains(dir.File("beside")));
}

TEST(FileSystemCombine, JoinsWithOneSeparator) {
    // An absolute second part replaces the first, so "data" and "/etc/other" give "/etc/other". An
    // empty part adds no separator: "data" with "" stays "data", and "" with "GameDatas" stays
    // relative.
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {
        {"data", "GameDatas", "data/GameDatas"},
        {"data/", "GameDatas", "data/GameDatas"},
        {"/abs/data", "a/b", "/abs/data/a/b"},
        {"data", "/etc/other", "/etc/other"},
        {"", "GameDatas", "GameDatas"},
        {"data", "", "data"},
        {"", "", ""},
        {"/", "prefs.json", "/prefs.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileSystem::Combine(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST_F(FileSystemTest, ListFilesGivesSortedPathsOfFilesOnly) {
    for (const char* name : {"b", "a", "C", ".hidden"}) ASSERT_TRUE(FileSystem::WriteAllText(dir.File(name), name));
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("folder")));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File("folder/inside"), "x"));
    // The order is by byte value and not alphabetical: '.' comes before the capital letters and
    // these before the small ones. The folder and the file inside it are left out, because the
    // listing does not descend.
    EXPECT_EQ(FileSystem::ListFiles(dir.path()),
              (std::vector<std::string>{dir.File(".hidden"), dir.File("C"), dir.File("a"), dir.File("b")}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileSystemTest, ListFilesOfAMissingDirectoryIsEmptyWithAWarning) {
    EXPECT_TRUE(FileSystem::ListFiles(dir.File("missing")).empty());
    EXPECT_TRUE(log.Contains(dir.File("missing")));
    // A missing directory and an empty one both give an empty list; only the warning tells them
    // apart, so the log is cleared before the second case.
    log.lines.clear();
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("empty")));
    EXPECT_TRUE(FileSystem::ListFiles(dir.File("empty")).empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileSystemTest, FindFilesGivesTheFilesWithTheSuffixAtAnyDepthSorted) {
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("a/b")));
    ASSERT_TRUE(FileSystem::CreateDir(dir.File("rooms.play")));  // a folder is never a file found
    // "a/play" lacks the dot of the suffix, and "rooms.play/x.txt" has the suffix only in its
    // folder's name, so neither is found.
    for (const char* name : {"z.play", "a/b/deep.play", "a/one.play", "a/notes.txt", "a/play", "rooms.play/x.txt"})
        ASSERT_TRUE(FileSystem::WriteAllText(dir.File(name), name));
    // Whole paths are compared, so "a/b/deep.play" comes before "a/one.play" although it lies
    // deeper.
    EXPECT_EQ(FileSystem::FindFiles(dir.path(), ".play"),
              (std::vector<std::string>{dir.File("a/b/deep.play"), dir.File("a/one.play"), dir.File("z.play")}));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(FileSystem::FindFiles(dir.File("missing"), ".play").empty());
    EXPECT_TRUE(log.Contains(dir.File("missing")));
}

TEST_F(FileSystemTest, WhileWritesAreSuspendedNothingInTheFolderChanges) {
    const std::string file = dir.File("kept.txt");
    const std::string folder = dir.File("folder");
    ASSERT_TRUE(FileSystem::WriteAllText(file, "as it was"));
    ASSERT_TRUE(FileSystem::CreateDir(folder));
    const std::vector<std::string> before = Entries(dir.path());
    {
        // Writes stay suspended for as long as this object lives. From here to the end of the
        // block each call that would change the disk must fail.
        FileSystem::WritesSuspended suspended;
        EXPECT_TRUE(FileSystem::writesSuspended());
        std::string error;
        // The kind of durability asked for makes no difference; the refusal comes with a fixed
        // reason in the error string.
        EXPECT_FALSE(FileSystem::WriteAllText(file, "changed", &error, FileSystem::Durability::Cached));
        EXPECT_EQ(error, "the game was killed, nothing more is written");
        EXPECT_FALSE(FileSystem::WriteAllText(dir.File("new.txt"), "new", &error));
        EXPECT_FALSE(FileSystem::AppendText(file, " and more", &error));
        EXPECT_FALSE(FileSystem::AppendText(dir.File("new.log"), "line\n"));
        EXPECT_FALSE(FileSystem::Remove(file));
        EXPECT_FALSE(FileSystem::RemoveDirRecursive(folder));
        EXPECT_FALSE(FileSystem::CreateDir(dir.File("made")));
        // The folder is already there, so nothing has to be written and the call still succeeds; a
        // new folder just above was refused.
        EXPECT_TRUE(FileSystem::CreateDir(folder));
        // An empty path is how MakeTempDir reports failure, so callers must check for it before
        // they build paths from it.
        EXPECT_EQ(FileSystem::MakeTempDir("escape-suspended"), "");
        {
            // Suspensions nest.
            FileSystem::WritesSuspended again;
        }
        // The inner suspension has ended but the outer one still holds. A plain on and off flag
        // would already allow writes here.
        EXPECT_TRUE(FileSystem::writesSuspended());
    }
    EXPECT_FALSE(FileSystem::writesSuspended());
    // The names alone would not show a changed text, so the content of the kept file is compared
    // as well.
    EXPECT_EQ(Entries(dir.path()), before);
    EXPECT_EQ(FileSystem::ReadAllText(file).value_or(""), "as it was");
    EXPECT_TRUE(FileSystem::WriteAllText(file, "changed"));
}

TEST_F(FileSystemTest, AppendedTextGoesAfterWhatIsThereAndMakesAMissingFile) {
    const std::string path = dir.File("events.log");
    ASSERT_TRUE(FileSystem::AppendText(path, "one\n"));
    ASSERT_TRUE(FileSystem::AppendText(path, "two\n"));
    EXPECT_EQ(FileSystem::ReadAllText(path).value_or(""), "one\ntwo\n");
    // Appending works on the file itself and not on a temporary copy that replaces it.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"events.log"}) << "no temporary file";

    // A missing file is made, but a missing folder is not; the append then fails with a warning.
    EXPECT_FALSE(FileSystem::AppendText(dir.File("missing/events.log"), "x"));
    EXPECT_TRUE(log.Contains(dir.File("missing/events.log")));
}

TEST_F(FileSystemTest, MakeTempDirMakesANewEmptyFolderUnderTmpdir) {
    // The new folders are placed under TMPDIR, so pointing it at the test's directory keeps them
    // inside it.
    ScopedEnv tmpdir{"TMPDIR", dir.path().c_str()};
    const std::string first = FileSystem::MakeTempDir("escape-run");
    const std::string second = FileSystem::MakeTempDir("escape-run");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the prefix. What follows the prefix differs from call to call.
    EXPECT_EQ(first.rfind(dir.path() + "/escape-run-", 0), 0u) << first;
    EXPECT_NE(first, second);
    EXPECT_TRUE(FileSystem::DirExists(first));
    EXPECT_TRUE(Entries(first).empty());
}

}  // namespace

// A temporary name has the form ".tmp-", process id, "-", number. The process id decides: the file
// is removed only if the name fits that form exactly and no such process runs any more.
TEST(FileSystemTempFiles, OnlyFilesOfWritersThatAreGoneAreRemoved) {
    TempDir dir("temp-files");
    const std::string own = ".tmp-" + std::to_string(getpid()) + "-0";
    // Names that only look like temporary files, and one of a writer that still runs (init).
    const char* kept[] = {"save", "save.tmp-999999999-3", ".tmp-x", ".tmp-1-0", ".tmp--1", ".tmp-999999999-", ".tmp-"};
    // Linux process ids stay far below 999999999, so this writer cannot be running. The second
    // name carries this process's own id and must survive.
    for (const std::string& name : {std::string(".tmp-999999999-3"), own})
        std::ofstream(dir.path() + "/" + name) << "{";
    for (const char* name : kept) std::ofstream(dir.path() + "/" + name) << "{";
    // The return value counts the files removed: one out of the nine created.
    EXPECT_EQ(FileSystem::RemoveStaleTempFiles(dir.path()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/.tmp-999999999-3"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/" + own)) << "this process may still be writing it";
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path() + "/" + name)) << name;
}

TEST(FileSystemTempFiles, TheTemporaryFormIsAPrefixOfItsOwn) {
    // IsTempFileName looks only at the start of the name, so it is looser than the removal:
    // ".tmp-anything" counts as temporary here, yet a name without a process id is not deleted.
    // The leading dot is required, and ".tmp-" in the middle of a name does not count.
    const std::pair<const char*, bool> cases[] = {
        {".tmp-", true},    {".tmp-12-3", true}, {".tmp-anything", true}, {"Room.tmp-999999-1", false},
        {"tmp-1-2", false}, {".tmp", false},     {"..tmp-1-2", false},    {"", false},
    };
    for (const auto& [name, temporary] : cases) EXPECT_EQ(FileSystem::IsTempFileName(name), temporary) << name;
}

TEST(FileSystemTempFiles, ATargetOfTheLongestNameTheFileSystemTakesIsWritten) {
    TempDir dir("temp-files");
    // 255 bytes is the longest file name common Linux file systems accept. A temporary name made
    // by adding something to the target's name would be too long and the write would fail, so the
    // temporary name must not be built from the target's.
    const std::string name(255, 'n');
    ASSERT_TRUE(FileSystem::WriteAllText(dir.File(name), "whole"));
    EXPECT_EQ(FileSystem::ReadAllText(dir.File(name)), "whole");
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{name}) << "no temporary file is left";
}
