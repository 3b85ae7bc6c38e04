/*
 * Pins down how records turn into JSON and back. Test records are declared with ESCAPE_RECORD,
 * written with JsonConvert::ToJson and compared as literal text, so that field order and number
 * format are fixed along with the values. Reading is checked from both sides: some mismatches are
 * converted, missing members keep their defaults, and others throw a JsonReadError that carries
 * the path to the value. The converting rules come from JsonTypeRegiter, whose registration
 * outlasts a single test, so the fixture restores it around each of its tests.
 */
#include <gtest/gtest.h>

#include <limits>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "persistence/JsonRecordField.h"
#include "persistence/JsonTypeRegiter.h"
#include "tests/persistence/SaveTestSupport.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::ordered_json;

namespace Game::ClickItem {

struct PickItemData {
    int itemId = 0;
    bool isPicked = false;
};
// The macro is used in the record's own namespace, where nlohmann's argument-dependent lookup
// expects to find conversion functions.
ESCAPE_RECORD(PickItemData, itemId, isPicked)

}  // namespace Game::ClickItem

namespace {

// The gap before 7 shows that the underlying value is written; by position, Broken would be 2.
enum class DoorState { Closed = 0, Open = 1, Broken = 7 };

// The defaults of -1 and "unset" differ from what a failed conversion yields, so a field that was
// never touched can be told from one that was read as 0.
struct AdapterRecord {
    int count = -1;
    bool flag = false;
    std::string label = "unset";
    float scale = -1;
    DoorState door = DoorState::Closed;
    Vector2 point{-1, -1};
    Vector3 position{-1, -1, -1};
    Quaternion rotation{-1, -1, -1, -1};
    std::vector<std::string> names;
};
ESCAPE_RECORD(AdapterRecord, count, flag, label, scale, door, point, position, rotation, names)

struct ObjectRecord {
    // A Ref can tell that its object is gone and a raw pointer cannot, so the test destroys only
    // the object behind target.
    Ref<GameObject> target;
    GameObject* raw = nullptr;
};
ESCAPE_RECORD(ObjectRecord, target, raw)

struct TypeRecord {
    // std::type_index has no default constructor, so the field needs some type to start with.
    std::type_index type = typeid(void);
};
ESCAPE_RECORD(TypeRecord, type)

// As wide as the widest records of the game, and wider.
struct WideRecord {
    // Every field starts with the number in its own name, which lets one running counter check
    // both order and values.
    int f00 = 0;
    int f01 = 1;
    int f02 = 2;
    int f03 = 3;
    int f04 = 4;
    int f05 = 5;
    int f06 = 6;
    int f07 = 7;
    int f08 = 8;
    int f09 = 9;
    int f10 = 10;
    int f11 = 11;
    int f12 = 12;
    int f13 = 13;
    int f14 = 14;
    int f15 = 15;
    int f16 = 16;
    int f17 = 17;
    int f18 = 18;
    int f19 = 19;
    int f20 = 20;
    int f21 = 21;
    int f22 = 22;
    int f23 = 23;
    int f24 = 24;
    int f25 = 25;
    int f26 = 26;
    int f27 = 27;
    int f28 = 28;
    int f29 = 29;
    int f30 = 30;
    int f31 = 31;
    int f32 = 32;
    int f33 = 33;
    int f34 = 34;
    int f35 = 35;
    int f36 = 36;
    int f37 = 37;
    int f38 = 38;
    int f39 = 39;
};
// The test expects the fields back in the order of this list, so it has to follow the declarations
// above.
ESCAPE_RECORD(WideRecord, f00, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16, f17, f18,
              f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39)

class JsonValueTest : public ::testing::Test {
protected:
    JsonValueTest() { JsonTypeRegiter::Register(); }
    // Registers again because a test may have removed the adapters, and the next one must not
    // inherit that.
    ~JsonValueTest() override { JsonTypeRegiter::Register(); }

    // Expects text that parses to something other than null: null gives an empty optional, and
    // value() would then throw.
    static AdapterRecord Read(const std::string& text) {
        return JsonConvert::FromJson<AdapterRecord>(Json::parse(text)).value();
    }
};

}  // namespace

