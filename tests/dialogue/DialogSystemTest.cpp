/*
 * Plays the dialogue fixture through a PlaySession and checks the DialogSystem from outside: its
 * public state, the shown text, the saved lists and the log. A test usually starts a line with
 * Play, lets game time pass in frames, and taps the panel as a player would. A tap on a line still
 * being typed completes it, and the next tap goes on to the following line or closes the
 * conversation. Many of the waiting times are therefore chosen to fall in a certain phase: during
 * the typing, during the automatic wait, or after both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bots/PlaySession.h"
#include "dialogue/ConversationRecap.h"
#include "dialogue/DialogSystem.h"
#include "dialogue/ShowLiHui.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "persistence/DataManager.h"
#include "persistence/SaveSystem.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/dialogue/DialogueFixtureComponents.h"

namespace {

// The length of one step of the session, and so the finest time a test can observe. The tolerances
// below are given in it.
constexpr double kFrame = PlaySession::kFrameTime;

// Counts characters, not bytes: in UTF-8 a byte of the form 10xxxxxx continues a character and is
// skipped. The text "一二" has six bytes, of which two are counted.
size_t Characters(const std::string& text) {
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// The dialogue fixture (tests/dialogue/content/) on a play session: the panel as the game lays it
// out, tapped through the pointer path.
class DialogSystemTest : public ::testing::Test {
protected:
    // Static because it runs while the member `session` is being initialised, before the fixture
    // is complete. The components are registered first, so that they are known by the time the
    // session loads the content.
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterDialogueFixtureComponents();
        return TestContentOptions(data.path(), "dialogue/content");
    }

    // A failed launch ends the test here, before its body could ask for a DialogSystem that may
    // not exist.
    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(2);
    }

    // Asked for anew at each call, so no test keeps a reference across session.Restart().
    DialogSystem& dialog() { return DialogSystem::Instance(); }
    // Answers 0 when there is no table row, as after Init or during an ad-hoc text. After a Close
    // the last line's number is still there, so this does not tell whether a conversation is up.
    int LineId() { return dialog().dialogueData ? dialog().dialogueData->DialogID : 0; }
    const std::string& Shown() { return dialog().dialogueContent->text(); }
    void TapPanel() { session.input().TapObject("TapArea"); }
    // Both halves are needed: a panel that is visible but lets taps through, or one that is only
    // partly faded in, does not count as shown.
    bool PanelShown() { return dialog().canvasGroup->alpha() == 1 && dialog().canvasGroup->blocksRaycasts(); }
    double Now() { return engine::Time::timeAsDouble(); }

    // Steps frames until `done` holds (at most `limit` seconds) and answers the game time then.
    double TimeWhen(const std::function<bool()>& done, double limit = 10) {
        // The condition is tested before each step, so one that already holds costs no time. The
        // answer can be late by up to a frame. On a timeout the expectation fails but the test
        // goes on with the current time.
        for (double waited = 0; waited < limit && !done(); waited += kFrame) session.StepFrames(1);
        EXPECT_TRUE(done()) << "not within " << limit << " s";
        return Now();
    }

    // Writes the preference the DialogSystem goes by. The tests set it before Play, so the line
    // starts under the wanted mode.
    static void AutoPlay(bool on) { engine::Prefs::SetInt(DialogSystem::AutoPlayPreference, on ? 1 : 0); }

    // Declared before the session, whose options take its path. Members are destroyed in reverse
    // order, so the folder also outlives the session.
    TempDir data{"dialogue"};
    PlaySession session{Options(data)};
};

// ---------------------------------------------------------------- the typewriter and taps

TEST_F(DialogSystemTest, TwentyCharactersTypeInTwoSecondsAtTheDefaultSpeed) {
    dialog().Play(3201);
    const double start = Now();
    EXPECT_TRUE(dialog().isDialogue);
    EXPECT_EQ(Characters(Shown()), 1u) << "the first character shows at once";
    // Stops just short of 1.0 s, when the eleventh character falls due. The characters of 0, 0.1
    // and so on to 0.9 s make ten, and rounding cannot tip the count.
    session.Advance(1.0 - kFrame / 2);
    EXPECT_EQ(Characters(Shown()), 10u);
    const double typed = TimeWhen([&] { return !dialog().isDialogue; });
    EXPECT_NEAR(typed - start, 2.0, kFrame + 1e-6);
    EXPECT_EQ(Shown(), dialog().dialogueData->Info);
    session.Advance(3);
    EXPECT_EQ(LineId(), 3201) << "a typed line waits for a tap";
}

// Goes through the two meanings of a tap. The first comes halfway through the typing, and the 2 s
// after it are longer than the missing characters would have taken, so a typewriter still running
// would show up in the text.
TEST_F(DialogSystemTest, ATapCompletesTheTypingAndTheNextTapGoesOn) {
    dialog().Play(3201);
    session.Advance(1);
    TapPanel();
    EXPECT_FALSE(dialog().isDialogue);
    EXPECT_EQ(Shown(), "一二三四五六七八九十一二三四五六七八九十");
    EXPECT_EQ(LineId(), 3201);
    session.Advance(2);
    EXPECT_EQ(Shown(), "一二三四五六七八九十一二三四五六七八九十") << "the stopped typewriter adds nothing";
    TapPanel();
    EXPECT_EQ(LineId(), 3202);
    session.Advance(1);
    TapPanel();
    EXPECT_FALSE(dialog().isShowDialogUI);
    EXPECT_FALSE(PanelShown());
}

// The second Play comes while the first line is still being typed. If the old typewriter went on,
// both would add to the same text, so the exact text after 3 s shows that only the new one ran.
TEST_F(DialogSystemTest, APlayWhileALineIsTypedStopsItsTypewriter) {
    dialog().Play(3001);
    session.Advance(0.3);
    dialog().Play(3101);
    session.Advance(3);
    EXPECT_EQ(Shown(), "我们进去看看吧") << "the two lines are not interleaved";
    EXPECT_FALSE(dialog().isDialogue);
}

TEST_F(DialogSystemTest, TheSceneSpeedSetsTheSecondsPerCharacterOfEveryStart) {
    dialog().textDefaultSpeed = 0.05f;
    // A value that Play must overwrite. If it were kept, the twenty characters would take 20 s and
    // TimeWhen would give up at 10 s; with 0.05 s each they take 1.0 s.
    dialog().textSpeed = 1;
    dialog().Play(3201);
    EXPECT_FLOAT_EQ(dialog().textSpeed, 0.05f);
    const double start = Now();
    EXPECT_NEAR(TimeWhen([&] { return !dialog().isDialogue; }) - start, 1.0, kFrame + 1e-6);
}

// ---------------------------------------------------------------- automatic dialogue

TEST_F(DialogSystemTest, AutomaticDialogueGoesOnHalfASecondAfterTheLineOrItsVoice) {
    // The half second counts from the later of two ends, that of the typing and that of the voice.
    // For 3101 the seven characters take 0.7 s and the voice 1 s, so the next line comes at 1.5 s.
    struct Case {
        int line;
        int next;
        double after;  // seconds from the start of the line
        const char* why;
    };
    const Case cases[] = {
        {3201, 3202, 2.0 + 0.5, "no voice line: 0.5 s after the typing"},
        {3101, 3102, 1.0 + 0.5, "a voice line of 1 s outlasts 0.7 s of typing"},
    };
    AutoPlay(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialog().Play(c.line);
        const double start = Now();
        // Two waits follow one another here, the line itself and then the half second, and each
        // may end a little late. Hence the tolerance of two frames.
        EXPECT_NEAR(TimeWhen([&] { return LineId() == c.next; }) - start, c.after, 2 * kFrame);
        // The next line is already up at this point. Closing it lets the second case begin without
        // a conversation left from the first.
        dialog().Close();
    }
}

TEST_F(DialogSystemTest, TheLastLineOfAChainNeverClosesByItself) {
    AutoPlay(true);
    dialog().Play(3201);
    // Far more than the 2.5 s after which 3201 gives way to 3202, so the last line has had ample
    // time to close if it were going to. That isDialogue is false shows that no automatic wait is
    // pending either.
    session.Advance(10);
    EXPECT_EQ(LineId(), 3202);
    EXPECT_TRUE(dialog().isShowDialogUI);
    EXPECT_FALSE(dialog().isDialogue);
}

TEST_F(DialogSystemTest, ATapDuringTheAutomaticWaitCancelsIt) {
    AutoPlay(true);
    dialog().Play(3201);
    // Lies between the end of the typing at 2.0 s and the automatic advance at 2.5 s. The tap thus
    // meets a complete text and can only end the wait; it takes a second tap to go on.
    session.Advance(2.2);
    EXPECT_TRUE(dialog().isDialogue) << "the wait counts as typing";
    TapPanel();
    EXPECT_FALSE(dialog().isDialogue);
    session.Advance(3);
    EXPECT_EQ(LineId(), 3201);
    TapPanel();
    EXPECT_EQ(LineId(), 3202);
}

TEST_F(DialogSystemTest, WithoutThePreferenceLinesWaitForATap) {
    // The key is removed, not set to 0, so this checks the default of a player who never touched
    // the setting. With the automatic mode on, 3202 would be up after 2.5 s.
    engine::Prefs::DeleteKey(DialogSystem::AutoPlayPreference);
    dialog().Play(3201);
    session.Advance(5);
    EXPECT_EQ(LineId(), 3201);
}

TEST_F(DialogSystemTest, ACloseCancelsAPendingAutomaticAdvance) {
    AutoPlay(true);
    dialog().Play(3201);
    // Again inside the wait between 2.0 and 2.5 s. The 2 s after the Close pass the moment of the
    // advance, which would otherwise bring up 3202 on a closed panel.
    session.Advance(2.2);
    dialog().Close();
    session.Advance(2);
    EXPECT_FALSE(dialog().isShowDialogUI);
    EXPECT_EQ(LineId(), 3201);
}

// ---------------------------------------------------------------- start and end events

TEST_F(DialogSystemTest, StartIsRaisedForEveryLineAndEndOncePerConversation) {
    // Two kinds of callback are compared: the registered ones, which stay for later lines, and the
    // pair handed to Play, which serves one conversation.
    int starts = 0, ends = 0, onceStarts = 0, onceEnds = 0;
    engine::GameObject& listener = engine::GameObject::Create("Listener");
    dialog().RegisterOnDialogStartEvent(listener, [&] { ++starts; });
    dialog().RegisterOnDialogEndEvent(listener, [&] { ++ends; });
    dialog().Play(
        3001, [&] { ++onceStarts; }, [&] { ++onceEnds; });
    // The chain 3001, 3002, 3003 needs two taps per line, one to complete it and one to go on, so
    // the sixth tap closes it. That makes three starts and one end.
    for (int tap = 0; tap < 6; ++tap) {
        TapPanel();
        session.Advance(0.1);
    }
    EXPECT_FALSE(dialog().isShowDialogUI);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(onceStarts, 1);
    EXPECT_EQ(onceEnds, 1) << "a chain keeps the end callback of its first line";
    dialog().Close();
    EXPECT_EQ(ends, 1) << "closing with no conversation up raises nothing";
}

// The flag is not simply the opposite of isShowDialogUI: before the first conversation both are
// false. It says that a conversation has closed and none has started since.
TEST_F(DialogSystemTest, IsEndDialogeTurnsTrueAtTheFirstCloseAndFalseAtTheNextStart) {
    EXPECT_FALSE(dialog().IsEndDialoge);
    dialog().Play(3003);
    EXPECT_FALSE(dialog().IsEndDialoge);
    EXPECT_TRUE(dialog().isShowDialogUI);
    dialog().Close();
    EXPECT_TRUE(dialog().IsEndDialoge);
    EXPECT_FALSE(dialog().isShowDialogUI);
    dialog().Play(3003);
    EXPECT_FALSE(dialog().IsEndDialoge);
}

TEST_F(DialogSystemTest, AConversationStartedFromAnEndCallbackStaysUpWithItsOwnCallback) {
    int secondEnds = 0;
    // The inner Play runs while the outer Close is still at work. Close must not hide the panel or
    // clear the callbacks after calling this one, or it would undo the conversation that has just
    // begun.
    dialog().Play(3003, nullptr, [&] { dialog().Play(3202, nullptr, [&] { ++secondEnds; }); });
    dialog().Close();
    EXPECT_TRUE(dialog().isShowDialogUI);
    EXPECT_FALSE(dialog().IsEndDialoge);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(LineId(), 3202);
    dialog().Close();
    EXPECT_EQ(secondEnds, 1);
    EXPECT_FALSE(dialog().isShowDialogUI);
}

TEST_F(DialogSystemTest, DontClearOnDialogEndOnceKeepsTheEndCallbackForALaterClose) {
    int ends = 0;
    // With the flag set, the callback given to the first Play is called by the close of 3202 as
    // well, which was started without one: two ends. After the reset the next close still calls
    // it, which makes three, and then drops it, so the last close adds none.
    dialog().DontClearOnDialogEndOnce = true;
    dialog().Play(3003, nullptr, [&] { ++ends; });
    dialog().Close();
    dialog().Play(3202);
    dialog().Close();
    EXPECT_EQ(ends, 2);
    dialog().DontClearOnDialogEndOnce = false;
    dialog().Play(3202);
    dialog().Close();
    dialog().Play(3202);
    dialog().Close();
    EXPECT_EQ(ends, 3) << "cleared by the first close after the flag is reset";
}

TEST_F(DialogSystemTest, EnteringTheGameAgainDropsAConversationLeftUp) {
    int ends = 0;
    dialog().Play(3001, nullptr, [&] { ++ends; });
    dialog().Init();
    EXPECT_EQ(dialog().dialogueData, nullptr);
    EXPECT_FALSE(dialog().isShowDialogUI);
    EXPECT_FALSE(dialog().isDialogue);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(dialog().DiaBlocking->enabled());
    dialog().Play(3003);
    dialog().Close();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(dialog().IsPlayed(3001)) << "the completed list is reloaded, not lost";
}

// ---------------------------------------------------------------- lines that are not there

TEST_F(DialogSystemTest, AnIdWithNoRowShowsNothingAndLeavesNoConversationUp) {
    int ends = 0;
    dialog().Play(9999, nullptr, [&] { ++ends; });
    EXPECT_TRUE(session.log().Contains("对话9999不存在"));
    EXPECT_FALSE(dialog().isShowDialogUI);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(dialog().DiaBlocking->enabled());
    // The failed Play has raised nothing so far, but its callback could still be waiting. Running
    // another conversation to its end shows that it is not.
    dialog().Play(3003);
    dialog().Close();
    EXPECT_EQ(ends, 0) << "the callbacks of a line that never showed are dropped";
    EXPECT_FALSE(dialog().IsPlayed(9999));
}

TEST_F(DialogSystemTest, AChainWhoseNextLineIsMissingCloses) {
    // A row whose next line, 4999, has no row of its own. Unlike an unknown first line, this
    // conversation has really been up, so it closes in the normal way and the end callback is
    // called once.
    DataManager::dialogDataList.push_back(DialogData{4001, 4999, 0, "苏", "断了", true, ""});
    int ends = 0;
    dialog().Play(4001, nullptr, [&] { ++ends; });
    // Two characters take 0.2 s, so the text is complete and the single tap below already asks for
    // the missing line.
    session.Advance(1);
    TapPanel();
    EXPECT_TRUE(session.log().Contains("对话4999不存在"));
    EXPECT_FALSE(dialog().isShowDialogUI);
    EXPECT_TRUE(dialog().IsEndDialoge);
    EXPECT_FALSE(dialog().DiaBlocking->enabled());
    EXPECT_EQ(ends, 1);
}

// ---------------------------------------------------------------- the completed list and the recap

TEST_F(DialogSystemTest, AReplayedLineAddsNoCompletedEntryButAnotherRecapEntry) {
    // The two lists follow different rules. The completed list holds a line once, in the order of
    // first showing, while the recap logs every showing. The same must hold for their saved
    // copies, which are read back without a restart.
    dialog().Play(3003);
    dialog().Close();
    dialog().Play(3003);
    dialog().Close();
    dialog().Play(3202);
    dialog().Close();
    EXPECT_EQ(dialog().completedDialogList, (std::vector<int>{3003, 3202}));
    EXPECT_EQ(SaveSystem::LoadFromJSON<std::vector<int>>("DialogSystem"), (std::vector<int>{3003, 3202}));
    EXPECT_EQ(ConversationRecap::Instance().data.id, (std::vector<int>{3003, 3003, 3202}));
    const auto recap = SaveSystem::LoadFromJSON<ConversationRecapData>("ConversationRecap");
    ASSERT_TRUE(recap);
    EXPECT_EQ(recap->id, (std::vector<int>{3003, 3003, 3202}));
}

TEST_F(DialogSystemTest, TheCompletedListSurvivesARestart) {
    dialog().Play(3001);
    TapPanel();
    TapPanel();
    session.Restart();
    session.StepFrames(2);
    EXPECT_TRUE(dialog().IsPlayed(3001));
    EXPECT_TRUE(dialog().IsPlayed(3002));
    EXPECT_FALSE(dialog().IsPlayed(3003));
    EXPECT_FALSE(dialog().isShowDialogUI);
    EXPECT_FALSE(PanelShown());
}

// ---------------------------------------------------------------- the panel and its blockers

TEST_F(DialogSystemTest, TheSpeakerShowsOnTheSideOfTheLineWithNameAndPortrait) {
    dialog().Play(3001);
    EXPECT_TRUE(dialog().leftInfo->gameObject().activeSelf());
    EXPECT_FALSE(dialog().rightInfo->gameObject().activeSelf());
    EXPECT_EQ(dialog().dialogueName_left->text(), "苏");
    ASSERT_NE(dialog().dialogueImage_left->sprite(), nullptr);
    EXPECT_EQ(dialog().dialogueImage_left->sprite()->name(), "su01");
    // Two taps per line, as the text is still being typed at the first: these lead to 3002 on the
    // right side, and the next two lead to 3003.
    TapPanel();
    TapPanel();
    EXPECT_FALSE(dialog().leftInfo->gameObject().activeSelf());
    EXPECT_TRUE(dialog().rightInfo->gameObject().activeSelf());
    EXPECT_EQ(dialog().dialogueName_right->text(), "林");
    EXPECT_EQ(dialog().dialogueImage_right->sprite()->name(), "lin01");
    TapPanel();
    TapPanel();
    ASSERT_EQ(LineId(), 3003);
    // An empty name or portrait switches its object off, so that nothing from the line before
    // stays visible.
    EXPECT_FALSE(dialog().dialogueName_left->gameObject().activeSelf()) << "no name";
    EXPECT_FALSE(dialog().dialogueImage_left->gameObject().activeSelf()) << "no portrait";
}

TEST_F(DialogSystemTest, WhileAConversationIsUpTapsOnTheSceneAreBlocked) {
    dialog().Play(3003);
    EXPECT_TRUE(dialog().DiaBlocking->enabled());
    // The button is tapped twice, with the conversation up and after it. The second tap shows that
    // the button works, so the first one failed because of the blocker and not because it missed.
    session.input().TapObject("Choose");
    EXPECT_FALSE(dialog().ChooceButton->gameObject().activeSelf()) << "the scene's button did not get the tap";
    dialog().Close();
    session.input().TapObject("Choose");
    EXPECT_TRUE(dialog().ChooceButton->gameObject().activeSelf());
}

TEST_F(DialogSystemTest, WithShowingForbiddenAConversationRunsUnseen) {
    int starts = 0;
    engine::GameObject& listener = engine::GameObject::Create("Listener");
    dialog().RegisterOnDialogStartEvent(listener, [&] { ++starts; });
    // Hides the panel without stopping the system: the conversation still raises its start event,
    // blocks the scene, enters the recap and types. Showing is allowed again while it is running,
    // and the panel must then appear without another Play.
    dialog().ShowAndHide(false);
    EXPECT_FALSE(dialog().allowShowDialoge);
    dialog().Play(3101);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(dialog().canvasGroup->alpha(), 0);
    EXPECT_TRUE(dialog().isShowDialogUI);
    EXPECT_TRUE(dialog().DiaBlocking->enabled());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ConversationRecap::Instance().data.id.back(), 3101);
    session.Advance(1);
    EXPECT_EQ(Shown(), "我们进去看看吧") << "it types all the same";
    dialog().ShowAndHide(true);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(dialog().allowShowDialoge);
}

// ---------------------------------------------------------------- choice buttons

TEST_F(DialogSystemTest, ChoiceButtonsAreTheLastChildrenOfTheChoiceArea) {
    struct Case {
        bool haveEsc;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {false, {"只能点头了", "只能选择摇头了", "只能假装看不到了"}},
        {true, {"只能点头了", "只能选择摇头了", "只能假装看不到了", "离开对话"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.haveEsc ? "with the leave button" : "without it");
        // Both ends of the range count: 5 to 7 gives three buttons, and the leave button comes
        // after them as a fourth.
        dialog().ShowAndHideChooseButton(true, 5, 7, c.haveEsc);
        EXPECT_TRUE(dialog().ChooceButton->gameObject().activeSelf());
        EXPECT_TRUE(dialog().ChooseBlocking->enabled());
        const engine::Transform& holder = *dialog().ChooceButton->GetChild(1);
        std::vector<std::string> captions;
        for (const engine::Transform* child : holder.children())
            captions.push_back(child->gameObject().GetComponentInChildren<engine::Text>()->text());
        EXPECT_EQ(captions, c.captions);
        dialog().ShowAndHideChooseButton(false, 0, 0, false);
        EXPECT_FALSE(dialog().ChooceButton->gameObject().activeSelf());
        EXPECT_FALSE(dialog().ChooseBlocking->enabled());
        // The buttons are counted only after a frame has passed, so the holder is not required to
        // be empty as soon as the area is hidden. The second case needs it empty, or old captions
        // would come first.
        session.StepFrames(1);
        EXPECT_EQ(holder.childCount(), 0);
    }
}

TEST_F(DialogSystemTest, AChoiceGoesToTheChapterManagerAndIsMarkedChosen) {
    // The mark lives in the static table, so it is cleared first. Otherwise IsChooseTheButton(6)
    // could be true without the tap below.
    DataManager::DialogButton.at(6).ischoose = false;
    dialog().ShowAndHideChooseButton(true, 5, 7, true);
    session.StepFrames(1);
    session.input().TapObject("Choice6");
    EXPECT_TRUE(session.log().Contains("chose 1335"));
    // The longer message begins with the shorter one, so the check above would accept both. This
    // one tells them apart.
    EXPECT_FALSE(session.log().Contains("chose 1335 with its follow-up")) << "row 6 has no follow-up";
    EXPECT_TRUE(dialog().IsChooseTheButton(6));
    EXPECT_FALSE(dialog().IsChooseTheButton(5));
    EXPECT_EQ(LineId(), 1335);
    EXPECT_FALSE(dialog().ChooceButton->gameObject().activeSelf());
}

TEST_F(DialogSystemTest, TheLeaveButtonClosesTheChoicesOnly) {
    dialog().ShowAndHideChooseButton(true, 5, 7, true);
    session.StepFrames(1);
    session.input().TapObject("ChoiceLeave");
    EXPECT_FALSE(dialog().ChooceButton->gameObject().activeSelf());
    EXPECT_FALSE(dialog().ChooseBlocking->enabled());
    // "chose" is the beginning of what a real choice logs, so its absence shows that leaving
    // picked nothing.
    EXPECT_FALSE(session.log().Contains("chose"));
    session.StepFrames(1);
    EXPECT_EQ(dialog().ChooceButton->GetChild(1)->childCount(), 0);
}

TEST_F(DialogSystemTest, AButtonNumberWithNoRowIsLeftOut) {
    // Of the numbers 14, 15 and 16 only 14 has a row. The others are logged and skipped without
    // ending the loop, and asking whether such a number was chosen answers false.
    dialog().ShowAndHideChooseButton(true, 14, 16, false);
    EXPECT_EQ(dialog().ChooceButton->GetChild(1)->childCount(), 1);
    EXPECT_TRUE(session.log().Contains("选择按钮15不存在"));
    EXPECT_TRUE(session.log().Contains("选择按钮16不存在"));
    EXPECT_FALSE(dialog().IsChooseTheButton(15));
}

TEST_F(DialogSystemTest, TheChoiceAreaIsPlacedAtAPositionWithItsOwnLocalXAndY) {
    engine::Transform& area = *dialog().ChooceButton;
    area.SetPosition(engine::Vector3{1, 2, 3});
    // Measures which local z belongs to the world position, since the parent's transform comes in
    // between. The area is then put back to zero, so the later check cannot pass on a z left over
    // from here.
    const float placedZ = area.localPosition().z;
    area.SetLocalPosition(engine::Vector3{0, 0, 0});
    dialog().SetButtonPotition(engine::Vector3{1, 2, 3}, 40, -60);
    const engine::Vector3 local = area.localPosition();
    EXPECT_FLOAT_EQ(local.x, 40);
    EXPECT_FLOAT_EQ(local.y, -60);
    EXPECT_FLOAT_EQ(local.z, placedZ) << "z stays from the world position";
}

// ---------------------------------------------------------------- an ad-hoc text

TEST_F(DialogSystemTest, AnAdHocTextIsCompletedThenClosedByTaps) {
    int ends = 0;
    // The explicit string_view picks the overload that takes a text instead of a line number. Such
    // a text gets a fixed speaker name and follows the same rule of two taps, but leaves no trace
    // in the completed list.
    dialog().Play(std::string_view("临时的话"), nullptr, [&] { ++ends; });
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(dialog().dialogueName_left->text(), "程序");
    TapPanel();
    EXPECT_EQ(Shown(), "临时的话");
    TapPanel();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(dialog().dialogueData, nullptr) << "no table row was involved";
    EXPECT_TRUE(dialog().completedDialogList.empty());
}

// ---------------------------------------------------------------- the large portrait

TEST_F(DialogSystemTest, ShowLiHuiShowsEnlargesAndClosesThePortrait) {
    ShowLiHui& lihui = ShowLiHui::Instance();
    engine::GameObject& viewObject = lihui.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(viewObject.activeSelf()) << "hidden from the start";
    lihui.EnlargeTheImage("su01");
    EXPECT_TRUE(viewObject.activeSelf());
    ASSERT_NE(lihui.dialogueImage_right->sprite(), nullptr);
    EXPECT_EQ(lihui.dialogueImage_right->sprite()->name(), "su01");
    // A little more than a second, by which time the enlarging must be done. The negative x keeps
    // the picture mirrored at both sizes, 3 and 1.
    session.Advance(1.05);
    const engine::Vector3 large = lihui.dialogueImage_right->transform().localScale();
    EXPECT_NEAR(large.x, -3, 1e-4);
    EXPECT_NEAR(large.y, 3, 1e-4);
    lihui.CloseImage();
    EXPECT_FALSE(viewObject.activeSelf()) << "at once";
    // The view is already inactive here, yet the picture must still get back to its small size, so
    // that the next showing does not begin with the large one.
    session.Advance(0.2);
    const engine::Vector3 small = lihui.dialogueImage_right->transform().localScale();
    EXPECT_NEAR(small.x, -1, 1e-4);
    EXPECT_NEAR(small.y, 1, 1e-4);
}

}  // namespace
