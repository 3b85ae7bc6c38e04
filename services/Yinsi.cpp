/*
 * Opens and closes the policy page under the panel, and keeps the back-key list in step with it.
 */
#include "services/Yinsi.h"

#include "engine/core/Log.h"
#include "util/BackKeyPanels.h"

void Yinsi::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (back) back->onClick.AddListener(*this, [this] { Hide(); });
}

engine::GameObject* Yinsi::Page() const {
    // Keeps GetChild(0) from being asked of a panel without children; the callers handle the null.
    if (transform().childCount() == 0) return nullptr;
    return &transform().GetChild(0)->gameObject();
}

void Yinsi::Show() {
    engine::GameObject* page = Page();
    if (!page) {
        engine::Log::Error("Yinsi: the privacy panel has no policy page");
        return;
    }
    page->SetActive(true);
    BackKeyPanels::Opened(*this, [this] { Hide(); });
}

void Yinsi::Hide() {
    if (engine::GameObject* page = Page()) page->SetActive(false);
    BackKeyPanels::Closed(*this);
}
