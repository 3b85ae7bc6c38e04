#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"
#include "puzzles/PuzzleSaveName.h"
#include "util/IContentIds.h"

class InteractableCallBack;
class InteractableShowAndHide;
struct PuzzleCatalogueEntry;

// The life cycle every puzzle shares, so a puzzle class holds only its own rules and pieces:
// - LoadData: wires the pieces (Init) and the buttons (the skip button asks for a rewarded video
//   whose reward is PassGame; the reset button resets), loads the record under the catalogue's
//   save-name form (a fresh one, not written, when none is stored), shows what it keeps
//   (ApplyRecord) and, when it says solved, the solved look: the skip button hidden, the pieces in
//   place, `enter` switched off. Loading sends no event, gives nothing and plays nothing.
// - Check: after every move that can complete the puzzle; when the puzzle is won, the success
//   sequence: the success event, the skip button hidden, the record saved solved, the puzzle's own
//   completion (OnSucceeded: its callbacks, its calls into the chapter), the hint unlocked, the
//   sound and log line, `enter` switched off and the close-up left one frame later (once the click
//   that solved it is over), then the catalogue's rewards (item, dialogue, tip).
// - PassGame: the skip event, the pieces put in place, then the success sequence without its event.
// - Reset: the pieces back to the start layout, while unsolved.
// Solved is final: Check and PassGame of a solved puzzle do nothing, so each runs at most once.
//
// The record is the puzzle's own nested class; PuzzleGameOf<Puzzle> keeps it (PuzzleGameOf.h).
class PuzzleGame : public engine::Component, public ISerializationData, public ISaveNames, public IContentIds {
public:
    // ---- set in the scene ----
    // What the player taps in the room to open the close-up (a plain object or a switch).
    engine::Ref<engine::GameObject> enter;
    // The close-up's back control.
    engine::Ref<InteractableShowAndHide> quit;
    // The skip button inside the close-up.
    engine::Ref<InteractableCallBack> passGame;
    // Puts the pieces back to the start layout.
    engine::Ref<InteractableCallBack> reset;

    void LoadData() final;
    void SaveData() final;

    // The win test; runs the success sequence when the puzzle is won.
    void Check();
    // The skip: leaves the puzzle in the end state of a real solve.
    void PassGame();
    void Reset();

    bool Finished() const { return RecordSolved(); }
    // The catalogue row of this puzzle's class, or null (logged once at load).
    const PuzzleCatalogueEntry* CatalogueEntry() const;
    std::string SaveName() const;

    std::vector<std::string> SaveNames() const override;
    bool SaveNamesAreGameWide() const override;
    std::vector<Use> ContentIds() const override;

protected:
    // ---- what a puzzle writes ----
    // Wires the pieces, at every load before the record is read.
    virtual void Init() {}
    // Shows what the record keeps of an unsolved puzzle's progress (the records that keep some),
    // at every load right after the record is read.
    virtual void ApplyRecord() {}
    // Whether the pieces now make the puzzle solved.
    virtual bool IsWon() const = 0;
    // Puts every piece in its solved position and stops the controls: on skip and on loading a
    // solved record.
    virtual void PlaceSolved() {}
    // The room's solved look after loading a solved record (the reward pickable, a door open).
    virtual void ShowLoadedSolved() {}
    // The puzzle's own part of a solve or skip: its completion callbacks, its calls into the chapter.
    virtual void OnSucceeded() {}
    // Puts the pieces back to the start layout.
    virtual void ResetPieces() {}
    // The number or id of the save-name forms that end in one.
    virtual std::string SaveNameSuffix() const { return {}; }

    // ---- the record, kept by PuzzleGameOf ----
    virtual void LoadRecord(const std::string& saveName) = 0;
    virtual void SaveRecord(const std::string& saveName) const = 0;
    virtual bool RecordSolved() const = 0;
    virtual void SetRecordSolved() = 0;

private:
    PuzzleSaveNameForm SaveNameForm() const;
    void WireButtons();
    void Succeed(bool sendSuccessEvent);
    void HidePassGame();
    void DisableEnter();
    void LeaveCloseUp();
    void Feedback(const PuzzleCatalogueEntry& entry) const;
    void GiveRewards(const PuzzleCatalogueEntry& entry);

    bool buttonsWired_ = false;
};
