/*
 * Takes a puzzle from loading to its rewards. LoadData restores the record and, if it is solved,
 * only the solved look; Check and PassGame both lead into Succeed, the one place where a puzzle
 * becomes solved. The catalogue row, found by the class's type name, decides the save name,
 * events, hint and rewards, while the subclass supplies the rules and the record through virtual
 * calls. Without a row a puzzle can still be solved and saved.
 */
#include "puzzles/PuzzleGame.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Collider2D.h"
#include "engine/sdk/Analytics.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "items/InteractableCallBack.h"
#include "items/InteractableShowAndHide.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/PlaySingleAudio.h"
#include "puzzles/PuzzleCatalogue.h"
#include "services/AdMgr.h"
#include "services/AdTipManager.h"
#include "util/Debug_Vorn.h"
#include "util/MyTimerManager.h"

namespace {

// An empty or unknown name gives white.
engine::Color LogColour(const std::string& name) {
    if (name == "green") return engine::Color::green();
    if (name == "cyan") return engine::Color::cyan();
    if (name == "yellow") return engine::Color::yellow();
    if (name == "red") return engine::Color::red();
    return engine::Color::white();
}

}  // namespace

const PuzzleCatalogueEntry* PuzzleGame::CatalogueEntry() const {
    return PuzzleCatalogue::Find(engine::TypeNameOf(*this));
}

PuzzleSaveNameForm PuzzleGame::SaveNameForm() const {
    const PuzzleCatalogueEntry* entry = CatalogueEntry();
    if (!entry) return PuzzleSaveNameForm::Chapter;
    // A missing row and an unknown word both end in Chapter, which is also the default of a row's
    // saveName, so the puzzle still gets a record name.
    return PuzzleSaveName::ParseForm(entry->saveName).value_or(PuzzleSaveNameForm::Chapter);
}

std::string PuzzleGame::SaveName() const { return PuzzleSaveName::Of(SaveNameForm(), *this, SaveNameSuffix()); }

std::vector<std::string> PuzzleGame::SaveNames() const {
    // The form None gives an empty list, not a list holding the empty name that SaveName returns
    // for it.
    if (SaveNameForm() == PuzzleSaveNameForm::None) return {};
    return {SaveName()};
}

bool PuzzleGame::SaveNamesAreGameWide() const { return PuzzleSaveName::IsGameWide(SaveNameForm()); }

std::vector<PuzzleGame::Use> PuzzleGame::ContentIds() const {
    const PuzzleCatalogueEntry* entry = CatalogueEntry();
    if (!entry) return {};
    std::vector<Use> uses;
    // A hint the chapter manager unlocks for the puzzle must be in the table as much as its own.
    if (entry->hint != 0)
        uses.push_back({Table::Hint, entry->hint,
                        entry->hintByManager ? "the puzzle's hint, unlocked by its chapter"
                                             : "the hint the puzzle unlocks"});
    if (entry->gives.item != 0) uses.push_back({Table::Item, entry->gives.item, "the puzzle's reward"});
    if (entry->gives.dialogue != 0)
        uses.push_back({Table::Dialogue, entry->gives.dialogue, "the conversation after the puzzle"});
    return uses;
}

void PuzzleGame::LoadData() {
    if (!CatalogueEntry())
        engine::Log::Error("The puzzle " + engine::TypeNameOf(*this) + " on '" + gameObject().name() +
                           "' has no row in the puzzle catalogue: it sends no event and gives nothing");
    Init();
    WireButtons();
    const std::string name = SaveName();
    // With an empty name nothing is read, and the puzzle goes on with the data it holds in memory.
    if (!name.empty()) LoadRecord(name);
    // The order matters: Init has laid out the pieces, ApplyRecord puts saved progress over that,
    // and for a solved record PlaceSolved has the last word.
    ApplyRecord();
    if (!RecordSolved()) return;
    HidePassGame();
    PlaceSolved();
    ShowLoadedSolved();
    DisableEnter();
}

void PuzzleGame::SaveData() {
    const std::string name = SaveName();
    if (!name.empty()) SaveRecord(name);
}

void PuzzleGame::WireButtons() {
    // LoadData can run again on the same object; without this flag each load would add another
    // listener and one click would act several times.
    if (buttonsWired_) return;
    buttonsWired_ = true;
    if (passGame) {
        passGame->OnClick.AddListener(*this, [this] {
            // The row is looked up at the click, not at wiring. Without a row the skip goes
            // through the rewarded video.
            const PuzzleCatalogueEntry* entry = CatalogueEntry();
            if (entry && entry->skipWithoutVideo) {
                PassGame();
                return;
            }
            AdMgr::Instance().ShowMediationRewardAd(*this, [this] { PassGame(); });
        });
    }
    if (reset) reset->OnClick.AddListener(*this, [this] { Reset(); });
}

