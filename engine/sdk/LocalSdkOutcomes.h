#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the local stand-ins of the outside SDKs answer, chosen by tests and scripts (a script's
// `sdk` step) the way a tester chooses them on a device: whether the channel SDK's initialisation
// succeeds and whether the advertising network has an advert to show. The rest is chosen by playing:
// an advert watched to its end or closed early, a login confirmed or cancelled, an exit confirmed
// or cancelled. A play session starts from the defaults (all succeed) and keeps its choices across
// its restarts, as a device keeps its network.
class LocalSdkOutcomes {
public:
    static inline bool channelInitSucceeds = true;
    static inline bool advertFills = true;

    static void Reset();
    // `what` "channel-init" with "succeed" or "fail", or "advert" with "fill" or "no-fill". False,
    // with the reason in `error`, for anything else (Check only looks).
    static bool Check(std::string_view what, std::string_view outcome, std::string* error);
    static bool Set(std::string_view what, std::string_view outcome, std::string* error);
};

}  // namespace engine
