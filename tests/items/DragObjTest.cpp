/*
 * Tests DragObj through the real pointer path: a helper turns a world position into a screen
 * point, the session's input presses, moves or releases there, and the object's transform is read
 * back. Sound is checked on the one effects channel that PlaySingleAudio shares out, and saving by
 * restarting the session and looking at where the object stands. Objects are looked up by name on
 * each use, which matters after a restart because the scene is built anew.
 */
#include <gtest/gtest.h>

#include <string>

#include "bots/PlaySession.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/DragObj.h"
#include "media/PlaySingleAudio.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/bots/TestContentComponents.h"

namespace {

using engine::HeadlessInput;
using engine::Vector2;
using engine::Vector3;

// The drop room fixture (tests/items/content-drop/): the crate, the lever and the piece are
// draggable objects on the room's canvas, pressed and dragged through the pointer path.
class DragObjTest : public ::testing::Test {
protected:
    // Registers the components as well as building the options, because this runs while the
    // session member is being constructed and the scene needs them by then.
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterTestContentComponents();
        return TestContentOptions(data.path(), "items/content-drop");
    }

    void SetUp() override {
        // Checked here and not in a constructor, since a fatal gtest assertion works only in a
        // function that returns void.
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
    }

    static DragObj& Drag(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        // The function returns a reference and so has no null to give back. The exception fails
        // the one test and names the missing object.
        if (!object || !object->GetComponent<DragObj>()) throw std::runtime_error("no draggable " + name);
        return *object->GetComponent<DragObj>();
    }
    static Vector3 At(const std::string& name) { return Drag(name).transform().position(); }
    static Vector2 Screen(const Vector3& world) { return HeadlessInput::WorldToScreen(world); }
    static engine::AudioSource& EffectChannel() { return *PlaySingleAudio::instance->audioSource; }

    // Presses the object at `grab` world units from its centre and keeps the finger down.
    void Press(const std::string& name, const Vector3& grab = {0, 0, 0}) {
        // The finger is kept in world units and turned into a screen point only when sent, so
        // moves can be written in the same units as the ranges.
        finger_ = At(name) + grab;
        session.input().Press(Screen(finger_));
    }
    // Moves the held finger by `by` world units, in `moves` frames.
    void MoveBy(const Vector3& by, int moves = 5) {
        const Vector3 from = finger_;
        for (int i = 1; i <= moves; ++i) {
            // Each point is computed from the fixed start, so rounding does not add up. A move of
            // 1 in 5 steps goes through 0.2, 0.4, 0.6 and 0.8 and ends at exactly the full way.
            finger_ = from + by * (static_cast<float>(i) / static_cast<float>(moves));
            session.input().Move(Screen(finger_));
        }
    }
    void Release() { session.input().Release(Screen(finger_)); }
    // Takes hold at the centre, so the object ends at its start plus `by` unless a range holds it.
    void DragBy(const std::string& name, const Vector3& by) {
        Press(name);
        MoveBy(by);
        Release();
    }

    // Must stay declared before the session: members are built in this order, and the session's
    // options need the folder's path.
    TempDir data{"drag"};
    PlaySession session{Options(data)};
    Vector3 finger_{0, 0, 0};
};

// The small tolerance allows for float rounding on the way from world to screen and back.
void ExpectNear(const Vector3& found, const Vector3& wanted, const std::string& what) {
    EXPECT_NEAR(found.x, wanted.x, 1e-3) << what;
    EXPECT_NEAR(found.y, wanted.y, 1e-3) << what;
    EXPECT_NEAR(found.z, wanted.z, 1e-3) << what;
}

// ---------------------------------------------------------------- following the finger

struct RangeCase {
    const char* name;
    DragType type;
    // The range's x is the lower limit and its y the upper, so {-2, 3} on the X axis holds the
    // object between -2 and 3.
    Vector2 xRange;
    Vector2 yRange;
    Vector3 by;
    // Where the piece (which starts at (3, -2.5)) ends.
    Vector3 end;
};

class DragObjRangeTest : public DragObjTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DragObjRangeTest, TheObjectFollowsTheFingerInsideItsRanges) {
    const RangeCase& c = GetParam();
    DragObj& piece = Drag("Piece");
    // Set on the live object before the press, so one scene piece serves every case.
    piece.dragType = c.type;
    piece.XRange = c.xRange;
    piece.YRange = c.yRange;
    ExpectNear(At("Piece"), {3, -2.5f, 0}, "the piece starts in its scene place");
    DragBy("Piece", c.by);
    ExpectNear(At("Piece"), c.end, c.name);
}

