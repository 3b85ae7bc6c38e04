#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "persistence/JsonRecord.h"
#include "puzzles/Example/TurnDialsGame/TurnDialsModel.h"
#include "puzzles/PuzzleGameOf.h"

class TurnDial;

// The dial row: a small close-up puzzle of four dials that shows how a puzzle is built on the
// skeleton (PuzzleGame). Tapping a dial turns it and its neighbours a quarter turn; when every dial
// stands upright the drawer below opens. Only the solved flag is saved.
class TurnDialsGame : public PuzzleGameOf<TurnDialsGame> {
public:
    struct GameData {
        bool isFinished = false;
    };
    static constexpr auto kSolvedFlag = &GameData::isFinished;

    // ---- set in the scene ----
    std::vector<engine::Ref<TurnDial>> dials;
    // Shown once the row is solved.
    engine::Ref<engine::GameObject> openDrawer;

    GameData data;
    engine::Event<> OnFinished;

    // A tap on one of the dials; ignored while the dials turn and once solved.
    void Turn(TurnDial& dial);
    TurnDialsModel::State State() const;

protected:
    void Init() override;
    bool IsWon() const override;
    void PlaceSolved() override;
    void ShowLoadedSolved() override;
    void OnSucceeded() override;
    void ResetPieces() override;

private:
    int IndexOf(const TurnDial& dial) const;
    void Show(const TurnDialsModel::State& state);

    TurnDialsModel model_;
    bool turning_ = false;
};
ESCAPE_RECORD_DECLARE(TurnDialsGame::GameData)
