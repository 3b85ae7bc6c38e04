#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Name tables for enums that content settings spell by name ("type": "Filled"). Each enum type
// registers its table once; a setting of that enum type then reads any of the names.
class EnumNames {
public:
    using Table = std::vector<std::pair<std::string, int>>;

    template <class E>
    static void Register(std::initializer_list<std::pair<const char*, E>> names) {
        Table table;
        for (const auto& [name, value] : names) table.emplace_back(name, static_cast<int>(value));
        Register(std::type_index(typeid(E)), std::move(table));
    }

    static void Register(std::type_index type, Table table);
    // The table of an enum type, or null when it has none.
    static const Table* Find(std::type_index type);
    template <class E>
    static const Table* Find() {
        return Find(std::type_index(typeid(E)));
    }
};

}  // namespace engine
