/*
 * Sets the SDK's logging before starting it, so the start already follows that setting.
 */
#include "services/AnalyticsStarter.h"

#include "engine/core/Application.h"
#include "engine/sdk/Analytics.h"

void AnalyticsStarter::Init() {
    engine::Analytics::SetLogEnabled(engine::Application::isDevelopmentBuild());
    engine::Analytics::Start(appKey, channel);
}
