/*
 * Builds objects with rect transforms from code and gives existing objects one when they need it.
 * The stretched form starts from an ordinary rect.
 */
#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& UI::CreateRect(std::string name, Transform* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform& UI::CreateStretched(std::string name, Transform& parent, float margin) {
    RectTransform& rect = CreateRect(std::move(name), &parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    // The size delta is relative to the anchored span: in a parent 200 wide, a margin of 10 gives
    // 200 - 20 = 180.
    rect.SetSizeDelta({-2 * margin, -2 * margin});
    return rect;
}

RectTransform& UI::RequireRect(GameObject& object) {
    if (auto* rect = object.transform().asRectTransform()) return *rect;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