TEST_F(JsonValueTest, ARecordIsAnObjectWithItsFieldsInDeclarationOrder) {
    AdapterRecord record;
    record.count = 3;
    record.flag = true;
    record.label = "门";
    record.scale = 0.5f;
    record.door = DoorState::Broken;
    record.point = {1, 2};
    // Whole numbers in float fields keep a decimal part in the text, so -2 is written as -2.0.
    record.position = {1.5f, -2, 0};
    // The constructor takes w first while the JSON lists it last, so this 1 appears as "w":1.0.
    record.rotation = Quaternion(1, 0, 0, 0);
    record.names = {"a", "b"};
    EXPECT_EQ(JsonConvert::ToJson(record).dump(),
              R"({"count":3,"flag":true,"label":"门","scale":0.5,"door":7,"point":{"x":1.0,"y":2.0},)"
              R"("position":{"x":1.5,"y":-2.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
              R"("names":["a","b"]})");
}

TEST_F(JsonValueTest, FloatsAreWrittenWidenedToDoubleAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.1f is not exactly 0.1, and widening it to double makes the difference visible as
    // 0.10000000149011612. 16777216 is 2 to the power of 24, up to which a float holds every whole
    // number.
    for (const Case& c : {Case{0.5f, "0.5"}, Case{0.1f, "0.10000000149011612"}, Case{-3.25f, "-3.25"},
                          Case{1e-8f, "9.99999993922529e-09"}, Case{16777216.0f, "16777216.0"}}) {
        AdapterRecord record;
        record.scale = c.value;
        const Json json = JsonConvert::ToJson(record);
        EXPECT_EQ(json["scale"].dump(), c.text);
        // Compared exactly, since the longer text narrows back to the very same float.
        EXPECT_EQ(Read(json.dump()).scale, c.value) << c.text;
    }
}

TEST_F(JsonValueTest, NumbersNarrowToFloat) {
    EXPECT_EQ(Read(R"({"scale": 0.1})").scale, 0.1f);
    // A JSON integer is accepted for a float field.
    EXPECT_EQ(Read(R"({"scale": 2})").scale, 2.0f);
    // 1e300 fits a double but not a float; it becomes infinity and is not reported as an error.
    EXPECT_EQ(Read(R"({"scale": 1e300})").scale, std::numeric_limits<float>::infinity());
}

TEST_F(JsonValueTest, LenientReadingsOfStringsAndNumbers) {
    struct Case {
        const char* json;
        int count;
        bool flag;
        const char* label;
    };
    // For an int, spaces around the digits are allowed, and text that is not a whole int gives 0,
    // not the default of -1; "99999999999" is out of range and gives 0 too. For a bool, "1" and
    // "true" in any letter case count as true, but here a leading space makes it false. For a
    // string, a number becomes its own digits; 18446744073709551615 is the largest unsigned 64-bit
    // value and would change if it went through a signed type or a double.
    const Case cases[] = {
        {R"({"count": "42"})", 42, false, "unset"},
        {R"({"count": "-17"})", -17, false, "unset"},
        {R"({"count": " 8 "})", 8, false, "unset"},
        {R"({"count": ""})", 0, false, "unset"},
        {R"({"count": "abc"})", 0, false, "unset"},
        {R"({"count": "12abc"})", 0, false, "unset"},
        {R"({"count": "3.5"})", 0, false, "unset"},
        {R"({"count": "99999999999"})", 0, false, "unset"},
        {R"({"flag": "true"})", -1, true, "unset"},
        {R"({"flag": "TRUE"})", -1, true, "unset"},
        {R"({"flag": "tRuE"})", -1, true, "unset"},
        {R"({"flag": "1"})", -1, true, "unset"},
        {R"({"flag": "yes"})", -1, false, "unset"},
        {R"({"flag": "0"})", -1, false, "unset"},
        {R"({"flag": ""})", -1, false, "unset"},
        {R"({"flag": " true"})", -1, false, "unset"},
        {R"({"label": 7})", -1, false, "7"},
        {R"({"label": -12})", -1, false, "-12"},
        {R"({"label": 18446744073709551615})", -1, false, "18446744073709551615"},
        {R"({"label": 2.5})", -1, false, "2.5"},
    };
    for (const Case& c : cases) {
        const AdapterRecord record = Read(c.json);
        // All three fields are compared in each case, which also shows that reading one leaves the
        // others at their defaults.
        EXPECT_EQ(record.count, c.count) << c.json;
        EXPECT_EQ(record.flag, c.flag) << c.json;
        EXPECT_EQ(record.label, c.label) << c.json;
    }
}

