/*
 * Checks the rules of the puzzle catalogue: one row a puzzle, analytics ids that are well formed
 * and not shared, known save-name forms, and a row for each placed puzzle. A small valid catalogue
 * is the starting point; every entry of the fault table breaks a fresh copy in one way and must
 * yield exactly its own message. The shipped catalogue is then loaded in a headless runtime and
 * must pass, and a puzzle placed without a row must be reported with its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/PuzzleCatalogueCheck.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "puzzles/Example/TurnDialsGame/TurnDialsGame.h"
#include "puzzles/PuzzleCatalogue.h"
#include "tests/ContentFolder.h"

namespace {

// A row built here leaves the save name, the hint and the manager flags at their defaults.
PuzzleCatalogueEntry Row(std::string puzzle, int chapter, std::string success, std::string skip = "") {
    PuzzleCatalogueEntry entry;
    entry.puzzle = std::move(puzzle);
    entry.chapter = chapter;
    entry.success = std::move(success);
    entry.skip = std::move(skip);
    return entry;
}

// A catalogue of two good rows and one chapter step, which each case then breaks one way.
PuzzleCatalogueData GoodCatalogue() {
    // The faults below reach rows by index, so the order matters: 0 is LockGame, 1 is KlotskiGame
    // and 2 is TimeClock.
    PuzzleCatalogueData catalogue;
    catalogue.chapterSteps = {"Level1_Success_TimeClock"};
    catalogue.puzzles.push_back(Row("LockGame", 1, "Level1_Success_Lock"));
    catalogue.puzzles.push_back(Row("KlotskiGame", 2, "Level2_Success_KlotskiGame", "Pass_Level2_KlotskiGame"));
    PuzzleCatalogueEntry clock = Row("TimeClock", 1, "Level1_Success_TimeClock");
    // The chapter manager sends this id, which is why it may, and must, also stand among the
    // chapter steps. The flag and the step belong together: dropping either one is a fault in the
    // table below.
    clock.successByManager = true;
    clock.saveName = "objectId";
    catalogue.puzzles.push_back(clock);
    return catalogue;
}

// Keeps only the messages. No placed puzzles are added to the checker, so only rules about the
// catalogue itself can fire.
std::vector<std::string> Problems(const PuzzleCatalogueData& catalogue) {
    std::vector<std::string> lines;
    for (const engine::LoadProblem& problem : PuzzleCatalogueCheck().Check(catalogue)) lines.push_back(problem.message);
    return lines;
}

// One way to break the good catalogue and the single message it must cause; the lambdas capture
// nothing, so they convert to plain function pointers.
struct Fault {
    const char* name;
    void (*breakIt)(PuzzleCatalogueData&);
    const char* message;
};

// Each change is kept narrow so that it breaks just one rule. The second LockGame row, for
// example, has the success id Level1_Success_Lock2, because reusing Level1_Success_Lock would also
// be a clash of ids.
const Fault kFaults[] = {
    {"a puzzle with two rows",
     [](PuzzleCatalogueData& c) { c.puzzles.push_back(Row("LockGame", 1, "Level1_Success_Lock2")); },
     "the row of LockGame: the puzzle has a row already"},
    {"a success id used by two puzzles",
     [](PuzzleCatalogueData& c) { c.puzzles.push_back(Row("WeaponChangeGame", 1, "Level1_Success_Lock")); },
     "the row of WeaponChangeGame: the analytics id \"Level1_Success_Lock\" is also used by the row of LockGame"},
    {"a puzzle sending a chapter step itself", [](PuzzleCatalogueData& c) { c.puzzles[2].successByManager = false; },
     "the row of TimeClock: the analytics id \"Level1_Success_TimeClock\" is also used by the chapter steps"},
    {"a skip id that is also a success id",
     [](PuzzleCatalogueData& c) {
         c.puzzles[1].skip = "Pass_Level2_KlotskiGame";
         // With an empty success id, the skip id is the only thing this row can clash on, and the
         // later of the two rows is the one reported.
         c.puzzles.push_back(Row("NoteGame", 2, "", "Pass_Level2_KlotskiGame"));
     },
     "the row of NoteGame: the analytics id \"Pass_Level2_KlotskiGame\" is also used by the row of KlotskiGame"},
    {"a success id of another chapter",
     [](PuzzleCatalogueData& c) { c.puzzles[1].success = "Level1_Success_KlotskiGame"; },
     "the row of KlotskiGame: the success id \"Level1_Success_KlotskiGame\" is not of the form Level2_Success_X"},
    {"a skip id of the wrong form", [](PuzzleCatalogueData& c) { c.puzzles[1].skip = "Skip_Level2_Klotski"; },
     "the row of KlotskiGame: the skip id \"Skip_Level2_Klotski\" is not of the form Pass_Level2_X"},
    {"a chapter step that the managers send for two puzzles",
     [](PuzzleCatalogueData& c) {
         PuzzleCatalogueEntry scratch = Row("ScratchGame", 1, "Level1_Success_TimeClock");
         // Marked as sent by the manager, so that sharing the id with the chapter steps is allowed
         // and the clash left is the one with TimeClock's row.
         scratch.successByManager = true;
         c.puzzles.push_back(scratch);
     },
     "the row of ScratchGame: the analytics id \"Level1_Success_TimeClock\" is also used by the row of TimeClock"},
    {"a manager's id that no chapter step lists", [](PuzzleCatalogueData& c) { c.chapterSteps.clear(); },
     "the row of TimeClock: its success id \"Level1_Success_TimeClock\" is sent by the chapter manager but is not "
     "one of the chapter steps"},
    {"an unknown save-name form", [](PuzzleCatalogueData& c) { c.puzzles[0].saveName = "chapterQualified"; },
     "the row of LockGame: unknown save-name form \"chapterQualified\" (chapter, bare, cell, chapterNumbered, "
     "objectNumbered, objectId, none)"},
    {"a hint the manager unlocks without an id", [](PuzzleCatalogueData& c) { c.puzzles[0].hintByManager = true; },
     "the row of LockGame: hintByManager is set but it has no hint id"},
    {"a row without a puzzle", [](PuzzleCatalogueData& c) { c.puzzles.push_back(Row("", 3, "")); },
     "the row of (no puzzle): it names no puzzle class"},
    {"a chapter step of the wrong form",
     [](PuzzleCatalogueData& c) { c.chapterSteps.push_back("Level9_Success_Boom"); },
     "the chapter step \"Level9_Success_Boom\" is not of the form LevelN_Success_X"},
};

}  // namespace

// The baseline for the fault table: since the unbroken catalogue gives nothing, whatever a broken
// copy reports comes from its change.
TEST(PuzzleCatalogueCheck, AGoodCatalogueHasNoProblems) { EXPECT_TRUE(Problems(GoodCatalogue()).empty()); }

TEST(PuzzleCatalogueCheck, EachFaultIsReportedOnItsOwn) {
    for (const Fault& fault : kFaults) {
        PuzzleCatalogueData catalogue = GoodCatalogue();
        fault.breakIt(catalogue);
        // A list of exactly one message, so a fault that sets off a second rule fails as well.
        EXPECT_EQ(Problems(catalogue), std::vector<std::string>{fault.message}) << fault.name;
    }
}

// The shipped catalogue holds every puzzle of the game and passes on its own.
TEST(PuzzleCatalogueCheck, TheShippedCatalogueIsClean) {
    ShippedContent shipped;
    // Loading goes through the engine, so the runtime must be up, over the shipped content, before
    // the catalogue is read.
    engine::HeadlessRuntime runtime{shipped.Options()};
    PuzzleCatalogueData catalogue;
    ASSERT_TRUE(PuzzleCatalogue::Load(catalogue));
    // Exact totals, to be updated when a puzzle or chapter step is added or removed; they catch a
    // row that was lost while the rest stays valid.
    EXPECT_EQ(catalogue.puzzles.size(), 51u);
    EXPECT_EQ(catalogue.chapterSteps.size(), 22u);
    EXPECT_TRUE(Problems(catalogue).empty());
    // Find takes no catalogue, so this also covers the lookup by puzzle class name, not just the
    // copy loaded above.
    const PuzzleCatalogueEntry* sudoku = PuzzleCatalogue::Find("SodokuGame");
    ASSERT_TRUE(sudoku);
    EXPECT_EQ(sudoku->saveName, "bare");
    EXPECT_EQ(sudoku->skip, "Pass_Level1_SodokuGame");
    EXPECT_TRUE(sudoku->hintByManager);
    // The manager unlocks this puzzle's hint, so the row must not tell the puzzle to unlock it
    // too.
    EXPECT_FALSE(sudoku->UnlocksHint());
    EXPECT_EQ(sudoku->gives.sound, "s0_lianjiecz");
}

// A puzzle placed in a scene reads its ids from its row: a class without one is reported where it lies.
TEST(PuzzleCatalogueCheck, APlacedPuzzleWithoutARowIsReported) {
    ShippedContent shipped;
    engine::HeadlessRuntime runtime{shipped.Options()};
    engine::GameObject& closeUp = engine::GameObject::Create("DialsCloseUp");
    // Made inactive before the puzzle is added, which also shows that a puzzle on an inactive
    // object is still checked.
    closeUp.SetActive(false);
    closeUp.AddComponent<TurnDialsGame>();
    PuzzleCatalogueCheck check;
    // The file and path are handed in by the caller and come back unchanged in the report; the
    // object itself has no parent called Rooms.
    check.Add(closeUp, "Scenes/Chapter1.json", "Rooms/DialsCloseUp");
    std::vector<std::string> lines;
    // Uses ToString where the other tests take the bare message, because the file and path are
    // what is being tested. The good catalogue has no TurnDialsGame row and is otherwise valid, so
    // one line is expected.
    for (const engine::LoadProblem& problem : check.Check(GoodCatalogue())) lines.push_back(problem.ToString());
    EXPECT_EQ(lines, std::vector<std::string>{"Scenes/Chapter1.json: Rooms/DialsCloseUp: TurnDialsGame: the puzzle has "
                                              "no row in the puzzle catalogue (Resources/Json/PuzzleCatalogue.json)"});
}
