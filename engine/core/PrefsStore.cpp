/*
 * Keeps typed preferences in a sorted map and mirrors the whole map to a JSON file. The
 * constructor clears stale temporary files and loads; after that each change goes through Set or a
 * delete and rewrites the complete file through Write. Loading never alters the file: if something
 * in it was unreadable, it only sets a flag, and the next Write moves the old file aside before
 * putting a new one in its place. A failed write leaves the values in memory, so a later one
 * carries them too.
 */
#include "engine/core/PrefsStore.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/FileSystem.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {

using json = nlohmann::json;

namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

using Value = std::variant<int, float, std::string>;

// The JSON library throws type_error when it dumps a string that is not valid UTF-8, so a trial
// dump applies exactly the rule that Write will meet later.
bool IsUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// A key or type name from the file, cut so that a huge one cannot flood the log.
std::string ShortText(const std::string& text) { return JsonReader::Excerpt(text, 40); }

// The shortest decimal that reads back as the same float, so 0.3f is written as 0.3.
json FloatToJson(float value) {
    // JSON has no number for these values, so they become the strings that FloatFromJson
    // recognises.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // Widening 0.3f straight to double would be written as 0.30000001192092896. Going through the
    // shortest text "0.3" gives the double that prints as 0.3, and narrowing it on load restores
    // the same float.
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return shortest;
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // Checked before the cast, because converting a double such as 1e39 that is outside the
        // float range is undefined.
        if (std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// Accepts whole numbers only; 5.0 is parsed as a floating-point number and refused.
std::optional<int> IntFromJson(const json& value) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // Large positive numbers must be compared as unsigned: 18446744073709551615 read as int64_t
    // would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(kMax)) return std::nullopt;
    } else if (!value.is_number_integer() || value.get<int64_t>() < kMin || value.get<int64_t>() > kMax) {
        return std::nullopt;
    }
    return value.get<int>();
}

// One entry of the file, or the reason it cannot be read.
std::variant<Value, std::string> EntryFromJson(const json& entry) {
    if (!entry.is_object()) return std::string("not an object with a type and a value");
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end()) return std::string("no type or no value");
    if (*type == kTypeInt) {
        if (const auto number = IntFromJson(*value)) return Value(std::in_place_type<int>, *number);
        return std::string("an int whose value is not a whole number in range");
    }
    if (*type == kTypeFloat) {
        if (const auto number = FloatFromJson(*value)) return Value(std::in_place_type<float>, *number);
        return std::string("a float whose value is not a number in range");
    }
    if (*type == kTypeString) {
        // The explicit Value matters: a bare std::string would land in the other alternative of
        // the result and be taken for a failure reason.
        if (value->is_string()) return Value(std::in_place_type<std::string>, value->get<std::string>());
        return std::string("a string whose value is not a string");
    }
    if (type->is_string()) return "unknown type \"" + ShortText(type->get<std::string>()) + "\"";
    return std::string("a type that is not a name");
}

json EntryToJson(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return {{"type", kTypeInt}, {"value", *i}};
    if (const float* f = std::get_if<float>(&value)) return {{"type", kTypeFloat}, {"value", FloatToJson(*f)}};
    return {{"type", kTypeString}, {"value", std::get<std::string>(value)}};
}

}  // namespace

PrefsStore::PrefsStore(std::string persistentDataPath)
    : path_(persistentDataPath.empty() ? "" : FileSystem::Combine(persistentDataPath, kFileName)) {
    // A run killed while it wrote the file left its temporary file beside it (named after the file
    // by earlier versions).
    if (!path_.empty() && FileSystem::DirExists(persistentDataPath))
        FileSystem::RemoveStaleTempFiles(persistentDataPath, kFileName);
    Load();
}

PrefsStore::~PrefsStore() = default;

// ---------------------------------------------------------------- values

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    // get_if gives null when the key holds another type, so a stored float is not truncated to an
    // int.
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, Value(std::in_place_type<int>, value)); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, Value(std::in_place_type<float>, value)); }

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    // Refused before it reaches the map: once stored, it would make the dump in Write throw on
    // this and every later save.
    if (!IsUtf8(value)) {
        Log::Error("the preference \"" + std::string(key) + "\" was not set: its value is not UTF-8 text");
        return;
    }
    Set(key, Value(std::in_place_type<std::string>, value));
}

