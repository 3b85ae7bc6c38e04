/*
 * Plays a room of tappable objects and checks what each kind does: dialogue and tips, callbacks,
 * rotation, show and hide switches, and swaps. A test usually taps an object, advances time or
 * finishes the conversation, and then reads which objects are active or which line is showing.
 * Saved state is tested either by restarting the session or by writing a record and calling
 * LoadData. Object, Get and Tap find things by name, so the names must match the fixture content.
 * The session and its dialogue system last for the whole test, so a conversation opened by one
 * step is still there for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bots/PlaySession.h"
#include "dialogue/DialogSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/InteractableCallBack.h"
#include "items/InteractableDialogue.h"
#include "items/InteractableItemBase.h"
#include "items/InteractableRotate.h"
#include "items/InteractableShowAndHide.h"
#include "items/InteractableShowAndHideBox.h"
#include "items/PickItem.h"
#include "items/SwapItem.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/dialogue/DialogueFixtureComponents.h"

namespace {

// The save records as a reader of the save files sees them.
struct ShowAndHideRecord {
    // Gates the two lists: while it is false, loading leaves the objects alone. The lists are
    // matched to the component's objects by position, and true in HideObj means that the object is
    // hidden.
    bool IsTrigger = false;
    std::vector<bool> ShowObj;
    std::vector<bool> HideObj;
};
ESCAPE_RECORD(ShowAndHideRecord, IsTrigger, ShowObj, HideObj)

struct ShowAndHideBoxRecord {
    // Has no trigger flag, so a box record is applied whenever it exists.
    std::vector<bool> ShowObj;
    std::vector<bool> HideObj;
};
ESCAPE_RECORD(ShowAndHideBoxRecord, ShowObj, HideObj)

// The interactables fixture (tests/items/content/) on a play session, tapped through the pointer
// path: a tap reaches an object only through its 2D collider.
class InteractablesTest : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        // Has to come before the launch, since the content names component types that must be
        // registered by then.
        RegisterDialogueFixtureComponents();
        return TestContentOptions(data.path(), "items/content");
    }

    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
    }

    // Any object of the room or the scene, active or not.
    static engine::GameObject& Object(const std::string& name) {
        // Find comes first and covers active objects. The walk below the room also reaches
        // inactive ones, but it needs the room itself to be active.
        if (engine::GameObject* found = engine::GameObject::Find(name)) return *found;
        if (engine::GameObject* room = engine::GameObject::Find("Room"))
            for (engine::Transform* t : room->GetComponentsInChildren<engine::Transform>(true))
                if (t->gameObject().name() == name) return t->gameObject();
        // Throwing makes a misspelled name fail the test with that name, instead of letting a null
        // pointer be used further on.
        throw std::runtime_error("no object " + name);
    }
    template <class T>
    static T& Get(const std::string& name) {
        // Gives the object's first component of type T, so asking for a base class such as
        // InteractableItemBase finds the derived one as well.
        T* component = Object(name).GetComponent<T>();
        if (!component) throw std::runtime_error(name + " has no such component");
        return *component;
    }
    static bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }
    static DialogSystem& dialog() { return DialogSystem::Instance(); }
    // 0 stands for no line loaded, so it must not be used as a real line id in the fixture.
    static int LineId() { return dialog().dialogueData ? dialog().dialogueData->DialogID : 0; }

    void Tap(const std::string& name) {
        // Goes through the input path, so a disabled collider makes the tap miss. The frame lets
        // the tapped object react before the test looks.
        session.input().TapObject(name);
        session.StepFrames(1);
    }
    // Taps the panel until the conversation has closed.
    void FinishConversation() {
        // The limit of 20 keeps a conversation that never closes from hanging the run. The second
        // before each tap gives the current line time to play.
        for (int taps = 0; taps < 20 && !dialog().IsEndDialoge; ++taps) {
            session.Advance(1);
            Tap("TapArea");
        }
        // A failed assertion returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(dialog().IsEndDialoge) << "the conversation did not close";
        // Work that waits for the end of the conversation, such as callbacks and follow-up lines,
        // gets these frames to run.
        session.StepFrames(2);
    }
    float DialZ() { return Object("Dial").transform().localEulerAngles().z; }

    // Has to stay above session, whose initializer reads the path from it.
    TempDir data{"items"};
    PlaySession session{Options(data)};
};

// ---------------------------------------------------------------- the base: taps, dialogue, tip

TEST_F(InteractablesTest, AOneTimeDialogueWithATipPlaysFirstThenShowsTheTip) {
    Tap("Sign");
    EXPECT_EQ(LineId(), 3201);
    FinishConversation();
    Tap("Sign");
    EXPECT_TRUE(dialog().IsEndDialoge) << "the played conversation started again";
    // The tip may sit in any text below TipTrans, so the loop collects a match over all of them.
    bool tipShown = false;
    for (engine::Text* text : Object("TipTrans").GetComponentsInChildren<engine::Text>())
        tipShown = tipShown || text->text() == "一块旧牌子";
    EXPECT_TRUE(tipShown);
}

TEST_F(InteractablesTest, ALoopingDialogueReplaysOnEveryTapAndNeverShowsTheTip) {
    Get<InteractableItemBase>("Sign").loop = true;
    for (int round = 0; round < 2; ++round) {
        Tap("Sign");
        EXPECT_EQ(LineId(), 3201) << "round " << round;
        EXPECT_FALSE(dialog().IsEndDialoge);
        FinishConversation();
    }
    // No text object at all below TipTrans means that no tip was created in either round.
    EXPECT_TRUE(Object("TipTrans").GetComponentsInChildren<engine::Text>().empty());
}

TEST_F(InteractablesTest, ANonInteractableObjectGetsNoTapsUntilSwitchedBack) {
    auto& dial = Get<InteractableRotate>("Dial");
    dial.SetInteractable(false);
    // Switching an object off works through its collider: with that disabled, the tap below cannot
    // reach it.
    EXPECT_FALSE(Object("Dial").GetComponent<engine::BoxCollider2D>()->enabled());
    Tap("Dial");
    session.Advance(0.5);
    EXPECT_FLOAT_EQ(DialZ(), 0);
    dial.SetInteractable(true);
    EXPECT_TRUE(dial.Interactable());
    Tap("Dial");
    session.Advance(0.5);
    // The same tap now turns the dial by -90 degrees, which reads back as 270. This also shows
    // that the first tap failed because of the switch and not because it missed.
    EXPECT_NEAR(DialZ(), 270, 1e-3);
}

TEST_F(InteractablesTest, SetVisibleShowsAndHidesTheObject) {
    engine::GameObject& bell = Object("Bell");
    auto& component = *bell.GetComponent<InteractableDialogue>();
    component.SetVisible(false);
    EXPECT_FALSE(bell.activeSelf());
    // A second identical call must leave the state as it is, so callers need not ask first.
    component.SetVisible(false);
    EXPECT_FALSE(bell.activeSelf());
    component.SetVisible(true);
    EXPECT_TRUE(bell.activeInHierarchy());
}

// ---------------------------------------------------------------- callback and dialogue kinds

TEST_F(InteractablesTest, ACallbackWaitingForTheDialogueRunsOnceItHasClosed) {
    engine::GameObject& bell = engine::GameObject::Create("Chime", &Object("Room").transform());
    bell.transform().SetLocalPosition({300, -700, 0});
    // Without a collider the tap would never reach an object built in code.
    bell.AddComponent<engine::BoxCollider2D>().SetSize({200, 200});
    auto& callBack = bell.AddComponent<InteractableCallBack>();
    callBack.isAdddialogue = true;
    callBack.dialogue = 3001;
    callBack.loop = true;
    callBack.isWaitDialog = true;
    int calls = 0;
    callBack.OnClick.AddListener(callBack, [&calls] { ++calls; });
    // Lets the new object start before it is tapped.
    session.StepFrames(1);
    Tap("Chime");
    EXPECT_EQ(LineId(), 3001);
    session.Advance(1);
    // A second into the open conversation the callback still has not run, so it waits for the
    // close and not for a delay.
    EXPECT_EQ(calls, 0);
    FinishConversation();
    EXPECT_EQ(calls, 1);
}

TEST_F(InteractablesTest, ADialogueObjectPlaysItsLineOnEveryTap) {
    // The second round shows that having been played once does not stop this kind from playing its
    // line again.
    for (int round = 0; round < 2; ++round) {
        Tap("Bell");
        EXPECT_EQ(LineId(), 3003) << "round " << round;
        FinishConversation();
    }
}

// ---------------------------------------------------------------- rotation

TEST_F(InteractablesTest, ARotationTurnsOnceAndIgnoresATapWithinTheInterval) {
    int rotations = 0;
    auto& dial = Get<InteractableRotate>("Dial");
    dial.OnRotate.AddListener(dial, [&rotations] { ++rotations; });
    Tap("Dial");
    session.Advance(0.2);
    EXPECT_NEAR(DialZ(), 270, 1e-3) << "-90 degrees, read back in [0, 360)";
    EXPECT_EQ(rotations, 1);
    // This tap falls inside the interval and is dropped, not queued: the angle stays at 270. The
    // tap about 0.2 seconds later is accepted and gives 270 - 90 = 180, with two rotations counted
    // for three taps.
    Tap("Dial");
    session.Advance(0.2);
    EXPECT_NEAR(DialZ(), 270, 1e-3);
    Tap("Dial");
    session.Advance(0.2);
    EXPECT_NEAR(DialZ(), 180, 1e-3);
    EXPECT_EQ(rotations, 2);
}

TEST_F(InteractablesTest, ATurnStillRunningIsFinishedBeforeTheNextStarts) {
    int rotations = 0;
    auto& dial = Get<InteractableRotate>("Dial");
    // A slow turn, so that the second tap arrives while the first is still running.
    dial.rotateTime = 1;
    dial.OnRotate.AddListener(dial, [&rotations] { ++rotations; });
    Tap("Dial");
    session.Advance(0.4);
    Tap("Dial");
    // The second tap completes the running turn at once and raises its event. The next turn then
    // starts from the full 270 and ends at 180; starting from a half-done angle it would land
    // elsewhere.
    EXPECT_EQ(rotations, 1);
    session.Advance(1.2);
    EXPECT_NEAR(DialZ(), 180, 1e-3);
    EXPECT_EQ(rotations, 2);
}

TEST_F(InteractablesTest, TheRotationTypeSetsTheAxesTurnedTogether) {
    struct Case {
        RotateType type;
        engine::Vector3 weights;
    };
    // A weight of 1 means that the axis takes the full angle. The last entry is a value outside
    // the enum and has to fall back to turning z alone.
    const Case cases[] = {{RotateType::X, {1, 0, 0}},   {RotateType::Y, {0, 1, 0}},
                          {RotateType::Z, {0, 0, 1}},   {RotateType::XY, {1, 1, 0}},
                          {RotateType::XZ, {1, 0, 1}},  {RotateType::YZ, {0, 1, 1}},
                          {RotateType::XYZ, {1, 1, 1}}, {static_cast<RotateType>(9), {0, 0, 1}}};
    for (const Case& c : cases) {
        engine::Vector3 w = InteractableRotate::AxisWeights(c.type);
        EXPECT_EQ(w, c.weights) << static_cast<int>(c.type);
    }
    auto& dial = Get<InteractableRotate>("Dial");
    dial.Type = RotateType::YZ;
    // Flips the sign: 30 degrees read back as 30 instead of 330. With YZ both axes get the full
    // angle and x stays at 0.
    dial.isAnticlockwise = true;
    dial.rotateAngleOnce = 30;
    Tap("Dial");
    session.Advance(0.2);
    engine::Vector3 angles = Object("Dial").transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.y, 30, 1e-3);
    EXPECT_NEAR(angles.z, 30, 1e-3);
}

// ---------------------------------------------------------------- show and hide

TEST_F(InteractablesTest, AWaitingSwitchWhoseDialogueWasPlayedSwitchesAtOnce) {
    // Marks the conversation that the door waits for as already played, without playing it.
    dialog().completedDialogList.push_back(3001);
    Tap("Door");
    EXPECT_TRUE(Active("DoorOpen"));
    EXPECT_FALSE(Active("DoorClosed"));
}

TEST_F(InteractablesTest, AWaitingSwitchChangesOnlyAfterTheConversationThenPlaysItsFollowUp) {
    int changes = 0;
    auto& door = Get<InteractableShowAndHide>("Door");
    door.OnChanged.AddListener(door, [&changes] { ++changes; });
    Tap("Door");
    EXPECT_EQ(LineId(), 3001);
    // The tap has opened the conversation, but the objects must not change until it closes.
    EXPECT_FALSE(Active("DoorOpen"));
    FinishConversation();
    EXPECT_TRUE(Active("DoorOpen"));
    EXPECT_EQ(changes, 1);
    // The follow-up starts without a further tap, within the frames that FinishConversation steps
    // after the close.
    EXPECT_EQ(LineId(), 3102);
}

TEST_F(InteractablesTest, AClosedSwitchIgnoresTaps) {
    Get<InteractableShowAndHide>("Drawer").isClosed = true;
    Tap("Drawer");
    EXPECT_FALSE(Active("DrawerOpen"));
    // The save name is "Room" followed by the object's name. An empty result shows that the
    // ignored tap did not write a record either.
    EXPECT_FALSE(SaveSystem::LoadFromJSON<ShowAndHideRecord>("RoomDrawer"));
}

TEST_F(InteractablesTest, ASwitchWithNoObjectsIsNeverSaved) {
    auto& drawer = Get<InteractableShowAndHide>("Drawer");
    drawer.ShowObj.clear();
    drawer.HideObj.clear();
    // Called directly, so neither a tap nor a closed switch can be the reason that nothing is
    // saved.
    drawer.ShowAndHide();
    EXPECT_FALSE(SaveSystem::LoadFromJSON<ShowAndHideRecord>("RoomDrawer"));
}

TEST_F(InteractablesTest, ARecordShorterThanTheObjectListsAppliesToTheObjectsItCovers) {
    auto& drawer = Get<InteractableShowAndHide>("Drawer");
    // The component now has two objects to show, while the record below has one flag. Flag 0 shows
    // DrawerOpen; LampOn has no flag and must stay as it is.
    drawer.ShowObj.push_back(Object("LampOn"));
    SaveSystem::SaveByJSON("RoomDrawer", ShowAndHideRecord{true, {true}, {true}}, true);
    drawer.LoadData();
    EXPECT_TRUE(Active("DrawerOpen"));
    EXPECT_FALSE(Active("DrawerClosed"));
    EXPECT_FALSE(Active("LampOn"));
}

TEST_F(InteractablesTest, AnUntriggeredRecordChangesNothingButABoxRecordAlwaysApplies) {
    // Both lists say true, so the drawer staying shut can be put down to IsTrigger being false.
    SaveSystem::SaveByJSON("RoomDrawer", ShowAndHideRecord{false, {true}, {true}}, true);
    Get<InteractableShowAndHide>("Drawer").LoadData();
    EXPECT_FALSE(Active("DrawerOpen"));
    SaveSystem::SaveByJSON("RoomLamp", ShowAndHideBoxRecord{{true}, {true}}, true);
    Get<InteractableShowAndHideBox>("Lamp").LoadData();
    EXPECT_TRUE(Active("LampOn"));
    EXPECT_FALSE(Active("LampOff"));
}

TEST_F(InteractablesTest, ABoxSwitchIsSavedAndRestoredAfterARestart) {
    Tap("Lamp");
    EXPECT_TRUE(Active("LampOn"));
    // The session loads the room anew, so the lit lamp afterwards has to come from the record that
    // the tap wrote.
    session.Restart();
    session.StepFrames(2);
    EXPECT_TRUE(Active("LampOn"));
    EXPECT_FALSE(Active("LampOff"));
}

// ---------------------------------------------------------------- swaps

TEST_F(InteractablesTest, ASwapTogglesOnEveryTapUntilItCanNoLongerSwap) {
    auto& box = Get<SwapItem>("Box");
    // The fixture's box swaps once and then switches itself off; this lets it go back and forth.
    box.Disposable = false;
    Tap("Box");
    EXPECT_TRUE(Active("BoxOpen"));
    Tap("Box");
    EXPECT_FALSE(Active("BoxOpen"));
    EXPECT_TRUE(Active("BoxClosed"));
    // Stops the swapping but leaves the box tappable: the tap still arrives and Interactable stays
    // true. That differs from a used-up disposable swap, which also loses its collider.
    box.SetCanSwap(false);
    Tap("Box");
    EXPECT_FALSE(Active("BoxOpen"));
    EXPECT_TRUE(box.Interactable());
}

TEST_F(InteractablesTest, ASavedDisposableSwapReloadsOpenAndNoLongerInteractable) {
    Tap("Box");
    session.Restart();
    session.StepFrames(2);
    EXPECT_TRUE(Active("BoxOpen"));
    EXPECT_FALSE(Active("BoxClosed"));
    // The spent state has to be restored along with the open look, or the box could be tapped
    // again after a restart.
    EXPECT_FALSE(Get<SwapItem>("Box").Interactable());
    EXPECT_FALSE(Object("Box").GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(InteractablesTest, ASwapShowsItsUntakenPickableItemWithTheOpenLookAndAfterARestart) {
    auto& box = Get<SwapItem>("Box");
    box.Disposable = false;
    EXPECT_FALSE(Active("Coin"));
    Tap("Box");
    EXPECT_TRUE(Active("Coin"));
    Tap("Box");
    EXPECT_FALSE(Active("Coin"));
    // The third tap leaves the box open again, which is the state that the restart has to bring
    // back together with the coin.
    Tap("Box");
    session.Restart();
    session.StepFrames(2);
    EXPECT_TRUE(Active("BoxOpen"));
    EXPECT_TRUE(Active("Coin"));
}

TEST_F(InteractablesTest, ASwapLeavesATakenPickableItemHiddenWhicheverLookShows) {
    // Stands in for an earlier pick-up. LoadData is not called on the coin, so the box has to
    // learn from the save that it is taken.
    SaveSystem::SaveByJSON("PickItemCoin12001", PickItemData{false, {0, 0, 0}, false, true}, true);
    Get<SwapItem>("Box").Disposable = false;
    Tap("Box");
    EXPECT_TRUE(Active("BoxOpen"));
    EXPECT_FALSE(Active("Coin"));
    Tap("Box");
    EXPECT_FALSE(Active("Coin"));
    Tap("Box");
    session.Restart();
    session.StepFrames(2);
    EXPECT_TRUE(Active("BoxOpen"));
    EXPECT_FALSE(Active("Coin"));
}

TEST_F(InteractablesTest, ASwapLeavesAnUnsavedPickableItemTakenInThisRunHidden) {
    auto& coin = Get<PickItem>("Coin");
    // With saving off there is no record to consult, so the box has to respect the live isPicked
    // flag as well.
    coin.isSaveData = false;
    coin.isPicked = true;
    Tap("Box");
    EXPECT_TRUE(Active("BoxOpen"));
    EXPECT_FALSE(Active("Coin"));
}

}  // namespace
