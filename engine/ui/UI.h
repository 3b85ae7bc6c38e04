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
    // A new rect stretched over all of `parent`, `margin` units in from each edge.
    static RectTransform& CreateStretched(std::string name, Transform& parent, float margin = 0);
    // The object's rect transform; a plain transform is replaced by one that keeps its local values.
    static RectTransform& RequireRect(GameObject& object);
};

}  // namespace engine
