#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "persistence/JsonTypeRegiter.h"
#include "persistence/JsonValue.h"

// The game's save store: one file of compact JSON per save name in
// persistentDataPath + "/GameDatas", and the index file "AllFileText" listing every name saved with
// the index flag. Every write replaces its file atomically (not flushed: FileSystem::Durability::Cached).
//
// Save names. The file's name is the save name exactly, so a name is taken only when the store can
// write it as given; any other name is refused with an error line, and nothing is written, read or
// removed. A name is refused when it
//   - is empty, "." or "..", or holds '/', '\\' or NUL (it would leave the folder);
//   - is longer than kMaxSaveNameBytes bytes (the file-name limit of the file systems the game runs
//     on; the store adds nothing to the name, its temporary files are named apart);
//   - is not valid UTF-8 (the index, a JSON text, could not list it);
//   - is "AllFileText", which the index holds, or takes the form of the temporary files (starts
//     with ".tmp-", FileSystem::IsTempFileName), which the start-up clean-up removes.
// Every other name is taken: Chinese characters, spaces, dots ("...", ".hidden", "Room.tmp-1-2").
//
// Start of a run: the first use of the folder removes the temporary files of writes that a killed
// run left, and puts back into the index every record file it lacks (a run killed between a record
// and the index write), in name order, after the names it holds. It cannot tell such a record from
// one saved without the index flag, so that one is listed from then on too.
//
// Loads return nullopt where there is no record: a missing file (silently), a file that cannot be
// read or does not fit T (with the line "Failed to load file to <path>\n <reason>"), or a JSON null.
class SaveSystem {
public:
    static constexpr std::string_view SaveDirectoryName = "GameDatas";
    static constexpr std::string_view AllFileText = "AllFileText";
    static constexpr size_t kMaxSaveNameBytes = 255;

    // Raised by every SaveByJSON, before its name is checked: each save counts as progress.
    static inline engine::Event<> OnSave;

    SaveSystem() = delete;

    // Gathers the saves made while it lives (a nested one joins the outer one): each name is
    // written once, with its last record, and the index updated once, when the outermost batch
    // ends. Loads in between read the gathered records. For work that saves at every step of a
    // long replay, such as the inventory bar restoring its items.
    class Batch {
    public:
        Batch() { ++batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Writes `data` under `saveFileName`; with `isSaveIntoAllFile` the name joins the index. A failed
    // write is dropped (the next save of the name tries again); the index is updated all the same.
    // A record that cannot be turned into JSON throws to the caller before anything is written.
    template <class T>
    static void SaveByJSON(const std::string& saveFileName, const T& data, bool isSaveIntoAllFile);

    template <class T>
    static std::optional<T> LoadFromJSON(const std::string& saveFileName);
    // The record in completePath + "/" + saveFileName + ".json"; nullopt without a log line on failure.
    template <class T>
    static std::optional<T> LoadFromJSON(const std::string& completePath, const std::string& saveFileName);

    // A table from the built-in resources ("Json/ItemData"). A missing asset or a table that does
    // not fit T is logged as an error and thrown on (std::runtime_error or JsonReadError).
    template <class T>
    static T ResourcesLoadFromJSON(const std::string& saveFileName);

    // Clears the preferences and removes the save folder with everything in it. A wipe that fails
    // is reported with an error line naming what was left; true when the folder is gone.
    static bool DeleteAllSaveFile();
    // Removes persistentDataPath + "/" + saveFileName (beside the save folder, not in it).
    static void DeleteFile(const std::string& saveFileName);
    // Removes completePath + "/" + saveFileName + ".json".
    static void DeleteFile(const std::string& completePath, const std::string& saveFileName);

    // persistentDataPath + "/GameDatas".
    static std::string SaveDirectory();
    // The index as last read or written.
    static const std::vector<std::string>& AllFileNameList() { return allFileNameList_; }
    // True for a name the store takes (see the top of this file); otherwise logs an error naming it
    // and the rule it breaks.
    static bool CheckSaveName(std::string_view saveFileName);
    // Why the store cannot take the name, or nullopt when it can (without a log line).
    static std::optional<std::string> SaveNameProblem(std::string_view saveFileName);

private:
    static void EnsureSaveDirectory();
    // The start-up work on the folder: stale temporary files removed, the index made whole.
    static void RecoverSaveDirectory(const std::string& directory);
    // The index on disk; empty when it is missing or cannot be read (logged).
    static std::vector<std::string> ReadIndex();
    static void WriteIndex(const std::vector<std::string>& names);
    // Appends to the index on disk the names it does not hold yet, and writes it.
    static void AddToIndex(const std::vector<std::string>& names);
    // The entries under `directory` for an error line: the first few by name, and how many more.
    static std::string DescribeLeftovers(const std::string& directory);
    static void WriteSaveText(const std::string& saveFileName, const std::string& text, bool isSaveIntoAllFile);
    static void WriteRecord(const std::string& saveFileName, const std::string& text);
    // The record text a batch holds for the name, if any.
    static const std::string* GatheredText(const std::string& saveFileName);
    static void WriteGathered();
    // The parsed content of a file; nullopt when it is missing. Throws when it cannot be read or parsed.
    static std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path);
    // Throws for text that is not one JSON value.
    static nlohmann::ordered_json ParseJson(const std::string& text);
    // The text of a built-in text asset; throws std::runtime_error when there is none.
    static std::string ResourceText(const std::string& path);
    static void LogLoadFailure(const std::string& path, const std::exception& error);

