/*
 * Checks the screen that tells the player why the game cannot run. It is shown on a headless
 * runtime with no scene loaded, stepped once, and then inspected through the returned text and the
 * objects found in the scene: the wording, the camera, the covering panel and the width of the
 * message.
 */
#include <gtest/gtest.h>

#include "app/ErrorScreen.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(ErrorScreen, FillsTheScreenWithTheReasonOnTop) {
    HeadlessRuntime rt;
    Text& text = ErrorScreen::Show("the table \"Json/ItemData\" cannot be loaded");
    rt.Step();

    EXPECT_NE(text.text().find("the table \"Json/ItemData\" cannot be loaded"), std::string::npos);
    EXPECT_NE(text.text().find("Close the window"), std::string::npos);
    EXPECT_FALSE(text.richText()) << "a reason is shown as it is written";
    EXPECT_TRUE(text.gameObject().activeInHierarchy());
    ASSERT_NE(Camera::main(), nullptr) << "drawn without any scene of the game";

    GameObject* screen = GameObject::Find("ErrorScreen");
    ASSERT_NE(screen, nullptr);
    Canvas* canvas = screen->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera(), Camera::main());
    const Rect whole = canvas->rectTransform().rect();
    Image* panel = screen->GetComponentInChildren<Image>();
    ASSERT_NE(panel, nullptr);
    // Compared with the canvas and not with fixed numbers, so the check holds at whatever size the
    // headless screen has.
    EXPECT_EQ(panel->rectTransform().rect().size(), whole.size()) << "the panel covers the screen";
    EXPECT_EQ(panel->color().a, 1) << "and hides what is behind it";
    const Rect message = text.rectTransform().rect();
    // Wide enough to read, yet narrower than the canvas, so the text keeps a margin.
    EXPECT_GT(message.width, whole.width / 2);
    EXPECT_LT(message.width, whole.width);
}
