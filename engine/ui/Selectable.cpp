/*
 * Works out a control's visual state from its interactability and two pointer flags, and shows it
 * as a tint or a replacement sprite. The state is not stored: pointer callbacks and Update call
 * ShowState, which computes it afresh, and Update then advances a running tint fade. Clearing
 * showing_ makes the next ShowState apply its tint without a fade, which is how a changed graphic
 * or transition and a newly enabled control start.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(gameObject()); }

void Selectable::SetTransition(Transition value) {
    if (value == transition_) return;
    // The graphic that stops being tinted or swapped shows its own colour and picture again.
    if (transition_ == Transition::ColorTint) ApplyTint(Color::white());
    if (transition_ == Transition::SpriteSwap) ApplySprite(SelectionState::Normal);
    transition_ = value;
    showing_ = false;
}

void Selectable::SetSpriteState(const SpriteState& value) {
    spriteState_ = value;
    showing_ = false;
}

void Selectable::SetTargetGraphic(Graphic* value) {
    if (value == targetGraphic_.get()) return;
    // Must run before targetGraphic_ changes, since ApplyTint and ApplySprite find the graphic to
    // restore through it.
    ApplyTint(Color::white());
    // Only the sprite swap put a picture there; any other override is the game's own.
    if (transition_ == Transition::SpriteSwap) ApplySprite(SelectionState::Normal);
    targetGraphic_ = value;
    showing_ = false;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* target = targetGraphic_.get()) return target;
    return gameObject().GetComponent<Graphic>();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a control that is not interactable shows Disabled even while
    // held. Sliding off while holding shows Normal, and sliding back on shows Pressed again,
    // because leaving does not clear pointerDown_.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    const Color* color = &colors_.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            color = &colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            color = &colors_.pressedColor;
            break;
        case SelectionState::Disabled:
            color = &colors_.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    // Alpha is multiplied as well: with a multiplier of 2, a disabled alpha of 0.5 becomes 1 and
    // the control turns opaque.
    const float m = colors_.colorMultiplier;
    return {std::min(color->r * m, 1.0f), std::min(color->g * m, 1.0f), std::min(color->b * m, 1.0f),
            std::min(color->a * m, 1.0f)};
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ShowState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ShowState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ShowState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ShowState(false);
}

void Selectable::OnEnable() {
    showing_ = false;
    ShowState(true);
}

void Selectable::OnDisable() {
    // Cleared so that the control does not come back pressed or highlighted.
    pointerDown_ = pointerInside_ = false;
    showing_ = false;
    // Applied directly, as ShowState would pick the Disabled colour for a control that is not
    // interactable.
    if (transition_ == Transition::ColorTint) ApplyTint(StateColor(SelectionState::Normal));
    if (transition_ == Transition::SpriteSwap) ApplySprite(SelectionState::Normal);
}

void Selectable::Update() {
    // Interactability can change from outside (a canvas group); the fade moves on.
    ShowState(false);
    if (!showing_ || shown_ == fadeTo_) return;
    fadeElapsed_ += Time::deltaTime();
    const float t = colors_.fadeDuration > 0 ? std::clamp(fadeElapsed_ / colors_.fadeDuration, 0.0f, 1.0f) : 1;
    // Ending on fadeTo_ itself, not on a rounded blend, lets the shown_ == fadeTo_ test above stop
    // the fade. Going from 1 to 0.78 over 0.1 s, 0.02 s in gives t = 0.2 and 0.956.
    ApplyTint(t >= 1 ? fadeTo_ : fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
}

void Selectable::ShowState(bool instant) {
    if (transition_ == Transition::SpriteSwap) {
        ApplySprite(currentSelectionState());
        return;
    }
    if (transition_ != Transition::ColorTint) return;
    const Color target = StateColor(currentSelectionState());
    // Update comes through here each frame, so an unchanged target must return or the fade would
    // keep restarting. New colours from SetColors change the target and so fade in as well.
    if (showing_ && target == fadeTo_) return;
    // Starting from the tint now on show avoids a jump when the state changes in mid-fade.
    fadeFrom_ = shown_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    if (instant || !showing_ || colors_.fadeDuration <= 0) ApplyTint(target);
    showing_ = true;
}

void Selectable::ApplyTint(const Color& tint) {
    shown_ = tint;
    if (Graphic* graphic = tintedGraphic()) graphic->SetTint(tint);
}

void Selectable::ApplySprite(SelectionState state) {
    auto* image = dynamic_cast<Image*>(tintedGraphic());
    if (!image) return;
    Sprite* shown = nullptr;
    switch (state) {
        case SelectionState::Highlighted:
            shown = spriteState_.highlightedSprite.get();
            break;
        case SelectionState::Pressed:
            shown = spriteState_.pressedSprite.get();
            break;
        case SelectionState::Disabled:
            shown = spriteState_.disabledSprite.get();
            break;
        case SelectionState::Normal:
            break;
    }
    // Update gets here each frame under the sprite swap, so an override already in place is not
    // set again.
    if (image->overrideSprite() != shown) image->SetOverrideSprite(shown);
}

void Selectable::RemapReferences(const ReferenceMap& map) {
    map.Remap(targetGraphic_);
    // A copy starts untouched by the pointer.
    pointerDown_ = pointerInside_ = false;
    showing_ = false;
}

}  // namespace engine
