/*
 * Drives a password box with simulated taps and typing, then checks what it tells its listeners,
 * the log and the computer's screen object. The tests go through the session's input, so the text
 * event and the confirm button are exercised together. The count of failures is a static of
 * PasswordUI, read without an instance, and a session restart has to bring it back to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/InputField.h"
#include "tests/services/HintsFixture.h"
#include "util/PasswordUI.h"

using namespace engine;

namespace {

// The fixture's computer: a password box for "1234" whose answers the fixture chapter logs.
class PasswordUITest : public hintstest::HintsFixture {
protected:
    static InputField& field() { return Get<InputField>("Field"); }

    void Enter(const std::string& code) {
        Tap("Field");
        session.input().Type(code);
        session.StepFrames(1);
        Tap("Confirm");
    }
};

}  // namespace

TEST_F(PasswordUITest, AWrongCodeCountsClearsTheFieldAndKeepsItSelected) {
    std::vector<std::string> changes;
    // The listener holds references to locals of this test, so the event must not fire after the
    // test body has ended.
    Get<PasswordUI>("Password").OnTextChanged.AddListenerUnowned([&](const std::string& text) {
        changes.push_back(text);
    });
    int failures = 0;
    Get<PasswordUI>("Password").OnConfirmFailed.AddListenerUnowned([&] { ++failures; });
    Enter("12");
    // The second entry is the box emptying the field after the refusal. The two typed characters
    // arrive as one change, not two.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", ""})) << "every change of the text is told";
    EXPECT_EQ(PasswordUI::number, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Logged("wrong code number 1"));
    EXPECT_EQ(field().text(), "");
    EXPECT_TRUE(field().isFocused()) << "ready for the next try";
    EXPECT_FALSE(Active("Screen"));
    EXPECT_EQ(session.log().errorCount(), 0u) << "the wrong-code sound is there";

    // The right code is a prefix of this one, so a refusal also shows that the whole text is
    // compared.
    Enter("12345");
    EXPECT_EQ(PasswordUI::number, 2);
    EXPECT_TRUE(Logged("wrong code number 2")) << "the count goes on, whatever is typed";
}

TEST_F(PasswordUITest, TheRightCodeOpensTheComputerAndTellsTheFailedAttempts) {
    int successes = 0;
    Get<PasswordUI>("Password").OnConfirmSuccess.AddListenerUnowned([&] { ++successes; });
    Enter("0000");
    Enter("1234");
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(Logged("密码输入正确"));
    EXPECT_TRUE(Logged("the computer opens after 1 wrong codes"));
    EXPECT_TRUE(Active("Screen"));
    EXPECT_EQ(PasswordUI::number, 1) << "a right code leaves the count alone";
}

TEST_F(PasswordUITest, TheCountOfFailedAttemptsStartsAgainAfterARestart) {
    Enter("1");
    Enter("2");
    ASSERT_EQ(PasswordUI::number, 2);
    session.Restart();
    session.StepFrames(3);
    EXPECT_EQ(PasswordUI::number, 0);
    Enter("3");
    // One of the two lines dates from before the restart, because the captured log outlives it.
    EXPECT_EQ(CountLogged("wrong code number 1"), 2) << "counted from 1 again";
    EXPECT_EQ(CountLogged("wrong code number 3"), 0);
}
