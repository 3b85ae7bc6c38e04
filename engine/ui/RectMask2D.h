#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class GameObject;

// Clips the UI below it to its rect (a scroll view's viewport): nothing outside is drawn or hit.
class RectMask2D : public UIBehaviour {
public:
    // False when an enabled mask above `object` (or on it) leaves the screen point outside its rect.
    static bool IsVisibleAt(const GameObject& object, const Vector2& screenPoint, const Camera* camera);
};

}  // namespace engine
