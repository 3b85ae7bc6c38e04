#pragma once

#include <string>

#include "engine/core/Singleton.h"

// Starts the analytics SDK with the game's application key and its channel (both set on the scene
// object), the SDK's own logging on exactly in development builds.
class AnalyticsStarter : public engine::Singleton<AnalyticsStarter> {
public:
    std::string appKey;
    std::string channel;

    void Init();
};
