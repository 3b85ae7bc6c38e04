#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn in the scene. Drawing order: sorting layer, then sorting order, then
// distance from the camera. `material()` gives this renderer its own copy of the shared material
// on first use, so effects on one renderer leave the others alone.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    Material* sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(Material* material);
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }

    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

private:
    int sortingLayerID_ = 0;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    Material* sharedMaterial_ = nullptr;
    std::unique_ptr<Material> ownMaterial_;
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine
