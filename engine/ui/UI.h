#pragma once

#include <string>

namespace engine {

class GameObject;
class RectTransform;
class Transform;

// Shorthands for building UI trees in code.
class UI {
public:
    // A new active object with a rect transform (100 x 100, centred anchors) under `parent`.
    static RectTransform& CreateRect(std::string name, Transform* parent = nullptr);
    // The object's rect transform; a plain transform is replaced by one that keeps its local values.
    static RectTransform& RequireRect(GameObject& object);
};

}  // namespace engine
