#pragma once

#include <nlohmann/json.hpp>
#include <tuple>
#include <typeindex>

#include "persistence/JsonTypeRegiter.h"
#include "persistence/JsonValue.h"

// Declares a save record's fields once, in the order they appear in the struct (the order of the
// JSON keys):
//
//     struct RoomData {
//         int currentIndex = 0;
//         std::vector<int> visited;
//     };
//     ESCAPE_RECORD(RoomData, currentIndex, visited)
//
// Use it right after the struct, in the struct's namespace. It makes the record readable and
// writable through JsonValue (with every adapter), gives it to_json/from_json for
// nlohmann::ordered_json, and makes its type descriptor known by name.
#define ESCAPE_RECORD(Type, ...)                                                                              \
    [[maybe_unused]] inline auto EscapeRecordFields(const Type*) {                                            \
        return std::tuple_cat(ESCAPE_RECORD_FOR_EACH(ESCAPE_RECORD_FIELD, Type, __VA_ARGS__) std::tuple<>{}); \
    }                                                                                                         \
    [[maybe_unused]] inline void to_json(nlohmann::ordered_json& json, const Type& value) {                   \
        JsonValue<Type>::Write(json, value);                                                                  \
    }                                                                                                         \
    [[maybe_unused]] inline void from_json(const nlohmann::ordered_json& json, Type& value) {                 \
        JsonValue<Type>::Read(json, value);                                                                   \
    }                                                                                                         \
    [[maybe_unused]] inline const bool escapeRecordKnown##Type = JsonTypeRegiter::AddKnownType(typeid(Type));

#define ESCAPE_RECORD_FIELD(Type, field) std::tuple{JsonRecordField<Type, decltype(Type::field)>{#field, &Type::field}},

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
