/*
 * Keeps one name table per enum type in a map shared by the whole process; registering a type
 * again replaces its earlier table.
 */
#include "engine/content/EnumNames.h"

#include <unordered_map>

namespace engine {

namespace {

// Created on first use, so registration during static initialisation finds it ready.
std::unordered_map<std::type_index, EnumNames::Table>& Tables() {
    static std::unordered_map<std::type_index, EnumNames::Table> tables;
    return tables;
}

}  // namespace

void EnumNames::Register(std::type_index type, Table table) { Tables()[type] = std::move(table); }

const EnumNames::Table* EnumNames::Find(std::type_index type) {
    auto it = Tables().find(type);
    return it == Tables().end() ? nullptr : &it->second;
}

}  // namespace engine
