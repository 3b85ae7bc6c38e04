/*
 * Runs the guide chapter from a fixture folder in a play session and checks its saved record, the
 * chair's reach, the finger's hints and how a quit guide resumes. Many tests write a record by
 * hand, restart the session on it and advance simulated time past the half second after which the
 * guide enters its saved step again. They then call the chapter's objects directly and read back
 * their state, the log and the record. The last two tests do without the shared fixture: one
 * starts content that lacks its opening video, the other runs the whole program with a random
 * player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Program.h"
#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "chapters/Guide/Scene0_MoveChair.h"
#include "chapters/Guide/SceneManager_Guide.h"
#include "dialogue/DialogSystem.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "flow/SceneUIManager.h"
#include "items/UIItemInfo.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/flow/fixture/RoomsFixtureComponents.h"
#include "util/GuideFinger.h"

namespace {

// The guide fixture (tests/chapters/content-guide/) on a play session: the guide's rules that are
// not about the pointer path, read straight from the manager, its objects and its record.
class GuideChapterTest : public ::testing::Test {
protected:
    // Called while `session` is being constructed, so it is static and takes the folder as an
    // argument. The components are registered here because that has to happen before the session
    // loads content that uses them.
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterRoomsFixtureComponents();
        return TestContentOptions(data.path(), "chapters/content-guide");
    }

    void SetUp() override { Launch(); }

    void Launch() {
        ASSERT_TRUE(session.launched()) << session.launchError();
        // Runs at most 600 frames and stops at the first one with an object tagged "Scene". The
        // guide's manager is found through the same tag, so it must not be used before this has
        // succeeded.
        for (int i = 0; i < 600 && !engine::GameObject::FindWithTag("Scene"); ++i) session.StepFrames(1);
        ASSERT_NE(engine::GameObject::FindWithTag("Scene"), nullptr) << "the guide chapter did not load";
    }
    // A relaunch on a record written by hand: the guide resumes at its step 0.5 s after loading.
    void RelaunchAt(int step, int room) {
        // The file is replaced first and the session restarted after, so the new run loads this
        // record. References taken from the scene before the call belong to the run that ended and
        // must be fetched again.
        WriteSaved("Scene0",
                   R"({"step": )" + std::to_string(step) + R"(, "currentRoomIndex": )" + std::to_string(room) + "}");
        session.Restart();
        Launch();
    }
    void WriteSaved(const std::string& name, const std::string& text) const {
        // A record may be written before the game has saved anything, so the folder is created
        // first.
        engine::FileSystem::CreateDir(data.path() + "/GameDatas");
        ASSERT_TRUE(engine::FileSystem::WriteAllText(data.path() + "/GameDatas/" + name, text));
    }
    // A record that does not exist reads as an empty text, so comparing it with the expected one
    // simply fails.
    std::string Saved(const std::string& name) const {
        return engine::FileSystem::ReadAllText(data.path() + "/GameDatas/" + name).value_or("");
    }

    // Throws with the name if the object is missing, so a renamed object ends the test with a
    // readable message and not with a null dereference.
    static engine::GameObject& Object(const std::string& name) {
        if (engine::GameObject* found = GameProbe::Find(name)) return *found;
        throw std::runtime_error("no object " + name);
    }
    // Looked up again on each call, which keeps it right after a restart has replaced the scene.
    static SceneManager_Guide& guide() {
        return *engine::GameObject::FindWithTag("Scene")->GetComponent<SceneManager_Guide>();
    }
    static GuideFinger& finger() { return GuideFinger::Instance(); }
    // A finger without an image counts as hidden.
    static bool FingerShown() { return finger().image && finger().image->enabled(); }
    static UIPlayerItemsListCtrl& bar() { return *SceneUIManager::Instance().PlayerItemsListCtrl; }
    static void Give(int item) { bar().AddUIItem(item, nullptr, true, false); }

    // Steps until the finger shows, then checks it starts its tap on `point` (a frame of its
    // tween may have run).
    void ExpectFingerTapsAt(const engine::Vector3& point) {
        // Waits up to 120 frames, because a hint may come only after its delay. A finger that
        // already shows is checked at once.
        for (int i = 0; i < 120 && !FingerShown(); ++i) session.StepFrames(1);
        ASSERT_TRUE(FingerShown());
        // The tap starts away from its point by a fixed offset, so the offset is added before
        // comparing.
        const engine::Vector3 start = point + GuideFinger::kClickOffset;
        EXPECT_NEAR(finger().transform().position().x, start.x, 0.05);
        EXPECT_NEAR(finger().transform().position().y, start.y, 0.05);
    }

    // The chair pressed and held through the pointer path, at its centre.
    engine::Vector2 PressChair() {
        // The point is returned so that the caller can let go at the same place, which leaves the
        // chair where it was. `value()` throws if the chair has no point on the screen.
        const engine::Vector2 screen = GameProbe::ScreenPointOf(guide().moveChair->gameObject()).value();
        session.input().Press(screen);
        session.StepFrames(1);
        EXPECT_TRUE(guide().moveChair->isDragging);
        return screen;
    }

    // Puts the chair at world x and lets go of it there (the release handling without the drag).
    void ReleaseChairAt(float x) {
        // Only x changes. The release handler is then called directly with an empty event, so
        // neither a press nor a drag is needed first.
        Scene0_MoveChair& chair = *guide().moveChair;
        engine::Vector3 at = chair.transform().position();
        at.x = x;
        chair.transform().SetPosition(at);
        // The canvas' scale rounds the way back to world units: nudge the local x until the
        // world x is exactly the one asked for.
        for (int nudge = 0; nudge < 64 && chair.transform().position().x != x; ++nudge) {
            engine::Vector3 local = chair.transform().localPosition();
            // Moves one representable float at a time towards the wanted side, at most 64 times.
            const float towards = chair.transform().position().x < x ? INFINITY : -INFINITY;
            local.x = std::nextafter(local.x, towards);
            chair.transform().SetLocalPosition(local);
        }
        // Has to be exact: the reach ends at 1.5, and a rounding error there would put the chair
        // on the wrong side of the limit.
        ASSERT_EQ(chair.transform().position().x, x);
        engine::PointerEventData release;
        chair.OnPointerUp(release);
        session.StepFrames(1);
    }

    // Declared before `session`, whose options are built from this folder's path.
    TempDir data{"guide"};
    PlaySession session{Options(data)};
};

// ---------------------------------------------------------------- the record

TEST_F(GuideChapterTest, EveryStepChangeIsSavedLoggedAndAnnounced) {
    int announced = 0;
    // Counts the announcements, so a step announced twice would be noticed as well as one not
    // announced.
    guide().OnGuideStepChanged.AddListener(guide(), [&] { ++announced; });
    guide().ChangeCurrentGuideStep(GuideStep::OpenDoor);
    EXPECT_EQ(guide().CurrentGuideStep(), GuideStep::OpenDoor);
    EXPECT_EQ(announced, 1);
    // The step is saved as its number, 3 for OpenDoor, while the log line below carries its name.
    EXPECT_EQ(Saved("Scene0"), R"({"step":3,"currentRoomIndex":0})");
    EXPECT_TRUE(session.log().Contains("当前游戏进程:OpenDoor"));
}

TEST_F(GuideChapterTest, ASavedStepOutsideTheTableStartsTheGuideOverWithAnError) {
    // The valid steps are 0 to 10, so -1 and 11 are the nearest values outside and 42 is far
    // outside.
    for (int step : {-1, 11, 42}) {
        SCOPED_TRACE("step " + std::to_string(step));
        RelaunchAt(step, 1);
        EXPECT_TRUE(session.log().Contains("is not a step of the guide"));
        // Goes past the half second after which the guide enters its step, so the result of the
        // fallback is what gets checked.
        session.Advance(0.6);
        EXPECT_EQ(guide().CurrentGuideStep(), GuideStep::StartDialogue);
        // The room starts over together with the step: it was saved as 1 and is 0 again.
        EXPECT_EQ(Saved("Scene0"), R"({"step":0,"currentRoomIndex":0})");
    }
}

TEST_F(GuideChapterTest, ASavedRoomPastTheRoomsShowsTheFirstRoomWithAnError) {
    // With two rooms the valid indices are 0 and 1. The step itself is valid here, so only the
    // room has to fall back.
    RelaunchAt(static_cast<int>(GuideStep::GetBag), 5);
    EXPECT_TRUE(session.log().Contains("the saved room 5 is not one of its 2 rooms"));
    EXPECT_TRUE(Object("Study").activeSelf());
    EXPECT_FALSE(Object("Archive").activeSelf());
}

TEST_F(GuideChapterTest, ASavedStepIsEnteredAgainHalfASecondAfterTheChapterLoads) {
    RelaunchAt(static_cast<int>(GuideStep::PickTargetItems), 1);
    EXPECT_TRUE(Object("Archive").activeSelf()) << "a resumed guide shows its room at once, without the video";
    EXPECT_FALSE(Object("Study").activeSelf());
    // Still short of the half second, so no finger may show. The call after it runs the remaining
    // frames until one does.
    session.Advance(0.4);
    EXPECT_FALSE(FingerShown());
    ExpectFingerTapsAt(guide().certificate->transform().position());
    EXPECT_EQ(guide().CurrentGuideStep(), GuideStep::PickTargetItems);
    EXPECT_FALSE(guide().scotchTape->canPick) << "the tape waits for the certificate";
}

TEST_F(GuideChapterTest, OnlyTheLastTwoStepsRestoreTheSlidBookshelfAndTheExit) {
    struct Case {
        GuideStep step;
        bool moved;
    };
    // PutCertificate is the nearest step that must not restore anything; LeftRoom and Finish,
    // saved as 9 and 10, must.
    for (const Case& c : std::vector<Case>{
             {GuideStep::PutCertificate, false}, {GuideStep::LeftRoom, true}, {GuideStep::Finish, true}}) {
        SCOPED_TRACE(std::string(SceneManager_Guide::StepName(c.step)));
        RelaunchAt(static_cast<int>(c.step), 1);
        session.Advance(0.6);
        // Compared exactly, because a restored shelf stands at the constant itself and not
        // somewhere near it.
        EXPECT_EQ(guide().bookshelf->localPosition().x == SceneManager_Guide::kBookshelfOpenX, c.moved);
        EXPECT_EQ(Object("Exit").activeSelf(), c.moved);
    }
}

TEST_F(GuideChapterTest, AGuideQuitWhileTheBookshelfSlidesSlidesItAgainAndShowsTheExit) {
    // Quit within the second after the certificate was placed: the place is saved filled, the
    // step is still PutCertificate, and the shelf has not reached its end.
    const std::string place = guide().putCertificate->SaveName();
    // Written before the relaunch, so the restarted session loads both records: a place already
    // filled with the mended certificate, and a step that does not know it yet.
    WriteSaved(place, R"({"canDrop": true, "isDropOver": true, "currentDropList": [90005]})");
    RelaunchAt(static_cast<int>(GuideStep::PutCertificate), 1);
    // Confirms that the handwritten record was read; without it the rest would test an empty
    // place.
    ASSERT_TRUE(guide().putCertificate->dropOver());
    // The wait adds up the delay before the step is entered, the length of the slide and 0.2 s to
    // spare.
    session.Advance(SceneManager_Guide::kRestoreDelay + SceneManager_Guide::kBookshelfSeconds + 0.2);
    EXPECT_EQ(guide().CurrentGuideStep(), GuideStep::LeftRoom);
    EXPECT_EQ(guide().bookshelf->localPosition().x, SceneManager_Guide::kBookshelfOpenX);
    EXPECT_TRUE(Object("Exit").activeSelf());
    EXPECT_EQ(Saved("Scene0"), R"({"step":9,"currentRoomIndex":1})");
}

TEST_F(GuideChapterTest, LeavingTheChapterThroughNoRoomStillSavesTheRecord) {
    guide().ChangeCurrentGuideStep(GuideStep::Finish);
    // The step change has already saved the record. Removing it means that only the save made
    // while leaving can bring it back.
    engine::FileSystem::Remove(data.path() + "/GameDatas/Scene0");
    // The cast picks the overload that takes a room component, since a bare `nullptr` does not
    // name one.
    guide().LoadTargetRoom(static_cast<RoomComponent*>(nullptr));
    EXPECT_EQ(Saved("Scene0"), R"({"step":10,"currentRoomIndex":0})");
}

// ---------------------------------------------------------------- the chair

TEST_F(GuideChapterTest, TheChairIsInReachOnlyStrictlyRightOfOneAndAHalf) {
    // The chair matters to the hints only in this step, and 0.6 s makes sure the step has been
    // entered before the first release.
    RelaunchAt(static_cast<int>(GuideStep::GetBag), 0);
    session.Advance(0.6);
    struct Case {
        float x;
        bool inRange;
    };
    // The limit itself is out of reach: 1.5 gives false and 1.5001 gives true. The last row comes
    // back from 1.51 to 1.49, which shows that the reach is also taken away again.
    for (const Case& c :
         std::vector<Case>{{-1, false}, {1.5f, false}, {1.5001f, true}, {1.51f, true}, {1.49f, false}}) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        ReleaseChairAt(c.x);
        // One flag decides all of these. In reach, the box can be swapped, the bag can be taken
        // and the finger taps; out of reach, the box only gives its tip and the finger sweeps.
        EXPECT_EQ(guide().moveChair->inTargetRange, c.inRange);
        EXPECT_EQ(guide().meterBox->canSwap(), c.inRange);
        EXPECT_EQ(guide().meterBox->isClickTip, !c.inRange);
        EXPECT_EQ(guide().bag->Interactable(), c.inRange);
        ASSERT_TRUE(FingerShown());
        EXPECT_EQ(finger().isFollowSwiping, !c.inRange);
    }
}

TEST_F(GuideChapterTest, TheRangeIsKnownBeforeTheEndOfTheDragIsAnnounced) {
    bool seen = false;
    // The listener reads the flag during the announcement. If the flag were set only afterwards,
    // it would still see the old value, false.
    guide().moveChair->OnEndDrag.AddListener(guide(), [&] { seen = guide().moveChair->inTargetRange; });
    ReleaseChairAt(2);
    EXPECT_TRUE(seen);
}

TEST_F(GuideChapterTest, TheChairSavedInReachIsInReachWhenTheChapterLoads) {
    // This release saves the chair's place. The relaunch rewrites only the guide's own record, so
    // the chair's record is still there when the chapter loads.
    ReleaseChairAt(2);
    RelaunchAt(static_cast<int>(GuideStep::GetBag), 0);
    EXPECT_TRUE(guide().moveChair->inTargetRange);
    EXPECT_TRUE(guide().meterBox->canSwap());
    EXPECT_TRUE(guide().bag->Interactable());
    // The finger points beside the box, shifted along x by the manager's offset.
    ExpectFingerTapsAt(guide().meterBox->transform().position() +
                       engine::Vector3(SceneManager_Guide::kMeterBoxTipOffsetX, 0, 0));
}

TEST_F(GuideChapterTest, OutOfReachTheFingerSweepsFromTheChairPastItsFurthestPlace) {
    RelaunchAt(static_cast<int>(GuideStep::GetBag), 0);
    session.Advance(0.6);
    ASSERT_TRUE(finger().isFollowSwiping);
    const Scene0_MoveChair& chair = *guide().moveChair;
    EXPECT_EQ(finger().followTrans.get(), &chair.transform());
    // The sweep ends one unit past the right end of the chair's range, at the chair's own height
    // and with z at 0.
    EXPECT_EQ(finger().targetPos, engine::Vector3(chair.XRange.y + 1, chair.transform().position().y, 0));
    EXPECT_EQ(finger().moveSpeed, 2);
}

TEST_F(GuideChapterTest, PressingTheChairHidesTheFingerAndAReleaseInReachPointsAtTheBoxAgain) {
    RelaunchAt(static_cast<int>(GuideStep::GetBag), 0);
    session.Advance(0.6);
    ReleaseChairAt(2);
    ASSERT_TRUE(FingerShown());
    // Pressed and released at the same screen point, so the chair stays in reach at x 2 and only
    // the finger changes.
    const engine::Vector2 held = PressChair();
    EXPECT_FALSE(FingerShown());
    session.input().Release(held);
    session.StepFrames(1);
    EXPECT_TRUE(guide().moveChair->inTargetRange);
    EXPECT_TRUE(FingerShown()) << "a release still in reach points at the box again";
}

TEST_F(GuideChapterTest, PressingTheChairInALaterStepLeavesThatStepsHintUp) {
    RelaunchAt(static_cast<int>(GuideStep::SplitBag), 0);
    // The bag has to be in the bar, because this step's hint points at its slot.
    Give(SceneManager_Guide::kBagItem);
    // Covers the half second before the saved step is entered and leaves time for the hint's own
    // delay.
    session.Advance(1.1);
    ASSERT_TRUE(FingerShown());
    const engine::Vector2 held = PressChair();
    EXPECT_TRUE(FingerShown());
    session.input().Release(held);
    // Waits after the release, so a hint that was hidden late or replaced would be noticed too.
    session.Advance(0.6);
    EXPECT_TRUE(FingerShown());
}

// ---------------------------------------------------------------- the finger's delayed hints

TEST_F(GuideChapterTest, APauseDropsTheHintStillWaitingForItsDelay) {
    RelaunchAt(static_cast<int>(GuideStep::SplitBag), 0);
    Give(SceneManager_Guide::kBagItem);
    session.Advance(1.1);
    ASSERT_TRUE(FingerShown()) << "the finger points at the bag's slot";
    UIItemInfo& panel = *SceneUIManager::Instance().UIItemInfo;
    // Opening the panel hides the finger at once; closing it asks for the hint again after a
    // delay.
    panel.ShowItemInfo(SceneManager_Guide::kBagItem, 0.2f);
    EXPECT_FALSE(FingerShown());
    panel.Hide(0.2f);
    session.Advance(0.2);
    panel.ShowItemInfo(SceneManager_Guide::kBagItem, 0.2f);
    // It is now 0.7 s since the first close, long enough for that hint to have come. The panel was
    // opened again after 0.2 s, so the waiting hint must have been dropped and not merely put off.
    session.Advance(0.5);
    EXPECT_FALSE(FingerShown()) << "the hint asked for at the close came with the panel open again";
    panel.Hide(0.2f);
    // After the second close nothing interrupts the delay, so the hint comes.
    session.Advance(0.6);
    EXPECT_TRUE(FingerShown());
}

TEST_F(GuideChapterTest, ConversationsEndingInOtherStepsMoveNothing) {
    for (GuideStep step : {GuideStep::GetBag, GuideStep::PickTargetItems, GuideStep::LeftRoom}) {
        SCOPED_TRACE(std::string(SceneManager_Guide::StepName(step)));
        guide().ChangeCurrentGuideStep(step);
        // The same conversation is played and closed in each step, so only the current step can
        // decide whether its end moves the guide on.
        DialogSystem::Instance().Play(SceneManager_Guide::kDoorDialogue);
        DialogSystem::Instance().Close();
        EXPECT_EQ(guide().CurrentGuideStep(), step);
    }
}

TEST_F(GuideChapterTest, TheCertificateAllowsTheTapeTheMomentItIsPicked) {
    RelaunchAt(static_cast<int>(GuideStep::PickTargetItems), 1);
    session.Advance(0.6);
    ASSERT_FALSE(guide().scotchTape->canPick);
    guide().certificate->PickUp();
    // Checked without running a frame in between, so the tape must be released by the pick itself.
    // The step moves on only once both items have been picked.
    EXPECT_TRUE(guide().scotchTape->canPick);
    EXPECT_EQ(guide().CurrentGuideStep(), GuideStep::PickTargetItems);
    guide().scotchTape->PickUp();
    EXPECT_EQ(guide().CurrentGuideStep(), GuideStep::CombineCertificate);
}

TEST_F(GuideChapterTest, AddingAnItemToTheBarIsLoggedAsTheGuides) {
    Give(SceneManager_Guide::kTapeItem);
    EXPECT_TRUE(session.log().Contains("序章"));
}

TEST(GuideOpening, AnOpeningVideoThatCannotPlayStillShowsTheRoomAndTheConversation) {
    // The fixture without its opening video.
    TempDir content{"guide-content"};
    TempDir data{"guide"};
    // Works on a copy, so deleting the video leaves the source tree as it was. The target folder
    // may exist already, which is why overwriting is allowed.
    std::filesystem::copy(std::string(ESCAPE_SOURCE_DIR) + "/tests/chapters/content-guide", content.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Asserted, because with the video still in place the test would only play the ordinary
    // opening.
    ASSERT_TRUE(engine::FileSystem::Remove(content.path() + "/StreamingAssets/Video/Start.mp4"));
    RegisterRoomsFixtureComponents();
    PlaySessionOptions options;
    options.dataDir = data.path();
    options.contentDir = content.path();
    PlaySession session(options);
    ASSERT_TRUE(session.launched()) << session.launchError();
    // Runs at most 600 frames and stops as soon as the conversation starts. A guide that waited
    // for the end of a video that never began would use them all up.
    for (int i = 0; i < 600 && !DialogSystem::Instance().InConversation(); ++i) session.StepFrames(1);
    ASSERT_TRUE(DialogSystem::Instance().InConversation()) << "the opening conversation did not start";
    EXPECT_EQ(DialogSystem::Instance().dialogueData->DialogID, SceneManager_Guide::kOpeningDialogue);
    EXPECT_TRUE(GameProbe::Find("Study")->activeInHierarchy());
    // The opening goes on, but the log must still name the video that could not be played.
    EXPECT_TRUE(session.log().Contains("Start.mp4"));
}

// Starts the program through its command line entry with its own data folder. The fixed seed makes
// a failing run repeatable.
TEST(GuideRandomPlay, TheRandomPlayerFindsNoFaultInTheGuide) {
    RegisterRoomsFixtureComponents();
    TempDir data{"guide-monkey"};
    std::ostringstream out;
    std::ostringstream err;
    const int code =
        Program::Run({"--monkey", "6000", "--seed", "11", "--headless", "--content",
                      std::string(ESCAPE_SOURCE_DIR) + "/tests/chapters/content-guide", "--data-dir", data.path()},
                     out, err, nullptr);
    // Success is the exit code alone; the captured output is added to the message so a failure can
    // be followed.
    EXPECT_EQ(code, Program::kExitOk) << out.str() << err.str();
}

}  // namespace
