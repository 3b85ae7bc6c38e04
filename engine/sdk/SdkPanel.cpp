/*
 * Builds overlay panels that act as an SDK's own screens and routes the Back key to the last live
 * one. The static builders start from the same bare root canvas and add a background, plus a frame
 * and two texts for dialogs; callers then add buttons and set onBack. Closing only marks the
 * object for destruction, so Update checks isDestroying, on itself and on the other panels, before
 * a panel may answer.
 */
#include "engine/sdk/SdkPanel.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

constexpr Vector2 kFrameSize{860, 720};
constexpr Vector2 kButtonSize{340, 130};

// Both anchors sit at the parent's centre, so `position` is an offset from there and `size` is the
// full size, not a difference from the parent's.
RectTransform& Part(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    RectTransform& rect = UI::CreateRect(name, &parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Text& Label(GameObject& object, const std::string& text, int fontSize) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color(1, 1, 1, 1));
    // Titles, messages and button captions are shown literally, with no markup read from them.
    label.SetRichText(false);
    // Labels stay out of raycasts, so a click on a caption is left to the image beneath it.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

SdkPanel& SdkPanel::CreateRoot(const std::string& name) {
    RectTransform& root = UI::CreateRect(name);
    GameObject& object = root.gameObject();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(kSortingOrder);
    object.AddComponent<CanvasScaler>();
    GameObject::DontDestroyOnLoad(object);
    return object.AddComponent<SdkPanel>();
}

SdkPanel& SdkPanel::CreateFullScreen(const std::string& name) {
    SdkPanel& panel = CreateRoot(name);
    RectTransform& background = UI::CreateRect("Background", &panel.transform());
    // Anchors on opposite corners with a zero size delta stretch the image over the whole parent,
    // whatever the screen's size.
    background.SetAnchors({0, 0}, {1, 1});
    background.SetSizeDelta({0, 0});
    background.gameObject().AddComponent<Image>().SetColor(Color(0.05f, 0.05f, 0.08f, 1));
    return panel;
}

SdkPanel& SdkPanel::CreateDialog(const std::string& name, const std::string& title, const std::string& message) {
    SdkPanel& panel = CreateRoot(name);
    RectTransform& dim = UI::CreateRect("Background", &panel.transform());
    dim.SetAnchors({0, 0}, {1, 1});
    dim.SetSizeDelta({0, 0});
    dim.gameObject().AddComponent<Image>().SetColor(Color(0, 0, 0, 0.6f));
    // Added after the background and before the texts, because later siblings draw over earlier
    // ones.
    Part("Frame", panel.transform(), {0, 0}, kFrameSize)
        .gameObject()
        .AddComponent<Image>()
        .SetColor(Color(0.12f, 0.1f, 0.14f, 0.96f));
    panel.AddText("Title", title, {0, 250}, 56);
    panel.AddText("Message", message, {0, 60}, 42);
    return panel;
}

Button& SdkPanel::AddButton(const std::string& name, const std::string& label, Vector2 position,
                            std::function<void()> onClick) {
    GameObject& object = Part(name, transform(), position, kButtonSize).gameObject();
    object.AddComponent<Image>().SetColor(Color(0.3f, 0.45f, 0.7f, 1));
    Button& button = object.AddComponent<Button>();
    // The panel is passed as the listener's owner, which ties the callback to the panel's
    // lifetime.
    button.onClick.AddListener(*this, std::move(onClick));
    RectTransform& text = UI::CreateRect("Label", &object.transform());
    text.SetAnchors({0, 0}, {1, 1});
    text.SetSizeDelta({0, 0});
    Label(text.gameObject(), label, 44);
    return button;
}

Text& SdkPanel::AddText(const std::string& name, const std::string& text, Vector2 position, int fontSize) {
    // The box is 860 - 80 = 780 units wide, which leaves a margin of 40 on each side of a dialog's
    // frame when centred.
    return Label(Part(name, transform(), position, {kFrameSize.x - 80, 160}).gameObject(), text, fontSize);
}

void SdkPanel::Close() { GameObject::Destroy(&gameObject()); }

bool SdkPanel::IsAnyOpen() {
    // Panels marked with Destroy still count: the Back key that closed one must not reach the game too.
    return Runtime::Current().FindObjectOfType<SdkPanel>(true) != nullptr;
}

// Built once, on the first call. The names repeat those used where the panels and their parts are
// created, so a rename there must be made here too. Each panel gives its own path and one for each
// part: "ChannelExit", "ChannelExit/Background" and so on to "ChannelExit/Cancel", seven in all.
const std::vector<std::string>& SdkPanel::ObjectPaths() {
    static const std::vector<std::string> paths = [] {
        struct Panel {
            const char* name;
            std::vector<const char*> parts;
        };
        const std::vector<const char*> dialog = {"Background", "Frame", "Title", "Message"};
        // Takes the list by value, so each call extends a copy and `dialog` stays as it is for the
        // next panel.
        auto with = [](std::vector<const char*> parts, std::initializer_list<const char*> more) {
            parts.insert(parts.end(), more);
            return parts;
        };
        const Panel panels[] = {
            {"AdvertPanel", {"Background", "Title", "Message", "Countdown", "Close"}},
            {"AdvertNoFill", with(dialog, {"Confirm"})},
            {"ChannelLogin", with(dialog, {"Confirm", "Cancel"})},
            {"ChannelExit", with(dialog, {"Confirm", "Cancel"})},
        };
        std::vector<std::string> all;
        for (const Panel& panel : panels) {
            all.emplace_back(panel.name);
            for (const char* part : panel.parts) all.push_back(std::string(panel.name) + "/" + part);
        }
        return all;
    }();
    return paths;
}

void SdkPanel::Start() { openedFrame_ = Time::frameCount(); }

void SdkPanel::Update() {
    // The key that opened the panel (the game's Back, asking for the exit dialog) is not its own.
    if (Time::frameCount() == openedFrame_ || isDestroying()) return;
    if (!Input::GetKeyDown(Key::Escape) && !Input::GetKeyDown(Key::Back)) return;
    // Only the panel opened last answers.
    const std::vector<SdkPanel*> open = Runtime::Current().FindObjectsOfType<SdkPanel>();
    // Walks back from the end past panels already closing; the first live one is either this
    // panel, which goes on, or another, which leaves this one silent.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if ((*it)->isDestroying()) continue;
        if (*it != this) return;
        break;
    }
    if (onBack) {
        // Runs a copy, so a handler that replaces or clears onBack does not destroy the function
        // while it is executing.
        const std::function<void()> back = onBack;
        back();
    }
}

}  // namespace engine
