#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Runtime;

struct SdlDrawItem {
    enum class Kind { Sprite, Mesh, Graphic, Line, Trail, Particles, TextMesh };

    Kind kind = Kind::Sprite;
    Component* component = nullptr;
    int layer = 0;
    int order = 0;
    float depth = 0;       // distance in front of the camera
    bool canvas = false;   // a UI graphic
    bool overlay = false;  // on a canvas drawn in screen pixels, over everything the camera shows
    int sequence = 0;      // pre-order position over the loaded scenes
};

// What one frame draws, in drawing order. Everything on active objects whose component is enabled
// takes part: sprite, mesh, line and trail renderers, playing particle systems, world texts and the UI
// graphics of active, enabled canvases. Order: sorting layer, then sorting order, then distance from
// the camera (far first), then renderers before canvases, then hierarchy pre-order (a child after its
// parent, a later sibling after an earlier one). A canvas sorts as one piece with the sorting layer
// and order of the nearest canvas at or above it that overrides sorting, else its root canvas, at
// the distance of its root's plane; inside it the hierarchy order holds. Layers rank by the
// renderers' sortingLayerID; a canvas or world text names its layer, ranked like the renderers that
// name it, and as the default layer (0) when none does. Overlay canvases (and camera canvases
// without a camera) come last, by sorting order, then hierarchy order.
class SdlDrawList {
public:
    // `worldToView` maps world points into the main camera's view (z: distance in front of it).
    void Collect(Runtime& runtime, const Matrix4& worldToView);
    const std::vector<SdlDrawItem>& items() const { return items_; }

private:
    void Visit(GameObject& object, const Matrix4& worldToView);
    void AddGraphic(Component& graphic, Canvas& canvas, int sequence, const Matrix4& worldToView);
    int LayerRank(const std::string& name) const;

    std::vector<SdlDrawItem> items_;
    std::vector<std::pair<SdlDrawItem, std::string>> namedLayers_;
    std::map<std::string, int> layerIds_;
    int sequence_ = 0;
};

}  // namespace engine
