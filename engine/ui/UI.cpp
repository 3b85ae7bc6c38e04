#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& UI::CreateRect(std::string name, Transform* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform& UI::RequireRect(GameObject& object) {
    if (auto* rect = object.transform().asRectTransform()) return *rect;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
