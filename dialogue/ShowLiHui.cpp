/*
 * Puts one portrait on screen by swapping the sprite of an image found once in Start and switching
 * its view on or off. Start has to run before a portrait can be shown, since the other methods do
 * nothing useful without that image. Enlarging builds on plain loading and adds a scale tween;
 * closing undoes both.
 */
#include "dialogue/ShowLiHui.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "media/AssetsManager.h"

void ShowLiHui::Start() {
    engine::GameObject* view = View();
    if (!view) {
        engine::Log::Error("ShowLiHui '" + gameObject().name() + "' has no view (child 0): no portrait can be shown");
        return;
    }
    view->SetActive(false);
    engine::Transform* holder = view->transform().childCount() > 1 ? view->transform().GetChild(1) : nullptr;
    dialogueImage_right =
        engine::Ref<engine::Image>(holder ? holder->gameObject().GetComponentInChildren<engine::Image>(true) : nullptr);
    if (!dialogueImage_right)
        engine::Log::Error("ShowLiHui '" + gameObject().name() +
                           "' has no portrait image below child 1 of its view: no portrait can be shown");
}

engine::GameObject* ShowLiHui::View() const {
    return transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
}

void ShowLiHui::loadLiHui(std::string_view name) {
    if (!dialogueImage_right) {
        engine::Log::Error("ShowLiHui has no portrait image: the portrait " + std::string(name) + " is not shown");
        return;
    }
    dialogueImage_right->SetSprite(AssetsManager::ResourcesLoadPortrait(name));
    View()->SetActive(true);
}

void ShowLiHui::EnlargeTheImage(std::string_view name) {
    loadLiHui(name);
    if (!dialogueImage_right) return;
    engine::Transform& rect = dialogueImage_right->transform();
    // A shrink from a recent CloseImage may still be running on this transform; left alive, it
    // would pull against the growth.
    engine::Tweens::Kill(&rect);
    // The negative x mirrors the picture. Growth starts from the current scale, so after a
    // finished close it runs from -1, 1, 1.
    engine::Tweens::Scale(rect, engine::Vector3{-3, 3, 3}, 1);
}

void ShowLiHui::CloseImage() {
    if (!dialogueImage_right) return;
    engine::Transform& rect = dialogueImage_right->transform();
    engine::Tweens::Kill(&rect);
    engine::Tweens::Scale(rect, engine::Vector3{-1, 1, 1}, 0.1f);
    View()->SetActive(false);
}
