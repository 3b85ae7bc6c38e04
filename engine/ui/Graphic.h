#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// Something the canvas draws in its rect: a colour (multiplied when drawn with the tint and the
// effective canvas-group alpha), an optional material (null: the default UI material; it reads null
// once freed) and whether the pointer can hit it. The tint is a control's state colour (Selectable's
// transition), kept apart from the colour the game sets; white by default.
class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }
    const Color& tint() const { return tint_; }
    void SetTint(const Color& value) { tint_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    Material* material() const { return material_.get(); }
    void SetMaterial(Material* value) { material_ = value; }

    // The nearest canvas above (or on) this object, or null outside any canvas.
    Canvas* canvas() const;

    // The graphics that are enabled on active objects, in the order they became so: the pointer's
    // raycaster reads them instead of searching every scene. A subclass that overrides OnEnable or
    // OnDisable calls these.
    static const std::vector<Graphic*>& activeGraphics();
    void OnEnable() override;
    void OnDisable() override;
    ~Graphic() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    Ref<Material> material_;
    bool raycastTarget_ = true;
};

}  // namespace engine
