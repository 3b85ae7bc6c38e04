/*
 * Answers which bundles another one needs, walking the manifest's table depth first and listing
 * each bundle after its own dependencies.
 */
#include "engine/content/AssetBundleManifest.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    auto it = direct_.find(bundle);
    return it == direct_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> order;
    std::vector<std::string> visiting{std::string(bundle)};
    Collect(bundle, order, visiting);
    return order;
}

void AssetBundleManifest::Collect(std::string_view bundle, std::vector<std::string>& order,
                                  std::vector<std::string>& visiting) const {
    for (const std::string& dependency : GetDirectDependencies(bundle)) {
        if (std::find(order.begin(), order.end(), dependency) != order.end()) continue;
        // `visiting` is the chain from the requested bundle down to this one. Meeting a member
        // again means a cycle, which is logged and skipped so that the recursion ends.
        if (std::find(visiting.begin(), visiting.end(), dependency) != visiting.end()) {
            Log::Error("bundle manifest: \"" + dependency + "\" depends on itself through \"" + std::string(bundle) +
                       "\"");
            continue;
        }
        visiting.push_back(dependency);
        Collect(dependency, order, visiting);
        visiting.pop_back();
        // Added after the recursion: if a needs b and b needs c, the order is c, b.
        order.push_back(dependency);
    }
}

}  // namespace engine
