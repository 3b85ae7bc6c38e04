#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace pointertest {

using namespace engine;

// At the reference resolution one screen pixel is one canvas unit and the canvas centre is the
// screen centre.
constexpr Vector2 kCentre{540, 960};

// Every pointer event the test objects receive, as "object:Event", in the order delivered.
struct Journal {
    static inline std::vector<std::string> entries;
    static void Note(const Component& receiver, const char* what) {
        entries.push_back(receiver.gameObject().name() + ":" + what);
    }
};

// A base for the recording handlers: notes the event, then runs `react` if set.
class Recording : public Component {
public:
    std::function<void(const char*, PointerEventData&)> react;

protected:
    void Record(const char* what, PointerEventData& data) {
        Journal::Note(*this, what);
        if (react) react(what, data);
    }
};

class ClickRecorder : public Recording,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData& d) override { Record("Down", d); }
    void OnPointerUp(PointerEventData& d) override { Record("Up", d); }
    void OnPointerClick(PointerEventData& d) override { Record("Click", d); }
};

class ClickOnlyRecorder : public Recording, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& d) override { Record("Click", d); }
};

class DragRecorder : public Recording,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData& d) override { Record("InitDrag", d); }
    void OnBeginDrag(PointerEventData& d) override { Record("BeginDrag", d); }
    void OnDrag(PointerEventData& d) override { Record("Drag", d); }
    void OnEndDrag(PointerEventData& d) override { Record("EndDrag", d); }
};

class DropRecorder : public Recording, public IDropHandler {
public:
    void OnDrop(PointerEventData& d) override { Record("Drop", d); }
};

class HoverRecorder : public Recording,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerMoveHandler {
public:
    bool noteMoves = false;
    void OnPointerEnter(PointerEventData& d) override { Record("Enter", d); }
    void OnPointerExit(PointerEventData& d) override { Record("Exit", d); }
    void OnPointerMove(PointerEventData& d) override {
        if (noteMoves) Record("Move", d);
    }
};

// The game's camera and canvas with a headless runtime and scripted input.
class PointerFixture : public ::testing::Test {
protected:
    HeadlessRuntime rt;
    uitest::CanvasScene scene;
    HeadlessInput input{rt};

    void SetUp() override { Journal::entries.clear(); }
    void TearDown() override { Journal::entries.clear(); }

    // An image of `size` pixels whose centre is `offset` from its parent's centre (the canvas by default).
    Image& Box(const std::string& name, Vector2 offset = {0, 0}, Vector2 size = {200, 200},
               Transform* parent = nullptr) const {
        RectTransform& rect = UI::CreateRect(name, parent ? parent : scene.root);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return rect.gameObject().AddComponent<Image>();
    }

    static std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Journal::entries);
        return taken;
    }
};

}  // namespace pointertest
