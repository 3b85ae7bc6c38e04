#pragma once

#include <vector>

#include "engine/content/LoadProblem.h"

namespace engine {

// Checks the running runtime's content folder as the game will load it: every asset bundle loads
// (and stays loaded, so that scenes may name its assets), every build scene and every object
// template in the bundles builds without a problem. Nothing is instantiated. The returned problems
// are logged as errors as they are found.
class ContentCheck {
public:
    ContentCheck() = delete;

    static std::vector<LoadProblem> Run();

private:
    static void LoadBundles(std::vector<LoadProblem>& problems);
    static void CheckTemplates(std::vector<LoadProblem>& problems);
    static void CheckScenes(std::vector<LoadProblem>& problems);
};

}  // namespace engine
