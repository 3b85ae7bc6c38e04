/*
 * Turns template text into a reusable asset and hands the building of copies to SceneLoader.
 * Loading reads the file and then takes the same path as parsing from text, so both give the same
 * names and problems. The parsed tree is shared and const, so one prefab can serve many copies.
 */
#include "engine/content/Prefab.h"

#include "engine/content/SceneLoader.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Prefab::Prefab(std::string name, std::string fileName, std::shared_ptr<const ContentTree> tree)
    : Object(std::move(name)), fileName_(std::move(fileName)), tree_(std::move(tree)) {}

std::unique_ptr<Prefab> Prefab::Parse(std::string_view text, const std::string& fileName,
                                      std::vector<LoadProblem>* problems) {
    std::shared_ptr<const ContentTree> tree = SceneLoader::ParseTemplate(text, fileName, problems);
    if (!tree) return nullptr;
    // The asset name is the file name without folder and last extension: "ui/Panel.v2.json" gives
    // "Panel.v2". A name whose sole dot comes first, such as ".json", is kept whole.
    const size_t slash = fileName.rfind('/');
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return std::unique_ptr<Prefab>(new Prefab(std::move(name), fileName, std::move(tree)));
}

std::unique_ptr<Prefab> Prefab::Load(const std::string& path, std::vector<LoadProblem>* problems) {
    std::string error;
    std::optional<std::string> text = ContentFiles::ReadAllText(path, &error);
    if (!text) {
        LoadProblem problem{path, "", "cannot read the template: " + error};
        Log::Error(problem.ToString());
        if (problems) problems->push_back(std::move(problem));
        return nullptr;
    }
    return Parse(*text, path, problems);
}

std::vector<LoadProblem> Prefab::Check(const AssetResolver* resolver, const SceneLoader::TreeInspector& inspect) const {
    return SceneLoader::Check(*tree_, resolver, inspect);
}

GameObject& Prefab::Instantiate(Transform* parent, const AssetResolver* resolver,
                                std::vector<LoadProblem>* problems) const {
    // front() is valid because ParseTemplate accepts nothing but a JSON object, and such a tree
    // builds exactly one root.
    return *SceneLoader::Instantiate(*tree_, parent, resolver, problems).front();
}

}  // namespace engine
