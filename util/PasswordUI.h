#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// A password box: a text field and a confirm button below it. A right code (exactly truePassword)
// raises OnConfirmSuccess; a wrong one counts a failed attempt, clears the field and keeps it
// selected for the next try. Either way the chapter manager's story answers (IPasswordDialogues).
class PasswordUI : public engine::Component {
public:
    static constexpr const char* kWrongSound = "s3_电脑密码错误";

    // Failed attempts of every password box, counted from the launch of the game (never saved).
    static inline int number = 0;

    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> confirmButton;
    std::string truePassword;

    engine::Event<> OnConfirmSuccess;
    engine::Event<> OnConfirmFailed;
    engine::Event<const std::string&> OnTextChanged;

    void Awake() override;

    void SetPassword(std::string password) { truePassword = std::move(password); }
    void Confirm();
    // Selects the field and gives it the focus, which brings up the on-screen keyboard.
    void DoSelect();

private:
    // The count belongs to one launch: a later runtime in the same process starts again at 0.
    static inline uint64_t numberRun_ = 0;
};
