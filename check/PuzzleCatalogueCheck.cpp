/*
 * Compares the puzzle catalogue with itself and with the puzzles found in the content. Add must
 * have seen the objects before Check runs, since Check only knows the puzzles recorded by then.
 * The catalogue's chapter steps are taken in first, because the rows are judged against them; the
 * rows follow, and last the placed puzzles are matched to the rows by type name. The helpers
 * append to one shared problem list, so problems come out in the order they are found.
 */
#include "check/PuzzleCatalogueCheck.h"

#include <exception>
#include <map>
#include <regex>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "puzzles/PuzzleCatalogue.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleSaveName.h"

namespace {

using engine::LoadProblem;

std::string Row(const PuzzleCatalogueEntry& entry) {
    return "the row of " + (entry.puzzle.empty() ? std::string("(no puzzle)") : entry.puzzle);
}

// The ids of the catalogue, each with who uses it first.
class IdUses {
public:
    // The list is shared with the caller and must outlive this object.
    explicit IdUses(std::vector<LoadProblem>& problems) : problems_(problems) {}

    void Use(const std::string& id, const std::string& user) {
        // emplace keeps the first user, so every later use of the id is reported against that one.
        const auto [first, fresh] = users_.emplace(id, user);
        if (!fresh)
            problems_.push_back({PuzzleCatalogueCheck::kFile, "",
                                 user + ": the analytics id \"" + id + "\" is also used by " + first->second});
    }

private:
    std::vector<LoadProblem>& problems_;
    std::map<std::string, std::string> users_;
};

void CheckIdForm(const std::string& id, const std::string& form, int chapter, const std::string& user,
                 std::vector<LoadProblem>& problems) {
    const std::string expected = form == "success" ? "Level" + std::to_string(chapter) + "_Success_"
                                                   : "Pass_Level" + std::to_string(chapter) + "_";
    // The id must start with the expected text and go on after it: for chapter 2,
    // "Level2_Success_Door" passes, while "Level2_Success_" alone and "Level3_Success_Door" do
    // not.
    if (id.rfind(expected, 0) != 0 || id.size() == expected.size())
        problems.push_back({PuzzleCatalogueCheck::kFile, "",
                            user + ": the " + form + " id \"" + id + "\" is not of the form " + expected + "X"});
}

// `managed`: the chapter steps the rows say their managers send, each for one puzzle only.
void CheckRow(const PuzzleCatalogueEntry& entry, const std::set<std::string>& steps, IdUses& ids, IdUses& managed,
              std::vector<LoadProblem>& problems) {
    const std::string row = Row(entry);
    // Puts the row's name in front of each message; a row can give several, as no check here ends
    // the others.
    auto report = [&](std::string message) {
        problems.push_back({PuzzleCatalogueCheck::kFile, "", row + ": " + std::move(message)});
    };
    if (entry.puzzle.empty()) report("it names no puzzle class");
    if (entry.chapter < 0 || entry.chapter > 5) report("chapter " + std::to_string(entry.chapter) + " is not 0 to 5");
    if (!PuzzleSaveName::ParseForm(entry.saveName))
        report("unknown save-name form \"" + entry.saveName +
               "\" (chapter, bare, cell, chapterNumbered, objectNumbered, objectId, none)");
    if (!entry.success.empty()) {
        CheckIdForm(entry.success, "success", entry.chapter, row, problems);
        if (!entry.successByManager) {
            // An id the puzzle sends itself must differ from the chapter steps too, which are
            // already in `ids`.
            ids.Use(entry.success, row);
        } else if (!steps.contains(entry.success)) {
            report("its success id \"" + entry.success +
                   "\" is sent by the chapter manager but is not one of the "
                   "chapter steps");
        } else {
            // Kept apart from `ids`: the chapter steps have entered this id there, so using it
            // again would report every correct row. Here only a second row with the same id
            // clashes.
            managed.Use(entry.success, row);
        }
    } else if (entry.successByManager) {
        report("successByManager is set but it has no success id");
    }
    if (!entry.skip.empty()) {
        CheckIdForm(entry.skip, "skip", entry.chapter, row, problems);
        // Skip ids share the list with the steps and the success ids, so a clash between the kinds
        // is found as well.
        ids.Use(entry.skip, row);
    }
    if (entry.hintByManager && entry.hint == 0) report("hintByManager is set but it has no hint id");
}

}  // namespace

void PuzzleCatalogueCheck::Add(const engine::GameObject& object, const std::string& file, const std::string& path) {
    // An object with two puzzle components is recorded twice, once for each type.
    for (const auto& component : object.components())
        if (dynamic_cast<const PuzzleGame*>(component.get()))
            placed_.push_back({engine::TypeNameOf(*component), file, path});
}

bool PuzzleCatalogueCheck::HasFile() {
    return engine::ContentFiles::Exists(engine::FileSystem::Combine(engine::Application::contentRoot(), kFile));
}

std::vector<LoadProblem> PuzzleCatalogueCheck::Check() const {
    PuzzleCatalogueData catalogue;
    try {
        // Without a catalogue the problem is put on each placed puzzle, so content that places no
        // puzzles passes.
        if (!PuzzleCatalogue::Load(catalogue)) {
            std::vector<LoadProblem> problems;
            for (const Placed& puzzle : placed_)
                problems.push_back({puzzle.file, puzzle.path,
                                    puzzle.type + ": the content has no puzzle catalogue (" + std::string(kFile) +
                                        ")"});
            return problems;
        }
    } catch (const std::exception& error) {
        // A catalogue that cannot be read gives a single problem, and the placed puzzles are not
        // compared with it.
        return {{kFile, "", error.what()}};
    }
    return Check(catalogue);
}

std::vector<LoadProblem> PuzzleCatalogueCheck::Check(const PuzzleCatalogueData& catalogue) const {
    std::vector<LoadProblem> problems;
    // Both lists write to `problems`, which is therefore declared before them.
    IdUses ids(problems);
    IdUses managed(problems);
    std::set<std::string> steps;
    for (const std::string& step : catalogue.chapterSteps) {
        // The whole step must match, with a chapter from 1 to 5 and at least one character after
        // the last underscore; static, so that the pattern is built only once.
        static const std::regex kStep("Level[1-5]_Success_.+");
        if (!std::regex_match(step, kStep))
            problems.push_back({kFile, "", "the chapter step \"" + step + "\" is not of the form LevelN_Success_X"});
        // A step of the wrong form is still recorded, so a row that names it is not also told that
        // the step is unknown.
        ids.Use(step, "the chapter steps");
        steps.insert(step);
    }
    std::set<std::string> puzzles;
    for (const PuzzleCatalogueEntry& entry : catalogue.puzzles) {
        // A repeated row is still checked below, so its ids may be reported as used twice too.
        // Rows without a puzzle name are left to CheckRow and do not count as repeats.
        if (!entry.puzzle.empty() && !puzzles.insert(entry.puzzle).second)
            problems.push_back({kFile, "", Row(entry) + ": the puzzle has a row already"});
        CheckRow(entry, steps, ids, managed, problems);
    }
    // Reported for each place, so a class without a row that is placed three times gives three
    // problems, each with its own file and path.
    for (const Placed& puzzle : placed_)
        if (!puzzles.contains(puzzle.type))
            problems.push_back({puzzle.file, puzzle.path,
                                puzzle.type + ": the puzzle has no row in the puzzle catalogue (" + std::string(kFile) +
                                    ")"});
    return problems;
}
