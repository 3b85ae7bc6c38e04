#pragma once

#include <tuple>
#include <typeinfo>

#include "persistence/JsonRecord.h"
#include "persistence/JsonTypeRegiter.h"
#include "persistence/JsonValue.h"

// One field of a record: its JSON key and the member it names.
template <class Record, class Field>
struct JsonRecordField {
    const char* name;
    Field Record::*member;

    void Write(nlohmann::ordered_json& json, const Record& record) const {
        JsonValue<Field>::Write(json[name], record.*member);
    }
    // A missing or null member leaves the field at its default.
    void Read(const nlohmann::ordered_json& json, Record& record) const {
        JsonDetail::ReadMember(json, name, record.*member);
    }
};

namespace JsonDetail {

template <class Record, class... Field>
void WriteRecord(nlohmann::ordered_json& json, const Record& record, const std::tuple<Field...>& fields) {
    json = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { (field.Write(json, record), ...); }, fields);
}

// Members the record does not know are ignored.
template <class Record, class... Field>
void ReadRecord(const nlohmann::ordered_json& json, Record& record, const std::tuple<Field...>& fields) {
    if (!json.is_object()) Mismatch("an object", json);
    std::apply([&](const auto&... field) { (field.Read(json, record), ...); }, fields);
}

}  // namespace JsonDetail

// Defines a record's JSON form from its fields, in the order they appear in the struct (the order
// of the keys), in the record's source and in the namespace of its ESCAPE_RECORD_DECLARE line
// (JsonRecord.h). The record becomes readable and writable through JsonValue with every adapter,
// gets to_json/from_json for nlohmann::ordered_json, and its type descriptor is known by name.
#define ESCAPE_RECORD(Type, ...)                                                                              \
    [[maybe_unused]] void EscapeRecordDeclared(const Type*) {}                                                \
    [[maybe_unused]] static auto EscapeRecordFields(const Type*) {                                            \
        return std::tuple_cat(ESCAPE_RECORD_FOR_EACH(ESCAPE_RECORD_FIELD, Type, __VA_ARGS__) std::tuple<>{}); \
    }                                                                                                         \
    [[maybe_unused]] void to_json(nlohmann::ordered_json& json, const Type& value) {                          \
        JsonDetail::WriteRecord(json, value, EscapeRecordFields(static_cast<const Type*>(nullptr)));          \
    }                                                                                                         \
    [[maybe_unused]] void from_json(const nlohmann::ordered_json& json, Type& value) {                        \
        JsonDetail::ReadRecord(json, value, EscapeRecordFields(static_cast<const Type*>(nullptr)));           \
    }                                                                                                         \
    [[maybe_unused]] static const bool ESCAPE_RECORD_JOIN(escapeRecordKnown, __COUNTER__) =                   \
        JsonTypeRegiter::AddKnownType(typeid(Type));

#define ESCAPE_RECORD_FIELD(Type, field) std::tuple{JsonRecordField<Type, decltype(Type::field)>{#field, &Type::field}},

#define ESCAPE_RECORD_JOIN(a, b) ESCAPE_RECORD_JOIN_TOKENS(a, b)
#define ESCAPE_RECORD_JOIN_TOKENS(a, b) a##b

// ESCAPE_RECORD_FOR_EACH(macro, Type, a, b, c) expands to macro(Type, a) macro(Type, b) macro(Type, c).
#define ESCAPE_RECORD_PARENS ()
#define ESCAPE_RECORD_EXPAND(...) \
    ESCAPE_RECORD_EXPAND3(ESCAPE_RECORD_EXPAND3(ESCAPE_RECORD_EXPAND3(ESCAPE_RECORD_EXPAND3(__VA_ARGS__))))
#define ESCAPE_RECORD_EXPAND3(...) \
    ESCAPE_RECORD_EXPAND2(ESCAPE_RECORD_EXPAND2(ESCAPE_RECORD_EXPAND2(ESCAPE_RECORD_EXPAND2(__VA_ARGS__))))
#define ESCAPE_RECORD_EXPAND2(...) \
    ESCAPE_RECORD_EXPAND1(ESCAPE_RECORD_EXPAND1(ESCAPE_RECORD_EXPAND1(ESCAPE_RECORD_EXPAND1(__VA_ARGS__))))
#define ESCAPE_RECORD_EXPAND1(...) __VA_ARGS__
#define ESCAPE_RECORD_FOR_EACH(macro, Type, ...) \
    __VA_OPT__(ESCAPE_RECORD_EXPAND(ESCAPE_RECORD_FOR_EACH_STEP(macro, Type, __VA_ARGS__)))
#define ESCAPE_RECORD_FOR_EACH_STEP(macro, Type, first, ...) \
    macro(Type, first) __VA_OPT__(ESCAPE_RECORD_FOR_EACH_AGAIN ESCAPE_RECORD_PARENS(macro, Type, __VA_ARGS__))
#define ESCAPE_RECORD_FOR_EACH_AGAIN() ESCAPE_RECORD_FOR_EACH_STEP
