/*
 * Finds a canvas's place among nested canvases by walking up the parent transforms, and makes a
 * root canvas's rect match the screen or the camera's view. Changes of mode, camera or plane
 * distance, enabling, reparenting and late update lead to ForceUpdate(), which climbs to the root,
 * takes the scale factor, writes size and placement, and last lets the layouts below rebuild. The
 * chain of canvases is not cached, so reparenting needs no bookkeeping; a nested canvas reads the
 * root's scaleFactor_, not its own.
 */
#include "engine/ui/Canvas.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// The search starts at the parent, because one started on the canvas's own object would find the
// canvas itself.
const Canvas* ParentCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Canvas>(true) : nullptr;
}

// Divides the parents' scale out of the wanted world scale: 0.5 under a parent scaled by 2 becomes
// a local 0.25. An axis the parent scales to 0 gets 0 instead of a division by zero.
void SetWorldScale(Transform& transform, float scale) {
    const Vector3 parentScale = transform.parent() ? transform.parent()->lossyScale() : Vector3(1.0f);
    const Vector3 local(parentScale.x != 0 ? scale / parentScale.x : 0, parentScale.y != 0 ? scale / parentScale.y : 0,
                        parentScale.z != 0 ? scale / parentScale.z : 0);
    if (transform.localScale() != local) transform.SetLocalScale(local);
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    ForceUpdate();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    ForceUpdate();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    ForceUpdate();
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    // Written as a negated comparison so that not-a-number is refused too.
    if (!(value > 0)) {
        Log::Error("Canvas \"" + gameObject().name() + "\": reference pixels per unit " + std::to_string(value) +
                   " must be positive");
        return;
    }
    referencePixelsPerUnit_ = value;
}

float Canvas::scaleFactor() const { return rootCanvas().scaleFactor_; }

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* parent = ParentCanvas(*root)) root = parent;
    return *root;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* current = this;
    while (!current->overrideSorting()) {
        const Canvas* above = ParentCanvas(*current);
        if (!above) break;
        current = above;
    }
    return *current;
}

Camera* Canvas::eventCamera() {
    Canvas& root = rootCanvas();
    return root.renderMode_ == RenderMode::ScreenSpaceCamera ? root.worldCamera_.get() : nullptr;
}

void Canvas::ForceUpdate() {
    if (!isRootCanvas()) {
        rootCanvas().ForceUpdate();
        return;
    }
    if (renderMode_ == RenderMode::WorldSpace) {
        // Drops the factor left over from an earlier screen mode.
        scaleFactor_ = 1;
        return;
    }
    Camera* camera = eventCamera();
    const Rect pixels = RectTransformUtility::PixelRectOf(camera);
    // An empty pixel area keeps the last good layout; going on would give a zero height, which the
    // camera scale below divides by.
    if (!(pixels.width > 0 && pixels.height > 0)) return;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float factor = scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor(pixels.size()) : 1.0f;
    scaleFactor_ = factor;
    // 1080 x 1920 pixels at factor 2 make a canvas of 540 x 960 units.
    const Vector2 size = pixels.size() / factor;

    RectTransform& rect = rectTransform();
    // Must be read before the anchors and size are written, or the change would no longer show.
    // The setters below run only on a difference, since this pass repeats in every late update of
    // a root.
    const bool resized = rect.rect().size() != size;
    if (rect.anchorMin() != Vector2(0) || rect.anchorMax() != Vector2(0)) rect.SetAnchors(Vector2(0), Vector2(0));
    if (rect.pivot() != Vector2(0.5f)) rect.SetPivot(Vector2(0.5f));
    if (rect.sizeDelta() != size) rect.SetSizeDelta(size);

    Vector3 position;
    Quaternion rotation{1, 0, 0, 0};
    float scale = factor;
    if (camera) {
        const Transform& view = camera->transform();
        position = view.position() + view.forward() * planeDistance_;
        rotation = view.rotation();
        // Twice the orthographic size is the view's height in world units: size 5 with a canvas
        // 1920 units high gives 10 / 1920, about 0.0052 per unit.
        scale = 2 * camera->orthographicSize() / size.y;
    } else {
        position = Vector3(pixels.center(), 0);
    }
    if (rect.position() != position) rect.SetPosition(position);
    if (rect.rotation() != rotation) rect.SetRotation(rotation);
    SetWorldScale(rect, scale);
    if (resized) RebuildLayoutsBelow();
}

void Canvas::ForceUpdateCanvases() {
    // Nested canvases are skipped, as each would only send its root through the same update again.
    for (Canvas* canvas : Runtime::Current().FindObjectsOfType<Canvas>())
        if (canvas->isRootCanvas()) canvas->ForceUpdate();
}

void Canvas::OnEnable() { ForceUpdate(); }

void Canvas::LateUpdate() {
    if (isRootCanvas()) ForceUpdate();
}

void Canvas::OnTransformParentChanged() { ForceUpdate(); }

void Canvas::RemapReferences(const ReferenceMap& map) { map.Remap(worldCamera_); }

void Canvas::RebuildLayoutsBelow() {
    for (LayoutGroup* layout : gameObject().GetComponentsInChildren<LayoutGroup>()) layout->RebuildIfNeeded();
}

}  // namespace engine
