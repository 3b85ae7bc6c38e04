/*
 * Plays the dial row: a tap becomes a move of TurnDialsModel, the dials turn to the state it
 * returns, and the win test runs when the tapped dial has finished. The position lives in the
 * dials alone; State reads it from them and Show writes it back. turning_ holds off further taps
 * from the start of a turn until the tapped dial's callback.
 */
#include "puzzles/Example/TurnDialsGame/TurnDialsGame.h"

#include "engine/core/Log.h"
#include "persistence/JsonRecordField.h"
#include "puzzles/Example/TurnDialsGame/TurnDial.h"
#include "puzzles/PuzzleGameOfRecord.h"

ESCAPE_RECORD(TurnDialsGame::GameData, isFinished)
template class PuzzleGameOf<TurnDialsGame>;

void TurnDialsGame::Init() {
    if (static_cast<int>(dials.size()) != TurnDialsModel::kDials)
        engine::Log::Error("The dial row '" + gameObject().name() + "' needs " +
                           std::to_string(TurnDialsModel::kDials) + " dials, it has " + std::to_string(dials.size()));
    // Every load starts from the start layout; a solved record then replaces it through
    // PlaceSolved.
    ResetPieces();
}

TurnDialsModel::State TurnDialsGame::State() const {
    TurnDialsModel::State state{};
    // A null or absent dial reads as 0, upright, so it does not stand in the way of a win.
    for (int i = 0; i < TurnDialsModel::kDials && i < static_cast<int>(dials.size()); ++i)
        if (dials[i]) state[i] = static_cast<std::uint8_t>(dials[i]->turn());
    return state;
}

void TurnDialsGame::Turn(TurnDial& dial) {
    const int index = IndexOf(dial);
    if (Finished() || turning_ || index < 0) return;
    // From {3, 3, 0, 0}, a tap on dial 0 turns dials 0 and 1 and gives {0, 0, 0, 0}, which is
    // solved.
    const std::optional<TurnDialsModel::State> after = model_.Apply(State(), index);
    if (!after) return;
    turning_ = true;
    // The row waits for the tapped dial: every dial that turns takes the same time.
    for (int i = 0; i < static_cast<int>(dials.size()); ++i) {
        // The tapped dial is never skipped here: one turn on, modulo 4, always changes its value,
        // so the callback that clears turning_ is attached.
        if (!dials[i] || dials[i]->turn() == (*after)[i]) continue;
        if (i != index) {
            dials[i]->SetTurn((*after)[i], true);
            continue;
        }
        // The dial's turn lives with the dial, which may outlive the row.
        dials[i]->SetTurn((*after)[i], true, [row = engine::Ref<TurnDialsGame>(this)] {
            if (!row) return;
            row->turning_ = false;
            row->Check();
        });
    }
}

bool TurnDialsGame::IsWon() const { return model_.IsSolved(State()); }

void TurnDialsGame::PlaceSolved() { Show(TurnDialsModel::State{}); }

// Unlike OnSucceeded, this does not invoke OnFinished, so loading a solved row does not announce
// the solve again.
void TurnDialsGame::ShowLoadedSolved() {
    if (openDrawer) openDrawer->SetActive(true);
}

void TurnDialsGame::OnSucceeded() {
    if (openDrawer) openDrawer->SetActive(true);
    OnFinished.Invoke();
}

void TurnDialsGame::ResetPieces() {
    TurnDialsModel::State start{};
    // The double modulo brings a negative startTurn into 0 to 3 as well: -1 % 4 is -1, plus 4 is
    // 3, and 3 % 4 stays 3.
    for (int i = 0; i < TurnDialsModel::kDials && i < static_cast<int>(dials.size()); ++i)
        if (dials[i]) start[i] = static_cast<std::uint8_t>(((dials[i]->startTurn % 4) + 4) % 4);
    Show(start);
}

int TurnDialsGame::IndexOf(const TurnDial& dial) const {
    for (int i = 0; i < static_cast<int>(dials.size()); ++i)
        if (dials[i].get() == &dial) return i;
    return -1;
}

void TurnDialsGame::Show(const TurnDialsModel::State& state) {
    // Reset and PassGame do not look at turning_, so this can run in mid-turn; clearing the flag
    // lets the row take taps again after a reset.
    turning_ = false;
    for (int i = 0; i < TurnDialsModel::kDials && i < static_cast<int>(dials.size()); ++i)
        if (dials[i]) dials[i]->SetTurn(state[i], false);
}
