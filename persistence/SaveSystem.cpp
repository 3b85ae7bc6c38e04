#include "persistence/SaveSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/core/FileSystem.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "flow/ScenesGlobalManager.h"
#include "util/Debug_Vorn.h"

using engine::FileSystem;

std::string SaveSystem::SaveDirectory() {
    return engine::Application::persistentDataPath() + "/" + std::string(SaveDirectoryName);
}

bool SaveSystem::CheckSaveName(std::string_view saveFileName) {
    const bool safe = !saveFileName.empty() && saveFileName != "." && saveFileName != ".." &&
                      saveFileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!safe) {
        std::string shown(saveFileName);
        std::replace(shown.begin(), shown.end(), '\0', '?');
        engine::Log::Error("refused the save name \"" + shown + "\": it must name a file inside " +
                           std::string(SaveDirectoryName));
    }
    return safe;
}

void SaveSystem::EnsureSaveDirectory() {
    const std::string directory = SaveDirectory();
    if (!FileSystem::DirExists(directory)) FileSystem::CreateDir(directory);
    // Once a run: a save killed mid-write (the game was killed) leaves its temporary file behind.
    static uint64_t cleanedInRun = 0;
    const uint64_t run = engine::Runtime::Current().serial();
    if (cleanedInRun != run) {
        cleanedInRun = run;
        FileSystem::RemoveStaleTempFiles(directory);
    }
}

void SaveSystem::WriteSaveText(const std::string& saveFileName, const std::string& text, bool isSaveIntoAllFile) {
    EnsureSaveDirectory();
    // A failed write is dropped: the game goes on, and the next save of this name tries again.
    // Saves come on every change, from the frame loop: atomic, but not flushed (see Durability).
    std::string ignored;
    FileSystem::WriteAllText(SaveDirectory() + "/" + saveFileName, text, &ignored, FileSystem::Durability::Cached);
    if (isSaveIntoAllFile) SaveIntoAllFile(saveFileName);
}

void SaveSystem::SaveIntoAllFile(const std::string& fileName) {
    EnsureSaveDirectory();
    // An index that cannot be read starts anew, as a missing one does: nothing reads it back.
    std::optional<std::vector<std::string>> index;
    if (FileSystem::Exists(SaveDirectory() + "/" + std::string(AllFileText)))
        index = LoadFromJSON<std::vector<std::string>>(std::string(AllFileText));
    allFileNameList_ = index ? std::move(*index) : std::vector<std::string>{};
    if (std::find(allFileNameList_.begin(), allFileNameList_.end(), fileName) == allFileNameList_.end())
        allFileNameList_.push_back(fileName);
    SaveByJSON(std::string(AllFileText), allFileNameList_, false);
}

std::optional<nlohmann::ordered_json> SaveSystem::ReadJsonFile(const std::string& path) {
    if (!FileSystem::Exists(path)) return std::nullopt;
    std::string error;
    const std::optional<std::string> text = FileSystem::ReadAllText(path, &error);
    if (!text) throw std::runtime_error(error);
    return ParseJson(*text);
}

nlohmann::ordered_json SaveSystem::ParseJson(const std::string& text) {
    std::string error;
    std::optional<nlohmann::ordered_json> json = engine::JsonReader::ParseOrdered(text, &error);
    if (!json) throw std::runtime_error(error);
    return std::move(*json);
}

std::string SaveSystem::ResourceText(const std::string& path) {
    const engine::TextAsset* asset = engine::Resources::LoadTextAsset(path);
    if (!asset) throw std::runtime_error("no text asset \"" + path + "\" in the resources");
    return asset->text();
}

void SaveSystem::LogLoadFailure(const std::string& path, const std::exception& error) {
    engine::Log::Error("Failed to load file to " + path + "\n " + error.what());
}

void SaveSystem::RestartIdleClock() {
    if (ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance()) manager->RestartIdleClock();
}

void SaveSystem::DeleteAllSaveFile() {
    engine::Prefs::DeleteAll();
    // The settings panel, once the game has one, resets its volume sliders here too (they must show
    // the defaults at once).
    const std::string directory = SaveDirectory();
    if (!FileSystem::DirExists(directory)) {
        Utility::Debug_Vorn::LogCor(directory + "路径下的文件夹不存在", engine::Color::magenta());
        return;
    }
    FileSystem::RemoveDirRecursive(directory);
    Utility::Debug_Vorn::LogCor("成功清理" + directory + "路径下的数据", engine::Color::yellow());
}

namespace {

// Removes a file, dropping any failure.
void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

void SaveSystem::DeleteFile(const std::string& saveFileName) {
    if (!CheckSaveName(saveFileName)) return;
    RemoveQuietly(engine::Application::persistentDataPath() + "/" + saveFileName);
}

void SaveSystem::DeleteFile(const std::string& completePath, const std::string& saveFileName) {
    if (!CheckSaveName(saveFileName)) return;
    RemoveQuietly(completePath + "/" + saveFileName + ".json");
}
