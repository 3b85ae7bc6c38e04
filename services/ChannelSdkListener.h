#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/IChannelSdkListener.h"

// The game's listener for the channel SDK, registered when it is created, with the login button:
// `Login` holds it, shown once the SDK has initialised and again after a failed login, hidden after
// a login. The notifications the game does not use are errors.
class ChannelSdkListener : public engine::Component, public engine::IChannelSdkListener {
public:
    engine::Ref<engine::GameObject> Login;

    void Awake() override;
    void OnDestroy() override;

    void DoLogin();

    void OnInitSucceeded() override;
    void OnInitFailed() override;
    void OnLoginSucceeded() override;
    void OnLoginFailed() override;
    void OnExitSucceeded() override;

    void OnSwitchAccount() override { NotImplemented("OnSwitchAccount"); }
    void OnLogout() override { NotImplemented("OnLogout"); }
    void OnSucceeded() override { NotImplemented("OnSucceeded"); }
    void OnFailed() override { NotImplemented("OnFailed"); }
    void OnPaySucceeded() override { NotImplemented("OnPaySucceeded"); }
    void OnPayFailed() override { NotImplemented("OnPayFailed"); }
    void OnPrivacyAgreed() override { NotImplemented("OnPrivacyAgreed"); }
    void OnPrivacyRefused() override { NotImplemented("OnPrivacyRefused"); }

private:
    static void NotImplemented(const char* notification);
    void ShowLogin(bool show);
};
