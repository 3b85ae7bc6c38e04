/*
 * Answers the advertising calls that reach it by name through Activity: each is counted and
 * logged, and only "show" opens something on screen. A show request ends in one of three ways:
 * ignored while another advert is up, a no-fill notice, or an AdvertPanel whose closing callback
 * sends the reward message if the advert was watched. The counts belong to the running runtime and
 * are shared by the handlers.
 */
#include "engine/sdk/AdPlugin.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/Activity.h"
#include "engine/sdk/AdvertPanel.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/sdk/SdkPanel.h"

namespace engine {

namespace {

// Records count from zero in each runtime, as a relaunched app's plug-in does.
struct RuntimeRequests {
    uint64_t serial = 0;
    AdPlugin::Requests requests;
};

std::string Recorded(const char* method, int& counter) {
    ++counter;
    Log::Info(std::string("Advert plug-in: ") + method);
    return {};
}

}  // namespace

AdPlugin::Requests& AdPlugin::Current() {
    static RuntimeRequests current;
    const uint64_t serial = Runtime::Current().serial();
    // The serial is compared on every access, so the first one in a new runtime clears the counts
    // and the banner flag without an explicit reset.
    if (current.serial != serial) current = {serial, {}};
    return current.requests;
}

const AdPlugin::Requests& AdPlugin::requests() { return Current(); }

void AdPlugin::RegisterMethods(Activity& activity) {
    activity.RegisterMethod("InitSDK", [] { return Recorded("InitSDK", Current().init); });
    activity.RegisterMethod("LoadSDK", [] { return Recorded("LoadSDK", Current().load); });
    activity.RegisterMethod("show", [] { return Show(); });
    activity.RegisterMethod("showSplash", [] { return Recorded("showSplash", Current().splash); });
    activity.RegisterMethod("showBanner", [] {
        Current().bannerVisible = true;
        return Recorded("showBanner", Current().bannerShows);
    });
    activity.RegisterMethod("hideBanner", [] {
        Current().bannerVisible = false;
        return Recorded("hideBanner", Current().bannerHides);
    });
}

std::string AdPlugin::Show() {
    // Counted before the checks below, so two calls in a row give rewardedVideos 2 even if the
    // second is ignored.
    Recorded("show", Current().rewardedVideos);
    // One that is closing (its reward asked for the next advert) no longer counts.
    if (const AdvertPanel* showing = Runtime::Current().FindObjectOfType<AdvertPanel>(true);
        showing && !showing->isDestroying()) {
        Log::Warning("Advert plug-in: an advert is already showing; the request is ignored");
        return {};
    }
    if (!LocalSdkOutcomes::advertFills) {
        NoFill();
        return {};
    }
    AdvertPanel::Show([](bool watched) {
        // Runs from AdvertPanel::Close after the panel's destruction was requested, so a receiver
        // that asks for another advert at once isn't refused.
        if (watched) Messages::Send(kRewardReceiver, kRewardMethod);
    });
    return {};
}

void AdPlugin::NoFill() {
    Log::Info("Advert plug-in: no fill, no advert to show");
    SdkPanel& notice = SdkPanel::CreateDialog("AdvertNoFill", "暂无广告", "暂时没有可以播放的广告，请稍后再试。");
    notice.AddButton("Confirm", "知道了", {0, -230}, [&notice] { notice.Close(); });
    notice.onBack = [&notice] { notice.Close(); };
}

}  // namespace engine