// The end is the start plus the finger's way, clamped per axis. For the last case, 3 - 6 = -3 is
// raised to 2 and -2.5 - 6 = -8.5 is raised to -4. The lambda uses the case names as test names,
// so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DragObjRangeTest,
    ::testing::Values(
        // Far to the right: stops at x = 3 and never changes y, though the finger rose too.
        RangeCase{"HorizontalStopsAtItsMax", DragType::Horizontal, {-2, 3}, {-9, 9}, {5, 2, 0}, {3, -2.5f, 0}},
        RangeCase{"HorizontalStopsAtItsMin", DragType::Horizontal, {-2, 3}, {-9, 9}, {-8, -1, 0}, {-2, -2.5f, 0}},
        RangeCase{"VerticalKeepsItsX", DragType::Vertical, {-9, 9}, {-4, 0}, {-2, 1, 0}, {3, -1.5f, 0}},
        RangeCase{"VerticalStopsAtItsMax", DragType::Vertical, {-9, 9}, {-4, 0}, {1, 6, 0}, {3, 0, 0}},
        RangeCase{"FreeInsideItsBox", DragType::Free, {2, 4}, {-4, -1}, {0.5f, 1, 0}, {3.5f, -1.5f, 0}},
        RangeCase{"FreeClampsBothAxes", DragType::Free, {2, 4}, {-4, -1}, {-6, -6, 0}, {2, -4, 0}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(DragObjTest, TheObjectKeepsWhereTheFingerTookHoldOfIt) {
    Press("Piece", {0.4f, -0.3f, 0});
    EXPECT_TRUE(Drag("Piece").isDragging);
    ExpectNear(Drag("Piece").offset, {0.4f, -0.3f, 0}, "the offset is the grab point");
    ExpectNear(At("Piece"), {3, -2.5f, 0}, "a press alone moves nothing");
    // The finger goes from (3.4, -2.8) to (3.9, -2.3). Taking off the offset (0.4, -0.3) gives
    // (3.5, -2), so the object does not jump to centre itself under the finger.
    MoveBy({0.5f, 0.5f, 0});
    ExpectNear(At("Piece"), {3.5f, -2, 0}, "moved by the finger's way, not to the finger");
    Release();
    EXPECT_FALSE(Drag("Piece").isDragging);
}

TEST_F(DragObjTest, ItsEventsComeAtThePressAndTheRelease) {
    DragObj& crate = Drag("Crate");
    int started = 0;
    int ended = 0;
    crate.OnStartDrag.AddListener(crate, [&] { ++started; });
    // Adds the start count instead of 1: had the end event come first, it would have added 0.
    crate.OnEndDrag.AddListener(crate, [&] { ended += started; });
    Press("Crate");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
    Release();
    EXPECT_EQ(ended, 1) << "the end comes after the start";
}

TEST_F(DragObjTest, AnObjectThatCannotBeDraggedStaysButItsReleaseStillStopsTheEffectSound) {
    DragObj& crate = Drag("Crate");
    crate.canDrag = false;
    // Started by hand, because an object that cannot be dragged does not start it. Only the
    // release can then be what stops it.
    PlaySingleAudio::instance->IsLoopAudio("scrape");
    ASSERT_TRUE(EffectChannel().isPlaying());
    int started = 0;
    crate.OnStartDrag.AddListener(crate, [&] { ++started; });
    Press("Crate");
    MoveBy({2, 0, 0});
    EXPECT_FALSE(crate.isDragging);
    ExpectNear(At("Crate"), {0, 3, 0}, "it stays");
    Release();
    EXPECT_FALSE(EffectChannel().isPlaying());
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(engine::FileSystem::Exists(SaveSystem::SaveDirectory() + "/Drag-Crate"))
        << "nothing moved, nothing saved";
}

TEST_F(DragObjTest, ASwitchedOffObjectTakesNoPress) {
    DragObj& crate = Drag("Crate");
    crate.SetInteract(false);
    DragBy("Crate", {2, 0, 0});
    ExpectNear(At("Crate"), {0, 3, 0}, "switched off");
    // The press refused while switched off must leave nothing behind, so the same drag now moves
    // the crate by exactly 2.
    crate.SetInteract(true);
    DragBy("Crate", {2, 0, 0});
    ExpectNear(At("Crate"), {2, 3, 0}, "switched back on");
}

// ---------------------------------------------------------------- the scrape

TEST_F(DragObjTest, TheScrapeLoopsWhileMovingPausesWhenStillAndStopsAtTheRelease) {
    Press("Crate");
    engine::AudioSource& channel = EffectChannel();
    ASSERT_TRUE(channel.clip());
    EXPECT_EQ(channel.clip()->name(), "scrape");
    EXPECT_TRUE(channel.loop());
    EXPECT_TRUE(channel.isPlaying());
    MoveBy({1, 0, 0});
    EXPECT_TRUE(channel.isPlaying());
    session.Advance(0.05);
    EXPECT_TRUE(channel.isPlaying()) << "still for less than 0.1 s";
    // Together with the 0.05 s above this makes 0.15 s of stillness, past the 0.1 s limit.
    session.Advance(0.1);
    EXPECT_TRUE(channel.isPaused()) << "still for more than 0.1 s";
    MoveBy({0.5f, 0, 0}, 1);
    EXPECT_TRUE(channel.isPlaying()) << "moving again resumes it";
    // The stillness count goes back to zero on a move, so a later pause needs a full 0.1 s again.
    EXPECT_EQ(Drag("Crate").time, 0);
    Release();
    EXPECT_FALSE(channel.isPlaying());
    // Stopped and not merely paused, so a later move cannot resume it.
    EXPECT_FALSE(channel.isPaused());
}

TEST_F(DragObjTest, AtTheEndOfItsRangeTheObjectStandsStillAndItsScrapePauses) {
    Press("Crate");
    MoveBy({4, 0, 0});
    // The finger goes on to the right; the crate is held at x = 3.
    for (int i = 0; i < 10; ++i) MoveBy({0.2f, 0, 0}, 1);
    // The finger is at x = 6 by now. Stillness is judged by the object and not by the finger,
    // which is why the scrape pauses although the finger never rested.
    ExpectNear(At("Crate"), {3, 3, 0}, "at its max");
    EXPECT_TRUE(EffectChannel().isPaused());
    Release();
}

TEST_F(DragObjTest, ADragWithoutAScrapeLeavesTheEffectsChannelAlone) {
    PlaySingleAudio::instance->IsLoopAudio("unlock");
    Press("Piece");
    // Five times the limit after which a drag with a scrape would have paused the channel.
    session.Advance(0.5);
    EXPECT_TRUE(EffectChannel().isPlaying()) << "the piece has no scrape of its own to pause";
    Release();
}

// ---------------------------------------------------------------- the save

TEST_F(DragObjTest, AnObjectLeftAtANewPlaceReloadsThereAndItsHomeIsItsScenePlace) {
    // Turned by hand, as a drag only moves the object. The release then saves the rotation with
    // the position.
    Drag("Piece").transform().SetEulerAngles({0, 0, 30});
    DragBy("Piece", {0.5f, 1, 0});
    ASSERT_TRUE(engine::FileSystem::Exists(SaveSystem::SaveDirectory() + "/Drag-Piece"));
    session.Restart();
    session.StepFrames(2);
    DragObj& piece = Drag("Piece");
    ExpectNear(At("Piece"), {3.5f, -1.5f, 0}, "where it was left");
    EXPECT_NEAR(piece.transform().eulerAngles().z, 30, 1e-2) << "its rotation is saved too";
    // The home has to be noted before the record is applied, or an object would take the place it
    // was left at as its home.
    ExpectNear(piece.originalPos, {3, -2.5f, 0}, "home is the scene place, before the record");
}

TEST_F(DragObjTest, OneThatSpringsBackGlidesHomeAndIsSavedThere) {
    DragObj& lever = Drag("Lever");
    // A copy taken before the press, since the lever's position changes during the drag.
    const Vector3 home = At("Lever");
    Press("Lever");
    MoveBy({0, 3, 0});
    Release();
    ExpectNear(At("Lever"), {home.x, 1, 0}, "let go at the top of its range");
    session.Advance(DragObj::kBackSeconds);
    // One more frame lets the glide finish and its result be saved.
    session.StepFrames(1);
    ExpectNear(At("Lever"), home, "home after 0.1 s");
    EXPECT_FALSE(lever.isDragging);
    session.Restart();
    session.StepFrames(2);
    // A record written at the release would bring it back at y = 1 instead.
    ExpectNear(At("Lever"), home, "reloaded where it came to rest");
}

TEST_F(DragObjTest, AnObjectThatIsNotSavedComesBackToItsScenePlace) {
    // Must be set before the drag, since the release is what would write the record.
    Drag("Crate").isSave = false;
    DragBy("Crate", {2, 0, 0});
    EXPECT_TRUE(Drag("Crate").SaveNames().empty());
    EXPECT_FALSE(engine::FileSystem::Exists(SaveSystem::SaveDirectory() + "/Drag-Crate"));
    session.Restart();
    session.StepFrames(2);
    ExpectNear(At("Crate"), {0, 3, 0}, "unsaved");
}

}  // namespace
