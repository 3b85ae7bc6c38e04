/*
 * Builds a full-screen message in code when a chapter cannot start: a canvas, an opaque panel
 * stretched over it and a text inside the panel. The objects are created one by one rather than
 * taken from a template, so the notice does not depend on the content that is absent. Show logs
 * the reason first, then builds from the canvas down, since each object needs its parent.
 */
#include "flow/MissingChapterNotice.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "flow/ScenesGlobalManager.h"

namespace {

// In canvas units of the 1080 x 1920 design screen.
constexpr float kMargin = 80;
constexpr int kFontSize = 48;
// Over the chapter's own canvases, under the shared interface (order 10), so that the way back to
// the title stays in reach.
constexpr int kSortingOrder = 5;

// Chapter 0 has a name of its own; the others are numbered, so 2 gives "第2章".
std::string ChapterName(int chapter) { return chapter == 0 ? "序章" : "第" + std::to_string(chapter) + "章"; }

}  // namespace

std::string MissingChapterNotice::Message(int chapter) {
    return ChapterName(chapter) + "的内容还没有收录在这个版本里\n进度已经保存，之后的版本会从这里继续";
}

engine::Text& MissingChapterNotice::Show(int chapter) {
    engine::Log::Error("The content of chapter " + std::to_string(chapter) + " (template Scene" +
                       std::to_string(chapter) + " of the bundle scene" + std::to_string(chapter) +
                       ") is missing: the chapter cannot start; the save already names it");
    engine::GameObject& canvasObject = engine::GameObject::Create("MissingChapterNotice");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    // The main camera stands in when the global manager has none set.
    canvas.SetWorldCamera(ScenesGlobalManager::MainCam ? ScenesGlobalManager::MainCam.get() : engine::Camera::main());
    canvas.SetSortingOrder(kSortingOrder);

    engine::Image& panel =
        engine::UI::CreateStretched("Panel", canvasObject.transform()).gameObject().AddComponent<engine::Image>();
    // Alpha 1 hides whatever the chapter left on screen.
    panel.SetColor(engine::Color(0.08f, 0.09f, 0.13f, 1));

    // A child of the panel, so it draws over it. The margin of 80 on both sides leaves 920 of the
    // 1080 units for a line.
    engine::Text& text =
        engine::UI::CreateStretched("Message", panel.transform(), kMargin).gameObject().AddComponent<engine::Text>();
    text.SetText(Message(chapter));
    text.SetFontSize(kFontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color(0.95f, 0.9f, 0.78f, 1));
    text.SetRichText(false);
    return text;
}
