#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "util/IContentIds.h"

// The base of every object the player taps in a room: an optional tap sound, a tap dialogue (once
// or on every tap) or a floating tip, and the Interactable switch that turns the object's 2D
// collider on and off, so a switched-off object receives no taps and no drops. The tap and drop
// handlers are subscribed to the object's pointer-event listener at start, through the virtual
// slots, so subclasses receive them in their overrides.
class InteractableItemBase : public engine::Component, public IContentIds {
public:
    // ---- set in the scene ----
    bool isAddAudio = false;
    engine::Ref<engine::AudioSource> audioSource;
    std::string audioName;
    bool isAdddialogue = false;
    int dialogue = 0;
    // The dialogue plays on every tap; otherwise only until it has been played once.
    bool loop = false;
    bool isClickTip = false;
    std::string TipInfo;

    void Start() override;

    // Looked up on the object once and cached; null when the object has none.
    engine::Collider2D* Collider();
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    virtual void OnPointerClick(engine::PointerEventData& eventData);
    virtual void Adddialogue();
    virtual void OnDrop(engine::PointerEventData& eventData);
    virtual void SetVisible(bool isActive);
    virtual void InteractOver() {}
    std::vector<Use> ContentIds() const override;

protected:
    // Runs `action` once the dialogue box has closed: from the next frame on, checked every frame.
    // A wait with no conversation up ends too (a tap whose dialogue has no row, or a fresh game
    // where no conversation has closed yet), so it never lasts for ever. The wait belongs to this
    // component and stops with it.
    void WaitDialogueEnd(std::function<void()> action);

private:
    void ShowTip() const;
    engine::Routine DialogueWait(std::function<void()> action);

    engine::Ref<engine::Collider2D> coll;
    bool collLookedUp_ = false;
    bool interactable = true;
};
