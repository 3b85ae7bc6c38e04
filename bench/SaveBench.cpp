#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"

namespace {

// A typical room record: a few numbers and flags, a position and a short list of item ids.
struct BenchRoomRecord {
    std::string roomName = "Chapter1_Room2";
    int currentIndex = 3;
    bool isOpen = true;
    float volume = 0.8f;
    engine::Vector3 position{1.5f, -2.25f, 0};
    std::vector<int> pickedIds{12001, 12002, 12005, 12011};
};
ESCAPE_RECORD(BenchRoomRecord, roomName, currentIndex, isOpen, volume, position, pickedIds)

// A data folder of its own, with an index that already lists twenty names (a game in progress).
class BenchFolder {
public:
    BenchFolder() {
        for (int i = 0; i < 20; ++i) SaveSystem::SaveByJSON("Room" + std::to_string(i), BenchRoomRecord{}, true);
    }
    std::string saveDir() const { return dir_.path() + "/GameDatas"; }

private:
    TempDir dir_{"bench"};
    engine::HeadlessRuntime rt_{engine::RuntimeOptions{.persistentDataPath = dir_.path(), .contentRoot = dir_.path()}};
};

std::string ReadPlain(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The save's three file operations (record written, index read, index written) done with `write`.
template <class Write>
void SameFileOperations(benchmark::State& state, Write&& write) {
    BenchFolder folder;
    const BenchRoomRecord record;
    const std::string dir = folder.saveDir();
    for (auto _ : state) {
        write(dir + "/Room7", JsonConvert::ToJson(record).dump());
        std::vector<std::string> index = JsonConvert::FromJson<std::vector<std::string>>(
                                             nlohmann::ordered_json::parse(ReadPlain(dir + "/AllFileText")))
                                             .value();
        write(dir + "/AllFileText", JsonConvert::ToJson(index).dump());
    }
}

// One save as the game makes it: the record file and the index update (a write, a read, a write),
// each write atomic and left to the system's write-back (FileSystem::Durability::Cached).
void SaveByJsonTypicalRecord(benchmark::State& state) {
    BenchFolder folder;
    const BenchRoomRecord record;
    for (auto _ : state) SaveSystem::SaveByJSON("Room7", record, true);
}

// The same three file operations with plain, non-atomic writes that nothing flushes: what the
// save would cost without its guarantees.
void SavePlainWritesSameFileOperations(benchmark::State& state) {
    SameFileOperations(state, [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
    });
}

// Atomic replacement (temporary file, rename) without any fsync: shows how much of the save is
// the flushing to the disk.
void SaveAtomicWithoutFsyncSameFileOperations(benchmark::State& state) {
    SameFileOperations(state, [](const std::string& path, const std::string& text) {
        std::ofstream(path + ".tmp", std::ios::trunc) << text;
        std::filesystem::rename(path + ".tmp", path);
    });
}

// Atomic replacement with the file flushed before the rename but the directory never flushed: the
// rename stays atomic, only its durability across a power cut is left to the file system.
void SaveAtomicFileFsyncOnlySameFileOperations(benchmark::State& state) {
    SameFileOperations(state, [](const std::string& path, const std::string& text) {
        const std::string temp = path + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
        fsync(fd);
        close(fd);
        std::rename(temp.c_str(), path.c_str());
    });
}

// Only the JSON work of a save: the record and the index to text and the index back.
void SaveJsonOnly(benchmark::State& state) {
    BenchFolder folder;
    const BenchRoomRecord record;
    const std::string indexText = ReadPlain(folder.saveDir() + "/AllFileText");
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonConvert::ToJson(record).dump());
        auto index = JsonConvert::FromJson<std::vector<std::string>>(nlohmann::ordered_json::parse(indexText));
        benchmark::DoNotOptimize(JsonConvert::ToJson(*index).dump());
    }
}

// The inventory bar of a fresh run, hidden (its slot template and the scroll view's content), with
// a saved record of `count` held ids, many of them the same.
class BenchBar {
public:
    explicit BenchBar(int count) {
        UIPlayerItemsListData record{.isShow = true, .uiItems = {}};
        for (int i = 0; i < count; ++i) record.uiItems.push_back(12001 + i % 50);
        SaveSystem::SaveByJSON("PlayerItemsList", record, true);

        engine::GameObject& object = engine::GameObject::Create("PlayerItemsList");
        engine::GameObject& scroll = engine::GameObject::Create("Scroll", &object.transform());
        engine::GameObject::Create("Content", &scroll.transform());
        engine::GameObject& slot = engine::GameObject::Create("Slot", &object.transform());
        engine::GameObject::Create("Icon", &slot.transform()).AddComponent<engine::Image>();
        slot.SetActive(false);
        bar_ = &object.AddComponent<UIPlayerItemsListCtrl>();
        bar_->canvasGroup = &object.AddComponent<engine::CanvasGroup>();
        bar_->canvasGroup->SetAlpha(0);  // hidden until the first slot fades it in
        bar_->uiItemTemplate = &slot;
    }
    UIPlayerItemsListCtrl& bar() { return *bar_; }

private:
    TempDir dir_{"bench-bar"};
    engine::HeadlessRuntime rt_{engine::RuntimeOptions{.persistentDataPath = dir_.path(), .contentRoot = dir_.path()}};
    engine::Ref<UIPlayerItemsListCtrl> bar_;
};

// Loading the bar's record: one slot per saved id, duplicates kept.
void SaveBarLoadData(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto bar = std::make_unique<BenchBar>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        bar->bar().LoadData();
        state.PauseTiming();
        if (bar->bar().playerUIItemsList.size() != static_cast<size_t>(state.range(0))) std::abort();
        bar.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(SaveBarLoadData)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveByJsonTypicalRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(SavePlainWritesSameFileOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveAtomicWithoutFsyncSameFileOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveAtomicFileFsyncOnlySameFileOperations)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveJsonOnly)->Unit(benchmark::kMicrosecond);
