/*
 * Feeds hand-built objects to a SaveNameCheck and compares its reports, word for word in most
 * cases, with what is expected. A test marks the chapters it needs, adds objects with a chapter
 * number, a file and a path, and then asks for the collisions or for the refused names. The number
 * decides which names meet: one chapter's names meet each other and those of the shared scenes,
 * while game-wide names meet across chapters. The order of the adds matters, because a report
 * names the later object first and the earlier holder of the name after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/SaveNameCheck.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "flow/SceneUIManager.h"
#include "persistence/ISaveNames.h"
#include "tests/ContentFolder.h"
#include "tests/check/TableIdUser.h"
#include "tests/flow/GameFlowFixture.h"

using engine::GameObject;

namespace {

// Says its object's name, a name that carries no chapter's name (a bare-named puzzle's).
class GameWideRecord : public engine::Component, public ISaveNames {
public:
    // The answer follows the object's name, so a test picks the save name through Make: an object
    // made as "Sodoku" yields the one record "Sodoku".
    std::vector<std::string> SaveNames() const override { return {gameObject().name()}; }
    bool SaveNamesAreGameWide() const override { return true; }
};

class SaveNames : public ::testing::Test {
protected:
    // An inactive object with `Component`, as the checker sees a built tree: no hook has run.
    template <class Component>
    const GameObject& Make(const std::string& name) {
        // The object is made inactive before the component is added. In the other order the
        // component would join an active object, and its hooks could run.
        GameObject& object = GameObject::Create(name);
        object.SetActive(false);
        object.AddComponent<Component>();
        return object;
    }

    // Turns the problems into plain lines, so that a failed comparison prints the whole reports
    // and the order is checked as well.
    std::vector<std::string> Collisions() const {
        std::vector<std::string> lines;
        for (const engine::LoadProblem& problem : names.Collisions()) lines.push_back(problem.ToString());
        return lines;
    }

    // The order of these members matters: the runtime's initialiser calls shipped.Options(), so
    // the content must be constructed before it and outlive it.
    ShippedContent shipped;
    engine::HeadlessRuntime runtime{shipped.Options()};
    SaveNameCheck names;
};

}  // namespace

TEST_F(SaveNames, OneNameInTwoChaptersIsNoCollisionButTheSharedScenesNamesAreInEach) {
    names.MarkChapter(3);
    names.MarkChapter(4);
    names.Add(3, Make<flowtest::TestPersistent>("Drawer"), "a.json", "Room/Drawer");
    names.Add(4, Make<flowtest::TestPersistent>("Drawer"), "b.json", "Room/Drawer");
    names.Add(SaveNameCheck::kShared, Make<flowtest::TestPersistent>("Clock"), "title.json", "Clock");
    names.Add(4, Make<flowtest::TestPersistent>("Clock"), "b.json", "Hall/Clock");
    // The boot scene is no chapter: the title scene's objects are not alive beside it.
    names.Add(0, Make<flowtest::TestPersistent>("Clock"), "boot.json", "Clock");
    // Of the five objects only the Clock of chapter 4 is reported, against the title's. The two
    // Drawers sit in different chapters, and the Clock added under 0 meets nobody.
    EXPECT_EQ(Collisions(), std::vector<std::string>{"b.json: Hall/Clock: TestPersistent: the save name \"Clock\" is "
                                                     "also used by 'Clock' (TestPersistent) in title.json"});
}

// The same path and the same component type in a shared scene and in a chapter count as one
// record. The path alone tells the third object apart, and it gives one report although two
// earlier objects hold its name.
TEST_F(SaveNames, AChaptersOwnCopyOfATitleManagerIsTheSameRecord) {
    names.MarkChapter(3);
    names.Add(SaveNameCheck::kShared, Make<flowtest::TestPersistent>("Progress"), "title.json", "Progress");
    names.Add(3, Make<flowtest::TestPersistent>("Progress"), "a.json", "Progress");
    EXPECT_TRUE(Collisions().empty()) << "the copy gives way to the title's when entered from it";
    names.Add(3, Make<flowtest::TestPersistent>("Progress"), "a.json", "Hall/Progress");
    EXPECT_EQ(Collisions().size(), 1u) << "another object under the name still collides";
}

// What rides on the manager comes with the copy: the hub below it is the title's hub too.
TEST_F(SaveNames, WhatRidesOnTheCopyIsTheSameRecordToo) {
    names.MarkChapter(3);
    names.Add(SaveNameCheck::kShared, Make<flowtest::TestPersistent>("Bar"), "title.json", "Manager/Canvas/Bar");
    names.Add(3, Make<flowtest::TestPersistent>("Bar"), "a.json", "Manager/Canvas/Bar");
    EXPECT_TRUE(Collisions().empty());
    // Name, file and path are those of the object before it. Only the component type differs, and
    // that is enough for a report.
    names.Add(3, Make<GameWideRecord>("Bar"), "a.json", "Manager/Canvas/Bar");
    EXPECT_EQ(Collisions().size(), 1u) << "another kind of record at the same place still collides";
}

TEST_F(SaveNames, AComponentThatNamesItsRecordsIsTakenAtItsWord) {
    const GameObject& hub = Make<SceneUIManager>("Canvas");
    // The component just added is the last of the list. Its two names have nothing to do with the
    // object's name "Canvas", which is why a TestPersistent called "Canvas" can be added below
    // without a collision.
    EXPECT_EQ(SaveNameCheck::SaveNamesOf(*hub.components().back()),
              (std::vector<std::string>{"UnlockedItemIdList", "UnlockedInfoIdList"}));
    names.Add(3, hub, "a.json", "Canvas");
    names.Add(3, Make<flowtest::TestPersistent>("Canvas"), "a.json", "Room/Canvas");
    EXPECT_TRUE(Collisions().empty());
    names.Add(3, Make<flowtest::TestPersistent>("UnlockedInfoIdList"), "a.json", "Room/UnlockedInfoIdList");
    // A reserved name belongs to no object, so the report shows the text given here where it would
    // otherwise show a path, a type and a file.
    names.Reserve("Room", "the game's own record");
    names.Add(3, Make<flowtest::TestPersistent>("Room"), "a.json", "Room");
    EXPECT_EQ(Collisions(), (std::vector<std::string>{
                                "a.json: Room/UnlockedInfoIdList: TestPersistent: the save name \"UnlockedInfoIdList\" "
                                "is also used by 'Canvas' (SceneUIManager) in a.json",
                                "a.json: Room: TestPersistent: the save name \"Room\" is also used by the game's own "
                                "record"}));
}

// A record under a name the save store refuses is never written: the player would lose it.
TEST_F(SaveNames, ANameTheSaveStoreRefusesIsReported) {
    names.Add(3, Make<flowtest::TestPersistent>("AllFileText"), "a.json", "Room/AllFileText");
    names.Add(3, Make<flowtest::TestPersistent>(".tmp-Box"), "a.json", "Room/.tmp-Box");
    names.Add(SaveNameCheck::kShared, Make<flowtest::TestPersistent>("Box"), "title.json", "Box");
    // TableIdUser has no save names to give, so its object may bear the refused name without a
    // report. "Box" shows the other side: only the ".tmp-" form is refused, not the word after it.
    names.Add(3, Make<TableIdUser>("AllFileText"), "a.json", "Hall/AllFileText");
    std::vector<std::string> refused;
    for (const engine::LoadProblem& problem : names.Refused()) refused.push_back(problem.ToString());
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "a.json: Room/AllFileText: TestPersistent: the save store refuses the save name "
                           "\"AllFileText\" (the index of the saves has that name): nothing it saves is kept",
                           "a.json: Room/.tmp-Box: TestPersistent: the save store refuses the save name \".tmp-Box\" "
                           "(names of that form are taken by temporary files): nothing it saves is kept"}));
}

// A name without a chapter's name is the same file in every chapter: it collides across chapters,
// with chapter-qualified names too, while other names still do not.
TEST_F(SaveNames, AGameWideNameCollidesAcrossChapters) {
    names.MarkChapter(3);
    names.MarkChapter(5);
    names.Add(3, Make<GameWideRecord>("Sodoku"), "a.json", "Room/Sodoku");
    names.Add(5, Make<GameWideRecord>("Sodoku"), "c.json", "Hall/Sodoku");
    names.Add(5, Make<flowtest::TestPersistent>("Drawer"), "c.json", "Hall/Drawer");
    names.Add(3, Make<flowtest::TestPersistent>("Drawer"), "a.json", "Room/Drawer");
    // This name is an ordinary one in a chapter of its own, yet it is reported because the earlier
    // holder is game-wide. Both reports point to the first holder in a.json, not to each other.
    names.Add(4, Make<flowtest::TestPersistent>("Sodoku"), "b.json", "Attic/Sodoku");
    EXPECT_EQ(Collisions(), (std::vector<std::string>{
                                "c.json: Hall/Sodoku: GameWideRecord: the save name \"Sodoku\" is also used by "
                                "'Room/Sodoku' (GameWideRecord) in a.json",
                                "b.json: Attic/Sodoku: TestPersistent: the save name \"Sodoku\" is also used by "
                                "'Room/Sodoku' (GameWideRecord) in a.json"}));
}
