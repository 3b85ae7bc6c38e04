/*
 * Checks typed text against a password and reports the outcome to listeners and to the current
 * chapter manager. Awake finds the field and button below the object and wires them, after which a
 * press leads to Confirm. The failure count is static, shared by all boxes, and is what the story
 * receives in both outcomes.
 */
#include "util/PasswordUI.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "flow/SceneManagerBase.h"
#include "flow/ScenesGlobalManager.h"
#include "media/PlaySingleAudio.h"
#include "util/Debug_Vorn.h"
#include "util/IPasswordDialogues.h"

namespace {

IPasswordDialogues* StoryOfChapter() {
    // The cast gives null both when there is no manager and when the manager lacks the interface.
    IPasswordDialogues* story = dynamic_cast<IPasswordDialogues*>(ScenesGlobalManager::currentSceneManager.get());
    if (!story)
        engine::Log::Error("The chapter manager has no password dialogues: the password box's answer is not told");
    return story;
}

}  // namespace

void PasswordUI::Awake() {
    const uint64_t run = engine::Runtime::Current().serial();
    // Statics outlive a runtime within the process, so the serial tells a new run from another box
    // waking in the same run, which must not reset the count.
    if (numberRun_ != run) {
        numberRun_ = run;
        number = 0;
    }
    inputField = gameObject().GetComponentInChildren<engine::InputField>(true);
    confirmButton = gameObject().GetComponentInChildren<engine::Button>(true);
    if (inputField)
        inputField->onValueChanged.AddListener(*this, [this](const std::string& text) { OnTextChanged.Invoke(text); });
    else
        engine::Log::Error("PasswordUI on \"" + gameObject().name() + "\" has no input field below it");
    if (confirmButton) confirmButton->onClick.AddListener(*this, [this] { Confirm(); });
}

void PasswordUI::Confirm() {
    const std::string entered = inputField ? inputField->text() : std::string();
    if (entered == truePassword) {
        Utility::Debug_Vorn::LogCor("密码输入正确", engine::Color::yellow());
        OnConfirmSuccess.Invoke();
        // Success leaves the count as it is: after two failures the story receives 2.
        if (IPasswordDialogues* story = StoryOfChapter()) story->PasswordOKDialoge(number);
        return;
    }
    // Raised before the story is told, so the first failure is reported as 1.
    ++number;
    if (IPasswordDialogues* story = StoryOfChapter()) story->PasswordNoDialoge(number);
    DoSelect();
    if (inputField) inputField->SetText("");
    // Listeners run after the field is selected and cleared, so they no longer find the rejected
    // text there.
    OnConfirmFailed.Invoke();
    if (PlaySingleAudio::instance) PlaySingleAudio::instance->IsPlaySingleAudio(kWrongSound);
}

void PasswordUI::DoSelect() {
    if (!inputField) return;
    // Typed text goes to the selected object: the confirm button took the selection with its press.
    engine::EventSystem::current().SetSelectedGameObject(&inputField->gameObject());
    inputField->ActivateInputField();
}
