#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/SceneManagerBase.h"
#include "puzzles/Example/TurnDialsGame/TurnDialsGame.h"

// The chapter manager of the example puzzle's room (tests/puzzles/content-example/), as a chapter
// does it: it loads every record below it, and only then hears the puzzle's completion.
class DialsFixtureChapter : public SceneManagerBase {
public:
    void Init() override {
        SceneManagerBase::Init();
        LoadSceneData();
        for (TurnDialsGame* row : gameObject().GetComponentsInChildren<TurnDialsGame>(true))
            row->OnFinished.AddListener(*this, [] { engine::Log::Info("the workshop hears the dial row open"); });
    }
};

inline void RegisterDialsFixtureChapter() {
    engine::ComponentRegistry::Register<DialsFixtureChapter>("DialsFixtureChapter").Base<SceneManagerBase>();
}
