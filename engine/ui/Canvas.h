#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ReferenceMap;

// The root of a UI tree. A root canvas drives its own rect transform:
// - ScreenSpaceCamera (the game's mode): the canvas faces `worldCamera` at `planeDistance` in front
//   of it and exactly fills the camera's view; its size is the camera's pixel size divided by the
//   scale factor, and its world scale is 2 * orthographicSize / canvas height. UI and scene share
//   world units and sort together. The default plane distance of 10 puts the canvas on z = 0 for a
//   camera at z = -10, where the scene's sprites are.
// - ScreenSpaceOverlay, or ScreenSpaceCamera without a camera: world units are screen pixels, the
//   canvas centred on the screen with a world scale equal to the scale factor.
// - WorldSpace: the canvas leaves its rect transform to the game.
// A canvas under another canvas is a nested canvas: it only groups and sorts, the root places it.
// The canvas updates in late work and whenever ForceUpdate() is called or a setting changes; when its
// size changes, the layouts below it are rebuilt in the same pass.
class Canvas : public UIBehaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    // Logs an error and keeps the old value unless `value` is positive.
    void SetReferencePixelsPerUnit(float value);

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas sorts by its own layer and order instead of its parent's.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // The scale factor in effect (from a CanvasScaler on the root canvas, else 1).
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The canvas whose sorting applies to what this one draws: the nearest one up that overrides the
    // sorting, else the root.
    const Canvas& sortingCanvas() const;
    // The camera conversions for this canvas use: the root's camera in camera mode, else null.
    Camera* eventCamera();

    // Brings the root canvas's rect transform up to date now.
    void ForceUpdate();
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void LateUpdate() override;
    void OnTransformParentChanged() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    void RebuildLayoutsBelow();

    RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 10;
    float referencePixelsPerUnit_ = 100;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
};

}  // namespace engine
