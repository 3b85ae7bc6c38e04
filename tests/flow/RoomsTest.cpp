/*
 * Plays a small chapter through a whole session and checks how rooms, their views, conversations,
 * animation waits and room-change buttons work together. Tests start from a loaded chapter, tap
 * objects or call the chapter manager, step frames, and then read the object tree, the save folder
 * and the log. What an earlier run left behind is made by writing a record or playing something
 * first and then restarting on the same data folder. Lookups by name throw when the object is
 * missing, so a test ends with that name in its message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "dialogue/DialogSystem.h"
#include "dialogue/UIAnim.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/SceneManager.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "flow/FadeRoomChange.h"
#include "flow/RoomChangeComponent.h"
#include "flow/RoomComponent.h"
#include "flow/ScenesGlobalManager.h"
#include "items/InteractableShowAndHide.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/flow/fixture/RoomsFixtureChapter.h"
#include "tests/flow/fixture/RoomsFixtureComponents.h"

namespace {

// The rooms fixture (tests/flow/content-rooms/) on a play session, tapped through the pointer path.
// The hall has three views (Wall, Desk, Window); the library has none.
class RoomsTest : public ::testing::Test {
protected:
    // Runs while `session` is being constructed, so the component types are registered before the
    // session loads content that uses them.
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterRoomsFixtureComponents();
        return TestContentOptions(data.path(), "flow/content-rooms");
    }

    // The session launches during member construction, so a failed launch is first reported here.
    // A fatal failure in `SetUp` keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        WaitForChapter();
    }

    // Steps up to 600 frames until an object tagged `Scene` exists, then runs one more second. The
    // bound turns a chapter that never loads into a failure instead of an endless loop.
    void WaitForChapter() {
        for (int i = 0; i < 600 && !engine::GameObject::FindWithTag("Scene"); ++i) session.StepFrames(1);
        ASSERT_NE(engine::GameObject::FindWithTag("Scene"), nullptr) << "the chapter did not load";
        session.Advance(1);
    }

    // Throws instead of returning null, because a fatal gtest assertion cannot be used in a
    // function that returns a value. By default gtest catches the exception and reports it as a
    // failure of the running test.
    static engine::GameObject& Object(const std::string& name) {
        if (engine::GameObject* found = GameProbe::Find(name)) return *found;
        throw std::runtime_error("no object " + name);
    }
    template <class T>
    static T& Get(const std::string& name) {
        // A missing component throws as a missing object does, so callers can use the reference
        // without a check.
        T* component = Object(name).GetComponent<T>();
        if (!component) throw std::runtime_error(name + " has no such component");
        return *component;
    }
    // Takes the parents into account. Where a test needs the state of a view by itself, even
    // inside a hidden room, it reads `activeSelf` instead.
    static bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }
    static RoomsFixtureChapter& chapter() {
        return *engine::GameObject::FindWithTag("Scene")->GetComponent<RoomsFixtureChapter>();
    }
    static DialogSystem& dialog() { return DialogSystem::Instance(); }
    // The overlay of the room changes' half fade.
    static bool Fading() {
        return ScenesGlobalManager::Instance().sceneChangeAnimator->NormalBg->gameObject().activeSelf();
    }

    // Steps one more frame after the tap so that its effects can be read. A test about the frame
    // of the click itself calls `TapObject` directly.
    void Tap(const std::string& name) {
        session.input().TapObject(name);
        session.StepFrames(1);
    }
    // Waits a second before each tap on the dialogue and gives up after 20 taps, so a conversation
    // that cannot end fails the test instead of looping for ever.
    void FinishConversation() {
        for (int taps = 0; taps < 20 && dialog().InConversation(); ++taps) {
            session.Advance(1);
            Tap("TapArea");
        }
        ASSERT_FALSE(dialog().InConversation()) << "the conversation did not close";
    }
    bool Saved(const std::string& name) const {
        return engine::FileSystem::ReadAllText(data.path() + "/GameDatas/" + name).has_value();
    }
    // The folder is made first, since the data folder may not hold one yet. Tests that write a
    // record restart afterwards, so that it is read while the chapter loads.
    void WriteSaved(const std::string& name, const std::string& text) const {
        engine::FileSystem::CreateDir(data.path() + "/GameDatas");
        ASSERT_TRUE(engine::FileSystem::WriteAllText(data.path() + "/GameDatas/" + name, text));
    }
    // Keeps the data folder, so saved records carry over. References taken before the call belong
    // to the ended run, so objects have to be looked up again.
    void Restart() {
        session.Restart();
        ASSERT_TRUE(session.launched()) << session.launchError();
        WaitForChapter();
    }

    // Declared before the session, which takes its path: it is built first and destroyed last, so
    // it outlives the run that writes into it.
    TempDir data{"rooms"};
    PlaySession session{Options(data)};
};

// ---------------------------------------------------------------- rooms and their views

TEST_F(RoomsTest, ARoomWithoutViewsWritesNoRecordAndSubscribesToNoButton) {
    auto& library = Get<RoomComponent>("Library");
    auto& button = Get<InteractableShowAndHide>("ToDesk");
    // Counted before `LoadData`, so an unchanged number afterwards shows that the room attached
    // nothing to the button it was given.
    const size_t listeners = button.OnChanged.listenerCount();
    library.changeButtons = {engine::Ref<InteractableShowAndHide>(&button)};
    library.LoadData();
    library.SaveData();
    library.SaveCurrentSmallRoom();
    EXPECT_EQ(button.OnChanged.listenerCount(), listeners);
    // A room's record is named by the chapter's record name followed by the object's name, here
    // `Scene0` and `Library`.
    EXPECT_FALSE(Saved("Scene0Library"));
    EXPECT_FALSE(library.HideButton());
    EXPECT_TRUE(Get<RoomComponent>("Hall").HideButton());
}

TEST_F(RoomsTest, AFreshChapterShowsTheFirstViewAndTheRoomsManagerIsTheChapter) {
    EXPECT_TRUE(Active("Wall"));
    EXPECT_FALSE(Object("Desk").activeSelf());
    EXPECT_FALSE(Object("Window").activeSelf());
    EXPECT_EQ(Get<RoomComponent>("Hall").ParentSceneManager(), &chapter());
    EXPECT_EQ(Get<RoomChangeComponent>("ToLibrary").SceneManager(), &chapter());
}

TEST_F(RoomsTest, ASavedViewPastTheRoomsViewsOpensOnTheFirstWithAnError) {
    // The hall has three views, so its indexes run from 0 to 2 and 7 is past the end. The room
    // falls back to index 0 and names the bad number in the log.
    WriteSaved("Scene0Hall", R"({"currentRoomIndex": 7})");
    Restart();
    EXPECT_TRUE(Active("Wall"));
    EXPECT_FALSE(Object("Window").activeSelf());
    EXPECT_TRUE(session.log().Contains("has no view 7"));
}

TEST_F(RoomsTest, AViewChangeThatLeavesNoViewShownKeepsTheLastRecord) {
    // The desk is the second view, so the tap saves index 1.
    Tap("ToDesk");
    ASSERT_EQ(engine::FileSystem::ReadAllText(data.path() + "/GameDatas/Scene0Hall").value_or(""),
              R"({"currentRoomIndex":1})");
    // Switched off without going through the room, which leaves no active view. The save then has
    // no index to write, so it logs that and leaves the 1 in place.
    Object("Desk").SetActive(false);
    Get<RoomComponent>("Hall").SaveCurrentSmallRoom();
    EXPECT_EQ(engine::FileSystem::ReadAllText(data.path() + "/GameDatas/Scene0Hall").value_or(""),
              R"({"currentRoomIndex":1})");
    EXPECT_TRUE(session.log().Contains("shows none of its views"));
}

TEST_F(RoomsTest, ViewsOfAnInactiveRoomAreRestoredToo) {
    // The first record selects room 1, the library, and the second selects view 2 of the hall, the
    // window. The hall is thus hidden when its view is restored.
    WriteSaved("Scene0", R"({"currentRoomIndex": 1})");
    WriteSaved("Scene0Hall", R"({"currentRoomIndex": 2})");
    Restart();
    EXPECT_TRUE(Active("Library"));
    EXPECT_FALSE(Object("Hall").activeSelf());
    // `activeSelf` is needed here: inside the hidden hall the window is never active in the
    // hierarchy, restored or not.
    EXPECT_TRUE(Object("Window").activeSelf()) << "the hidden hall's view was not restored";
    EXPECT_FALSE(Object("Wall").activeSelf());
}

// ---------------------------------------------------------------- the chapter manager's room switch

TEST_F(RoomsTest, NoRoomAndIndexMinusOneBothLeaveForTheNextChapterWithTheFadeAndKeepTheRoom) {
    // The two overloads that mean "leave this chapter": a null room, with the cast picking the
    // pointer version, and the index -1.
    const std::vector<std::function<void(SceneManagerBase&)>> forms = {
        [](SceneManagerBase& m) { m.LoadTargetRoom(static_cast<RoomComponent*>(nullptr)); },
        [](SceneManagerBase& m) { m.LoadTargetRoom(-1); },
    };
    for (size_t form = 0; form < forms.size(); ++form) {
        SCOPED_TRACE("form " + std::to_string(form));
        RoomComponent* before = chapter().CurrentRoom();
        forms[form](chapter());
        // Compared straight after the call, before a frame passes: leaving the chapter does not
        // touch its current room.
        EXPECT_EQ(chapter().CurrentRoom(), before);
        EXPECT_TRUE(Object("FadeBg").activeInHierarchy()) << "no fade to the next chapter";
        // Four seconds cover both the fade and the loading of the next chapter.
        session.Advance(4);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Chapter1");
        EXPECT_TRUE(Active("Corridor"));
        // Back to the first chapter for the next form.
        WriteSaved("ScenesGlobalManager", R"({"currentSceneIndex": 2})");
        // The restart reads the scene index just written, so the second form starts from the same
        // chapter as the first.
        Restart();
    }
}

TEST_F(RoomsTest, AnIndexSelectsTheRoomAndSavesItAndOnePastTheRoomsChangesNothing) {
    // Index 1 is the library. The switch and the save both happen within the call, as no frame is
    // stepped before the checks.
    chapter().LoadTargetRoom(1);
    EXPECT_TRUE(Active("Library"));
    EXPECT_FALSE(Object("Hall").activeSelf());
    EXPECT_EQ(engine::FileSystem::ReadAllText(data.path() + "/GameDatas/Scene0").value_or(""),
              R"({"currentRoomIndex":1})");
    // Past the last room: the library stays up and the log names the rejected index.
    chapter().LoadTargetRoom(5);
    EXPECT_TRUE(Active("Library"));
    EXPECT_TRUE(session.log().Contains("Room 5 cannot be shown"));
}

// ---------------------------------------------------------------- conversations

TEST_F(RoomsTest, AConversationPlayedInAnEarlierRunRunsOnlyItsAlreadyPlayedCallback) {
    // Playing 4001 to its end marks it as played, and the restart turns that into something an
    // earlier run did.
    chapter().ConversationsRepeat(4001, nullptr, nullptr);
    FinishConversation();
    Restart();
    std::vector<std::string> ran;
    // The callbacks are, in order, for the start, for the end, and for a conversation that was
    // already played. Only the last may run here.
    chapter().Conversations(
        4001, [&] { ran.push_back("start"); }, [&] { ran.push_back("end"); }, [&] { ran.push_back("played"); });
    session.StepFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"played"});
    EXPECT_FALSE(dialog().InConversation());
    EXPECT_TRUE(session.log().Contains("放过了4001"));
}

TEST_F(RoomsTest, AConversationNotPlayedYetPlaysWithItsCallbacksAndTheTemplateFormHandsItsValueBack) {
    std::vector<std::string> ran;
    chapter().Conversations(
        4001, [&] { ran.push_back("start"); }, [&] { ran.push_back("end"); }, [&] { ran.push_back("played"); });
    EXPECT_TRUE(dialog().InConversation());
    FinishConversation();
    EXPECT_EQ(ran, (std::vector<std::string>{"start", "end"}));
    enum class Step { Talked };
    // The value comes back although 4001 has just been played, and no conversation opens.
    EXPECT_EQ(chapter().Conversations(4001, Step::Talked), Step::Talked);
    EXPECT_FALSE(dialog().InConversation()) << "the played conversation started again";
}

TEST_F(RoomsTest, ConversationsRepeatReplaysAPlayedConversation) {
    chapter().ConversationsRepeat(4001, nullptr, nullptr);
    FinishConversation();
    bool ended = false;
    // The repeating form takes no notice of the played mark: the same id opens again and its end
    // callback runs.
    chapter().ConversationsRepeat(4001, nullptr, [&] { ended = true; });
    EXPECT_EQ(dialog().dialogueData->DialogID, 4001);
    FinishConversation();
    EXPECT_TRUE(ended);
}

TEST_F(RoomsTest, AFollowUpDialogueGoesThroughTheChapterManagerAndPlaysOnce) {
    // Plays 4002 beforehand, so that the follow-up reached from 4001 is one that has already been
    // played.
    chapter().ConversationsRepeat(4002, nullptr, nullptr);
    FinishConversation();
    auto& toDesk = Get<InteractableShowAndHide>("ToDesk");
    toDesk.isAdddialogue = true;
    toDesk.dialogue = 4001;
    toDesk.loop = true;
    // The switch to the desk waits for the dialogue, so the desk appears only after 4001 has
    // closed. The played follow-up must not hold it back.
    toDesk.wite = true;
    toDesk.afterDiaID = 4002;
    Tap("ToDesk");
    // 4001 chains into 4002, which the first run already played.
    FinishConversation();
    session.StepFrames(2);
    EXPECT_TRUE(Active("Desk"));
    EXPECT_FALSE(dialog().InConversation());
    EXPECT_TRUE(session.log().Contains("放过了4002"));
}

// ---------------------------------------------------------------- waiting for a one-shot animation

class WaitAniProbe : public RoomsTest {
protected:
    // Builds a one-second clip without tracks and plays it from `startAt`: 1 puts it at its end, 0
    // at its beginning. The animator is handed a raw pointer, so the member keeps the controller
    // alive after this function returns.
    engine::Animator& MakeAnimator(float startAt) {
        controller = engine::AnimatorController::Parse(
            R"({"states": [{"name": "Open", "clip": "c"}], "clips": [{"name": "c", "length": 1, "tracks": []}]})",
            "Once", "once.controller");
        engine::GameObject& object = engine::GameObject::Create("Curtain");
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetController(controller.get());
        animator.Play("Open", 0, startAt);
        return animator;
    }
    // The flag is set only once `WaitAni` has returned, so it marks the moment the wait ended.
    engine::Routine Watch(engine::Animator& animator) {
        co_await chapter().WaitAni(animator);
        watched = true;
    }

    std::unique_ptr<engine::AnimatorController> controller;
    bool watched = false;
};

TEST_F(WaitAniProbe, AFinishedAnimationDestroysItsObjectOnTheFirstStep) {
    engine::Animator& animator = MakeAnimator(1);
    // `StartRoutine` runs the routine up to its first suspension. A finished clip gives nothing to
    // wait for, so the flag is set before any frame is stepped; the object is gone one frame
    // later.
    chapter().StartRoutine(Watch(animator));
    EXPECT_TRUE(watched) << "the wait did not end on its first step";
    session.StepFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Curtain"), nullptr);
}

TEST_F(WaitAniProbe, ARunningAnimationIsWaitedForToItsEnd) {
    engine::Animator& animator = MakeAnimator(0);
    chapter().StartRoutine(Watch(animator));
    // Halfway through the one-second clip the wait still holds. Another 0.6 s makes 1.1 s, past
    // the end, and by then the object is gone too.
    session.Advance(0.5);
    EXPECT_FALSE(watched);
    EXPECT_NE(engine::GameObject::Find("Curtain"), nullptr);
    session.Advance(0.6);
    EXPECT_TRUE(watched);
    EXPECT_EQ(engine::GameObject::Find("Curtain"), nullptr);
}

// ---------------------------------------------------------------- room-change buttons and the dialogue wait

TEST_F(RoomsTest, ARoomChangeOutsideAnyChapterManagerReportsTheErrorAndDoesNothingElse) {
    // Created outside the chapter's content, so there is no chapter manager for the button to
    // belong to.
    engine::GameObject& stray = engine::GameObject::Create("StrayDoor");
    auto& change = stray.AddComponent<RoomChangeComponent>();
    change.nextRoom = engine::Ref<RoomComponent>(&Get<RoomComponent>("Library"));
    change.unlockTipId = 101;
    bool changed = false;
    change.OnChange.AddListener(change, [&] { changed = true; });
    engine::PointerEventData click;
    // The handler is called directly, with no pointer input involved. The room, the hint id and
    // the listener set above are the three effects that must not happen.
    change.OnPointerClick(click);
    session.StepFrames(2);
    EXPECT_TRUE(session.log().Contains(RoomChangeComponent::NoManagerError));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(Fading());
    // The hint record must still contain a locked entry. If the record were missing, the search
    // would run on an empty text and the check would fail too.
    EXPECT_NE(
        engine::FileSystem::ReadAllText(data.path() + "/GameDatas/AdTipManager").value_or("").find("\"unlock\":false"),
        std::string::npos);
}

TEST_F(RoomsTest, AWaitingRoomChangeWithNoConversationUpChangesInTheNextFrameNotInTheFrameOfTheClick) {
    Get<RoomChangeComponent>("ToLibrary").wite = true;
    // The flag is still false, so the wait cannot depend on it alone; it has to end because no
    // conversation is up.
    ASSERT_FALSE(dialog().IsEndDialoge) << "no conversation has closed in a fresh game";
    session.input().TapObject("ToLibrary");
    EXPECT_FALSE(Fading()) << "changed in the frame of the click";
    session.StepFrames(1);
    EXPECT_TRUE(Fading()) << "the wait did not end";
}

TEST_F(RoomsTest, ATapWhoseDialogueHasNoRowDoesNotLeaveItsObjectWaitingForEver) {
    auto& toDesk = Get<InteractableShowAndHide>("ToDesk");
    toDesk.isAdddialogue = true;
    // No row has this id, so no conversation starts whose end could release the waiting switch. It
    // must go through all the same.
    toDesk.dialogue = 9999;
    toDesk.wite = true;
    Tap("ToDesk");
    session.StepFrames(2);
    EXPECT_TRUE(session.log().Contains("对话9999不存在"));
    EXPECT_TRUE(Active("Desk")) << "the switch still waits for a conversation that never started";
    auto& door = Get<RoomChangeComponent>("ToLibraryAfterTalk");
    door.dialogue = 9998;
    Tap("ToLibraryAfterTalk");
    // The room-change button meets the same case with another missing id; 1.5 s leaves its fade
    // time to finish.
    session.Advance(1.5);
    EXPECT_TRUE(Active("Library"));
}

}  // namespace
