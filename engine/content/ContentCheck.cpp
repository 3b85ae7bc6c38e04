#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetBundle.h"
#include "engine/content/ContentAssetResolver.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void Add(std::vector<LoadProblem>& problems, std::vector<LoadProblem> found) {
    problems.insert(problems.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

}  // namespace

std::vector<LoadProblem> ContentCheck::Run() {
    std::vector<LoadProblem> problems;
    LoadBundles(problems);
    CheckTemplates(problems);
    CheckScenes(problems);
    return problems;
}

void ContentCheck::LoadBundles(std::vector<LoadProblem>& problems) {
    const std::filesystem::path folder = std::filesystem::path(Application::contentRoot()) / "AssetBundles";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::string> loaded;
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) loaded.push_back(bundle->name());
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        if (std::find(loaded.begin(), loaded.end(), name) != loaded.end()) continue;
        if (!AssetBundle::LoadFromFile(entry.path().string()))
            problems.push_back({entry.path().string(), "", "the bundle cannot be loaded"});
    }
}

void ContentCheck::CheckTemplates(std::vector<LoadProblem>& problems) {
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        for (const std::string& name : bundle->GetAllAssetNames()) {
            Object* asset = bundle->LoadAsset(name);
            if (!asset) {
                problems.push_back({bundle->path(), name, "the asset cannot be made"});
            } else if (const auto* prefab = dynamic_cast<const Prefab*>(asset)) {
                Add(problems, prefab->Check(&ContentAssetResolver::Default()));
            }
        }
    }
}

void ContentCheck::CheckScenes(std::vector<LoadProblem>& problems) {
    for (int index = 0; index < SceneManager::sceneCountInBuildSettings(); ++index)
        Add(problems, SceneManager::CheckScene(index));
}

}  // namespace engine
