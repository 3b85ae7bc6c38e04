#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// The unqualified class name of T, e.g. "MyTimerManager" (used to name singleton objects).
template <class T>
std::string_view TypeName() {
    std::string_view pretty = __PRETTY_FUNCTION__;
    const auto start = pretty.find("T = ") + 4;
    auto end = pretty.find_first_of(";]", start);
    std::string_view full = pretty.substr(start, end - start);
    if (const auto colon = full.rfind("::"); colon != std::string_view::npos) full.remove_prefix(colon + 2);
    return full;
}

// The dynamic class name of an object, demangled and unqualified.
std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeNameOf(const T& object) {
    return TypeNameOf(typeid(object));
}

}  // namespace engine
