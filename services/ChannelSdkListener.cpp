/*
 * Connects the channel SDK's notifications to the login button and to AdMgr's Back key handling.
 * Awake registers the listener and wires the button; the results of initialisation and login then
 * arrive as callbacks that show or hide it.
 */
#include "services/ChannelSdkListener.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/ui/Button.h"
#include "services/AdMgr.h"

void ChannelSdkListener::Awake() {
    engine::ChannelSdk::SetListener(*this);
    if (!Login) return;
    if (engine::Button* button = Login->GetComponentInChildren<engine::Button>(true))
        button->onClick.AddListener(*this, [this] { DoLogin(); });
}

// Pairs with SetListener in Awake, so the SDK is not left with a destroyed listener.
void ChannelSdkListener::OnDestroy() { engine::ChannelSdk::ClearListener(*this); }

void ChannelSdkListener::DoLogin() { engine::ChannelSdk::Login(); }

void ChannelSdkListener::OnInitSucceeded() {
    engine::Log::Info("渠道SDK初始化成功");
    ShowLogin(true);
    // From here on AdMgr answers Back with the channel's exit flow instead of quitting directly.
    AdMgr::Instance().isCanQuickQuit = true;
}

void ChannelSdkListener::OnInitFailed() { engine::Log::Error("渠道SDK初始化失败"); }

void ChannelSdkListener::OnLoginSucceeded() {
    engine::Log::Info("渠道登录成功");
    ShowLogin(false);
}

void ChannelSdkListener::OnLoginFailed() {
    engine::Log::Info("渠道登录失败，请重新登录");
    ShowLogin(true);
}

// AdMgr only starts the exit flow; the game itself quits here, when the channel confirms.
void ChannelSdkListener::OnExitSucceeded() { engine::Application::Quit(); }

void ChannelSdkListener::NotImplemented(const char* notification) {
    engine::Log::Error(std::string("ChannelSdkListener: ") + notification + " is not implemented");
}

void ChannelSdkListener::ShowLogin(bool show) {
    if (Login) Login->SetActive(show);
}
