#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

// Colours every mesh renderer on its object (`includeChild` false) or on the active objects of its
// subtree (true) as one, through each renderer's property block ("_Color"), so that the renderers
// keep sharing one material. It collects when it wakes, whenever the children of its object change,
// when `IncludeChild` is set, and on InitComponents; the colour reaches the renderers when set.
// The fade belongs to the group and dies with it.
class MeshRendererGroup : public engine::Component {
public:
    bool includeChild = true;
    engine::Color color = engine::Color::white();
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;

    bool IncludeChild() const { return includeChild; }
    void SetIncludeChild(bool value);
    const engine::Color& Color() const { return color; }
    void SetColor(const engine::Color& value);
    void InitComponents();
    engine::Tween& DoFade(float endValue, float duration);

    void Awake() override { InitComponents(); }
    void OnTransformChildrenChanged() override { InitComponents(); }
};
