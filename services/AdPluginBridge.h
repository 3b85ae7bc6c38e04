#pragma once

namespace engine {
class Activity;
}

// Calls into the advertising plug-in: each goes by method name to the platform's current activity,
// with no arguments; the answer text is not used. The bridge finds the activity on its first call
// in each run.
class AdPluginBridge {
public:
    AdPluginBridge() = delete;

    static void InitPlugin();
    static void LoadPlugin();
    static void ShowRewardedVideo();
    // Not on the very first launch: that one only records "FirstGame" = 1.
    static void ShowSplash();
    static void ShowBanner();
    static void HideBanner();

private:
    static engine::Activity& CurrentActivity();
    static void Call(const char* method);
};
