#pragma once

#include <string>

namespace engine {

// One thing a content file got wrong: which file, which object (its path of names from the top of
// the tree, "" for the file itself) and what.
struct LoadProblem {
    std::string file;
    std::string objectPath;
    std::string message;

    // "file: objectPath: message", as the error log line reads.
    std::string ToString() const;
};

}  // namespace engine
