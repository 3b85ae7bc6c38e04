/*
 * Builds the error display from code alone, in the active scene: a camera, a canvas tied to it, a
 * panel under the canvas and the message under the panel. SdlProgram::Run() calls it when the
 * game's tables fail to load, then runs its frame loop as usual so that the screen is drawn.
 */
#include "app/ErrorScreen.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {

// In canvas units of the 1080 x 1920 design screen.
constexpr float kMargin = 80;
constexpr int kFontSize = 44;

}  // namespace

engine::Text& ErrorScreen::Show(const std::string& reason) {
    engine::GameObject& cameraObject = engine::GameObject::Create("ErrorScreenCamera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, 0, -10});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(9.6f);
    camera.SetBackgroundColor(engine::Color(0, 0, 0, 1));

    engine::GameObject& canvasObject = engine::GameObject::Create("ErrorScreen");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    canvas.SetWorldCamera(&camera);
    canvas.SetSortingOrder(32767);

    engine::Image& panel =
        engine::UI::CreateStretched("Panel", canvasObject.transform()).gameObject().AddComponent<engine::Image>();
    panel.SetColor(engine::Color(0.12f, 0.1f, 0.14f, 1));

    engine::Text& text =
        engine::UI::CreateStretched("Message", panel.transform(), kMargin).gameObject().AddComponent<engine::Text>();
    // The fixed lines are written here in both languages because the tables may be the very thing
    // that failed to load.
    text.SetText("游戏无法启动\nThe game cannot start\n\n" + reason + "\n\n关闭窗口退出 · Close the window to quit");
    text.SetFontSize(kFontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color(1, 1, 1, 1));
    // The reason is arbitrary exception text, so anything in it that looks like markup must show
    // as typed.
    text.SetRichText(false);
    return text;
}
