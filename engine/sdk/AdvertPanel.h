#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Text;

// The local advertising plug-in's rewarded video: a full-screen panel "AdvertPanel" that plays for
// kLength seconds of game time. Its part "Countdown" counts the seconds left and is switched off
// when the advert has played to its end; its part "Close" appears after kCloseAfter seconds. Closing
// reports whether the advert was watched to its end (the reward is earned) or closed early. Back
// closes it once "Close" shows, as on a phone.
class AdvertPanel : public Component {
public:
    static constexpr double kLength = 15;
    static constexpr double kCloseAfter = 3;

    // Opens the panel; `onClosed(watched)` runs once, when the player closes it.
    static AdvertPanel& Show(std::function<void(bool watched)> onClosed);

    bool closable() const;
    void Close();

    void Update() override;

private:
    void ShowState();

    std::function<void(bool)> onClosed_;
    Ref<GameObject> close_;
    Ref<Text> countdown_;
    Ref<Text> title_;
    double shownAt_ = 0;
    bool watched_ = false;
};

}  // namespace engine
