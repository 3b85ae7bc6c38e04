/*
 * Gives a renderer a private material only when one is asked for. Until then it draws with the
 * shared reference; once a private copy exists, the shared reference points at that same copy.
 */
#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerID_(other.sortingLayerID_),
      sortingLayerName_(other.sortingLayerName_),
      sortingOrder_(other.sortingOrder_),
      sharedMaterial_(other.sharedMaterial_),
      propertyBlock_(other.propertyBlock_) {
    // Redirects the reference copied above, which would otherwise still name the original's
    // private instance.
    if (other.ownMaterial_) {
        ownMaterial_ = std::make_unique<Material>(*other.ownMaterial_);
        sharedMaterial_ = ownMaterial_.get();
    }
}

void Renderer::SetSharedMaterial(Material* material) {
    // Without this early return, the reset below would free the very material being assigned.
    if (ownMaterial_ && material == ownMaterial_.get()) return;
    ownMaterial_.reset();
    sharedMaterial_ = material;
}

Material* Renderer::material() {
    if (!ownMaterial_) {
        if (Material* shared = sharedMaterial_.get()) {
            ownMaterial_ = std::make_unique<Material>(*shared);
            ownMaterial_->SetName(shared->name() + " (Instance)");
        } else {
            ownMaterial_ = std::make_unique<Material>(kDefaultShader, "Default (Instance)");
        }
        sharedMaterial_ = ownMaterial_.get();
    }
    return ownMaterial_.get();
}

}  // namespace engine
