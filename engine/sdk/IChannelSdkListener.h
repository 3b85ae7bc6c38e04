#pragma once

namespace engine {

// What the store channel's SDK reports back to the game.
class IChannelSdkListener {
public:
    virtual ~IChannelSdkListener() = default;
    virtual void OnInitSucceeded() = 0;
    virtual void OnInitFailed() = 0;
    virtual void OnLoginSucceeded() = 0;
    virtual void OnLoginFailed() = 0;
    virtual void OnExitSucceeded() = 0;
};

}  // namespace engine