    struct GatheredSave {
        std::string name;
        std::string text;
        bool isSaveIntoAllFile = false;
    };

    static inline std::vector<std::string> allFileNameList_;
    static inline int batchDepth_ = 0;
    // In the order each name was first saved in the batch.
    static inline std::vector<GatheredSave> gathered_;
};

template <class T>
void SaveSystem::SaveByJSON(const std::string& saveFileName, const T& data, bool isSaveIntoAllFile) {
    OnSave.Invoke();
    JsonTypeRegiter::Register();
    if (!CheckSaveName(saveFileName)) return;
    WriteSaveText(saveFileName, JsonConvert::ToJson(data).dump(), isSaveIntoAllFile);
}

template <class T>
std::optional<T> SaveSystem::LoadFromJSON(const std::string& saveFileName) {
    JsonTypeRegiter::Register();
    if (!CheckSaveName(saveFileName)) return std::nullopt;
    EnsureSaveDirectory();
    const std::string path = SaveDirectory() + "/" + saveFileName;
    try {
        const std::string* gathered = GatheredText(saveFileName);
        const std::optional<nlohmann::ordered_json> json = gathered ? ParseJson(*gathered) : ReadJsonFile(path);
        return json ? JsonConvert::FromJson<T>(*json) : std::nullopt;
    } catch (const std::exception& error) {
        LogLoadFailure(path, error);
        return std::nullopt;
    }
}

template <class T>
std::optional<T> SaveSystem::LoadFromJSON(const std::string& completePath, const std::string& saveFileName) {
    JsonTypeRegiter::Register();
    if (!CheckSaveName(saveFileName)) return std::nullopt;
    try {
        const std::optional<nlohmann::ordered_json> json = ReadJsonFile(completePath + "/" + saveFileName + ".json");
        return json ? JsonConvert::FromJson<T>(*json) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class T>
T SaveSystem::ResourcesLoadFromJSON(const std::string& saveFileName) {
    JsonTypeRegiter::Register();
    try {
        std::optional<T> table = JsonConvert::FromJson<T>(ParseJson(ResourceText(saveFileName)));
        if (!table) throw std::runtime_error("the resource \"" + saveFileName + "\" holds null");
        return std::move(*table);
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to load the table \"" + saveFileName + "\": " + error.what());
        throw;
    }
}
