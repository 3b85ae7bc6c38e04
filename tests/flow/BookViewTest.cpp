/*
 * Plays the fixture's two books through taps, drags and direct calls on a headless session, and
 * checks which page lies open, which parts are drawn and which events are raised. SetUp listens to
 * the diary only, gathering page numbers in `shown` and counting closes in `closed`; a test that
 * wants the album's events adds its own listener. Each test starts with Open, which waits out the
 * fade-in and empties `shown`, so what is found there later comes from the test's own steps. Time
 * moves only when a test advances the session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessInput.h"
#include "flow/BookView.h"
#include "flow/SceneUIManager.h"
#include "media/PlaySingleAudio.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/flow/BookFixtureComponents.h"

namespace {

// The book fixture (tests/flow/content-book/) on a play session, its books reached through the scene
// UI hub as the chapters reach them and played through the pointer path. The diary (`Book`) has six
// pages and turns in 0.6 s; the pages span x 70 to 1010 at y 1080, the spine at x 540.
class BookViewTest : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        // This runs inside the initialiser of `session`, so the component is registered before the
        // session is built from content that may name it. It runs again for each test, as gtest
        // builds a new fixture every time.
        RegisterBookFixtureComponents();
        return TestContentOptions(data.path(), "flow/content-book");
    }

    void SetUp() override {
        // A failed assertion here ends SetUp and gtest then skips the test body, so the tests can
        // use diary() without asking for null first.
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
        ASSERT_TRUE(diary());
        diary()->OnPageShown.AddListenerUnowned([this](int page) { shown.push_back(page); });
        diary()->OnClosed.AddListenerUnowned([this] { ++closed; });
    }

    // Looked up afresh on each call, so a test that destroys the book gets null here afterwards
    // instead of a stale pointer.
    static BookView* diary() { return SceneUIManager::Instance().Book.get(); }
    static BookView* album() { return SceneUIManager::Instance().Book2.get(); }
    engine::HeadlessInput& input() { return session.input(); }

    // The 0.05 s on top of the fade time makes sure the fade has ended. Clearing comes last, to
    // drop any page reported by the showing itself.
    void Open(BookView& book) {
        book.Show();
        session.Advance(BookView::kShowSeconds + 0.05);
        shown.clear();
    }
    // `name` must be a child of the book, as the result of Find is used without a null check.
    static engine::GameObject& Child(const BookView& book, const std::string& name) {
        return book.transform().Find(name)->gameObject();
    }
    // Also false for every part of a book that is itself inactive, so a test of a single part
    // needs the book open.
    static bool Active(const BookView& book, const std::string& name) { return Child(book, name).activeInHierarchy(); }
    // The turn is drawn by scaling a page sideways: 1 is a page lying flat, and values near 0 a
    // page seen almost edge on at the spine.
    static float Fold(const BookView& book, const std::string& name) {
        return Child(book, name).transform().localScale().x;
    }
    void Tap(const BookView& book, const std::string& name) {
        input().Tap(engine::HeadlessInput::ScreenPointOf(Child(book, name)));
    }
    // Reads which clip was last set on the shared effect source, not whether it is still sounding;
    // empty when there is none.
    static std::string EffectPlaying() {
        engine::AudioClip* clip = PlaySingleAudio::instance->audioSource->clip();
        return clip ? clip->name() : "";
    }

    // Must stay above `session`: members are built in this order, and Options reads the folder's
    // path. It is also destroyed after the session, so the folder outlasts it.
    TempDir data;
    PlaySession session{Options(data)};
    std::vector<int> shown;
    int closed = 0;
};

// With a turn of 0.6 s, the checks at 0.5 s and 0.65 s lie on either side of its end. One turn
// moves on by two pages, a front and its back, so currentPage goes from 0 to 2, and only when the
// page has landed.
TEST_F(BookViewTest, ATapTurnsThePageInItsTurnTimeWithItsBooksSound) {
    Open(*diary());
    Tap(*diary(), "NextEdge");
    EXPECT_EQ(EffectPlaying(), "c_纸张翻页");
    EXPECT_TRUE(diary()->isTurning());
    session.Advance(0.5);
    EXPECT_TRUE(shown.empty()) << "the page is still coming down";
    EXPECT_EQ(diary()->currentPage, 0);
    session.Advance(0.15);
    EXPECT_EQ(shown, std::vector<int>{2});
    EXPECT_EQ(diary()->currentPage, 2);
    EXPECT_FALSE(diary()->isTurning());

    Open(*album());
    Tap(*album(), "NextEdge");
    EXPECT_EQ(EffectPlaying(), "c_书本翻页");
}

// The turning page follows the finger both ways: narrowing towards the spine, its back opening out
// past it, and narrowing again when the finger comes back; let go before the spine, it falls back.
TEST_F(BookViewTest, ADraggedPageFollowsTheFingerAndFallsBackWhenLetGoBeforeTheSpine) {
    Open(*diary());
    const engine::Vector2 edge = engine::HeadlessInput::ScreenPointOf(Child(*diary(), "NextEdge"));
    input().Press(edge, 1);
    input().Move({edge.x - 40, edge.y}, 1);
    // Measured from the spine at x 540: 800 and 650 are 260 and 110 to its right, so the right
    // half narrows; 350 is 190 past it, so the left half shows instead; 750 is back on the right.
    input().Move({800, edge.y}, 1);
    ASSERT_TRUE(diary()->isTurning());
    ASSERT_TRUE(Active(*diary(), "TurningRight"));
    const float near = Fold(*diary(), "TurningRight");
    input().Move({650, edge.y}, 1);
    const float nearer = Fold(*diary(), "TurningRight");
    EXPECT_LT(nearer, near);
    EXPECT_GT(nearer, 0);
    input().Move({350, edge.y}, 1);
    EXPECT_FALSE(Active(*diary(), "TurningRight"));
    ASSERT_TRUE(Active(*diary(), "TurningLeft"));
    EXPECT_GT(Fold(*diary(), "TurningLeft"), 0);
    input().Move({750, edge.y}, 1);
    EXPECT_TRUE(Active(*diary(), "TurningRight"));
    EXPECT_FALSE(Active(*diary(), "TurningLeft"));
    // Let go 210 short of the spine, so the turn does not count: currentPage stays 0 and no page
    // is reported.
    input().Release({750, edge.y}, 1);
    session.Advance(0.6);
    EXPECT_FALSE(diary()->isTurning());
    EXPECT_EQ(diary()->currentPage, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Active(*diary(), "TurningRight"));
    EXPECT_FLOAT_EQ(Fold(*diary(), "TurningRight"), 1) << "the turning page is put back flat";
}

TEST_F(BookViewTest, ClosingDuringATurnPutsThePageBackAndRaisesClosedOnceTheBookIsAway) {
    Open(*diary());
    Tap(*diary(), "NextEdge");
    session.Advance(0.2);
    diary()->Close();
    // Close calls off the turn within the call itself, while the closed event waits for the end of
    // the fade.
    EXPECT_FALSE(diary()->isTurning());
    EXPECT_EQ(closed, 0) << "raised once the book has faded away";
    session.Advance(BookView::kShowSeconds + 0.05);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(diary()->gameObject().activeSelf());
    diary()->Close();
    EXPECT_EQ(closed, 1) << "a closed book closes no more";
    // Has to come before the next Open, which would empty `shown` and hide a page reported by the
    // broken-off turn.
    EXPECT_TRUE(shown.empty());
    Open(*diary());
    EXPECT_EQ(diary()->currentPage, 0);
    EXPECT_TRUE(Active(*diary(), "RightPage"));
    EXPECT_FALSE(Active(*diary(), "TurningRight"));
}

// A chapter that clears the screen hides the book: that is not the player closing it.
TEST_F(BookViewTest, HideTakesTheBookAwayAtOnceWithoutTheClosedEvent) {
    Open(*diary());
    diary()->Hide();
    EXPECT_FALSE(diary()->gameObject().activeSelf());
    // Leaves time for a late closed event to turn up before the count is checked.
    session.Advance(1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(diary()->TurnNext()) << "a hidden book turns no page";
}

TEST_F(BookViewTest, ShowingTheBookWhileItFadesAwayKeepsItOpen) {
    Open(*diary());
    diary()->Close();
    // Must stay shorter than the fade, or the book would already be closed and Show would simply
    // open it anew.
    session.Advance(0.1);
    diary()->Show();
    session.Advance(1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(diary()->gameObject().activeSelf());
    EXPECT_TRUE(diary()->isShown());
    EXPECT_FLOAT_EQ(diary()->canvasGroup->alpha(), 1);
}

// Shown again halfway through its fade, the book turns back from where it is, without a blink.
TEST_F(BookViewTest, ShowingTheBookWhileItFadesAwayFadesBackFromWhereItIs) {
    Open(*diary());
    diary()->Close();
    // A third of an even fade leaves an alpha near 0.67. The bounds of 0.3 and 1 are wide enough
    // for an eased one, yet prove that the fade is under way.
    session.Advance(BookView::kShowSeconds / 3);
    const float fading = diary()->canvasGroup->alpha();
    ASSERT_LT(fading, 1);
    ASSERT_GT(fading, 0.3f);
    diary()->Show();
    session.StepFrames(1);
    // A fade restarted from 0 would fall below `fading` on this frame. Equality is allowed, as the
    // first frame may not have moved the alpha yet.
    EXPECT_GE(diary()->canvasGroup->alpha(), fading);
}

TEST_F(BookViewTest, ShowingAnOpenBookLeavesItAsItIs) {
    Open(*diary());
    ASSERT_TRUE(diary()->TurnNext());
    diary()->Show();
    EXPECT_TRUE(diary()->isTurning()) << "the page goes on turning";
    EXPECT_FLOAT_EQ(diary()->canvasGroup->alpha(), 1);
    EXPECT_TRUE(shown.empty()) << "no second page-shown for the page already open";
    session.Advance(0.7);
    EXPECT_EQ(shown, std::vector<int>{2});
}

// The fade and the turn belong to the book: a book destroyed while it fades away or turns a page
// raises nothing afterwards.
TEST_F(BookViewTest, ABookDestroyedWhileItClosesOrTurnsRaisesNothingAfterwards) {
    Open(*diary());
    diary()->Close();
    engine::GameObject::Destroy(&diary()->gameObject());
    session.Advance(1);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(album());
    Open(*album());
    int albumShown = 0;
    // Added after Open, so the count leaves out whatever the showing raised.
    album()->OnPageShown.AddListenerUnowned([&albumShown](int) { ++albumShown; });
    ASSERT_TRUE(album()->TurnNext());
    engine::GameObject::Destroy(&album()->gameObject());
    session.Advance(1);
    EXPECT_EQ(albumShown, 0);
    EXPECT_FALSE(SceneUIManager::Instance().Book2) << "the hub's reference reads as gone";
}

// currentPage counts from 0 and names the right-hand page: six pages give the stops 0, 2, 4 and 6.
// At 6 the right side is empty and page 5 lies on the left. Each turn gets 0.7 s, so it has ended
// before the next is asked for.
TEST_F(BookViewTest, TurnsStopAtTheCoversAndABookWithoutPagesTurnsNone) {
    Open(*diary());
    EXPECT_FALSE(diary()->TurnPrevious());
    for (int page : {2, 4, 6}) {
        ASSERT_TRUE(diary()->TurnNext());
        session.Advance(0.7);
        EXPECT_EQ(diary()->currentPage, page);
    }
    EXPECT_FALSE(diary()->TurnNext()) << "page 5 was the last; its back is the back cover";
    EXPECT_FALSE(Active(*diary(), "RightPage"));
    EXPECT_TRUE(Active(*diary(), "LeftPage"));

    // Emptied before the book is opened, so that showing it has to cope with having no page for
    // either side.
    album()->pages.clear();
    Open(*album());
    EXPECT_FALSE(album()->TurnNext());
    EXPECT_FALSE(album()->TurnPrevious());
    EXPECT_FALSE(Active(*album(), "LeftPage"));
    EXPECT_FALSE(Active(*album(), "RightPage"));
}

}  // namespace
