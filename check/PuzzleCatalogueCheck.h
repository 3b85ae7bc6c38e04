#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"

namespace engine {
class GameObject;
}
struct PuzzleCatalogueData;

// Checks the puzzle catalogue ("Resources/Json/PuzzleCatalogue.json") and the puzzles the content
// places against it: a row per puzzle class, a known save-name form, analytics ids of their
// chapter's form ("LevelN_Success_X", "Pass_LevelN_X") each used once across the rows and the
// chapters' own steps, and an id a row says the manager sends listed among those steps and named by
// no other row. The hints and rewards of a placed puzzle are checked against the tables with the
// other ids (IContentIds), its save name with the other save names.
class PuzzleCatalogueCheck {
public:
    static constexpr const char* kFile = "Resources/Json/PuzzleCatalogue.json";

    // Records the puzzles among the object's components.
    void Add(const engine::GameObject& object, const std::string& file, const std::string& path);
    // Reads the running content's catalogue and checks it and the recorded puzzles.
    std::vector<engine::LoadProblem> Check() const;
    // The checks of a catalogue already read (`placed`: the recorded puzzles).
    std::vector<engine::LoadProblem> Check(const PuzzleCatalogueData& catalogue) const;

    // Whether the content has a catalogue file (it counts as a checked file).
    static bool HasFile();

private:
    struct Placed {
        std::string type;
        std::string file;
        std::string path;
    };

    std::vector<Placed> placed_;
};
