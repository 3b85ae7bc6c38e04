#pragma once

#include <string>

namespace engine {

class Activity;

// The local advertising plug-in: the methods the real one adds to the Android activity, with the
// same effects from the game's side.
// - "show": the rewarded video (AdvertPanel). Watched to its end and closed, it grants the reward
//   the way the real plug-in does: it sends "GiveReward" by name (Messages) to the object named
//   kRewardReceiver. Closed early it sends nothing. When the network has no advert
//   (LocalSdkOutcomes::advertFills false) it shows the notice "AdvertNoFill" instead and sends
//   nothing. A "show" while an advert shows is ignored.
// - "InitSDK", "LoadSDK", "showSplash", "showBanner", "hideBanner": recorded (Requests) and logged
//   ("Advert plug-in: showBanner"); the desktop has no splash or banner to draw.
// Every call answers "" (the real plug-in's answer text is not used).
class AdPlugin {
public:
    static constexpr const char* kRewardReceiver = "AdMgr";
    static constexpr const char* kRewardMethod = "GiveReward";

    // What the game asked of the plug-in during the running runtime.
    struct Requests {
        int init = 0;
        int load = 0;
        int rewardedVideos = 0;  // "show" calls, filled or not
        int splash = 0;
        int bannerShows = 0;
        int bannerHides = 0;
        bool bannerVisible = false;
    };
    static const Requests& requests();

    static void RegisterMethods(Activity& activity);

private:
    static Requests& Current();
    static std::string Show();
    static void NoFill();
};

}  // namespace engine
