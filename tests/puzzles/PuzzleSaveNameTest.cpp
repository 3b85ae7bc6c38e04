/*
 * Builds save names for one puzzle object, "Clock", placed under a chapter manager, and compares
 * them with the exact strings expected. A table pairs each form's word with its enum value,
 * suffix, resulting name and whether that name is shared across the game. A second test sets the
 * global current chapter, which then takes the place of the manager above the puzzle.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "flow/SceneManagerBase.h"
#include "flow/ScenesGlobalManager.h"
#include "puzzles/PuzzleSaveName.h"
#include "tests/ContentFolder.h"

namespace {

class PuzzleSaveNames : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& chapter = engine::GameObject::Create("SceneManager_1");
        chapter.AddComponent<SceneManagerBase>();
        puzzle = &engine::GameObject::Create("Clock", &chapter.transform());
    }
    // The current manager is static and would outlast the test. It is cleared here, while the
    // runtime that holds the object still exists.
    void TearDown() override { ScenesGlobalManager::currentSceneManager = {}; }

    std::string NameOf(PuzzleSaveNameForm form, const std::string& suffix = "") const {
        return PuzzleSaveName::Of(form, puzzle->transform(), suffix);
    }

    ShippedContent shipped;
    // Comes after the content member because its options are taken from it.
    engine::HeadlessRuntime runtime{shipped.Options()};
    engine::GameObject* puzzle = nullptr;
};

struct FormCase {
    const char* word;
    PuzzleSaveNameForm form;
    const char* suffix;
    const char* name;
    // True where the name has no chapter part, so same-named puzzles in two chapters would share
    // it. The form with no name at all is false too.
    bool gameWide;
};

const FormCase kForms[] = {
    {"chapter", PuzzleSaveNameForm::Chapter, "", "SceneManager_1Clock", false},
    {"bare", PuzzleSaveNameForm::Bare, "", "Clock", true},
    {"cell", PuzzleSaveNameForm::Cell, "", "Sodoku_Clock", true},
    {"chapterNumbered", PuzzleSaveNameForm::ChapterNumbered, "1", "SceneManager_1Clock1", false},
    {"objectNumbered", PuzzleSaveNameForm::ObjectNumbered, "12", "Clock12", true},
    {"objectId", PuzzleSaveNameForm::ObjectId, "A7", "ClockA7", true},
    {"none", PuzzleSaveNameForm::None, "", "", false},
};

}  // namespace

TEST_F(PuzzleSaveNames, EachFormBuildsItsNameFromTheObjectNames) {
    for (const FormCase& c : kForms) {
        // Stops at the first word that doesn't parse to its form, since the later checks of that
        // row would be about another form.
        ASSERT_EQ(PuzzleSaveName::ParseForm(c.word), c.form) << c.word;
        EXPECT_EQ(NameOf(c.form, c.suffix), c.name) << c.word;
        EXPECT_EQ(PuzzleSaveName::IsGameWide(c.form), c.gameWide) << c.word;
    }
    // Words are matched with their case: "chapter" is a form, "Chapter" is not.
    EXPECT_FALSE(PuzzleSaveName::ParseForm("Chapter").has_value());
}

// The chapter part is the running chapter's manager once the game has found it, so two chapters'
// puzzles of one name keep apart; before that (the content checker) it is the manager above.
TEST_F(PuzzleSaveNames, TheChapterPartIsTheCurrentChaptersManager) {
    engine::GameObject& other = engine::GameObject::Create("SceneManager_2");
    ScenesGlobalManager::currentSceneManager = engine::Ref<SceneManagerBase>(&other.AddComponent<SceneManagerBase>());
    // The puzzle still sits under SceneManager_1, so this name shows that the current manager wins
    // over the parent.
    EXPECT_EQ(NameOf(PuzzleSaveNameForm::Chapter), "SceneManager_2Clock");
    EXPECT_EQ(NameOf(PuzzleSaveNameForm::Bare), "Clock");
}
