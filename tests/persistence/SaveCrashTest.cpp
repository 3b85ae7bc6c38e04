#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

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

// Saves the records round after round until it is killed. It never returns into the test program.
[[noreturn]] void SaveForever(const std::string& dataPath) {
    try {
        engine::HeadlessRuntime rt(engine::RuntimeOptions{.persistentDataPath = dataPath, .contentRoot = dataPath});
        for (int round = 0;; ++round)
            SaveSystem::SaveByJSON(kNames[static_cast<size_t>(round) % kNames.size()], MakeRecord(round), true);
    } catch (...) {
    }
    _exit(1);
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
// content or the new one.
TEST(SaveCrashTest, KillingTheGameWhileItSavesNeverLeavesATornFile) {
    TempDir data("crash");
    const fs::path folder = fs::path(data.path()) / "GameDatas";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int latestRound = -1;

    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(data.path());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

        if (!fs::exists(folder)) continue;
        for (const std::string& name : kNames) {
            if (!fs::exists(folder / name)) continue;
            ASSERT_NO_THROW(latestRound = std::max(latestRound, CheckRecordFile(folder / name))) << name;
        }
        if (fs::exists(folder / "AllFileText")) {
            ASSERT_NO_THROW(CheckIndexFile(folder / "AllFileText"));
        }
    }
    EXPECT_GT(latestRound, 3) << "the saving process hardly saved anything before it was killed";

    // The game, started again, reads every record back.
    engine::HeadlessRuntime rt(engine::RuntimeOptions{.persistentDataPath = data.path(), .contentRoot = data.path()});
    for (const std::string& name : kNames) {
        if (!fs::exists(folder / name)) continue;
        const std::optional<CrashRecord> record = SaveSystem::LoadFromJSON<CrashRecord>(name);
        ASSERT_TRUE(record.has_value()) << name;
        EXPECT_EQ(record->items.size(), static_cast<size_t>(record->count));
    }
}
