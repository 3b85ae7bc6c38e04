/*
 * Builds a small prefab from JSON and checks that the settings written there reach the fields of
 * UIAnim and CommonTip as live references, sprites and text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dialogue/CommonTip.h"
#include "dialogue/UIAnim.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "flow/GameComponentSettings.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

TEST(GameComponentSettings, TheTransitionAndTheConfirmationBoxAreSetFromContent) {
    HeadlessRuntime rt;
    // Called twice on purpose: a repeated registration must neither fail nor spoil the first.
    RegisterGameComponentSettings();
    RegisterGameComponentSettings();
    FakeAssets assets;
    Sprite& title1 = assets.AddSprite("title1");
    Sprite& title2 = assets.AddSprite("title2");
    LogCapture log;
    // Paths count from the prefab's root, not from the component's own object: CommonTip sits on
    // Tip and still writes "Tip/Info". A path may name the component after a colon, as in
    // "FadeBg:Image", or leave it to the type of the field.
    std::unique_ptr<Prefab> hub = Prefab::Parse(R"({"name": "Hub", "components": [
            {"type": "UIAnim", "FadeBg": "FadeBg:Image", "NormalBg": "NormalBg", "titleImg": "Title",
             "raycastMask": "Mask", "titles": ["title1", "title2"], "blinkBg": "Blink", "disslove": "_Dissolve"}],
        "children": [
            {"name": "FadeBg", "components": [{"type": "Image"}]},
            {"name": "NormalBg", "components": [{"type": "Image"}]},
            {"name": "Title", "components": [{"type": "Image"}]},
            {"name": "Blink", "components": [{"type": "Image"}]},
            {"name": "Mask"},
            {"name": "Tip", "components": [{"type": "CanvasGroup"},
                {"type": "CommonTip", "infoText": "Tip/Info", "confirmBtn": "Tip/Yes", "cancelBtn": "Tip/No"}],
             "children": [{"name": "Info", "components": [{"type": "Text"}]},
                          {"name": "Yes", "components": [{"type": "Button"}]},
                          {"name": "No", "components": [{"type": "Button"}]}]}]})",
                                                "hub.json");
    ASSERT_NE(hub, nullptr);
    GameObject& root = hub->Instantiate(nullptr, &assets);
    // The capture began before parsing, so any line logged while parsing or instantiating, even a
    // mere warning, fails the test with its own text.
    for (const auto& line : log.lines) ADD_FAILURE() << line.text;

    auto* anim = root.GetComponent<UIAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->FadeBg.get(), root.transform().Find("FadeBg")->gameObject().GetComponent<Image>());
    EXPECT_EQ(anim->raycastMask.get(), &root.transform().Find("Mask")->gameObject());
    EXPECT_EQ(anim->titles, (std::vector<Sprite*>{&title1, &title2}));
    EXPECT_EQ(anim->disslove, "_Dissolve");

    auto* tip = root.GetComponentInChildren<CommonTip>();
    ASSERT_NE(tip, nullptr);
    // `cg` is not among the settings in the JSON, so the component has to fetch it from its own
    // object.
    EXPECT_EQ(tip->cg.get(), tip->GetComponent<CanvasGroup>()) << "Awake saw its settings";
    int confirmed = 0;
    tip->ShowCommonTip("?", [&] { ++confirmed; });
    // Pressing the button runs the callback only if confirmBtn was bound and the box listens to
    // it, so this covers the wiring beyond the plain field.
    tip->confirmBtn->Press();
    EXPECT_EQ(confirmed, 1);
}
