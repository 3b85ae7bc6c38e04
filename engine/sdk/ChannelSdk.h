#pragma once

#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/IChannelSdkListener.h"

namespace engine {

// The store channel's SDK: initialise, log in, and the store's exit flow. Its reports go to the
// listener, a frame or more after the call, on the main thread, as the real SDK's do. The local
// channel behaves like a store's from the game's side, in panels of its own (SdkPanel):
// - Init reports success, or failure when LocalSdkOutcomes::channelInitSucceeds is false.
// - Login shows the panel "ChannelLogin": "Confirm" reports a login, "Cancel" (or Back) a failed one.
// - The channel has an exit dialog: Exit shows "ChannelExit"; "Confirm" reports the exit succeeded,
//   "Cancel" (or Back) closes it and nothing else happens. A second Exit while it shows is ignored.
// Without a listener (none registered, or its component destroyed) reports are dropped with a
// warning, except the confirmed exit, which then quits the application itself.
class ChannelSdk {
public:
    ChannelSdk() = delete;

    // The listener is a component that implements the interface; it is told as long as it lives.
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, IChannelSdkListener>
    static void SetListener(T& listener) { listener_ = &static_cast<Component&>(listener); }
    // Clears the listener if it is `listener`.
    static void ClearListener(const Component& listener);
    static IChannelSdkListener* listener();

    static void Init();
    static void Login();
    static bool HasExitDialog() { return true; }
    static void Exit();

private:
    static void ConfirmExit();

    static inline Ref<Component> listener_;
};

}  // namespace engine
