/*
 * Shows login and exit dialogs on local panels and reports the results to one registered listener.
 * Init, Login and a confirmed exit don't call the listener directly: they queue a callback for the
 * next frame, which looks the listener up at that moment. If there is none then, an init or login
 * report is dropped with a warning, while a confirmed exit quits the application.
 */
#include "engine/sdk/ChannelSdk.h"

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/IChannelSdkListener.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/sdk/SdkPanel.h"

namespace engine {

namespace {

constexpr Vector2 kConfirmAt{-190, -230};
constexpr Vector2 kCancelAt{190, -230};

// Delivers a report on the next frame to the listener registered then.
void Report(const char* what, void (IChannelSdkListener::*notify)()) {
    // Captures `what` as a bare pointer, so the text must still exist next frame; the callers pass
    // string literals.
    Runtime::Current().RunNextFrame([what, notify] {
        if (IChannelSdkListener* listener = ChannelSdk::listener()) {
            (listener->*notify)();
        } else {
            Log::Warning(std::string("Channel SDK: no listener for the report ") + what);
        }
    });
}

}  // namespace

void ChannelSdk::ClearListener(const Component& listener) {
    // Ignores a component that isn't the current listener, so a late clear by an old one leaves
    // its successor registered.
    if (listener_.get() == &listener) listener_ = nullptr;
}

IChannelSdkListener* ChannelSdk::listener() {
    // Also null when the component doesn't implement IChannelSdkListener, so callers check before
    // use.
    return IsUsable(listener_) ? dynamic_cast<IChannelSdkListener*>(listener_.get()) : nullptr;
}

void ChannelSdk::Init() {
    Log::Info("Channel SDK: initialising");
    // The outcome is read now, not at delivery: changing it before the next frame doesn't alter
    // the report.
    if (LocalSdkOutcomes::channelInitSucceeds) {
        Report("init succeeded", &IChannelSdkListener::OnInitSucceeded);
    } else {
        Report("init failed", &IChannelSdkListener::OnInitFailed);
    }
}

void ChannelSdk::Login() {
    if (GameObject* open = GameObject::Find("ChannelLogin"); open && !open->isDestroying()) return;
    SdkPanel& panel = SdkPanel::CreateDialog("ChannelLogin", "账号登录", "使用渠道账号登录游戏");
    // Copied into the three handlers below, so back takes the same path as Cancel and reports a
    // failed login.
    auto finish = [&panel](bool confirmed) {
        panel.Close();
        if (confirmed) {
            Report("login succeeded", &IChannelSdkListener::OnLoginSucceeded);
        } else {
            Report("login failed", &IChannelSdkListener::OnLoginFailed);
        }
    };
    panel.AddButton("Confirm", "登录", kConfirmAt, [finish] { finish(true); });
    panel.AddButton("Cancel", "取消", kCancelAt, [finish] { finish(false); });
    panel.onBack = [finish] { finish(false); };
}

void ChannelSdk::Exit() {
    Log::Info("Channel exit requested");
    if (GameObject* open = GameObject::Find("ChannelExit"); open && !open->isDestroying()) return;
    SdkPanel& panel = SdkPanel::CreateDialog("ChannelExit", "退出游戏", "确定要退出游戏吗？");
    panel.AddButton("Confirm", "退出", kConfirmAt, [&panel] {
        panel.Close();
        ConfirmExit();
    });
    // Cancel and back only close the dialog; the listener hears nothing.
    panel.AddButton("Cancel", "取消", kCancelAt, [&panel] { panel.Close(); });
    panel.onBack = [&panel] { panel.Close(); };
}

void ChannelSdk::ConfirmExit() {
    Log::Info("Channel SDK: exit confirmed");
    // The player asked to leave: with nobody to tell, the channel ends the game itself.
    Runtime::Current().RunNextFrame([] {
        if (IChannelSdkListener* listener = ChannelSdk::listener()) {
            listener->OnExitSucceeded();
        } else {
            Application::Quit();
        }
    });
}

}  // namespace engine
