/*
 * Turns a click on the button into a question and, once confirmed, into the return to the title; a
 * missing button, box or manager is logged, and a missing box also skips the question.
 */
#include "flow/BackToEnterButton.h"

#include "dialogue/CommonTip.h"
#include "engine/core/Log.h"
#include "flow/ScenesGlobalManager.h"

void BackToEnterButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("BackToEnterButton on \"" + gameObject().name() + "\" has no button to listen to");
        return;
    }
    button->onClick.AddListener(*this, [this] { Ask(); });
}

void BackToEnterButton::Ask() {
    CommonTip* box = CommonTip::TryInstance();
    if (!box) {
        engine::Log::Error("There is no confirmation box (CommonTip): the game goes back to the title without asking");
        Leave();
        return;
    }
    // Leave is static and the callback captures nothing, so the answer does not need this
    // component.
    box->ShowCommonTip(message, [] { Leave(); });
}

void BackToEnterButton::Leave() {
    ScenesGlobalManager* manager = ScenesGlobalManager::TryInstance();
    if (!manager) {
        engine::Log::Error("There is no ScenesGlobalManager: the game cannot go back to the title");
        return;
    }
    manager->BackToEnter();
}
