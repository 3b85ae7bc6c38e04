#include "engine/sdk/ChannelSdk.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/IChannelSdkListener.h"

namespace engine {

void ChannelSdk::Init() {
    if (listener_) listener_->OnInitSucceeded();
}

void ChannelSdk::Login() {
    if (listener_) listener_->OnLoginSucceeded();
}

void ChannelSdk::Exit() {
    Log::Info("Channel exit requested");
    if (listener_) {
        listener_->OnExitSucceeded();
    } else {
        Application::Quit();
    }
}

}  // namespace engine
