#pragma once

#include "engine/physics/Collider2D.h"
#include "util/GroupBase.h"

// Switches every 2D collider it collects (GroupBase) on or off, or between trigger and solid, as
// one. Setting a value stores it and gives it to the colliders whose state differs.
class Collider2DGroup : public GroupBase<engine::Collider2D> {
public:
    bool isEnable = true;
    bool isTrigger = false;

    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool value);
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
};
