/*
 * Maps the words used by tests and scripts onto the two public flags. One table pairs each subject
 * with its two accepted words and the flag they drive, so checking and setting share one
 * vocabulary. A new subject needs a row there, a default in Reset and a mention in Check's error
 * text.
 */
#include "engine/sdk/LocalSdkOutcomes.h"

namespace engine {

namespace {

struct Choice {
    std::string_view what;
    std::string_view yes;
    std::string_view no;
    bool* setting;
};

const Choice* Find(std::string_view what) {
    static const Choice choices[] = {
        {"channel-init", "succeed", "fail", &LocalSdkOutcomes::channelInitSucceeds},
        {"advert", "fill", "no-fill", &LocalSdkOutcomes::advertFills},
    };
    for (const Choice& choice : choices)
        if (choice.what == what) return &choice;
    return nullptr;
}

}  // namespace

void LocalSdkOutcomes::Reset() {
    channelInitSucceeds = true;
    advertFills = true;
}

bool LocalSdkOutcomes::Check(std::string_view what, std::string_view outcome, std::string* error) {
    const Choice* choice = Find(what);
    if (!choice) {
        if (error) *error = "unknown SDK outcome '" + std::string(what) + "' (channel-init or advert)";
        return false;
    }
    if (outcome != choice->yes && outcome != choice->no) {
        if (error) *error = std::string(what) + " is " + std::string(choice->yes) + " or " + std::string(choice->no);
        return false;
    }
    return true;
}

bool LocalSdkOutcomes::Set(std::string_view what, std::string_view outcome, std::string* error) {
    if (!Check(what, outcome, error)) return false;
    // Check has passed, so Find cannot return null here, and an outcome that is not `yes` can only
    // be `no`.
    const Choice& choice = *Find(what);
    *choice.setting = outcome == choice.yes;
    return true;
}

}  // namespace engine
