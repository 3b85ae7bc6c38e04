#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRuntime.h"
#include "persistence/JsonRecord.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"

// Records of the shapes the game saves.
struct SaveTestRoom {
    int currentIndex = 0;
    std::string roomName;
    bool isOpen = false;
    float volume = 1;
    std::vector<int> pickedIds;
};
ESCAPE_RECORD_DECLARE(SaveTestRoom)

struct SaveTestChapter {
    std::string chapterName;
    std::vector<SaveTestRoom> rooms;
    SaveTestRoom current;
};
ESCAPE_RECORD_DECLARE(SaveTestChapter)

// A runtime on a fresh data folder, and helpers to look at the save folder.
class SaveFixture {
public:
    SaveFixture() { rt_.emplace(Options()); }

    // Ends the run and starts the next one on the same folders, as a relaunch does.
    void Restart() {
        rt_.reset();
        rt_.emplace(Options());
    }

    std::string SaveDir() const { return data_.path() + "/GameDatas"; }
    std::string SavePath(const std::string& name) const { return SaveDir() + "/" + name; }

    std::string ReadSave(const std::string& name) const {
        std::ifstream in(SavePath(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteSave(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(SaveDir());
        std::ofstream(SavePath(name), std::ios::binary) << text;
    }

    // The names of the files in the save folder, sorted.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(SaveDir(), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const TempDir& data() const { return data_; }
    const TempDir& content() const { return content_; }

private:
    engine::RuntimeOptions Options() const {
        engine::RuntimeOptions options;
        options.persistentDataPath = data_.path();
        options.contentRoot = content_.path();
        return options;
    }

    TempDir data_{"save"};
    TempDir content_{"save-content"};
    std::optional<engine::HeadlessRuntime> rt_;
};