void PrefsStore::Set(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        Log::Error("a preference was not set: its key is not UTF-8 text");
        return;
    }
    const auto it = values_.find(key);
    // An unchanged value costs no write. The comparison includes the held type, so int 1 over
    // float 1.0 counts as a change, and NaN never equals itself, so setting it again always
    // writes. After a failed write, setting the same value again does not retry; Save does.
    if (it != values_.end() && it->second == value) return;
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Write();
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting a missing key leaves the file alone, while DeleteAll writes even when the map is
    // already empty.
    if (it == values_.end()) return;
    values_.erase(it);
    Write();
}

void PrefsStore::DeleteAll() {
    values_.clear();
    Write();
}

bool PrefsStore::Save() { return Write(); }

// ---------------------------------------------------------------- file

void PrefsStore::Load() {
    // No file is a normal first start and is not reported. A directory at that path does not count
    // as one and goes on to the read.
    if (path_.empty() || (!FileSystem::Exists(path_) && !FileSystem::DirExists(path_))) return;
    std::string error;
    const std::optional<std::string> text = FileSystem::ReadAllText(path_, &error);
    if (!text) return ReportUnreadable(error);

    std::optional<json> document = JsonReader::Parse(*text, &error);
    if (!document) return ReportUnreadable(error);
    if (!document->is_object()) return ReportUnreadable("it is not a JSON object");

    size_t skipped = 0;
    std::string firstProblem;
    for (const auto& [key, entry] : document->items()) {
        auto parsed = EntryFromJson(entry);
        if (Value* value = std::get_if<Value>(&parsed)) {
            // Good entries are kept even when others fail. With three bad entries the log gets one
            // line that counts 3 and describes only the first.
            values_.emplace(key, std::move(*value));
        } else if (skipped++ == 0) {
            firstProblem = "\"" + ShortText(key) + "\": " + std::get<std::string>(parsed);
        }
    }
    if (skipped == 0) return;
    // The next write would drop the skipped entries, so the original file has to be kept first.
    keepCorruptFile_ = true;
    Log::Error("the preferences file \"" + path_ + "\" has " + std::to_string(skipped) + " unreadable entries (first " +
               firstProblem + "); they are skipped and the file will be kept as \"" + path_ + kCorruptSuffix + "\"");
}

void PrefsStore::ReportUnreadable(const std::string& reason) {
    keepCorruptFile_ = true;
    Log::Error("the preferences file \"" + path_ + "\" cannot be read (" + reason +
               "); starting with no preferences, the file will be kept as \"" + path_ + kCorruptSuffix + "\"");
}

bool PrefsStore::Write() {
    // A store in memory only has nothing to write; it returns false without logging.
    if (path_.empty()) return false;
    json document = json::object();
    for (const auto& [key, value] : values_) document[key] = EntryToJson(value);

    std::string error;
    // The order protects the old data: if the unreadable file cannot be moved aside, && skips the
    // write that would replace it.
    const bool written =
        MoveCorruptFileAside(&error) && FileSystem::WriteAllText(path_, document.dump(2) + "\n", &error);
    if (!written) {
        // Logs only the first failure of a run: three failed writes and then a good one give one
        // error and one info line.
        if (!writeFailing_)
            Log::Error("cannot save the preferences to \"" + path_ + "\" (" + error +
                       "); they are kept in memory and saved with the next change");
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_) Log::Info("the preferences are saved again to \"" + path_ + "\"");
    writeFailing_ = false;
    return true;
}

bool PrefsStore::MoveCorruptFileAside(std::string* error) {
    if (!keepCorruptFile_) return true;
    // The rename below bypasses FileSystem, so the suspension of writes has to be checked here.
    if (FileSystem::writesSuspended()) {
        *error = "the game was killed, nothing more is written";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(path_, path_ + kCorruptSuffix, ec);
    // A file that has vanished since loading leaves nothing to keep, so it counts as moved.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        *error = "the unreadable file cannot be moved aside: " + ec.message();
        return false;
    }
    // Cleared only on success, so a failed move is tried again at the next write.
    keepCorruptFile_ = false;
    return true;
}

}  // namespace engine
