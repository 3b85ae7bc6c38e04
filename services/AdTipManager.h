#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Singleton.h"
#include "persistence/AdTipData.h"
#include "persistence/ISaveNames.h"
#include "persistence/JsonRecord.h"

// The saved state of one hint: a copy of its table row and whether it has been revealed.
struct AdTipManagerData {
    AdTipData tipData;
    bool unlock = false;
};
ESCAPE_RECORD_DECLARE(AdTipManagerData)

// The hint manager as far as the game flow needs it: the saved unlock state of every hint (under
// the fixed name SaveFileName), each chapter's list and the chapter's current step.
class AdTipManager : public engine::Singleton<AdTipManager>, public ISaveNames {
public:
    using Data = AdTipManagerData;
    // The save name of the hint state, the same in every version: the object's name in the content
    // could change, and that must not reset every player's unlocks. It is the name that object has.
    static constexpr std::string_view SaveFileName = "AdTipManager";

    // Every hint of the game in table order. The chapter lists share these entries, so an unlock
    // through either is the same change.
    std::vector<std::shared_ptr<Data>> tipDataList;
    bool isShowing = false;

    // Loads the saved state, or builds it from the hint table (all locked) and saves it at once.
    void Init();
    void LoadData();
    void SaveData();
    std::vector<std::string> SaveNames() const override;

    // The hints of the running chapter (chapter n is build index n + 2), in table order.
    std::vector<std::shared_ptr<Data>> GetSceneTipDatas() const;
    // The first locked hint of the running chapter manager's list, or null.
    Data* GetUnlockAdTip() const;
    // Marks the first hint with that id unlocked and saves; an unknown id is ignored.
    void UnlockTipById(int id);

private:
    // The leading decimal digit of `value`, with its sign.
    static int GetFirstNum(int value);
};
