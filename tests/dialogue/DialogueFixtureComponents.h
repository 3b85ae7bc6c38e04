#pragma once

#include <string>
#include <vector>

#include "dialogue/DialogSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/PointerHandlers.h"
#include "flow/SceneManagerBase.h"
#include "util/IContentIds.h"

// The components of the dialogue fixture (tests/dialogue/content/).

// The fixture's chapter: a choice plays the line it answers, after taking the buttons away; it logs
// each conversation's start and end, so a script can follow them.
class DialogueFixtureChapter : public SceneManagerBase {
public:
    void Init() override {
        SceneManagerBase::Init();
        DialogSystem& dialog = DialogSystem::Instance();
        dialog.RegisterOnDialogStartEvent(*this, [] { engine::Log::Info("line started"); });
        dialog.RegisterOnDialogEndEvent(*this, [] { engine::Log::Info("conversation ended"); });
        LoadSceneData();
    }

    void AfterOnClickButton(int id, bool after) override {
        engine::Log::Info("chose " + std::to_string(id) + (after ? " with its follow-up" : ""));
        DialogSystem& dialog = DialogSystem::Instance();
        dialog.RemoveButton();
        if (id != 0) dialog.Play(id);
    }
};

// A tap starts the conversation at `dialogId`, or shows the choice buttons `choiceStart` to
// `choiceEnd` (with the leave button when `haveEsc`), or stores `autoPlay` (0 or 1) as the
// automatic-dialogue preference, as the settings panel's switch would.
class DialogueFixtureTalk : public engine::Component, public engine::IPointerClickHandler, public IContentIds {
public:
    int dialogId = 0;
    int choiceStart = 0;
    int choiceEnd = 0;
    bool haveEsc = false;
    int autoPlay = -1;

    void OnPointerClick(engine::PointerEventData&) override {
        DialogSystem& dialog = DialogSystem::Instance();
        if (autoPlay >= 0) {
            engine::Prefs::SetInt(DialogSystem::AutoPlayPreference, autoPlay);
            engine::Log::Info("automatic dialogue " + std::string(autoPlay == 1 ? "on" : "off"));
        }
        if (dialogId != 0) {
            const std::string name = gameObject().name();
            dialog.Play(dialogId, nullptr, [name] { engine::Log::Info(name + ": its conversation is over"); });
        }
        if (choiceStart != 0) dialog.ShowAndHideChooseButton(true, choiceStart, choiceEnd, haveEsc);
    }

    std::vector<Use> ContentIds() const override {
        if (dialogId == 0) return {};
        return {{Table::Dialogue, dialogId, "the conversation a tap starts"}};
    }
};

inline void RegisterDialogueFixtureComponents() {
    engine::ComponentRegistry::Register<DialogueFixtureChapter>("DialogueFixtureChapter");
    engine::ComponentRegistry::Register<DialogueFixtureTalk>("DialogueFixtureTalk")
        .Field("dialogId", &DialogueFixtureTalk::dialogId)
        .Field("choiceStart", &DialogueFixtureTalk::choiceStart)
        .Field("choiceEnd", &DialogueFixtureTalk::choiceEnd)
        .Field("haveEsc", &DialogueFixtureTalk::haveEsc)
        .Field("autoPlay", &DialogueFixtureTalk::autoPlay);
}
