/*
 * Saves and loads a puzzle component's record, which holds a position, a list of positions and a
 * list of smaller records, and compares both the exact text on disk and the values read back.
 * Played() supplies a filled record, and two constants hold the text expected for it and for a
 * default one. The component tests go through SaveData and LoadData, while the map test calls
 * SaveSystem directly. Hand-written save files cover lenient reading and the refusal of a whole
 * file for one misfit deep inside.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "persistence/JsonTypeRegiter.h"
#include "persistence/SaveSystem.h"
#include "tests/persistence/BoxPushingGame.h"
#include "tests/persistence/SaveTestSupport.h"

using engine::GameObject;
using engine::LogCapture;
using engine::Vector2;

namespace {

// The saved form of Played() and of a fresh record.
constexpr const char* kPlayedBytes =
    R"({"player":{"x":1.0,"y":2.0},"targets":[{"x":3.0,"y":1.0},{"x":4.0,"y":1.0}],)"
    R"("boxes":[{"position":{"x":3.0,"y":1.0},"onTarget":true},{"position":{"x":2.5,"y":0.0},"onTarget":false}],)"
    R"("moves":7,"isSolved":false})";
// Empty lists and default values are written out in full rather than left out, and a zero float
// appears as 0.0 where a zero int appears as 0.
constexpr const char* kFreshBytes =
    R"({"player":{"x":0.0,"y":0.0},"targets":[],"boxes":[],"moves":0,"isSolved":false})";

class NestedRecordTest : public ::testing::Test, public SaveFixture {
protected:
    static BoxPushingGame& Puzzle() { return GameObject::Create("Sokoban").AddComponent<BoxPushingGame>(); }

    // isSolved is left at its default, which the expected text shows as false. The coordinates,
    // 2.5 included, are values a float holds exactly, so neither the text nor the equality checks
    // need rounding.
    static BoxPushingGame::GameData Played() {
        BoxPushingGame::GameData data;
        data.player = {1, 2};
        data.targets = {{3, 1}, {4, 1}};
        data.boxes = {{{3, 1}, true}, {{2.5f, 0}, false}};
        data.moves = 7;
        return data;
    }
};

// Compares member by member, so a member added to GameData must be added here too or a difference
// in it goes unnoticed.
void ExpectSame(const BoxPushingGame::GameData& actual, const BoxPushingGame::GameData& expected) {
    EXPECT_EQ(actual.player, expected.player);
    EXPECT_EQ(actual.targets, expected.targets);
    // ASSERT leaves only this helper when the sizes differ, which keeps the loop from indexing
    // past the shorter list. The calling test carries on.
    ASSERT_EQ(actual.boxes.size(), expected.boxes.size());
    for (size_t i = 0; i < actual.boxes.size(); ++i) {
        EXPECT_EQ(actual.boxes[i].position, expected.boxes[i].position) << "box " << i;
        EXPECT_EQ(actual.boxes[i].onTarget, expected.boxes[i].onTarget) << "box " << i;
    }
    EXPECT_EQ(actual.moves, expected.moves);
    EXPECT_EQ(actual.isSolved, expected.isSolved);
}

}  // namespace

TEST_F(NestedRecordTest, ARecordNestedInAComponentIsSavedAndLoadedThroughTheSaveStore) {
    BoxPushingGame& puzzle = Puzzle();
    puzzle.data = Played();
    puzzle.SaveData();
    EXPECT_EQ(
        ReadSave("Sokoban"),
        R"({"player":{"x":1.0,"y":2.0},"targets":[{"x":3.0,"y":1.0},{"x":4.0,"y":1.0}],)"
        R"("boxes":[{"position":{"x":3.0,"y":1.0},"onTarget":true},{"position":{"x":2.5,"y":0.0},"onTarget":false}],)"
        R"("moves":7,"isSolved":false})");
    EXPECT_EQ(ReadSave("AllFileText"), R"(["Sokoban"])");

    // A second component starts with its own data, so a match with Played() has to come from the
    // file.
    BoxPushingGame& next = Puzzle();
    next.LoadData();
    ExpectSame(next.data, Played());
}

TEST_F(NestedRecordTest, NestedRecordsReadLenientlyAndKeepTheirDefaultsForWhatIsMissing) {
    WriteSave("Sokoban", R"({"boxes": [{"position": {"x": 5}, "onTarget": "True"}, null, {}],)"
                         R"( "moves": "12", "isSolved": "1", "hint": "ignored"})");
    BoxPushingGame& puzzle = Puzzle();
    puzzle.LoadData();
    // The first box has no y, so its position becomes {5, 0}. The null and the empty object still
    // take their places as default boxes, which is why three boxes are expected and not one.
    BoxPushingGame::GameData expected;
    expected.boxes = {{{5, 0}, true}, {}, {}};
    expected.moves = 12;
    expected.isSolved = true;
    ExpectSame(puzzle.data, expected);
}

TEST_F(NestedRecordTest, AValueThatDoesNotFitDeepInsideIsReportedWithItsPathAndNothingIsApplied) {
    WriteSave("Sokoban", R"({"moves": 3, "boxes": [{}, {"position": "here"}]})");
    BoxPushingGame& puzzle = Puzzle();
    // Filled beforehand so that the comparison with a default record shows two things: the old
    // data is gone, and the valid "moves": 3 that stands before the misfit was not kept.
    puzzle.data = Played();
    LogCapture log;
    puzzle.LoadData();
    ExpectSame(puzzle.data, BoxPushingGame::GameData{});
    EXPECT_TRUE(log.Contains("Failed to load file to " + SavePath("Sokoban")));
    EXPECT_TRUE(log.Contains(R"(at "boxes[1].position": expected an object, found string)"));
}

// Maps go through the JSON library's own conversion, which finds the record's functions by their
// declaration alone.
TEST_F(NestedRecordTest, MapsOfNestedRecordsAreSavedByKeyAndReadLeniently) {
    using Levels = std::map<std::string, BoxPushingGame::GameData>;
    // level2 is given first, but std::map sorts its keys, so level1 comes first in the file.
    SaveSystem::SaveByJSON("Levels", Levels{{"level2", {}}, {"level1", Played()}}, false);
    EXPECT_EQ(ReadSave("Levels"), std::string(R"({"level1":)") + kPlayedBytes + R"(,"level2":)" + kFreshBytes + "}");
    const std::optional<Levels> back = SaveSystem::LoadFromJSON<Levels>("Levels");
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    ExpectSame(back->at("level1"), Played());
    ExpectSame(back->at("level2"), BoxPushingGame::GameData{});

    WriteSave("Levels", R"({"level3": {"moves": "5"}})");
    EXPECT_EQ(SaveSystem::LoadFromJSON<Levels>("Levels")->at("level3").moves, 5);
}

TEST_F(NestedRecordTest, NestedRecordTypesAreKnownByTheirQualifiedNames) {
    JsonTypeRegiter::Register();
    for (const std::type_index type :
         {std::type_index(typeid(BoxPushingGame::GameData)), std::type_index(typeid(BoxPushingGame::Box))}) {
        // Goes from type to name and back, so two types sharing a name, or a name that cannot be
        // looked up, would fail here.
        const std::string name = JsonTypeRegiter::FullNameOf(type);
        EXPECT_EQ(JsonTypeRegiter::adapters().nameToType(name), type) << name;
    }
    EXPECT_EQ(JsonTypeRegiter::FullNameOf(typeid(BoxPushingGame::GameData)), "BoxPushingGame::GameData");
}
