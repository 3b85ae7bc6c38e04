#pragma once

#include <string>
#include <string_view>

namespace engine {

// Shader property names as small numbers: the same name gives the same id for the whole run, so
// code that sets an effect every frame looks its names up once.
class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name of an id PropertyToID gave; throws std::out_of_range for any other id.
    static const std::string& PropertyName(int id);
};

}  // namespace engine
