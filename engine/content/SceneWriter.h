#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"

namespace engine {

class GameObject;

// Writes trees of game objects in the format SceneLoader reads (see SceneLoader.h), from what the
// objects hold now: a content tool's save, and the proof that every registered setting reads back
// as it was written. Each registered component is written with all its settings; references become
// paths inside the tree and assets their names.
//
// Problems (logged as errors and listed; the rest is still written): a component whose type is not
// registered, a reference outside the tree or one that a path cannot name because an earlier
// sibling has the same name, an enum value without a name. The component, or the setting, is left
// out, so it reads back as its default.
class SceneWriter {
public:
    // A template: the root object and its subtree. `fileName` only labels problems.
    static std::string WriteTemplate(const GameObject& root, const std::string& fileName = "template",
                                     std::vector<LoadProblem>* problems = nullptr);
    // A scene file of these top objects, in order.
    static std::string WriteScene(const std::vector<GameObject*>& roots, const std::string& fileName = "scene",
                                  std::vector<LoadProblem>* problems = nullptr);
};

}  // namespace engine
