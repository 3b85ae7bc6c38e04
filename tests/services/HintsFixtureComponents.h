#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "flow/SceneManagerBase.h"
#include "flow/ScenesGlobalManager.h"
#include "services/AdTipManager.h"
#include "util/IContentIds.h"
#include "util/IPasswordDialogues.h"
#include "util/ImageController.h"

// The components of the hints and widgets fixture (tests/services/content/).

// The boot scene's one job: the fixture chapter lies at build index 3, where chapter 1's hints
// belong, so the launch goes straight there.
class HintsFixtureBoot : public engine::Component {
public:
    int scene = 3;

    void Start() override { engine::SceneManager::LoadScene(scene); }
};

// The fixture's chapter: the player is in the game as after the title screen's start, so the idle
// clock runs; the computer's answers to the password box are log lines, and a right code opens the
// computer's screen.
class HintsFixtureChapter : public SceneManagerBase, public IPasswordDialogues {
public:
    engine::Ref<engine::GameObject> opened;

    void Init() override {
        SceneManagerBase::Init();
        LoadSceneData();
        ScenesGlobalManager& manager = ScenesGlobalManager::Instance();
        manager.isGaming = true;
        manager.startTipTime = true;
        manager.RestartIdleClock();
    }
    void PasswordOKDialoge(int number) override {
        engine::Log::Info("the computer opens after " + std::to_string(number) + " wrong codes");
        if (opened) opened->SetActive(true);
    }
    void PasswordNoDialoge(int number) override { engine::Log::Info("wrong code number " + std::to_string(number)); }
};

// A story step the player completes with a tap: it unlocks its hint, as picking up an item or
// solving a puzzle does in a chapter.
class HintsFixtureStoryStep : public engine::Component, public engine::IPointerClickHandler, public IContentIds {
public:
    int tipId = 0;

    void OnPointerClick(engine::PointerEventData&) override { AdTipManager::Instance().UnlockTipById(tipId); }
    std::vector<Use> ContentIds() const override { return {{Table::Hint, tipId, "the hint a tap unlocks"}}; }
};

// A tap shows or hides the photo viewer; hiding logs where the photo was left and its size.
class HintsFixtureViewer : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<ImageController> photo;
    bool show = true;

    void OnPointerClick(engine::PointerEventData&) override {
        if (!photo) return;
        if (show) {
            photo->Show(0.3f, [] { engine::Log::Info("photo shown"); });
            return;
        }
        const engine::Vector3 at = photo->transform().position();
        char line[96];
        std::snprintf(line, sizeof line, "photo left at %.1f %.1f scale %.2f", at.x, at.y,
                      photo->transform().localScale().x);
        photo->Hide(0.3f, [text = std::string(line)] { engine::Log::Info(text); });
    }
};

inline void RegisterHintsFixtureComponents() {
    engine::ComponentRegistry::Register<HintsFixtureBoot>("HintsFixtureBoot").Field("scene", &HintsFixtureBoot::scene);
    engine::ComponentRegistry::Register<HintsFixtureChapter>("HintsFixtureChapter")
        .Field("opened", &HintsFixtureChapter::opened);
    engine::ComponentRegistry::Register<HintsFixtureStoryStep>("HintsFixtureStoryStep")
        .Field("tipId", &HintsFixtureStoryStep::tipId);
    engine::ComponentRegistry::Register<HintsFixtureViewer>("HintsFixtureViewer")
        .Field("photo", &HintsFixtureViewer::photo)
        .Field("show", &HintsFixtureViewer::show);
}
