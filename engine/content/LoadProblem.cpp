/*
 * Formats a problem as one log line, dropping the path part when it is empty.
 */
#include "engine/content/LoadProblem.h"

namespace engine {

std::string LoadProblem::ToString() const {
    return file + ": " + (objectPath.empty() ? "" : objectPath + ": ") + message;
}

}  // namespace engine
