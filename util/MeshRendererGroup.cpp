/*
 * Gives a set of mesh renderers one colour and fades its alpha. InitComponents builds the list
 * that SetColor walks, and DoFade drives SetColor on each tween step, so the color field stays the
 * single record of the current state.
 */
#include "util/MeshRendererGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "util/ShaderParamUtility.h"

void MeshRendererGroup::SetIncludeChild(bool value) {
    includeChild = value;
    InitComponents();
}

void MeshRendererGroup::InitComponents() {
    const std::vector<engine::MeshRenderer*> found = includeChild
                                                         ? gameObject().GetComponentsInChildren<engine::MeshRenderer>()
                                                         : gameObject().GetComponents<engine::MeshRenderer>();
    // The old list is replaced, so collecting again adds no duplicates.
    meshRenderers.assign(found.begin(), found.end());
}

void MeshRendererGroup::SetColor(const engine::Color& value) {
    color = value;
    engine::MaterialPropertyBlock block;
    for (const engine::Ref<engine::MeshRenderer>& renderer : meshRenderers) {
        engine::MeshRenderer* alive = renderer.get();
        if (!alive) continue;
        // Reading the renderer's block first keeps the other properties set on it, since
        // SetPropertyBlock replaces the whole block.
        alive->GetPropertyBlock(block);
        block.SetColor(ShaderParamUtility::Color, value);
        alive->SetPropertyBlock(block);
    }
}

engine::Tween& MeshRendererGroup::DoFade(float endValue, float duration) {
    return engine::Tweens::To<float>(
        *this, [this] { return color.a; },
        [this](float alpha) {
            // Red, green and blue are read anew each step, so a SetColor during the fade keeps its
            // hue.
            engine::Color faded = color;
            faded.a = alpha;
            SetColor(faded);
        },
        endValue, duration);
}
