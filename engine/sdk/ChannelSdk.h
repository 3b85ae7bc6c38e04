#pragma once

namespace engine {

class IChannelSdkListener;

// The store channel's SDK: initialise, log in, and the store's exit flow. The desktop build has no
// store, so the local channel answers at once: initialisation and login succeed, there is no exit
// dialog of the channel's own, and an exit succeeds. Reports go to the listener when one is set;
// an exit without a listener quits the application itself.
class ChannelSdk {
public:
    ChannelSdk() = delete;

    // The listener must outlive its registration (a component clears it in OnDestroy).
    static void SetListener(IChannelSdkListener* listener) { listener_ = listener; }
    static IChannelSdkListener* listener() { return listener_; }

    static void Init();
    static void Login();
    static bool HasExitDialog() { return false; }
    static void Exit();

private:
    static inline IChannelSdkListener* listener_ = nullptr;
};

}  // namespace engine
