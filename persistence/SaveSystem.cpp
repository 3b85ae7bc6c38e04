/*
 * Keeps each named record as its own JSON file in one folder, beside an index file listing names.
 * A save passes through WriteSaveText, which writes at once or, while a Batch is open, parks the
 * text in gathered_ until the outermost Batch ends and WriteGathered writes it. Both paths put
 * records on disk before the index, so a run killed in between leaves a file that
 * RecoverSaveDirectory can list again. That recovery runs from EnsureSaveDirectory, which
 * therefore comes before record reads and writes in the folder. The reading helpers throw on
 * failure and leave it to their callers to log or swallow it.
 */
#include "persistence/SaveSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/core/FileSystem.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "media/SettingsController.h"
#include "util/Debug_Vorn.h"

using engine::FileSystem;

std::string SaveSystem::SaveDirectory() {
    return engine::Application::persistentDataPath() + "/" + std::string(SaveDirectoryName);
}

namespace {

// The test the index's JSON writer makes: it throws on text that is not UTF-8.
bool IsUtf8(std::string_view text) {
    try {
        (void)nlohmann::ordered_json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::ordered_json::type_error&) {
        return false;
    }
}

// A name as it can be shown in a log line: NUL as '?', and the bytes of a name that is not UTF-8
// above 0x7F as \xNN.
std::string Shown(std::string_view name) {
    const bool utf8 = IsUtf8(name);
    std::string shown;
    for (const char c : name) {
        // Plain char may be signed: without the cast a byte such as 0xE9 would be negative, fail
        // the test against 0x7F and give a negative table index.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\0') {
            shown += '?';
        } else if (!utf8 && byte > 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            // The high four bits pick the first digit and the low four the second: 0xE9 gives 14
            // and 9, shown as \xE9.
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

std::optional<std::string> SaveSystem::SaveNameProblem(std::string_view saveFileName) {
    // The length 3 is passed because the set itself holds a NUL; built from the bare literal, the
    // view would end before it and NUL would go unchecked.
    if (saveFileName.empty() || saveFileName == "." || saveFileName == ".." ||
        saveFileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return "it must name a file inside " + std::string(SaveDirectoryName);
    // Bytes count here, not characters: at three UTF-8 bytes per Chinese character, 85 of them
    // (255 bytes) fit and 86 (258 bytes) are refused.
    if (saveFileName.size() > kMaxSaveNameBytes)
        return "it is " + std::to_string(saveFileName.size()) + " bytes long, more than the " +
               std::to_string(kMaxSaveNameBytes) + " a file name can hold";
    if (!IsUtf8(saveFileName)) return "it is not UTF-8 text";
    if (saveFileName == AllFileText) return "the index of the saves has that name";
    if (FileSystem::IsTempFileName(saveFileName)) return "names of that form are taken by temporary files";
    return std::nullopt;
}

bool SaveSystem::CheckSaveName(std::string_view saveFileName) {
    const std::optional<std::string> problem = SaveNameProblem(saveFileName);
    if (problem) engine::Log::Error("refused the save name \"" + Shown(saveFileName) + "\": " + *problem);
    return !problem;
}

void SaveSystem::EnsureSaveDirectory() {
    const std::string directory = SaveDirectory();
    if (!FileSystem::DirExists(directory)) FileSystem::CreateDir(directory);
    // Once a run, before anything else touches the folder.
    static uint64_t recoveredInRun = 0;
    // The serial of the last recovered run is kept rather than a plain flag, so a later Runtime
    // with another serial in the same process recovers the folder again.
    const uint64_t run = engine::Runtime::Current().serial();
    if (recoveredInRun != run) {
        // Marked before the call, so a recovery that throws is not tried again within this run.
        recoveredInRun = run;
        RecoverSaveDirectory(directory);
    }
}

void SaveSystem::RecoverSaveDirectory(const std::string& directory) {
    // A run killed mid-write leaves its temporary file behind.
    FileSystem::RemoveStaleTempFiles(directory);
    // A run killed between a record and the index write leaves the record out of the index.
    std::vector<std::string> names = ReadIndex();
    std::unordered_set<std::string> listed(names.begin(), names.end());
    // Names from the index come first and found ones are appended, so comparing sizes tells
    // whether anything was missing: an index of A, B and files A, B, C give 3 against 2, one
    // record relisted.
    const size_t before = names.size();
    for (const std::string& path : FileSystem::ListFiles(directory)) {
        std::string name = std::filesystem::path(path).filename().string();
        // The index and temporary files would fail SaveNameProblem too; skipping them here keeps
        // them from causing a warning at every start.
        if (name == AllFileText || FileSystem::IsTempFileName(name) || listed.contains(name)) continue;
        if (const std::optional<std::string> problem = SaveNameProblem(name)) {
            engine::Log::Warning("the save file \"" + path + "\" is left out of the index: " + *problem);
            continue;
        }
        // Inserted before the move, since the content of name is not to be relied on afterwards.
        listed.insert(name);
        names.push_back(std::move(name));
    }
    // Set even when the index was complete, so AllFileNameList() is filled from the first use of
    // the folder.
    allFileNameList_ = names;
    if (names.size() == before) return;
    engine::Log::Warning("the save index lacked " + std::to_string(names.size() - before) +
                         " records of the save folder; they are listed again");
    WriteIndex(names);
}

std::vector<std::string> SaveSystem::ReadIndex() {
    const std::string path = SaveDirectory() + "/" + std::string(AllFileText);
    try {
        const std::optional<nlohmann::ordered_json> json = ReadJsonFile(path);
        if (!json) return {};
        // An index holding JSON null counts as an empty one, like a missing file; only a read,
        // parse or conversion that throws is logged.
        return JsonConvert::FromJson<std::vector<std::string>>(*json).value_or(std::vector<std::string>{});
    } catch (const std::exception& error) {
        LogLoadFailure(path, error);
        return {};
    }
}

// A failed write is dropped. Names whose record files exist are found again by
// RecoverSaveDirectory in the next run.
void SaveSystem::WriteIndex(const std::vector<std::string>& names) {
    std::string ignored;
    FileSystem::WriteAllText(SaveDirectory() + "/" + std::string(AllFileText), JsonConvert::ToJson(names).dump(),
                             &ignored, FileSystem::Durability::Cached);
}

// Merges into what is on disk, not into the copy in memory: with A, B on disk, adding B, C writes
// A, B, C.
void SaveSystem::AddToIndex(const std::vector<std::string>& names) {
    // An index that cannot be read starts anew, as a missing one does: nothing reads it back.
    allFileNameList_ = ReadIndex();
    std::unordered_set<std::string> listed(allFileNameList_.begin(), allFileNameList_.end());
    // insert().second is true only for a name not seen yet, which drops repeats within names as
    // well and keeps the order of first listing.
    for (const std::string& name : names)
        if (listed.insert(name).second) allFileNameList_.push_back(name);
    WriteIndex(allFileNameList_);
}

// Expects a name that has passed CheckSaveName and an existing folder; both callers run
// EnsureSaveDirectory first.
void SaveSystem::WriteRecord(const std::string& saveFileName, const std::string& text) {
    // A failed write is dropped: the game goes on, and the next save of this name tries again.
    // Saves come on every change, from the frame loop: atomic, but not flushed (see Durability).
    std::string ignored;
    FileSystem::WriteAllText(SaveDirectory() + "/" + saveFileName, text, &ignored, FileSystem::Durability::Cached);
}

void SaveSystem::WriteSaveText(const std::string& saveFileName, const std::string& text, bool isSaveIntoAllFile) {
    EnsureSaveDirectory();
    if (batchDepth_ > 0) {
        const auto same = std::find_if(gathered_.begin(), gathered_.end(),
                                       [&saveFileName](const GatheredSave& save) { return save.name == saveFileName; });
        if (same == gathered_.end()) {
            gathered_.push_back({saveFileName, text, isSaveIntoAllFile});
        } else {
            same->text = text;
            // Once a save in the batch asked for the index, a later one without the flag does not
            // take that back: true then false stays true.
            same->isSaveIntoAllFile = same->isSaveIntoAllFile || isSaveIntoAllFile;
        }
        return;
    }
    WriteRecord(saveFileName, text);
    if (isSaveIntoAllFile) AddToIndex({saveFileName});
}

// With two nested batches the depth goes 2, 1, 0: the inner end writes nothing, the outer end
// writes all that both gathered.
SaveSystem::Batch::~Batch() {
    if (--batchDepth_ == 0) WriteGathered();
}

// The pointer leads into gathered_ and holds only until the next save or flush changes that
// vector, so use it at once, as LoadFromJSON does by parsing straight away.
const std::string* SaveSystem::GatheredText(const std::string& saveFileName) {
    for (const GatheredSave& save : gathered_)
        if (save.name == saveFileName) return &save.text;
    return nullptr;
}

void SaveSystem::WriteGathered() {
    // Taken out of the shared list before writing, so gathered_ is already empty while the files
    // are written.
    std::vector<GatheredSave> saves = std::move(gathered_);
    gathered_.clear();
    if (saves.empty()) return;
    // The folder was ensured when each save was gathered, but it may have been removed since.
    EnsureSaveDirectory();
    // The records first, then the index: a run killed in between is repaired at the next start.
    std::vector<std::string> indexed;
    for (const GatheredSave& save : saves) {
        WriteRecord(save.name, save.text);
        if (save.isSaveIntoAllFile) indexed.push_back(save.name);
    }
    // One call for the whole batch reads and writes the index once, however many names joined; a
    // batch without flagged saves leaves it alone.
    if (!indexed.empty()) AddToIndex(indexed);
}

// A missing file is kept apart from an unreadable one, so that LoadFromJSON can stay silent about
// the first and log the second.
std::optional<nlohmann::ordered_json> SaveSystem::ReadJsonFile(const std::string& path) {
    if (!FileSystem::Exists(path)) return std::nullopt;
    std::string error;
    const std::optional<std::string> text = FileSystem::ReadAllText(path, &error);
    if (!text) throw std::runtime_error(error);
    return ParseJson(*text);
}

// Turns the reader's error text into an exception, so callers handle read, parse and conversion
// failures in one catch.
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

bool SaveSystem::DeleteAllSaveFile() {
    // Dropped first: a batch still open would otherwise write the old records back when it ends.
    gathered_.clear();
    engine::Prefs::DeleteAll();
    // The settings panel shows the defaults at once, and the mixer follows its sliders.
    if (SettingsController* settings = SettingsController::TryInstance(); settings && settings->gameEffectSetting) {
        settings->gameEffectSetting->ResetVolume();
        settings->gameEffectSetting->ResetReadingSettings();
    }
    const std::string directory = SaveDirectory();
    // No folder means nothing to delete, which counts as success.
    if (!FileSystem::DirExists(directory)) {
        Utility::Debug_Vorn::LogCor(directory + "路径下的文件夹不存在", engine::Color::magenta());
        return true;
    }
    FileSystem::RemoveDirRecursive(directory);
    // Success is judged by whether the folder is still there, not by what the removal reports.
    if (FileSystem::DirExists(directory)) {
        engine::Log::Error("the saves in " + directory +
                           " could not all be deleted; left: " + DescribeLeftovers(directory));
        return false;
    }
    Utility::Debug_Vorn::LogCor("成功清理" + directory + "路径下的数据", engine::Color::yellow());
    return true;
}

std::string SaveSystem::DescribeLeftovers(const std::string& directory) {
    constexpr size_t kShown = 10;
    std::vector<std::string> left;
    // With an error code the walk does not throw; a failure to advance ends the loop, and the
    // entries gathered so far are still described.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        left.push_back(std::filesystem::relative(it->path(), directory, ec).string());
    if (left.empty()) return "the empty folder itself";
    // Directory order is unspecified; sorting makes the names shown the same for the same
    // leftovers.
    std::sort(left.begin(), left.end());
    std::string text;
    for (size_t i = 0; i < left.size() && i < kShown; ++i) text += (i ? ", " : "") + ("\"" + left[i] + "\"");
    // With 13 entries the first ten are quoted and " and 3 more" follows; with exactly ten there
    // is no tail.
    if (left.size() > kShown) text += " and " + std::to_string(left.size() - kShown) + " more";
    return text;
}

namespace {

// Removes a file, dropping any failure.
void RemoveQuietly(const std::string& path) {
    // Deleting changes the disk as well, so it is skipped while writes are suspended.
    if (engine::FileSystem::writesSuspended()) return;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

// Touches neither the index nor the records a batch has gathered.
void SaveSystem::DeleteFile(const std::string& saveFileName) {
    if (!CheckSaveName(saveFileName)) return;
    RemoveQuietly(engine::Application::persistentDataPath() + "/" + saveFileName);
}

// Builds the same path as the two-argument LoadFromJSON; the check covers saveFileName alone, and
// completePath is used as given.
void SaveSystem::DeleteFile(const std::string& completePath, const std::string& saveFileName) {
    if (!CheckSaveName(saveFileName)) return;
    RemoveQuietly(completePath + "/" + saveFileName + ".json");
}
