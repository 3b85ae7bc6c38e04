#pragma once

namespace engine {

// What the store channel's SDK reports back to the game: the five notifications the game acts on,
// then the rest of the SDK's listener interface (account, generic results, payment, privacy).
class IChannelSdkListener {
public:
    virtual ~IChannelSdkListener() = default;
    virtual void OnInitSucceeded() = 0;
    virtual void OnInitFailed() = 0;
    virtual void OnLoginSucceeded() = 0;
    virtual void OnLoginFailed() = 0;
    virtual void OnExitSucceeded() = 0;

    virtual void OnSwitchAccount() = 0;
    virtual void OnLogout() = 0;
    virtual void OnSucceeded() = 0;
    virtual void OnFailed() = 0;
    virtual void OnPaySucceeded() = 0;
    virtual void OnPayFailed() = 0;
    virtual void OnPrivacyAgreed() = 0;
    virtual void OnPrivacyRefused() = 0;
};

}  // namespace engine
