/*
 * Switches its object before raising the event, so listeners find it already changed.
 */
#include "puzzles/Chapter3/SlingShot/SlingShot.h"

#include "engine/core/GameObject.h"

void SlingShot::Show() {
    gameObject().SetActive(true);
    OnShow.Invoke();
}

void SlingShot::Hide() {
    gameObject().SetActive(false);
    OnHide.Invoke();
}
