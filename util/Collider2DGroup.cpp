/*
 * Stores a setting in the group, then passes it to each collected collider that still exists,
 * skipping the setter where the state already matches.
 */
#include "util/Collider2DGroup.h"

void Collider2DGroup::SetIsEnable(bool value) {
    isEnable = value;
    ForEachComponent([&](engine::Collider2D& collider) {
        if (collider.enabled() != value) collider.SetEnabled(value);
    });
}

void Collider2DGroup::SetIsTrigger(bool value) {
    isTrigger = value;
    ForEachComponent([&](engine::Collider2D& collider) {
        if (collider.isTrigger() != value) collider.SetIsTrigger(value);
    });
}
