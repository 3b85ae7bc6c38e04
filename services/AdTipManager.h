#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/AdTipData.h"
#include "persistence/ISaveNames.h"
#include "persistence/JsonRecord.h"

// The saved state of one hint: a copy of its table row and whether it has been revealed.
struct AdTipManagerData {
    AdTipData tipData;
    bool unlock = false;
};
ESCAPE_RECORD_DECLARE(AdTipManagerData)

// The hint manager: the saved unlock state of every hint (under the fixed name SaveFileName), each
// chapter's list and current step, and the hint panel. The panel opens on the current step, the
// first locked hint of the chapter; a locked hint is covered until a rewarded video or the story
// unlocks it. The player pages back freely but not past the first locked hint. While it shows, the
// advertising banner shows too, and on the desktop the Back key closes it first.
class AdTipManager : public engine::Singleton<AdTipManager>, public ISaveNames {
public:
    using Data = AdTipManagerData;
    // The save name of the hint state, the same in every version: the object's name in the content
    // could change, and that must not reset every player's unlocks. It is the name that object has.
    static constexpr std::string_view SaveFileName = "AdTipManager";

    // ---- set in the scene ----
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Image> emojiImg;
    engine::Ref<engine::Image> tipbj;
    engine::Ref<engine::Image> tipImg;
    engine::Ref<engine::Text> tipInfoText;
    engine::Ref<engine::Button> showBtn;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> preBtn;
    engine::Ref<engine::Button> open;
    engine::Ref<engine::Button> close;

    // ---- state ----
    std::shared_ptr<Data> currentTip;
    int currentIndex = 0;
    // Every hint of the game in table order. The chapter lists share these entries, so an unlock
    // through either is the same change.
    std::vector<std::shared_ptr<Data>> tipDataList;
    bool isShowing = false;

    // Loads the saved state, or builds it from the hint table (all locked) and saves it at once, and
    // wires the panel's buttons (once, however often the player enters the game).
    void Init();
    void LoadData();
    void SaveData();
    std::vector<std::string> SaveNames() const override;

    // The hints of the running chapter (chapter n is build index n + 2), in table order.
    std::vector<std::shared_ptr<Data>> GetSceneTipDatas() const;
    // The first locked hint of the running chapter manager's list, or null.
    Data* GetUnlockAdTip() const;
    // Marks the first hint with that id unlocked and saves; an unknown id is ignored. An open panel
    // shows the change the next time it fills a hint in.
    void UnlockTipById(int id);

    // Opens the panel on the current step (the last hint once all are unlocked), with the banner,
    // the inventory bar and the settings button hidden. A chapter without hints leaves it closed.
    void Show();
    // Closes the panel; the idle clock starts again once it has faded out.
    void Hide();
    // The reward of the panel's rewarded video: reveals the hint on display and saves.
    void ShowTip();
    // The reward of the idle prompt's video: opens the panel on the current step, unlocked.
    void ShowAndUnlock();

private:
    bool buttonsWired_ = false;

    void WireButtons();
    // The advertisement button: a rewarded video whose reward is ShowTip.
    void RequestTipAdvert();
    void ChangeTip(bool isNext);
    // Takes the current step as currentTip; false when the chapter has no hints.
    bool ChooseCurrentTip();
    void FillTip();
    void UpdatePagingButtons();
    void FadeIn();
    static void SetSettingsButtonShown(bool shown);

    // The leading decimal digit of `value`, with its sign.
    static int GetFirstNum(int value);
};