void PuzzleGame::Check() {
    if (Finished() || !IsWon()) return;
    Succeed(true);
}

void PuzzleGame::PassGame() {
    if (Finished()) return;
    const PuzzleCatalogueEntry* entry = CatalogueEntry();
    if (entry && !entry->skip.empty()) engine::Analytics::CustomEvent(entry->skip);
    // The pieces are placed before Succeed, so OnSucceeded finds them in the solved position after
    // a skip just as after a real win.
    PlaceSolved();
    Succeed(false);
}

void PuzzleGame::Reset() {
    if (!Finished()) ResetPieces();
}

void PuzzleGame::Succeed(bool sendSuccessEvent) {
    const PuzzleCatalogueEntry* entry = CatalogueEntry();
    if (sendSuccessEvent && entry && entry->SendsSuccess()) engine::Analytics::CustomEvent(entry->success);
    HidePassGame();
    // The flag is set before any of the puzzle's own code runs, so a Check or PassGame called from
    // OnSucceeded returns at once and the sequence cannot start twice. Saving here also means the
    // solve is stored before the hint and rewards are given.
    SetRecordSolved();
    SaveData();
    OnSucceeded();
    if (entry && entry->UnlocksHint()) AdTipManager::Instance().UnlockTipById(entry->hint);
    if (entry) Feedback(*entry);
    // An open close-up closes one frame later, so the rewards below are given while it still
    // shows.
    LeaveCloseUp();
    if (entry) GiveRewards(*entry);
}

void PuzzleGame::HidePassGame() {
    if (passGame) passGame->gameObject().SetActive(false);
}

void PuzzleGame::DisableEnter() {
    if (!enter) return;
    // The interactable is switched off if there is one; the collider is the fallback for an object
    // without it. An object with neither stays as it is.
    if (auto* tap = enter->GetComponent<InteractableItemBase>()) {
        tap->SetInteractable(false);
    } else if (auto* collider = enter->GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
}

void PuzzleGame::LeaveCloseUp() {
    DisableEnter();
    // The close-up is open while its back control shows; a puzzle solved from the room stays there.
    if (!quit || !quit->gameObject().activeInHierarchy()) return;
    // The delayed call gets its own copy of the reference and tests it again, because the back
    // control may be gone a frame later.
    engine::Ref<InteractableShowAndHide> back = quit;
    MyTimerManager::DelayedFrameMethod(*this, 1, [back] {
        if (back) back->ShowAndHide();
    });
}

void PuzzleGame::Feedback(const PuzzleCatalogueEntry& entry) const {
    if (!entry.gives.sound.empty())
        if (PlaySingleAudio* sound = PlaySingleAudio::instance.get()) sound->IsPlaySingleAudio(entry.gives.sound, 1);
    if (!entry.gives.log.empty()) Utility::Debug_Vorn::LogCor(entry.gives.log, LogColour(entry.gives.logColour));
}

// The rewards do not depend on each other: when the inventory bar or the chapter manager is
// absent, that is logged and the next reward is still given.
void PuzzleGame::GiveRewards(const PuzzleCatalogueEntry& entry) {
    const PuzzleGives& gives = entry.gives;
    if (gives.item != 0) {
        if (UIPlayerItemsListCtrl* bar = SceneUIManager::Instance().PlayerItemsListCtrl.get()) {
            bar->AddUIItem(gives.item, &transform(), true, false);
        } else {
            engine::Log::Error("The puzzle on '" + gameObject().name() + "' gives item " + std::to_string(gives.item) +
                               " but there is no inventory bar to put it in");
        }
    }
    if (gives.dialogue != 0) {
        if (SceneManagerBase* chapter = SceneManagerBase::TryInstance()) {
            chapter->Conversations(gives.dialogue, nullptr, nullptr, nullptr);
        } else {
            engine::Log::Error("The puzzle on '" + gameObject().name() + "' plays conversation " +
                               std::to_string(gives.dialogue) + " but there is no chapter manager to play it");
        }
    }
    if (!gives.tip.empty()) SceneUIManager::Instance().ShowGameTip(gives.tip);
}
