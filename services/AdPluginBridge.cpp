/*
 * Turns each request into a named call on the current activity. All of them reach it through
 * CurrentActivity, which also logs the first use in a run.
 */
#include "services/AdPluginBridge.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/Activity.h"

engine::Activity& AdPluginBridge::CurrentActivity() {
    // Serial of the runtime that last logged its entry; comparing it gives one log line per run
    // instead of one per call.
    static uint64_t setUpIn = 0;
    const uint64_t serial = engine::Runtime::Current().serial();
    if (setUpIn != serial) {
        setUpIn = serial;
        engine::Log::Info("static Test 进入了");
    }
    return engine::Activity::Current();
}

void AdPluginBridge::Call(const char* method) { (void)CurrentActivity().Call(method); }

void AdPluginBridge::InitPlugin() { Call("InitSDK"); }
void AdPluginBridge::LoadPlugin() { Call("LoadSDK"); }
void AdPluginBridge::ShowRewardedVideo() { Call("show"); }
void AdPluginBridge::ShowBanner() { Call("showBanner"); }
void AdPluginBridge::HideBanner() { Call("hideBanner"); }

void AdPluginBridge::ShowSplash() {
    engine::Activity& activity = CurrentActivity();
    if (engine::Prefs::GetInt("FirstGame", 0) != 0) {
        (void)activity.Call("showSplash");
        return;
    }
    // Once this is stored, later calls take the branch above.
    engine::Prefs::SetInt("FirstGame", 1);
}
