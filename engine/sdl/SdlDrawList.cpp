/*
 * Walks the active objects of the loaded scenes, turns what can be drawn into items and sorts
 * them. Renderers bring a numeric layer and go straight into the list, while canvas graphics and
 * world texts know only a layer name and wait in namedLayers_. Once the walk has seen each
 * renderer's name and id, Collect resolves those names and sorts. The items hold plain component
 * pointers, so the list must be collected again after objects are destroyed.
 */
#include "engine/sdl/SdlDrawList.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"

namespace engine {

namespace {

float DepthOf(const Vector3& world, const Matrix4& worldToView) { return (worldToView * Vector4(world, 1)).z; }

// Each key counts only when the ones before it tie. Overlay items skip layer and depth, which mean
// nothing for them. Otherwise the greater depth goes first: at equal layer and order, an item at
// depth 10 is drawn before one at depth 4 and so lies beneath it. Graphics that share a sorting
// canvas and a root canvas tie on all but sequence, which keeps their hierarchy order.
bool DrawsBefore(const SdlDrawItem& a, const SdlDrawItem& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (!a.overlay && a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (!a.overlay && a.depth != b.depth) return a.depth > b.depth;
    if (a.canvas != b.canvas) return !a.canvas;
    return a.sequence < b.sequence;
}

}  // namespace

void SdlDrawList::Collect(Runtime& runtime, const Matrix4& worldToView) {
    items_.clear();
    namedLayers_.clear();
    layerIds_.clear();
    sequence_ = 0;
    for (const Scene& scene : runtime.loadedScenes())
        for (GameObject* root : scene.GetRootGameObjects())
            if (root->activeInHierarchy()) Visit(*root, worldToView);
    // Layers named by canvases and world texts rank like the renderers that name them.
    for (auto& [item, name] : namedLayers_) {
        item.layer = LayerRank(name);
        items_.push_back(item);
    }
    std::stable_sort(items_.begin(), items_.end(), DrawsBefore);
}

int SdlDrawList::LayerRank(const std::string& name) const {
    const auto found = layerIds_.find(name);
    return found == layerIds_.end() ? 0 : found->second;
}

// Handles the object's own components before its children, which gives the pre-order that
// `sequence` records.
void SdlDrawList::Visit(GameObject& object, const Matrix4& worldToView) {
    for (const auto& owned : object.components()) {
        Component& component = *owned;
        if (!component.enabled() || component.isDestroying()) continue;
        // Taken before the component's kind is known, so numbers may be missing from the list;
        // only their order matters.
        const int sequence = sequence_++;
        SdlDrawItem item;
        item.component = &component;
        item.sequence = sequence;
        if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
            // A graphic with no canvas above it is not drawn.
            if (Canvas* canvas = graphic->canvas()) AddGraphic(*graphic, *canvas, sequence, worldToView);
            continue;
        }
        if (auto* text = dynamic_cast<TextMesh*>(&component)) {
            item.kind = SdlDrawItem::Kind::TextMesh;
            item.order = text->sortingOrder();
            item.depth = DepthOf(text->transform().position(), worldToView);
            namedLayers_.emplace_back(item, text->sortingLayerName());
            continue;
        }
        if (auto* particles = dynamic_cast<ParticleSystem*>(&component)) {
            if (!particles->isPlaying()) continue;
            // Layer and order stay 0 for particles, so among items of layer 0 and order 0 their
            // depth places them.
            item.kind = SdlDrawItem::Kind::Particles;
            item.depth = DepthOf(particles->transform().position(), worldToView);
            items_.push_back(item);
            continue;
        }
        auto* renderer = dynamic_cast<Renderer*>(&component);
        if (!renderer) continue;
        if (dynamic_cast<SpriteRenderer*>(renderer))
            item.kind = SdlDrawItem::Kind::Sprite;
        else if (dynamic_cast<MeshRenderer*>(renderer))
            item.kind = SdlDrawItem::Kind::Mesh;
        else if (dynamic_cast<LineRenderer*>(renderer))
            item.kind = SdlDrawItem::Kind::Line;
        else if (dynamic_cast<TrailRenderer*>(renderer))
            item.kind = SdlDrawItem::Kind::Trail;
        else
            continue;
        // Reached only by the four kinds above, so other renderers neither draw nor define a
        // layer's id.
        item.layer = renderer->sortingLayerID();
        item.order = renderer->sortingOrder();
        item.depth = DepthOf(renderer->transform().position(), worldToView);
        // The first renderer to name a layer settles its id; later ones with the same name change
        // nothing.
        layerIds_.try_emplace(renderer->sortingLayerName(), renderer->sortingLayerID());
        items_.push_back(item);
    }
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeInHierarchy()) Visit(child->gameObject(), worldToView);
}

// Takes layer and order from the sorting canvas but depth from the root, so a nested canvas that
// overrides sorting still lies on its root's plane.
void SdlDrawList::AddGraphic(Component& graphic, Canvas& canvas, int sequence, const Matrix4& worldToView) {
    // Visit has checked the graphic itself; its canvas can still be disabled separately.
    if (!canvas.isActiveAndEnabled()) return;
    const Canvas& sorting = canvas.sortingCanvas();
    Canvas& root = canvas.rootCanvas();
    SdlDrawItem item;
    item.kind = SdlDrawItem::Kind::Graphic;
    item.component = &graphic;
    item.canvas = true;
    item.sequence = sequence;
    item.order = sorting.sortingOrder();
    // Having no event camera is what marks a canvas as overlay, and that covers camera canvases
    // whose camera is not set.
    item.overlay = GraphicRaycaster::EventCameraOf(root) == nullptr;
    item.depth = item.overlay ? 0 : DepthOf(root.transform().position(), worldToView);
    namedLayers_.emplace_back(item, sorting.sortingLayerName());
}

}  // namespace engine
