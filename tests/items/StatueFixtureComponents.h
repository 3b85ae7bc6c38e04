#pragma once

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "flow/IStatueChapter.h"
#include "flow/SceneManagerBase.h"
#include "persistence/ISaveNames.h"
#include "persistence/JsonRecord.h"

// The components of the statues fixture (tests/items/content-statues/).

// The fixture's chapter keeps the statues' state as chapter 1 does: the right lock and the two
// statue counters in its own record, handed to the statue conversation's shared counters on load.
class StatueFixtureChapter : public SceneManagerBase, public IStatueChapter, public ISaveNames {
public:
    struct Record {
        bool isUnlockRight = false;
        int StatueDialogueCount = 0;
        int StatueDialogueAfterCount = 0;
    };
    static constexpr const char* kSaveName = "StatueChapter";

    void Init() override;
    void OpenRightLock();

    bool UnlockRight() const override { return record.isUnlockRight; }
    int StatueDialogueCount() const override { return record.StatueDialogueCount; }
    int StatueDialogueAfterCount() const override { return record.StatueDialogueAfterCount; }
    void SavesttueDiaogueCount(int count) override;
    void SavesttueDiaogueAfterCount(int count) override;
    std::vector<std::string> SaveNames() const override { return {kSaveName}; }

private:
    void Save() const;

    Record record;
};
ESCAPE_RECORD_DECLARE(StatueFixtureChapter::Record)

// The right lock of the fixture: a tap opens it for good.
class StatueFixtureRightLock : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override;
};

inline void RegisterStatueFixtureComponents() {
    engine::ComponentRegistry::Register<StatueFixtureChapter>("StatueFixtureChapter");
    engine::ComponentRegistry::Register<StatueFixtureRightLock>("StatueFixtureRightLock");
}
