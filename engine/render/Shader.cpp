/*
 * Interns property names in a table shared by the whole program. An id is the position of its name
 * in the deque, so ids count up from 0 and the reverse lookup is plain indexing.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

struct PropertyNames {
    std::deque<std::string> names;  // by id; a deque keeps the views of the map valid
    std::unordered_map<std::string_view, int> ids;
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    if (auto found = table.ids.find(name); found != table.ids.end()) return found->second;
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    // The key must view the stored string, not the argument, whose characters may be gone after
    // the call.
    table.ids.emplace(table.names.back(), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    const PropertyNames& table = Names();
    if (id < 0 || static_cast<size_t>(id) >= table.names.size())
        throw std::out_of_range("no shader property has the id " + std::to_string(id));
    return table.names[static_cast<size_t>(id)];
}

}  // namespace engine
