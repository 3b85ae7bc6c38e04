/*
 * Feeds broken, odd and merely lenient texts to the save loader as hand-written save files, then
 * checks the returned record and the number of error lines. The conformance test runs a folder of
 * cases and picks its expectations by the first letter of each file name. The other two tests
 * write labelled texts in turn over one save name, one for texts that must be refused and one for
 * texts that must load or give no record without an error. Loading must leave the files as they
 * are, which is checked by comparing snapshots or by reading the bad file back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/LogCapture.h"
#include "persistence/SaveSystem.h"
#include "tests/JsonConformanceCases.h"
#include "tests/persistence/SaveTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, which matters for cases made of invalid text. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every entry under a folder with its size and modification time, to see that nothing was written.
std::map<std::string, std::pair<uintmax_t, int64_t>> Snapshot(const std::string& folder) {
    std::map<std::string, std::pair<uintmax_t, int64_t>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        stat(entry.path().c_str(), &info);
        // Whole seconds would miss a file rewritten with the same size within one second, so
        // nanoseconds are added: 5 s and 20 ns give 5000000020.
        const int64_t mtime = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        // A folder is entered with size 0, as file_size is meant for files. Its modification time
        // still changes when an entry in it is added or removed.
        entries[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, mtime};
    }
    return entries;
}

class SaveBadFileTest : public ::testing::Test, public SaveFixture {};

}  // namespace

// Each case of a JSON conformance suite, used as a save file: texts that must be rejected give the
// error line and no record, texts that must be accepted load, and loading writes nothing.
TEST_F(SaveBadFileTest, EveryConformanceCaseLoadsWithoutACrashAndWritesNothing) {
    ESCAPE_REQUIRE_CONFORMANCE_CASES(JsonConformanceCases::Folder());
    const std::vector<fs::path> cases = JsonConformanceCases::Files();
    // Without a minimum, an empty or wrong folder would let the loops below pass without checking
    // anything.
    ASSERT_GT(cases.size(), 100u);

    // The stem drops the extension, so n_case.json becomes the save name n_case and keeps the
    // leading letter that the loop below reads.
    for (const fs::path& file : cases) WriteSave(file.stem().string(), ReadFile(file));
    // The run's first use of the folder lists these hand-written records in the index.
    EXPECT_FALSE(SaveSystem::LoadFromJSON<Json>("NeverSaved").has_value());
    // Taken after the load above, because that first use may write the index; an earlier snapshot
    // would differ for that reason alone.
    const auto before = Snapshot(data().path());

    int accepted = 0, rejected = 0;
    for (const fs::path& file : cases) {
        const std::string name = file.stem().string();
        const char kind = name[0];
        LogCapture log;
        const std::optional<Json> json = SaveSystem::LoadFromJSON<Json>(name);
        // A record type must take what fits it and refuse the rest without crashing.
        const std::optional<SaveTestChapter> record = SaveSystem::LoadFromJSON<SaveTestChapter>(name);
        // Both loads of the case must fail, and each logs one error, hence the count of 2.
        if (kind == 'n') {
            EXPECT_FALSE(json.has_value()) << name << " was accepted";
            EXPECT_FALSE(record.has_value()) << name;
            EXPECT_EQ(log.Count(LogLevel::Error), 2u) << name;
            EXPECT_TRUE(log.Contains("Failed to load file to " + SavePath(name) + "\n ")) << name;
            ++rejected;
        } else if (kind == 'y') {
            ASSERT_TRUE(json.has_value()) << name << " was rejected";
            EXPECT_EQ(*json, Json::parse(ReadFile(file))) << name;
            // Valid JSON need not fit the chapter record. An object either loads as one or is
            // refused with exactly one error, which must come from the second load since the first
            // succeeded.
            if (json->is_object()) {
                EXPECT_TRUE(record.has_value() || log.Count(LogLevel::Error) == 1u) << name;
            }
            ++accepted;
        } else {
            // For the remaining cases the parser may decide either way, but the log has to agree
            // with it. Refused text gives 2 errors, one per load. Accepted text gives 0 when the
            // record loads or the value is null, and 1 when only the record is refused.
            EXPECT_EQ(log.Count(LogLevel::Error), json.has_value() ? (record || json->is_null() ? 0u : 1u) : 2u)
                << name;
        }
    }
    EXPECT_GT(accepted, 50);
    EXPECT_GT(rejected, 100);
    EXPECT_EQ(Snapshot(data().path()), before) << "loading wrote something";
}

TEST_F(SaveBadFileTest, SaveSpecificFaultsGiveTheErrorLineAndNoRecord) {
    SaveTestChapter chapter;
    chapter.chapterName = "Chapter2";
    chapter.rooms.resize(3);
    chapter.rooms[2].pickedIds = {1, 2, 3};
    // A complete and valid text. The table cuts, doubles or extends it, so those failures come
    // from the change alone.
    const std::string full = JsonConvert::ToJson(chapter).dump();

    struct Case {
        const char* label;
        // A std::string and not a pointer, because one case holds a NUL byte, which would end a C
        // string early.
        std::string text;
    };
    // 2147483648 is one more than the largest 32-bit int, and 1e400 is beyond a double, which ends
    // near 1.8e308. The nested cases go 50000 to 200000 levels deep, enough to exhaust the stack
    // of a reader that recurses once per level. In the UTF-8 case, \xc3 announces a second byte
    // that \x28 cannot be.
    const Case cases[] = {
        {"an empty file", ""},
        {"only white space", " \n\t "},
        {"a file cut in the middle of a record", full.substr(0, full.size() / 2)},
        {"a file cut one byte short", full.substr(0, full.size() - 1)},
        {"a record of the wrong shape", R"([{"chapterName": "Chapter2"}])"},
        {"a list where a record stands", R"({"current": []})"},
        {"a boolean where a number stands in a nested list", R"({"rooms": [{"pickedIds": [1, true]}]})"},
        {"a number where a list stands", R"({"rooms": 3})"},
        {"a huge number for an int", R"({"current": {"currentIndex": 123456789012345678901234567890}})"},
        {"an int just past the range", R"({"current": {"currentIndex": 2147483648}})"},
        {"a string where a float stands", R"({"current": {"volume": "0.5"}})"},
        {"two records in one file", full + full},
        {"a NUL byte after the record", full + std::string(1, '\0')},
        {"deeply nested arrays", std::string(100000, '[') + std::string(100000, ']')},
        {"deeply nested arrays in a field", R"({"rooms": )" + std::string(50000, '[') + std::string(50000, ']') + "}"},
        {"deeply nested unclosed arrays", std::string(200000, '[')},
        {"a deep member before another",
         R"({"a": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "b": 1})"},
        {"a number too large for a double", R"({"current": {"volume": 1e400}})"},
        {"a name that is not UTF-8", "{\"chapterName\": \"\xc3\x28\"}"},
        {"a bare word", "Chapter2"},
    };
    for (const Case& c : cases) {
        WriteSave("Chapter2", c.text);
        // A fresh capture for each case keeps the count of 1 from including errors of earlier
        // cases.
        LogCapture log;
        EXPECT_FALSE(SaveSystem::LoadFromJSON<SaveTestChapter>("Chapter2").has_value()) << c.label;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.label;
        EXPECT_TRUE(log.Contains("Failed to load file to " + SavePath("Chapter2"))) << c.label;
        EXPECT_EQ(ReadSave("Chapter2"), c.text) << c.label << ": the bad file is left for the next save to replace";
    }
}

TEST_F(SaveBadFileTest, LenientContentStillLoads) {
    struct Case {
        const char* label;
        const char* text;
        // -99 means that no record is expected. 0 could not serve, since a default record has that
        // index.
        int currentIndex;
    };
    const Case cases[] = {
        {"a JSON null is no record", "null", -99},
        {"an empty object is the default record", "{}", 0},
        {"unknown members are ignored", R"({"current": {"currentIndex": 4, "extra": {"deep": [1]}}})", 4},
        {"a string for an int", R"({"current": {"currentIndex": "6"}})", 6},
        {"a text that is no int reads 0", R"({"current": {"currentIndex": "six"}})", 0},
        {"a text in a list of ints reads 0",
         R"({"rooms": [{"pickedIds": [1, "two"]}], "current": {"currentIndex": 1}})", 1},
        {"white space and a byte-order mark", "\xEF\xBB\xBF {\"current\": {\"currentIndex\": 2}} \n", 2},
    };
    for (const Case& c : cases) {
        WriteSave("Chapter3", c.text);
        LogCapture log;
        const std::optional<SaveTestChapter> record = SaveSystem::LoadFromJSON<SaveTestChapter>("Chapter3");
        // Only this index is compared. In the case with a text in a list of ints, reading 1 here
        // shows that the odd item did not stop the load.
        EXPECT_EQ(record ? record->current.currentIndex : -99, c.currentIndex) << c.label;
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.label;
    }
}