TEST_F(JsonValueTest, MissingAndNullMembersKeepTheDefaultsAndUnknownOnesAreIgnored) {
    const AdapterRecord record = Read(R"({"count": null, "other": [1, 2], "position": {"y": 5}})");
    // null counts as missing and leaves -1, unlike an empty string, which would give 0.
    EXPECT_EQ(record.count, -1);
    EXPECT_EQ(record.label, "unset");
    EXPECT_EQ(record.position, Vector3(-1, 5, -1)) << "vectors are read member by member";
}

TEST_F(JsonValueTest, VectorsAndRotationsAreReadMemberByMember) {
    // The rotation names w first, yet members are matched by name, so the result is the same as
    // for x, y, z, w.
    const AdapterRecord record = Read(R"({"point": {"x": 0.25}, "rotation": {"w": 1, "x": 0, "y": 0, "z": 0},)"
                                      R"( "position": {"z": 3, "y": 2, "x": 1}})");
    EXPECT_EQ(record.point, Vector2(0.25f, -1));
    EXPECT_EQ(record.position, Vector3(1, 2, 3)) << "members in any order";
    EXPECT_EQ(record.rotation, Quaternion(1, 0, 0, 0));
}

TEST_F(JsonValueTest, ValuesOfAWrongKindAreErrorsThatSayWhere) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The conversions have limits: the string "3.5" reads as 0, but the number 1.5 is an error,
    // and the string "1" is a valid flag while the number 1 is not. 4294967296 is 2 to the power
    // of 32 and would wrap to 0 if cut to 32 bits; -2147483649 is one below the smallest int.
    const Case cases[] = {
        {R"({"count": true})", "count"},
        {R"({"count": 1.5})", "count"},
        {R"({"count": 4294967296})", "count"},
        {R"({"count": -2147483649})", "count"},
        {R"({"count": [1]})", "count"},
        {R"({"flag": 1})", "flag"},
        {R"({"label": true})", "label"},
        {R"({"label": {}})", "label"},
        {R"({"scale": "0.5"})", "scale"},
        {R"({"door": "1"})", "door"},
        {R"({"position": [1, 2, 3]})", "position"},
        {R"({"position": {"x": "1"}})", "position.x"},
        {R"({"names": "a"})", "names"},
        {R"({"names": ["a", ["b"]]})", "names[1]"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.json);
            // Reached only when nothing was thrown, which is itself the failure.
            ADD_FAILURE() << c.json << " was read";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.path(), c.path) << c.json << ": " << error.what();
        }
    }
    EXPECT_THROW(Read("[]"), JsonReadError) << "a record is an object";
}

TEST_F(JsonValueTest, ThePathOfAnErrorGoesThroughNestedRecordsAndLists) {
    try {
        // The empty first room is valid, as missing members keep their defaults, and "x" converts
        // to 0. The first real error is therefore the object at index 2 of the second room.
        JsonConvert::FromJson<SaveTestChapter>(Json::parse(R"({"rooms": [{}, {"pickedIds": [1, "x", {}]}]})"));
        FAIL() << "was read";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.path(), "rooms[1].pickedIds[2]");
        EXPECT_NE(std::string(error.what()).find("rooms[1].pickedIds[2]"), std::string::npos);
    }
}

TEST_F(JsonValueTest, ListsReplaceTheirContentAndNullElementsReadAsDefaults) {
    SaveTestRoom room;
    room.pickedIds = {9, 9, 9};
    // Reads into a room that already has content: the three nines vanish instead of being appended
    // to. A null element has no earlier value to keep, so it becomes 0, and "3" is converted.
    JsonValue<SaveTestRoom>::Read(Json::parse(R"({"pickedIds": [1, null, "3"]})"), room);
    EXPECT_EQ(room.pickedIds, (std::vector<int>{1, 0, 3}));
}

