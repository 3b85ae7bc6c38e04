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
    // The shader a renderer draws with when it has no material.
    static constexpr const char* kDefaultShader = "Sprites/Default";

    Renderer() = default;
    // Copies the settings and the shared material; an own material is copied too, so the copy
    // never shares its instance with the original.
    Renderer(const Renderer& other);

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Null when none was set or the material has been freed.
    Material* sharedMaterial() const { return sharedMaterial_.get(); }
    // Uses `material` as given and drops this renderer's own copy, if any (setting the own copy
    // itself keeps it).
    void SetSharedMaterial(Material* material);
    // This renderer's own material: on first use a copy of the shared material named
    // "<name> (Instance)" (a new material of the default shader when there is none), which from then
    // on is also the shared material.
    Material* material();
    bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }
    void SetMaterial(Material* material) { SetSharedMaterial(material); }

    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

private:
    int sortingLayerID_ = 0;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    Ref<Material> sharedMaterial_;
    std::unique_ptr<Material> ownMaterial_;
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine
