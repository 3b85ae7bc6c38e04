#pragma once

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"

// Small components of the probe content (tests/bots/content-probe/): each logs what reached it, so
// a test or a script can tell that a gesture went through the pointer path.

class ProbeTapLog : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override { engine::Log::Info("tapped " + gameObject().name()); }
};

class ProbeDragLog : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override { engine::Log::Info("drag began on " + gameObject().name()); }
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override { engine::Log::Info("drag ended on " + gameObject().name()); }
};

class ProbeDropLog : public engine::Component, public engine::IDropHandler {
public:
    void OnDrop(engine::PointerEventData& eventData) override {
        const std::string dragged = eventData.pointerDrag ? eventData.pointerDrag->name() : "nothing";
        engine::Log::Info("dropped " + dragged + " on " + gameObject().name());
    }
};

// Logs "back pressed" for the phone's Back key.
class ProbeBackLog : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Back)) engine::Log::Info("back pressed");
    }
};

// Two seconds after it starts, switches its `bell` on and logs "the bell rings".
class ProbeClock : public engine::Component {
public:
    engine::Ref<engine::GameObject> bell;

    void Start() override { startTime_ = engine::Time::time(); }
    void Update() override {
        if (rung_ || engine::Time::time() - startTime_ < 2) return;
        rung_ = true;
        if (bell) bell->SetActive(true);
        engine::Log::Info("the bell rings");
    }

private:
    double startTime_ = 0;
    bool rung_ = false;
};

// An advert panel that keeps the contract the players rely on: the object is active while the
// advert shows; its child "Countdown" is active until the advert has played (3 s), its child
// "Close" is switched on after 1 s. A tap on Close logs whether the advert was watched to its end
// and hides the panel.
class ProbeAdvertPanel : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr double kCloseAfter = 1;
    static constexpr double kLength = 3;

    engine::Ref<engine::GameObject> close;
    engine::Ref<engine::GameObject> countdown;

    void OnEnable() override {
        shownAt_ = engine::Time::time();
        if (close) close->SetActive(false);
        if (countdown) countdown->SetActive(true);
    }
    void Update() override {
        const double shown = engine::Time::time() - shownAt_;
        if (close && shown >= kCloseAfter) close->SetActive(true);
        if (countdown && shown >= kLength) countdown->SetActive(false);
    }
    // Clicks on Close come up to the panel.
    void OnPointerClick(engine::PointerEventData& eventData) override {
        if (!close || eventData.pointerPress.get() != &gameObject()) return;
        if (eventData.pointerCurrentRaycast.gameObject.get() != close.get()) return;
        const bool watched = !countdown || !countdown->activeSelf();
        engine::Log::Info(watched ? "advert watched: reward" : "advert closed early: no reward");
        gameObject().SetActive(false);
    }

private:
    double shownAt_ = 0;
};

// Shows its `panel` when tapped.
class ProbeAdvertButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> panel;

    void OnPointerClick(engine::PointerEventData&) override {
        if (panel) panel->SetActive(true);
    }
};

// Writes a file of the data folder and a preference as it goes: what a kill must lose.
class ProbeQuitWriter : public engine::Component {
public:
    static constexpr const char* kFile = "quit-writer.txt";

    void OnDisable() override { Write("disabled"); }
    void OnDestroy() override { Write("destroyed"); }

private:
    static void Write(const std::string& what) {
        engine::FileSystem::WriteAllText(engine::FileSystem::Combine(engine::Application::persistentDataPath(), kFile),
                                         what);
        engine::Prefs::SetString("quitWriter", what);
    }
};

inline void RegisterProbeComponents() {
    engine::ComponentRegistry::Register<ProbeTapLog>("ProbeTapLog");
    engine::ComponentRegistry::Register<ProbeDragLog>("ProbeDragLog");
    engine::ComponentRegistry::Register<ProbeDropLog>("ProbeDropLog");
    engine::ComponentRegistry::Register<ProbeQuitWriter>("ProbeQuitWriter");
    engine::ComponentRegistry::Register<ProbeBackLog>("ProbeBackLog");
    engine::ComponentRegistry::Register<ProbeClock>("ProbeClock").Field("bell", &ProbeClock::bell);
    engine::ComponentRegistry::Register<ProbeAdvertPanel>("ProbeAdvertPanel")
        .Field("close", &ProbeAdvertPanel::close)
        .Field("countdown", &ProbeAdvertPanel::countdown);
    engine::ComponentRegistry::Register<ProbeAdvertButton>("ProbeAdvertButton")
        .Field("panel", &ProbeAdvertButton::panel);
}
