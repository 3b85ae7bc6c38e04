/*
 * Gathers the problems of the tables, the content trees and the added checks into one result. Run
 * loads the tables first, because the id lookups made during the tree walk need them. The engine's
 * check then hands over each tree, and one visit per object feeds the id, save-name and puzzle
 * checks. The last two only collect during the walk and give their findings afterwards, since they
 * compare objects across trees.
 */
#include "check/GameContentCheck.h"

#include <functional>

#include "check/ContentIdCheck.h"
#include "check/DialogueChainCheck.h"
#include "check/ItemTableCheck.h"
#include "check/PuzzleCatalogueCheck.h"
#include "check/SaveNameCheck.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Application.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/ScenesGlobalManager.h"
#include "persistence/DataManager.h"

namespace {

constexpr const char* kTablesFolder = "Resources/Json/";
constexpr const char* kTables[] = {"ItemData.json", "DialogueData.json", "AdTip.json"};

void Report(std::vector<engine::LoadProblem>& problems, std::vector<engine::LoadProblem> found) {
    for (engine::LoadProblem& problem : found) {
        // Logged before the move, which may leave the problem's strings empty.
        engine::Log::Error(problem.ToString());
        problems.push_back(std::move(problem));
    }
}

// The save-name group of a tree: a chapter's scene and the templates of its bundle share one; the title
// scene's objects are seen by every chapter; any other tree is a group of its own.
class GroupOfTree {
public:
    // Keeps a reference, so the SaveNameCheck must outlive this object.
    explicit GroupOfTree(SaveNameCheck& names) : names_(names) {}

    int operator()(const engine::ContentCheck::Tree& tree) {
        if (tree.buildIndex == ScenesGlobalManager::kTitleSceneIndex) return SaveNameCheck::kShared;
        // A scene brings its own build index; a tree without one is placed by the name of its
        // bundle.
        int index = tree.buildIndex;
        if (index < 0) index = ChapterIndexOfTemplate(tree);
        if (index >= 0 && ScenesGlobalManager::IsChapterIndex(index)) {
            names_.MarkChapter(index);
            return index;
        }
        // Trees outside the chapters keep their build index if they have one; the others get 1000,
        // 1001 and so on, which stay apart from scenes as long as build indices are below 1000.
        return tree.buildIndex >= 0 ? tree.buildIndex : kFirstOtherGroup + others_++;
    }

private:
    static constexpr int kFirstOtherGroup = 1000;

    // The chapter content "Scene" + k comes from the bundle "scene" + k with the templates the
    // chapter makes beside it: all of them belong to build index k + 2.
    static int ChapterIndexOfTemplate(const engine::ContentCheck::Tree& tree) {
        if (tree.bundle.rfind("scene", 0) != 0) return -1;
        const std::string number = tree.bundle.substr(5);
        // Only one or two digits may follow, so std::stoi can neither throw nor overflow: "scene3"
        // gives 3 + kGuideSceneIndex, while "scene" and "scenery" give -1.
        if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::stoi(number) + ScenesGlobalManager::kGuideSceneIndex;
    }

    SaveNameCheck& names_;
    int others_ = 0;
};

// Loads the game's tables; false, with the reason reported, when one of them does not load.
bool LoadTables(std::vector<engine::LoadProblem>& problems) {
    try {
        DataManager::LoadTables();
        return true;
    } catch (const std::exception& e) {
        // The problem names the folder, not a file; the exception's text is all that can point to
        // the table at fault.
        Report(problems, {{std::string(kTablesFolder), "", e.what()}});
        return false;
    }
}

int TableFileCount() {
    int count = 0;
    // Exists adds 1 or 0, so a table that is absent is not counted as read.
    for (const char* table : kTables)
        count += engine::ContentFiles::Exists(engine::FileSystem::Combine(engine::Application::contentRoot(),
                                                                          std::string(kTablesFolder) + table));
    return count;
}

void CheckTables(std::vector<engine::LoadProblem>& problems) {
    Report(problems, ItemTableCheck::Check(DataManager::itemDataList, std::string(kTablesFolder) + "ItemData.json"));
    Report(problems,
           DialogueChainCheck::Check(DataManager::dialogDataList, std::string(kTablesFolder) + "DialogueData.json"));
}

}  // namespace

std::string GameContentCheck::Result::Summary() const {
    const std::string count = problems.empty()       ? "no errors"
                              : problems.size() == 1 ? "1 error"
                                                     : std::to_string(problems.size()) + " errors";
    return "content check: " + count + " in " + std::to_string(files) + " files";
}

void GameContentCheck::AddCheck(ExtraCheck check) { extraChecks_.push_back(std::move(check)); }

GameContentCheck::Result GameContentCheck::Run() {
    Result result;
    // A failed load does not end the run: only the checks that need the tables are left out, so
    // one broken table does not bring a report for every id.
    const bool tablesLoaded = LoadTables(result.problems);
    SaveNameCheck saveNames;
    PuzzleCatalogueCheck puzzles;
    saveNames.Reserve(DataManager::PickedItemsSaveName, "the game's list of picked items");
    GroupOfTree groupOf(saveNames);
    std::vector<CheckedObject> objects;
    std::vector<engine::LoadProblem> treeProblems;
    engine::ContentCheck check([&](const engine::ContentCheck::Tree& tree) {
        // Asked once per tree and kept for all its objects; a second call could give the same tree
        // another group number.
        const int group = groupOf(tree);
        // A std::function with a name, because the lambda has to call itself for the children.
        const std::function<void(const engine::GameObject&, const std::string&)> visit =
            [&](const engine::GameObject& object, const std::string& path) {
                // File and path are kept as text, since the added checks run after the trees are
                // gone.
                objects.push_back({tree.file, path});
                if (tablesLoaded) Report(treeProblems, ContentIdCheck::Check(object, tree.file, path));
                saveNames.Add(group, object, tree.file, path);
                puzzles.Add(object, tree.file, path);
                // The path grows by one name per level: a child "Door" of the root "Room" is
                // visited as "Room/Door".
                for (const engine::Transform* child : object.transform().children())
                    visit(child->gameObject(), path + "/" + child->gameObject().name());
            };
        for (const engine::GameObject* root : tree.roots) visit(*root, root->name());
    });
    const std::vector<engine::LoadProblem> found = check.Check();
    result.problems.insert(result.problems.end(), found.begin(), found.end());
    // These were logged during the walk, so they are inserted directly; Report would log them
    // twice.
    result.problems.insert(result.problems.end(), treeProblems.begin(), treeProblems.end());
    if (tablesLoaded) CheckTables(result.problems);
    Report(result.problems, saveNames.Collisions());
    Report(result.problems, saveNames.Refused());
    Report(result.problems, puzzles.Check());
    // HasFile counts as 1 or 0: 37 content files, three tables and a catalogue make 41.
    result.files = static_cast<int>(check.files().size()) + TableFileCount() + PuzzleCatalogueCheck::HasFile();
    for (const ExtraCheck& extra : extraChecks_) {
        Result further = extra(objects);
        Report(result.problems, std::move(further.problems));
        result.files += further.files;
    }
    return result;
}