TEST_F(JsonValueTest, NestedRecordsRoundTrip) {
    SaveTestChapter chapter;
    chapter.chapterName = "Chapter1";
    // The first room stays at its defaults, so the round trip must also keep an entry in which
    // nothing was set.
    chapter.rooms.resize(2);
    chapter.rooms[1].pickedIds = {12001, 12002};
    chapter.rooms[1].volume = 0.75f;
    chapter.current.roomName = "Hall";
    const SaveTestChapter back =
        JsonConvert::FromJson<SaveTestChapter>(Json::parse(JsonConvert::ToJson(chapter).dump())).value();
    EXPECT_EQ(back.chapterName, "Chapter1");
    ASSERT_EQ(back.rooms.size(), 2u);
    EXPECT_EQ(back.rooms[1].pickedIds, chapter.rooms[1].pickedIds);
    EXPECT_EQ(back.rooms[1].volume, 0.75f);
    EXPECT_EQ(back.current.roomName, "Hall");
}

TEST_F(JsonValueTest, TheRecordMacroGivesNlohmannConversions) {
    SaveTestRoom room;
    room.roomName = "Attic";
    // The plain assignment uses the conversion supplied by the macro, without JsonConvert.
    const Json json = room;
    EXPECT_EQ(json.dump(), R"({"currentIndex":0,"roomName":"Attic","isOpen":false,"volume":1.0,"pickedIds":[]})");
    // The lenient reading of strings applies on this route as well.
    EXPECT_EQ(Json::parse(R"({"roomName": "Cellar", "isOpen": "TRUE"})").get<SaveTestRoom>().isOpen, true);
}

TEST_F(JsonValueTest, AJsonNullIsNoRecord) {
    // A default-constructed Json is null, and that is reported as an empty optional, not as a
    // record full of defaults.
    EXPECT_FALSE(JsonConvert::FromJson<SaveTestRoom>(Json()).has_value());
    EXPECT_TRUE(JsonConvert::FromJson<Json>(Json()).has_value()) << "JSON itself keeps its null";
}

TEST(JsonValueObjectTest, SceneObjectsAreWrittenByNameAndNullOrDestroyedOnesAsPrefabNull) {
    TempDir data;
    // One temporary folder serves as both save folder and content root, since the test loads no
    // content.
    engine::HeadlessRuntime rt(engine::RuntimeOptions{.persistentDataPath = data.path(), .contentRoot = data.path()});
    // This test does not use the fixture, so it registers the adapters itself.
    JsonTypeRegiter::Register();
    GameObject& door = GameObject::Create("Door");
    GameObject& lamp = GameObject::Create("Lamp");
    ObjectRecord record{Ref<GameObject>(door), &lamp};
    EXPECT_EQ(JsonConvert::ToJson(record).dump(), R"({"target":{"name":"Door"},"raw":{"name":"Lamp"}})");

    // Destroy only marks the door until the next step. The writer has to respect that mark,
    // because the object has not been freed yet.
    GameObject::Destroy(&door);
    EXPECT_EQ(JsonConvert::ToJson(record)["target"].dump(), R"({"name":"Prefab为Null"})") << "marked for destruction";
    rt.Step();
    EXPECT_EQ(JsonConvert::ToJson(record)["target"].dump(), R"({"name":"Prefab为Null"})") << "freed";
    EXPECT_EQ(JsonConvert::ToJson(ObjectRecord{}).dump(),
              R"({"target":{"name":"Prefab为Null"},"raw":{"name":"Prefab为Null"}})");

    ObjectRecord read{Ref<GameObject>(lamp), &lamp};
    // The JSON names an object other than lamp, so unchanged pointers prove that the name was not
    // used to look anything up.
    JsonValue<ObjectRecord>::Read(Json::parse(R"({"target": {"name": "Other"}, "raw": {"name": "Other"}})"), read);
    EXPECT_EQ(read.target.get(), &lamp) << "references are not restored";
    EXPECT_EQ(read.raw, &lamp);
}

