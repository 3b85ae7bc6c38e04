/*
 * Copies the parent renderer's sorting values once, in Start, so a later change on the parent is
 * not followed; without a parent renderer it warns and changes nothing.
 */
#include "util/SpriteText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextMesh.h"

void SpriteText::Start() {
    const engine::Transform* parent = transform().parent();
    const engine::Renderer* sprite = parent ? parent->gameObject().GetComponent<engine::Renderer>() : nullptr;
    if (!sprite) {
        engine::Log::Warning("SpriteText on \"" + gameObject().name() + "\" has no parent renderer to sort with");
        return;
    }
    // The text mesh is tried first and takes the sorting in one call; a plain renderer gets layer
    // ID, layer name and order one by one.
    if (auto* text = gameObject().GetComponent<engine::TextMesh>()) {
        text->CopySortingFrom(*sprite);
    } else if (auto* own = gameObject().GetComponent<engine::Renderer>()) {
        own->SetSortingLayerID(sprite->sortingLayerID());
        own->SetSortingLayerName(sprite->sortingLayerName());
        own->SetSortingOrder(sprite->sortingOrder());
    } else {
        engine::Log::Warning("SpriteText on \"" + gameObject().name() + "\" has no text or renderer to sort");
    }
}
