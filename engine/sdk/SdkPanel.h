#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Text;

// A panel that a local stand-in of an outside SDK shows over the game: the channel's login and exit
// dialogs, the advertising plug-in's advert and its "no advert" notice. Each is a root canvas of its
// own drawn above the game's canvases, kept across scene loads, with its parts as direct children
// (scripts name them "<panel>/<part>"). While a panel is open it takes the Back key itself, as an
// SDK's own screen does on a phone: `onBack` runs, and the game's Back handling leaves the key alone
// (IsAnyOpen, true until the end of the frame in which the last panel closed).
class SdkPanel : public Component {
public:
    static constexpr int kSortingOrder = 30000;

    // Builds a dialog: a dimmed screen, a frame with `title` (part "Title") and `message` ("Message").
    static SdkPanel& CreateDialog(const std::string& name, const std::string& title, const std::string& message);
    // Builds a bare full-screen panel (part "Background").
    static SdkPanel& CreateFullScreen(const std::string& name);

    // A button part, centred at `position` (canvas units from the screen's centre), that runs
    // `onClick` while the panel lives.
    Button& AddButton(const std::string& name, const std::string& label, Vector2 position,
                      std::function<void()> onClick);
    Text& AddText(const std::string& name, const std::string& text, Vector2 position, int fontSize);

    // Destroys the panel at the end of the frame.
    void Close();

    // What the Back key does while the panel is open (nothing when empty).
    std::function<void()> onBack;

    static bool IsAnyOpen();
    // The object paths the local SDKs' panels hold, for checks of scripts that name them.
    static const std::vector<std::string>& ObjectPaths();

    void Start() override;
    void Update() override;

private:
    static SdkPanel& CreateRoot(const std::string& name);

    int openedFrame_ = -1;
};

}  // namespace engine
