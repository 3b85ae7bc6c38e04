#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The dependency manifest held by the main bundle: for each bundle, the bundles it needs.
class AssetBundleManifest : public Object {
public:
    using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

    AssetBundleManifest(std::string name, Table direct) : Object(std::move(name)), direct_(std::move(direct)) {}

    // Every bundle `bundle` needs, all levels, each once: a dependency comes before the bundles
    // that need it, and direct ones in the order the manifest lists them.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;

private:
    void Collect(std::string_view bundle, std::vector<std::string>& order, std::vector<std::string>& visiting) const;

    Table direct_;
};

}  // namespace engine
