#pragma once

#include <nlohmann/json_fwd.hpp>

// A save record is a plain struct whose public fields are written as one JSON object, one member
// per field in declaration order. Its header names it, at namespace scope right after the struct
// (or after the class that holds it):
//
//     class SokobanGame : public engine::Component {
//     public:
//         struct GameData {
//             int moves = 0;
//             std::vector<engine::Vector2> boxes;
//         };
//     };
//     ESCAPE_RECORD_DECLARE(SokobanGame::GameData)
//
// and its source lists the fields once, in the same namespace (persistence/JsonRecordField.h):
//
//     ESCAPE_RECORD(SokobanGame::GameData, moves, boxes)
//
// The header needs no more than this one, so the JSON library stays out of every header that
// declares a record; any source that includes the record's header and SaveSystem.h can save and
// load it. A record that only one source uses needs just the ESCAPE_RECORD line there.
#define ESCAPE_RECORD_DECLARE(Type)                                                 \
    void EscapeRecordDeclared(const Type*);                                         \
    [[maybe_unused]] void to_json(nlohmann::ordered_json& json, const Type& value); \
    [[maybe_unused]] void from_json(const nlohmann::ordered_json& json, Type& value);

// How one C++ type is written to and read from the save format (persistence/JsonValue.h).
template <class T>
struct JsonValue;

// A type named by ESCAPE_RECORD_DECLARE or ESCAPE_RECORD.
template <class T>
concept JsonRecordType = requires(const T* record) {
    EscapeRecordDeclared(record);
};

// A record goes through the functions its ESCAPE_RECORD line defines.
template <JsonRecordType T>
struct JsonValue<T> {
    static void Write(nlohmann::ordered_json& json, const T& value) { to_json(json, value); }
    static void Read(const nlohmann::ordered_json& json, T& value) { from_json(json, value); }
};
