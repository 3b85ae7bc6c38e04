#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/SceneManagerBase.h"
#include "flow/ScenesGlobalManager.h"
#include "services/AdTipManager.h"
#include "services/IHintAdverts.h"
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

// The advertising side of the fixture: a full-screen advert panel with a countdown; the close button
// comes after closableAfter seconds; closing after the countdown pays the one pending reward, closing
// earlier pays nothing. Banners and analytics events are log lines.
class HintsFixtureAdverts : public engine::Component, public IHintAdverts {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;
    float length = 3;
    float closableAfter = 1;

    void Awake() override {
        IHintAdverts::Install(this);
        if (closeButton) closeButton->onClick.AddListener(*this, [this] { Close(); });
    }
    void OnDestroy() override { IHintAdverts::Uninstall(this); }

    void SendEvent(const std::string& eventId) override { engine::Log::Info("analytics event " + eventId); }
    void ShowBanner() override { engine::Log::Info("banner shown"); }
    void HideBanner() override { engine::Log::Info("banner hidden"); }
    void ShowMediationRewardAd(Reward rewardAction) override {
        reward_ = std::move(rewardAction);
        playedFor_ = 0;
        playing_ = true;
        if (panel) panel->SetActive(true);
        if (countdown) countdown->gameObject().SetActive(true);
        if (closeButton) closeButton->gameObject().SetActive(false);
    }

    void Update() override {
        if (!playing_) return;
        playedFor_ += engine::Time::deltaTime();
        if (playedFor_ >= closableAfter && closeButton) closeButton->gameObject().SetActive(true);
        if (countdown) {
            countdown->SetText(std::to_string(static_cast<int>(std::ceil(length - playedFor_))));
            if (playedFor_ >= length) countdown->gameObject().SetActive(false);
        }
    }

private:
    Reward reward_;
    float playedFor_ = 0;
    bool playing_ = false;

    void Close() {
        const bool watched = playedFor_ >= length;
        playing_ = false;
        if (panel) panel->SetActive(false);
        engine::Log::Info(watched ? "advert watched" : "advert closed early");
        if (!watched) return;
        Reward reward = std::move(reward_);
        reward_ = nullptr;
        if (reward) reward();
    }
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
    engine::ComponentRegistry::Register<HintsFixtureAdverts>("HintsFixtureAdverts")
        .Field("panel", &HintsFixtureAdverts::panel)
        .Field("countdown", &HintsFixtureAdverts::countdown)
        .Field("closeButton", &HintsFixtureAdverts::closeButton)
        .Field("length", &HintsFixtureAdverts::length)
        .Field("closableAfter", &HintsFixtureAdverts::closableAfter);
    engine::ComponentRegistry::Register<HintsFixtureViewer>("HintsFixtureViewer")
        .Field("photo", &HintsFixtureViewer::photo)
        .Field("show", &HintsFixtureViewer::show);
}
