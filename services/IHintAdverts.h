#pragma once

#include <functional>
#include <string>

// What the hint panel and the idle prompt ask of the advertising side: the banner while the panel
// shows, an analytics event before a rewarded video, and the rewarded video with its reward. The
// advertisement manager installs itself as the answer. With none installed a request is refused with
// an error line: no video, no reward, and the hint stays locked.
class IHintAdverts {
public:
    using Reward = std::function<void()>;

    virtual ~IHintAdverts() = default;

    virtual void SendEvent(const std::string& eventId) = 0;
    // Stores `rewardAction` as the one pending reward, replacing an earlier one, and shows the video;
    // the reward runs only when the video has been watched to its end.
    virtual void ShowMediationRewardAd(Reward rewardAction) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // The installed answer must outlive its installation (a component clears it in OnDestroy).
    static void Install(IHintAdverts* adverts) { installed_ = adverts; }
    static void Uninstall(const IHintAdverts* adverts);
    static IHintAdverts* installed() { return installed_; }

    // The analytics event, then the rewarded video; refused with an error line when nothing answers.
    static void RequestRewardAd(const std::string& eventId, Reward rewardAction);
    static void SetBanner(bool show);

private:
    static inline IHintAdverts* installed_ = nullptr;
};
