#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/LoadProblem.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Object.h"

namespace engine {

class AssetResolver;
class ContentTree;
class GameObject;
class Transform;

// A template asset: a parsed object tree (SceneLoader.h gives the format) that can be instantiated
// any number of times, each copy a tree of its own with its references pointing inside itself.
class Prefab : public Object {
public:
    // Null, with the problem logged and listed, when the text is not one JSON object.
    static std::unique_ptr<Prefab> Parse(std::string_view text, const std::string& fileName,
                                         std::vector<LoadProblem>* problems = nullptr);
    // Reads the template from a file; null (logged) when it is missing or malformed.
    static std::unique_ptr<Prefab> Load(const std::string& path, std::vector<LoadProblem>* problems = nullptr);

    const std::string& fileName() const { return fileName_; }

    // Builds a copy under `parent` (or at the root of the active scene): inactive at first, then
    // every setting is set and every reference resolved, then it is switched on to its file's
    // "active" flag. Problems are logged (and listed); the copy is built with the rest.
    GameObject& Instantiate(Transform* parent = nullptr, const AssetResolver* resolver = nullptr,
                            std::vector<LoadProblem>* problems = nullptr) const;

    // What building a copy would report, found by building one inactive and throwing it away (no
    // hook runs); `inspect` sees the copy before it goes (SceneLoader::Check).
    std::vector<LoadProblem> Check(const AssetResolver* resolver, const SceneLoader::TreeInspector& inspect = {}) const;

private:
    Prefab(std::string name, std::string fileName, std::shared_ptr<const ContentTree> tree);

    std::string fileName_;
    std::shared_ptr<const ContentTree> tree_;
};

}  // namespace engine
