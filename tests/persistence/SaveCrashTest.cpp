#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Prefs.h"
#include "engine/headless/HeadlessRuntime.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// A record that says whether it was written whole: its list has `count` items summing to `checksum`.
struct CrashRecord {
    int round = 0;
    int count = 0;
    std::vector<int> items;
    long long checksum = 0;
};
ESCAPE_RECORD(CrashRecord, round, count, items, checksum)

const std::vector<std::string> kNames = {"CrashHall", "CrashAttic", "CrashCellar"};

CrashRecord MakeRecord(int round) {
    CrashRecord record;
    record.round = round;
    record.count = (round * 37) % 700 + 1;
    for (int i = 0; i < record.count; ++i) {
        record.items.push_back(round * 1000 + i);
        record.checksum += record.items.back();
    }
    return record;
}

// Saves the records round after round, with a preference each round, until it is killed, and
// reports each finished round with one byte on `reports`. It never returns into the test program.
[[noreturn]] void SaveForever(const std::string& dataPath, int reports) {
    try {
        engine::HeadlessRuntime rt(engine::RuntimeOptions{.persistentDataPath = dataPath, .contentRoot = dataPath});
        for (int round = 0;; ++round) {
            SaveSystem::SaveByJSON(kNames[static_cast<size_t>(round) % kNames.size()], MakeRecord(round), true);
            engine::Prefs::SetInt("CrashRound", round);
            if (write(reports, "r", 1) != 1) break;
        }
    } catch (...) {
    }
    _exit(1);
}

// Waits until the child has reported `rounds` finished rounds; false when it ended first.
bool AwaitRounds(int reports, int rounds) {
    char buffer[64];
    while (rounds > 0) {
        const ssize_t got = read(reports, buffer, std::min<size_t>(sizeof buffer, static_cast<size_t>(rounds)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        rounds -= static_cast<int>(got);
    }
    return true;
}

// Every file directly in `dir` whose name is a temporary file's.
std::vector<std::string> TempFilesIn(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (engine::FileSystem::IsTempFileName(entry.path().filename().string()))
            found.push_back(entry.path().filename().string());
    return found;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The record in a save file, checked to be whole; the round it comes from.
int CheckRecordFile(const fs::path& path) {
    const Json json = Json::parse(ReadFile(path));
    const int count = json.at("count").get<int>();
    long long sum = 0;
    for (const Json& item : json.at("items")) sum += item.get<int>();
    EXPECT_EQ(json.at("items").size(), static_cast<size_t>(count)) << path;
    EXPECT_EQ(sum, json.at("checksum").get<long long>()) << path;
    return json.at("round").get<int>();
}

void CheckIndexFile(const fs::path& path) {
    const Json json = Json::parse(ReadFile(path));
    ASSERT_TRUE(json.is_array()) << path;
    std::set<std::string> seen;
    for (const Json& name : json) {
        const std::string text = name.get<std::string>();
        EXPECT_NE(std::find(kNames.begin(), kNames.end(), text), kNames.end()) << text;
        EXPECT_TRUE(seen.insert(text).second) << text << " is listed twice";
    }
}

}  // namespace

// A process killed at any moment of saving leaves every save file and the index whole: the old
// content or the new one. The kill comes after a varying number of reported rounds, so it lands in
// the middle of a later save whatever the machine's speed.
TEST(SaveCrashTest, KillingTheGameWhileItSavesNeverLeavesATornFile) {
    TempDir data("crash");
    const fs::path folder = fs::path(data.path()) / "GameDatas";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> roundsBeforeKill(1, 12);
    int latestRound = -1;
    int roundsReported = 0;

    for (int kill = 0; kill < 40; ++kill) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            SaveForever(data.path(), reports[1]);
        }
        close(reports[1]);
        const int rounds = roundsBeforeKill(random);
        const bool reported = AwaitRounds(reports[0], rounds);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        close(reports[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(reported) << "the saving process ended by itself";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
        roundsReported += rounds;

        ASSERT_TRUE(fs::exists(folder));
        for (const std::string& name : kNames) {
            if (!fs::exists(folder / name)) continue;
            ASSERT_NO_THROW(latestRound = std::max(latestRound, CheckRecordFile(folder / name))) << name;
        }
        if (fs::exists(folder / "AllFileText")) {
            ASSERT_NO_THROW(CheckIndexFile(folder / "AllFileText"));
        }
        EXPECT_TRUE(nlohmann::json::accept(ReadFile(fs::path(data.path()) / "prefs.json")))
            << "the preferences are whole";
    }
    EXPECT_GE(latestRound, 0);
    EXPECT_GE(roundsReported, 40);

    // The game, started again, reads every record back, cleans up after the killed runs and lists
    // every record in the index.
    engine::HeadlessRuntime rt(engine::RuntimeOptions{.persistentDataPath = data.path(), .contentRoot = data.path()});
    EXPECT_TRUE(TempFilesIn(data.path()).empty()) << "the preferences' temporary files are removed";
    std::vector<std::string> records;
    for (const std::string& name : kNames) {
        if (!fs::exists(folder / name)) continue;
        records.push_back(name);
        const std::optional<CrashRecord> record = SaveSystem::LoadFromJSON<CrashRecord>(name);
        ASSERT_TRUE(record.has_value()) << name;
        EXPECT_EQ(record->items.size(), static_cast<size_t>(record->count));
    }
    EXPECT_TRUE(TempFilesIn(folder).empty()) << "the saves' temporary files are removed";
    const Json index = Json::parse(ReadFile(folder / "AllFileText"));
    for (const std::string& name : records)
        EXPECT_NE(std::find(index.begin(), index.end(), name), index.end()) << name << " is missing from the index";
}
