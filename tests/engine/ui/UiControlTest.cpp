/*
 * Exercises the toggle, slider, dropdown, input field and scroll view through their public calls,
 * without real input events. Most tests share a fixture with a canvas and camera; pointer handlers
 * get screen positions, which the control turns into its own coordinates through that camera.
 * Listeners collect the reported changes in a vector that is compared at the end, so silent
 * setters and repeated values are checked along with real changes. Where a control defers work to
 * a frame, as with scroll motion or the removal of dropdown items, the test has to step the
 * runtime before it looks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using uitest::CanvasScene;
using uitest::Near;

namespace {

// At the reference resolution one screen pixel is one canvas unit, and the canvas centre is the
// screen centre (540, 960).
constexpr Vector2 kCentre{540, 960};

// Shared base for the controls that need a canvas to sit on.
class UiControl : public ::testing::Test {
protected:
    // Declared before the scene because members are built in this order and destroyed in reverse,
    // so the runtime exists for as long as the canvas does.
    HeadlessRuntime rt;
    CanvasScene scene;
};

// ---------------------------------------------------------------- toggle

TEST_F(UiControl, TogglePressFlipsAndShowsTheCheckMark) {
    Toggle& toggle = UI::CreateRect("toggle", scene.root).gameObject().AddComponent<Toggle>();
    Image& check = UI::CreateRect("check", &toggle.rectTransform()).gameObject().AddComponent<Image>();
    toggle.SetGraphic(&check);
    std::vector<bool> seen;
    // The toggle is on by default, and listening starts before the first press, so that a wrongly
    // reported setter call would add an entry.
    toggle.onValueChanged.AddListenerUnowned([&](bool on) { seen.push_back(on); });
    ASSERT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());

    // The return value says whether the press was accepted; a toggle that isn't interactable
    // returns false and keeps its state.
    EXPECT_TRUE(toggle.Press());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    toggle.SetIsOn(false);  // no change, no event
    // Silent for listeners only: the check mark still has to follow the value.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.enabled());
    toggle.SetInteractable(false);
    EXPECT_FALSE(toggle.Press());
    EXPECT_TRUE(toggle.isOn());
    // One entry for four attempts: the press reported false, the repeated value and the silent
    // setter reported nothing, and the refused press changed nothing.
    EXPECT_EQ(seen, std::vector<bool>{false});
}

// ---------------------------------------------------------------- slider

struct SliderCase {
    const char* label;
    float min;
    float max;
    bool wholeNumbers;
    float input;
    float expected;
};

void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.label; }

// With whole numbers, 2.5 gives 2 and 3.5 gives 4, since halves go to the even neighbour. A range
// of 0.2 to 0.8 holds no whole number, and the result is then its minimum 0.2. With minimum 10 and
// maximum 0, an input of 12 gives 10.
const SliderCase kSliderCases[] = {
    {"inside", 0, 10, false, 3.3f, 3.3f},
    {"below", 0, 10, false, -5, 0},
    {"above", 0, 10, false, 12, 10},
    {"whole rounds half to even", 0, 10, true, 2.5f, 2},
    {"whole rounds up", 0, 10, true, 3.5f, 4},
    {"whole at the top", 0, 10, true, 9.7f, 10},
    {"whole inside a fractional range", 0.5f, 3.5f, true, 0.6f, 1},
    {"range without a whole number", 0.2f, 0.8f, true, 0.7f, 0.2f},
    {"inverted range", 10, 0, false, 12, 10},
};

class UiSliderValue : public ::testing::TestWithParam<SliderCase> {
protected:
    HeadlessRuntime rt;
};

// The value is set last, so what the earlier changes of range did to the starting value has no
// bearing on the result.
TEST_P(UiSliderValue, ValueIsClampedToTheRange) {
    const SliderCase& c = GetParam();
    Slider& slider = UI::CreateRect("slider").gameObject().AddComponent<Slider>();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.wholeNumbers);
    slider.SetValue(c.input);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// Spaces aren't allowed in googletest names, so labels such as "whole rounds up" get underscores.
INSTANTIATE_TEST_SUITE_P(Ui, UiSliderValue, ::testing::ValuesIn(kSliderCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

class UiSlider : public UiControl {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;

    // Builds a slider 400 wide with a range of 0 to 10, so one unit of value is 40 canvas units.
    // Fill and handle each sit in an area stretched over the slider, and the slider moves them by
    // their anchors.
    void SetUp() override {
        RectTransform& rect = UI::CreateRect("slider", scene.root);
        rect.SetSizeDelta({400, 40});
        slider = &rect.gameObject().AddComponent<Slider>();
        fill = &scene.FullStretch("fill", &scene.FullStretch("fill area", &rect));
        handle = &UI::CreateRect("handle", &scene.FullStretch("handle area", &rect));
        // The handle is 20 wide; its height is 0 more than its anchors span, which means the full
        // height of its area once the slider has set them.
        handle->SetSizeDelta({20, 0});
        slider->SetMaxValue(10);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
    }
};

// 2.5 of 10 is a quarter: the fill covers 0.25 of 400 = 100, and the handle stands at (0.25 - 0.5)
// * 400 = -100 from the middle. Right to left, the same quarter is measured from the other end, so
// the anchors move to 0.75.
TEST_F(UiSlider, FillAndHandleFollowTheValue) {
    std::vector<float> seen;
    slider->onValueChanged.AddListenerUnowned([&](float v) { seen.push_back(v); });
    slider->SetValue(2.5f);
    EXPECT_TRUE(Near(fill->anchorMin(), {0, 0}));
    EXPECT_TRUE(Near(fill->anchorMax(), {0.25f, 1}));
    EXPECT_FLOAT_EQ(fill->rect().width, 100);
    EXPECT_TRUE(Near(handle->anchorMin(), {0.25f, 0}));
    EXPECT_TRUE(Near(handle->anchorMax(), {0.25f, 1}));
    EXPECT_TRUE(Near(Vector2(handle->localPosition()), {-100, 0}));

    slider->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_TRUE(Near(fill->anchorMin(), {0.75f, 0}));
    EXPECT_TRUE(Near(fill->anchorMax(), {1, 1}));
    EXPECT_TRUE(Near(handle->anchorMin(), {0.75f, 0}));

    // The value is 2.5 already, so this call reports nothing. The silent change to 4 is then above
    // the new maximum of 3, and that correction is reported.
    slider->SetValue(2.5f);
    slider->SetValueWithoutNotify(4);
    slider->SetMaxValue(3);  // the value follows the range and reports it
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 3}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

// A position is converted by its distance from the slider's left edge: 100 right of the middle
// gives (200 + 100) / 400 * 10 = 7.5.
TEST_F(UiSlider, DraggingSetsTheValueUnderThePointer) {
    slider->OnPointerDown(kCentre + Vector2(100, 0), scene.camera);
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    // Far beyond the left end the value stops at the minimum, and the vertical offset of 15 has no
    // effect.
    slider->OnDrag(kCentre + Vector2(-500, 15), scene.camera);
    EXPECT_FLOAT_EQ(slider->value(), 0);

    slider->SetWholeNumbers(true);
    // (200 - 135) / 400 * 10 = 1.625, which rounds to 2.
    slider->OnDrag(kCentre + Vector2(-135, 0), scene.camera);  // 1.625 of 10
    EXPECT_FLOAT_EQ(slider->value(), 2);

    // The group sits on the canvas root, so the slider is blocked by an ancestor. The drag to the
    // middle would otherwise give 5.
    scene.root->gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    slider->OnDrag(kCentre, scene.camera);
    EXPECT_FLOAT_EQ(slider->value(), 2);

    LogCapture log;
    // NaN can't be clamped to a range, as comparisons with it are false. It's refused with an
    // error and the old value stays.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// ---------------------------------------------------------------- dropdown

class UiDropdown : public UiControl {
protected:
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;

    // Three options and a caption. The list template is left out, because tests that never open
    // the list don't need it.
    void SetUp() override {
        RectTransform& rect = UI::CreateRect("language", scene.root);
        dropdown = &rect.gameObject().AddComponent<Dropdown>();
        caption = &UI::CreateRect("caption", &rect).gameObject().AddComponent<Text>();
        dropdown->SetCaptionText(caption);
        dropdown->SetOptions({"English", "中文", "日本語"});
    }

    // template > viewport > content (a column) > item (T) > label
    template <class ItemControl>
    RectTransform& BuildTemplate() {
        // The item's control type is the template parameter, so the same tree serves lists of
        // toggles and lists of buttons. The label must lie inside the item, since each copy of the
        // item shows its own option text.
        RectTransform& list = UI::CreateRect("template", &dropdown->rectTransform());
        RectTransform& viewport = UI::CreateRect("viewport", &list);
        RectTransform& content = UI::CreateRect("content", &viewport);
        content.gameObject().AddComponent<VerticalLayoutGroup>();
        RectTransform& item = UI::CreateRect("item", &content);
        item.SetSizeDelta({100, 30});
        ItemControl& control = item.gameObject().AddComponent<ItemControl>();
        Text& label = UI::CreateRect("label", &item).gameObject().AddComponent<Text>();
        // Switched off before it's handed over, so that the template and its item aren't shown or
        // counted as list items.
        list.gameObject().SetActive(false);
        dropdown->SetListTemplate(&list, &control, &label);
        return list;
    }

    // Collects the objects that carry a toggle or a button, which in these tests are the items of
    // the open list; the inactive template isn't among them. The pointers are good only until the
    // list is closed and the frame ends.
    std::vector<GameObject*> Items() const {
        std::vector<GameObject*> items;
        for (Toggle* t : rt.runtime().FindObjectsOfType<Toggle>()) items.push_back(&t->gameObject());
        for (Button* b : rt.runtime().FindObjectsOfType<Button>()) items.push_back(&b->gameObject());
        return items;
    }
};

// The values run in order, so some calls leave the value as it was. The caption has to match the
// option in those cases too.
TEST_F(UiDropdown, ValueIsClampedToTheOptions) {
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (auto [input, expected] : cases) {
        dropdown->SetValue(input);
        EXPECT_EQ(dropdown->value(), expected) << "input " << input;
        EXPECT_EQ(caption->text(), dropdown->options()[static_cast<size_t>(expected)]);
    }
}

// A value of 1 no longer fits once a single option is left, so it drops to 0. The vector at the
// end shows that this correction is silent and that only the first call was reported.
TEST_F(UiDropdown, ChangesAreReportedOnceAndOptionChangesKeepTheValueInRange) {
    std::vector<int> seen;
    dropdown->onValueChanged.AddListenerUnowned([&](int v) { seen.push_back(v); });
    dropdown->SetValue(2);
    dropdown->SetValue(9);  // still the last option
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "中文");
    dropdown->SetOptions({"English"});
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "English");
    dropdown->ClearOptions();
    // With no options there is nothing to select: the value stays 0 and the caption is empty.
    dropdown->SetValue(3);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    dropdown->AddOptions({"A", "B"});
    // Text written to the caption from outside stays there until a refresh writes the current
    // option again.
    caption->SetText("stale");
    dropdown->RefreshShownValue();
    EXPECT_EQ(caption->text(), "A");
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(UiDropdown, TheListOffersEveryOptionAndPickingOneSelectsIt) {
    RectTransform& list = BuildTemplate<Toggle>();
    // Set before the listener is added, so this change isn't recorded. It also decides which
    // toggle must be on when the list opens.
    dropdown->SetValue(1);
    std::vector<int> seen;
    dropdown->onValueChanged.AddListenerUnowned([&](int v) { seen.push_back(v); });

    EXPECT_TRUE(dropdown->Press());
    ASSERT_TRUE(dropdown->isExpanded());
    rt.Step();  // the template's own item copy goes at the end of the frame
    std::vector<GameObject*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->name(), "Item " + std::to_string(i) + ": " + dropdown->options()[i]);
        EXPECT_EQ(items[i]->GetComponentInChildren<Text>()->text(), dropdown->options()[i]);
        EXPECT_EQ(items[i]->GetComponent<Toggle>()->isOn(), i == 1);
    }
    // The column lays the items out under each other.
    EXPECT_GT(items[0]->transform().position().y, items[1]->transform().position().y);
    EXPECT_FALSE(list.gameObject().activeSelf());  // the template stays a template

    // Picking an item sets the value, updates the caption and closes the list within the call, but
    // the item objects go only with the next frame.
    EXPECT_TRUE(items[2]->GetComponent<Toggle>()->Press());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "日本語");
    EXPECT_FALSE(dropdown->isExpanded());
    rt.Step();
    EXPECT_TRUE(Items().empty());
    // A single entry also shows that switching on the toggle of the current option while the list
    // was built didn't count as a pick.
    EXPECT_EQ(seen, std::vector<int>{2});
}

// The first option is already selected when it's picked. The value doesn't change, yet the list
// must close all the same.
TEST_F(UiDropdown, ButtonItemsWorkTooAndDisablingCloses) {
    BuildTemplate<Button>();
    dropdown->Show();
    std::vector<GameObject*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    items[0]->GetComponent<Button>()->Press();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_FALSE(dropdown->isExpanded());

    dropdown->Show();
    ASSERT_TRUE(dropdown->isExpanded());
    // Disabling the component has to take its open list along, as otherwise items would stay on
    // screen with no dropdown to answer them.
    dropdown->SetEnabled(false);
    EXPECT_FALSE(dropdown->isExpanded());
    rt.Step();
    EXPECT_TRUE(Items().empty());
}

// The errors add up in one capture: one for the missing template and one for the stray label. The
// refused press at the end leaves the count at 2, because a dropdown that isn't interactable is a
// normal state and not an error.
TEST_F(UiDropdown, OpeningNeedsInputAndAWholeTemplate) {
    LogCapture log;
    dropdown->Show();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // A label outside the item is a broken template.
    RectTransform& list = BuildTemplate<Toggle>();
    // The text is placed under the list but beside the item's branch, so a copy of the item
    // wouldn't contain it.
    Text& stray = UI::CreateRect("stray", &list).gameObject().AddComponent<Text>();
    dropdown->SetListTemplate(&list, dropdown->item(), &stray);
    dropdown->Show();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // A whole template is set first, so that the missing interaction is the one thing left to keep
    // the list closed.
    BuildTemplate<Toggle>();
    dropdown->SetInteractable(false);
    EXPECT_FALSE(dropdown->Press());
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// ---------------------------------------------------------------- input field

class UiInputField : public UiControl {
protected:
    // Gives the field a text to show its content and a placeholder that appears while the content
    // is empty.
    InputField& MakeField(const char* name) {
        RectTransform& rect = UI::CreateRect(name, scene.root);
        InputField& field = rect.gameObject().AddComponent<InputField>();
        field.SetTextComponent(&UI::CreateRect("text", &rect).gameObject().AddComponent<Text>());
        field.SetPlaceholder(&UI::CreateRect("placeholder", &rect).gameObject().AddComponent<Text>());
        return field;
    }
};

// The eight characters take three bytes each in UTF-8. A limit of 5 keeps five characters, which
// is 15 bytes; counting bytes would cut inside the second one.
TEST_F(UiInputField, CharacterLimitCountsCharactersNotBytes) {
    InputField& field = MakeField("name");
    field.SetCharacterLimit(5);
    std::vector<std::string> seen;
    field.onValueChanged.AddListenerUnowned([&](const std::string& t) { seen.push_back(t); });

    field.SetText("密室逃脱游戏开始");
    EXPECT_EQ(field.text(), "密室逃脱游");
    field.SetText("密室逃脱游");  // unchanged: no event
    field.SetTextWithoutNotify("abc");
    EXPECT_EQ(field.textComponent()->text(), "abc");
    EXPECT_FALSE(field.placeholder()->enabled());
    // Lowering the limit shortens the text at once and reports it, although the "abc" before it
    // had been set silently.
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.text(), "ab");
    field.SetText("");
    EXPECT_TRUE(field.placeholder()->enabled());
    EXPECT_EQ(seen, (std::vector<std::string>{"密室逃脱游", "ab", ""}));
}

// Four characters of one to three bytes each fill the limit of 4 exactly. The line break is
// dropped and takes no place in the count.
TEST_F(UiInputField, TypingNeedsTheFocusAndKeepsUtf8Whole) {
    InputField& field = MakeField("code");
    field.SetCharacterLimit(4);
    field.AppendText("x");
    EXPECT_EQ(field.text(), "");

    field.Select();
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(InputField::focused(), &field);
    field.AppendText("门\n");
    field.AppendText("é12");
    EXPECT_EQ(field.text(), "门é12");
    // Each call removes one character, not one byte: 2, then 1, then the two bytes of é.
    field.DeleteBackward();
    field.DeleteBackward();
    field.DeleteBackward();
    EXPECT_EQ(field.text(), "门");
    {
        LogCapture log;
        // The first two of the three bytes of 门. Appending them would leave invalid UTF-8 in the
        // field, so they're refused with an error and the text stays as it was.
        field.AppendText("\xE9\x97");  // a cut-off character
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(field.text(), "门");
    field.DeleteBackward();
    // Deleting from an empty field does nothing.
    field.DeleteBackward();
    EXPECT_EQ(field.text(), "");
}

// The focus is shared by all fields, so activating the second takes it from the first and ends
// that edit with its text.
TEST_F(UiInputField, OnlyOneFieldHasTheFocusAndLosingItEndsTheEdit) {
    InputField& first = MakeField("first");
    InputField& second = MakeField("second");
    std::vector<std::string> ended;
    first.onEndEdit.AddListenerUnowned([&](const std::string& t) { ended.push_back("first:" + t); });
    second.onEndEdit.AddListenerUnowned([&](const std::string& t) { ended.push_back("second:" + t); });

    first.ActivateInputField();
    first.AppendText("hello");
    second.ActivateInputField();
    EXPECT_FALSE(first.isFocused());
    EXPECT_TRUE(second.isFocused());
    // Switching the object off also ends the edit, here with an empty text, and clears the shared
    // focus so that it doesn't point at an inactive field.
    second.gameObject().SetActive(false);
    EXPECT_FALSE(second.isFocused());
    EXPECT_EQ(InputField::focused(), nullptr);
    first.DeactivateInputField();  // not focused: nothing to end
    EXPECT_EQ(ended, (std::vector<std::string>{"first:hello", "second:"}));

    first.SetInteractable(false);
    first.Select();
    EXPECT_FALSE(first.isFocused());
}

// ---------------------------------------------------------------- scroll view

// A 400 x 400 viewport at the canvas centre with a 400 x 1200 column hanging from its top.
class UiScrollRect : public UiControl {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    // The content is anchored to the viewport's top edge with its pivot on its own top edge, so an
    // anchored y of 0 shows the beginning. It's 1200 high in a view of 400, which leaves 800 to
    // scroll.
    void SetUp() override {
        RectTransform& viewport = UI::CreateRect("viewport", scene.root);
        viewport.SetSizeDelta({400, 400});
        scroll = &viewport.gameObject().AddComponent<ScrollRect>();
        content = &UI::CreateRect("content", &viewport);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }

    // How far the content has been moved up: 0 at its beginning, 800 at its end, negative when
    // pulled below the top edge.
    float top() const { return content->anchoredPosition().y; }

    // Drags from the centre by `offsets` (one frame each), then lets go.
    void Drag(const std::vector<Vector2>& offsets) {
        // The offsets are measured from the starting point and don't add up, so the last one is
        // the whole distance. At least one is needed, because the last is used again for the
        // release. The frame after each move gives the scroll view time to estimate a speed.
        scroll->OnBeginDrag(kCentre, scene.camera);
        for (Vector2 offset : offsets) {
            scroll->OnDrag(kCentre + offset, scene.camera);
            rt.Step();
        }
        scroll->OnEndDrag(kCentre + offsets.back(), scene.camera);
    }
};

// The position is 1 at the top and 0 at the bottom: 1 - y / 800. A y of 1000 gives -0.25, so
// content outside its range isn't clamped when it's read.
TEST_F(UiScrollRect, NormalizedPositionReadsTheContentPlace) {
    const std::pair<float, float> cases[] = {{0, 1}, {400, 0.5f}, {800, 0}, {1000, -0.25f}, {-200, 1.25f}};
    for (auto [y, expected] : cases) {
        content->SetAnchoredPosition({0, y});
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), expected, 1e-4f) << "content at " << y;
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);  // no room to scroll sideways
    }
}

// The reverse of reading: y = (1 - value) * 800, so 0.25 gives 600.
TEST_F(UiScrollRect, SettingNormalizedPositionMovesTheContent) {
    const std::pair<float, float> cases[] = {{1, 0}, {0, 800}, {0.25f, 600}, {0.5f, 400}};
    for (auto [value, expected] : cases) {
        scroll->SetVerticalNormalizedPosition(value);
        EXPECT_NEAR(top(), expected, 1e-2f) << "value " << value;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), value, 1e-4f);
    }
    // 600 wider than the view, with the pivot in the middle: showing the right end moves the
    // content 300 to the left. Setting a position works sideways even though dragging sideways is
    // off.
    content->SetSizeDelta({600, 1200});  // now 1000 wide
    scroll->SetNormalizedPosition({1, 1});
    EXPECT_NEAR(content->anchoredPosition().x, -300, 1e-2f);
    EXPECT_NEAR(top(), 0, 1e-2f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetVerticalNormalizedPosition(1.5f);
    EXPECT_NEAR(top(), 0, 1e-2f);
}

// The content follows the finger one to one, so 200 up gives y = 200 and a position of 1 - 200 /
// 800 = 0.75. The sideways part is ignored.
TEST_F(UiScrollRect, DragMovesTheContentAlongEnabledAxesOnly) {
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListenerUnowned([&](Vector2 p) { reported.push_back(p); });
    scroll->SetInertia(false);
    Drag({{30, 100}, {60, 200}});
    EXPECT_NEAR(top(), 200, 1e-2f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.75f, 1e-4f);
    // Without inertia the content must stay where it was let go.
    rt.StepFrames(5);
    EXPECT_NEAR(top(), 200, 1e-2f);
}

struct PullCase {
    const char* label;
    ScrollRect::MovementType type;
    // The y of the content when the pull of 200 ends, before another frame can move it back.
    float expectedWhileHeld;
};

void PrintTo(const PullCase& c, std::ostream* out) { *out << c.label; }

// The scroll fixture already derives from googletest's Test class, so the parameter comes in
// through the separate interface; TestWithParam would bring in a second Test base.
class UiScrollRectPull : public UiScrollRect, public ::testing::WithParamInterface<PullCase> {};

TEST_P(UiScrollRectPull, PullingPastTheTopEdge) {
    const PullCase& c = GetParam();
    scroll->SetMovementType(c.type);
    scroll->SetInertia(false);
    Drag({{0, -100}, {0, -200}});
    EXPECT_NEAR(top(), c.expectedWhileHeld, 1e-2f);

    // A moment after the release, elastic content must be on its way back but not yet there. The
    // other two types have nothing to check at this point.
    rt.Advance(0.05);
    if (c.type == ScrollRect::MovementType::Elastic) {
        EXPECT_GT(top(), c.expectedWhileHeld);
        EXPECT_LT(top(), 0);
    }
    // After a further second, elastic content has reached the edge and clamped content never left
    // it, while unrestricted content stays 200 out.
    rt.Advance(1);
    EXPECT_NEAR(top(), c.type == ScrollRect::MovementType::Unrestricted ? -200 : 0, 1e-3f);
    EXPECT_TRUE(Near(scroll->velocity(), {0, 0}));
}

// A pull of 200 past the edge of a 400 high view shows 400 * 200 / (200 + 800) = 80 of it.
const PullCase kPullCases[] = {
    {"elastic", ScrollRect::MovementType::Elastic, -80},
    {"clamped", ScrollRect::MovementType::Clamped, 0},
    {"unrestricted", ScrollRect::MovementType::Unrestricted, -200},
};

// The labels are single words, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Ui, UiScrollRectPull, ::testing::ValuesIn(kPullCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Ten moves of 20, one frame apart, give the estimate time to build up. At 60 frames a second that
// is 20 * 60 = 1200 units per second.
TEST_F(UiScrollRect, ReleasedContentCoastsAndSlowsDown) {
    Drag({{0, 20}, {0, 40}, {0, 60}, {0, 80}, {0, 100}, {0, 120}, {0, 140}, {0, 160}, {0, 180}, {0, 200}});
    const float released = top();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 600);  // the drag ran at 1200 units per second; the estimate catches up smoothly
    EXPECT_LE(speed, 1200.5f);

    rt.Step();
    // The content goes on in the direction of the drag while its speed falls from frame to frame.
    EXPECT_GT(top(), released);
    EXPECT_LT(scroll->velocity().y, speed);
    rt.Advance(0.5);
    const float coasted = top();
    EXPECT_GT(coasted, released + 100);
    rt.Advance(5);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    // After five more seconds it must be at rest and no further than the end of the content at
    // 800.
    EXPECT_LE(top(), 800 + 1e-2f);

    scroll->SetVelocity({0, 500});
    // Called before a frame has run, so the speed of 500 must not move the content at all.
    scroll->StopMovement();
    const float stopped = top();
    rt.StepFrames(3);
    EXPECT_FLOAT_EQ(top(), stopped);
}

// A value outside 0 to 1 would make content speed up or turn round instead of slowing down. Both
// are refused with an error each, and the default of 0.135 stays.
TEST_F(UiScrollRect, DecelerationRateMustBeAFraction) {
    LogCapture log;
    scroll->SetDecelerationRate(1.5f);
    scroll->SetDecelerationRate(-0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FLOAT_EQ(scroll->decelerationRate(), 0.135f);
}

}  // namespace
