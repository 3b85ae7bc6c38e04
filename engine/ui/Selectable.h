#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerEnterHandler.h"
#include "engine/input/IPointerExitHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class ReferenceMap;

// Base of the controls the player operates. A control takes input only while it is active and
// enabled and IsInteractable(): its own switch and the effective canvas-group interactable flag.
//
// A control shows its state: disabled (not interactable), pressed (held down with the pointer on
// it), highlighted (the pointer over it) or normal. With the colour-tint transition (the default)
// the target graphic (`targetGraphic`, else the graphic on the control's own object) is drawn
// multiplied by that state's colour times `colorMultiplier`, fading to a new state's colour over
// `fadeDuration` seconds of game time; a control that is switched on shows its state at once. With
// the sprite-swap transition the target image shows the state's picture instead (its override
// sprite: `highlightedSprite`, `pressedSprite`, `disabledSprite`; a state without one shows the
// image's own sprite), at once, untinted.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    // The state colours, with the usual defaults: a pressed control darkens to 78 %, a disabled one
    // also turns half transparent.
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    // The pictures of the sprite-swap transition.
    struct SpriteState {
        Ref<Sprite> highlightedSprite;
        Ref<Sprite> pressedSprite;
        Ref<Sprite> disabledSprite;
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& value) { colors_ = value; }
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& value);
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* value);
    // The graphic the transition tints: the target graphic, else the one on this object.
    Graphic* tintedGraphic() const;

    SelectionState currentSelectionState() const;
    // The state's colour times the multiplier.
    Color StateColor(SelectionState state) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    // Active, enabled and interactable: the control may react to the player.
    bool AcceptsInput() const { return isActiveAndEnabled() && IsInteractable(); }

private:
    void ShowState(bool instant);
    void ApplyTint(const Color& tint);
    void ApplySprite(SelectionState state);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    // The fade in progress: from `fadeFrom_` to `fadeTo_`, `fadeElapsed_` seconds in.
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    Color shown_ = Color::white();
    float fadeElapsed_ = 0;
    bool showing_ = false;
};

}  // namespace engine
