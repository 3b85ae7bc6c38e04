#pragma once

#include <string>

#include "puzzles/PuzzleGame.h"

// Keeps a puzzle's record for the skeleton. The puzzle names its record and the record's solved
// flag; the base does the rest:
//
//     class TurnDialsGame : public PuzzleGameOf<TurnDialsGame> {
//     public:
//         struct GameData {
//             bool isFinished = false;
//         };
//         static constexpr auto kSolvedFlag = &GameData::isFinished;
//         GameData data;
//         ...
//     };
//     ESCAPE_RECORD_DECLARE(TurnDialsGame::GameData)
//
// and its source instantiates the record's plumbing (which reads and writes JSON) once:
//
//     #include "puzzles/PuzzleGameOfRecord.h"
//     ESCAPE_RECORD(TurnDialsGame::GameData, isFinished)
//     template class PuzzleGameOf<TurnDialsGame>;
template <class Puzzle>
class PuzzleGameOf : public PuzzleGame {
protected:
    void LoadRecord(const std::string& saveName) final;
    void SaveRecord(const std::string& saveName) const final;
    bool RecordSolved() const final { return self().data.*Puzzle::kSolvedFlag; }
    void SetRecordSolved() final { self().data.*Puzzle::kSolvedFlag = true; }

private:
    Puzzle& self() { return static_cast<Puzzle&>(*this); }
    const Puzzle& self() const { return static_cast<const Puzzle&>(*this); }
};