TEST_F(JsonValueTest, TypeDescriptorsAreWrittenAsTheirFullNameAndFoundByIt) {
    TypeRecord record{typeid(SaveTestRoom)};
    EXPECT_EQ(JsonConvert::ToJson(record).dump(), R"({"type":"SaveTestRoom"})");
    EXPECT_EQ(JsonConvert::FromJson<TypeRecord>(Json::parse(R"({"type":"SaveTestChapter"})"))->type,
              std::type_index(typeid(SaveTestChapter)));
    // A built-in type is found by its name in the language.
    EXPECT_EQ(JsonConvert::FromJson<TypeRecord>(Json::parse(R"({"type":"float"})"))->type,
              std::type_index(typeid(float)));
    // An unknown name is an error; the field does not quietly keep its default.
    EXPECT_THROW(JsonConvert::FromJson<TypeRecord>(Json::parse(R"({"type":"NoSuchType"})")), JsonReadError);
}

TEST_F(JsonValueTest, WithoutTheAdaptersTheSerializerIsStrict) {
    JsonTypeRegiter::Unregister();
    // The same inputs are read without complaint while the adapters are registered.
    EXPECT_THROW(Read(R"({"count": "42"})"), JsonReadError);
    EXPECT_THROW(Read(R"({"flag": "true"})"), JsonReadError);
    EXPECT_THROW(Read(R"({"label": 7})"), JsonReadError);
    // The record holds vectors, which have no writer now. This is a std::logic_error, since the
    // cause is the setup and not the data.
    EXPECT_THROW(JsonConvert::ToJson(AdapterRecord{}), std::logic_error) << "no vector exporter";
    // Puts the adapters back to show that strictness ends with registration; the destructor covers
    // the case where an exception leaves the test early.
    JsonTypeRegiter::Register();
    EXPECT_EQ(Read(R"({"count": "42"})").count, 42);
}

TEST_F(JsonValueTest, RegisteringAgainChangesNothing) {
    // The text written with one registration in place is the reference for the one after three.
    const std::string before = JsonConvert::ToJson(AdapterRecord{}).dump();
    JsonTypeRegiter::Register();
    JsonTypeRegiter::Register();
    EXPECT_EQ(JsonConvert::ToJson(AdapterRecord{}).dump(), before);
    EXPECT_EQ(Read(R"({"count": "abc"})").count, 0) << "the later string-to-int rule stays in force";
}

TEST_F(JsonValueTest, WideRecordsKeepEveryFieldInOrder) {
    const Json json = JsonConvert::ToJson(WideRecord{});
    ASSERT_EQ(json.size(), 40u);
    int i = 0;
    for (const auto& [key, value] : json.items()) {
        // Pads to two digits: 5 gives f05 and 12 gives f12.
        EXPECT_EQ(key, (i < 10 ? "f0" : "f") + std::to_string(i));
        // The counter advances here, after the key check has used it, so both checks of a round
        // see the same number.
        EXPECT_EQ(value.get<int>(), i++);
    }
    // Only the last field is supplied, and 7 differs from its default of 39, so reading must reach
    // the end of the list.
    EXPECT_EQ(JsonConvert::FromJson<WideRecord>(Json::parse(R"({"f39": "7"})"))->f39, 7);
}

TEST_F(JsonValueTest, RecordsInsideNamespacesWorkTheSame) {
    const Game::ClickItem::PickItemData item{12001, true};
    EXPECT_EQ(JsonConvert::ToJson(item).dump(), R"({"itemId":12001,"isPicked":true})");
    const auto back =
        JsonConvert::FromJson<Game::ClickItem::PickItemData>(Json::parse(R"({"itemId":"12003","isPicked":"1"})"));
    EXPECT_EQ(back->itemId, 12003);
    EXPECT_TRUE(back->isPicked);
    // The registered name carries its namespaces.
    EXPECT_EQ(JsonTypeRegiter::FullNameOf(typeid(Game::ClickItem::PickItemData)), "Game::ClickItem::PickItemData");
}
