#pragma once

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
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
}
