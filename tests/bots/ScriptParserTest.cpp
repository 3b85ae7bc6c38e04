#include <gtest/gtest.h>

#include <string>

#include "bots/ScriptParser.h"
#include "tests/TempDir.h"

namespace {

using Kind = ScriptStep::Kind;
using Condition = ScriptCondition::Kind;

// Parses a line that must give exactly one step. ASSERT macros work only in functions that return
// void, so a wrong count is recorded with EXPECT and a default step is returned, which lets the
// caller go on without reading an empty vector.
ScriptStep ParseOne(const std::string& line) {
    const std::vector<ScriptStep> steps = ScriptParser::Parse(line);
    EXPECT_EQ(steps.size(), 1u) << line;
    return steps.empty() ? ScriptStep{} : steps.front();
}

TEST(ScriptParserTest, ReadsEveryStep) {
    const ScriptStep tap = ParseOne("tap \"Room 1/Door\"   # the door of the first room");
    EXPECT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.object, "Room 1/Door");
    // The text keeps the step as it was written, quotes included, but without the trailing
    // comment; the object above has lost its quotes.
    EXPECT_EQ(tap.text, "tap \"Room 1/Door\"");

    // Accepted because it is the first step of this one-line script; after another step it is an
    // error.
    const ScriptStep start = ParseOne("start-in Chapter1");
    EXPECT_EQ(start.kind, Kind::StartIn);
    EXPECT_EQ(start.scene, "Chapter1");
    EXPECT_TRUE(start.object.empty()) << "a scene is no object for the content check";

    const ScriptStep at = ParseOne("tap-at 540 960.5");
    EXPECT_EQ(at.kind, Kind::TapAt);
    // 960.5 has an exact float value, so comparing the vectors for equality is sound here.
    EXPECT_EQ(*at.point, engine::Vector2(540, 960.5f));

    const ScriptStep drag = ParseOne("drag Key to Door");
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.object, "Key");
    EXPECT_EQ(drag.target, "Door");
    // A drag ends either at an object or at a point. A name fills target and leaves point empty,
    // while two numbers, as in the next case, fill point.
    EXPECT_FALSE(drag.point);
    EXPECT_DOUBLE_EQ(drag.seconds, ScriptStep::kDragSeconds);

    // After "via" the numbers are read in pairs until "over": 10 20 30 40 gives the two points
    // (10, 20) and (30, 40).
    const ScriptStep path = ParseOne("drag Key to 100 200 via 10 20 30 40 over 1.5");
    EXPECT_EQ(*path.point, engine::Vector2(100, 200));
    EXPECT_EQ(path.via, (std::vector<engine::Vector2>{{10, 20}, {30, 40}}));
    EXPECT_DOUBLE_EQ(path.seconds, 1.5);

    const ScriptStep item = ParseOne("drag-item 12001 to Door over 2");
    EXPECT_EQ(item.kind, Kind::DragItem);
    EXPECT_EQ(item.itemId, 12001);
    EXPECT_EQ(item.target, "Door");
    EXPECT_DOUBLE_EQ(item.seconds, 2);
    const ScriptStep tapItem = ParseOne("tap-item 12001");
    EXPECT_EQ(tapItem.kind, Kind::TapItem);
    EXPECT_EQ(tapItem.itemId, 12001);

    // The direction is kept as the sign of the distance: left 300 becomes -300 and right 120 stays
    // positive.
    EXPECT_FLOAT_EQ(ParseOne("scroll-bar left 300").pixels, -300);
    EXPECT_FLOAT_EQ(ParseOne("scroll-bar right 120").pixels, 120);
    EXPECT_EQ(ParseOne("back").kind, Kind::Back);
    const ScriptStep pinch = ParseOne("pinch Photo 100 300 over 1");
    EXPECT_EQ(pinch.kind, Kind::Pinch);
    EXPECT_EQ(pinch.object, "Photo");
    // The distance at the start goes to fromPixels and the one at the end to pixels, so 100 to 300
    // spreads the fingers and 300 to 100 closes them.
    EXPECT_FLOAT_EQ(pinch.fromPixels, 100);
    EXPECT_FLOAT_EQ(pinch.pixels, 300);
    EXPECT_DOUBLE_EQ(pinch.seconds, 1);
    EXPECT_DOUBLE_EQ(ParseOne("pinch Photo 300 100").seconds, ScriptStep::kDragSeconds);
    const ScriptStep typed = ParseOne("type \"12 34\"");
    EXPECT_EQ(typed.kind, Kind::Type);
    // What is to be typed has its own field, since text already holds the source of the step. The
    // quotes keep the space inside one word.
    EXPECT_EQ(typed.typed, "12 34");
    EXPECT_DOUBLE_EQ(ParseOne("wait 0.25").seconds, 0.25);
    EXPECT_EQ(ParseOne("wait-frames 3").frames, 3);
    EXPECT_EQ(ParseOne("advert watch").kind, Kind::AdvertWatch);
    EXPECT_EQ(ParseOne("advert close").kind, Kind::AdvertClose);
    EXPECT_EQ(ParseOne("restart").kind, Kind::Restart);
    EXPECT_EQ(ParseOne("fresh-install").kind, Kind::FreshInstall);
    const ScriptStep sdk = ParseOne("sdk advert no-fill");
    EXPECT_EQ(sdk.kind, Kind::Sdk);
    EXPECT_EQ(sdk.sdkSetting, "advert");
    EXPECT_EQ(sdk.sdkOutcome, "no-fill");
    EXPECT_TRUE(sdk.object.empty()) << "no object for the name check to look for";
    EXPECT_EQ(ParseOne("sdk channel-init fail").sdkOutcome, "fail");

    // "not" sets a flag and does not become part of the subject, and "timeout 3" belongs to the
    // step, so its value is in seconds of the step and not in the condition.
    const ScriptStep until = ParseOne("wait-until not scene Title timeout 3");
    EXPECT_EQ(until.kind, Kind::WaitUntil);
    EXPECT_DOUBLE_EQ(until.seconds, 3);
    EXPECT_TRUE(until.condition->negated);
    EXPECT_EQ(until.condition->subject, "Title");
    EXPECT_DOUBLE_EQ(ParseOne("wait-until dialogue").seconds, ScriptStep::kWaitUntilTimeout);
}

TEST(ScriptParserTest, ReadsEveryCondition) {
    // One line and the condition it must give. An empty subject or a number of 0 is compared too,
    // so a condition must leave the fields it does not use at their defaults.
    struct Case {
        const char* line;
        Condition kind;
        const char* subject;
        int number;
    };
    const Case cases[] = {
        {"expect scene Chapter1", Condition::Scene, "Chapter1", 0},
        {"expect active Room1/Door", Condition::Active, "Room1/Door", 0},
        {"expect visible Door", Condition::Visible, "Door", 0},
        {"expect hittable Door", Condition::Hittable, "Door", 0},
        {"expect position Door 540 1260", Condition::Position, "Door", 0},
        {"expect alpha Door 0.5", Condition::Alpha, "Door", 0},
        {"expect text \"打开\"", Condition::Text, "打开", 0},
        {"expect item 12001", Condition::Item, "", 12001},
        {"expect dialogue", Condition::Dialogue, "", 0},
        {"expect dialogue-line 1001", Condition::DialogueLine, "", 1001},
        {"expect dialogue-text \"这是\"", Condition::DialogueText, "这是", 0},
        {"expect save PlayerItemsList", Condition::Save, "PlayerItemsList", 0},
        {"expect log \"say \\\"hi\\\"\"", Condition::Log, "say \"hi\"", 0},
        {"expect log-matches \"tapped (Door|Vase)\"", Condition::LogMatches, "tapped (Door|Vase)", 0},
        {"expect errors 2", Condition::Errors, "", 2},
        {"expect quit", Condition::Quit, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptStep step = ParseOne(c.line);
        // An ASSERT, because the lines below dereference the condition, which a step of another
        // kind need not have.
        ASSERT_EQ(step.kind, Kind::Expect);
        EXPECT_EQ(step.condition->kind, c.kind);
        EXPECT_EQ(step.condition->subject, c.subject);
        EXPECT_EQ(step.condition->number, c.number);
        EXPECT_FALSE(step.condition->negated);
    }
    // The place is optional and counts from 1, so 2 is the second place in the bar.
    EXPECT_EQ(*ParseOne("expect item 5 at 2").condition->place, 2);
    // The table above compares only subject and number, so coordinates, alpha, place and the saved
    // value are checked here. A negative coordinate is allowed.
    const ScriptStep position = ParseOne("expect position Crate 240.5 -10");
    EXPECT_FLOAT_EQ(position.condition->x, 240.5f);
    EXPECT_FLOAT_EQ(position.condition->y, -10);
    EXPECT_FLOAT_EQ(ParseOne("expect alpha Door 0.5").condition->alpha, 0.5f);
    const ScriptStep value = ParseOne("expect not save Bar /uiItems/0 12001");
    EXPECT_TRUE(value.condition->negated);
    EXPECT_EQ(*value.condition->pointer, "/uiItems/0");
    // The expected value is kept as JSON text, so the number 12001 is compared as a string of
    // digits.
    EXPECT_EQ(value.condition->value, "12001");
    // A quoted word that is no JSON literal is a string; JSON texts keep their meaning.
    EXPECT_EQ(ParseOne("expect save Bar /name \"x y\"").condition->value, "\"x y\"");
    // The quotes only hold the words together. The array is parsed and written again without the
    // space, so spacing in the script makes no difference to the comparison.
    EXPECT_EQ(ParseOne("expect save Bar /list \"[1, 2]\"").condition->value, "[1,2]");
    EXPECT_EQ(ParseOne("expect save Bar /flag true").condition->value, "true");
}

TEST(ScriptParserTest, CommentsBlankLinesAndLineNumbers) {
    const std::vector<ScriptStep> steps = ScriptParser::Parse(
        "# a script\n"
        "\n"
        "   tap Door\n"
        "tap \"#hash\" # a name that starts with a hash\n"
        "\twait 1\r\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].text, "tap Door");
    // A hash inside quotes belongs to the name; the one after the closing quote starts a comment.
    EXPECT_EQ(steps[1].object, "#hash");
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].line, 5);
    // The leading tab and the carriage return of a Windows line end are both cut off.
    EXPECT_EQ(steps[2].text, "wait 1");
    // A script without steps parses to an empty list and is not an error.
    EXPECT_TRUE(ScriptParser::Parse("# nothing but comments\n\n").empty());
}

TEST(ScriptParserTest, ABadLineIsNamedWithWhatIsWrong) {
    // A bad line and a part of the message it must give. Long messages, such as the list of all
    // steps, are given here only by their beginning.
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"tapp Door", "unknown step 'tapp'; the steps are: tap OBJECT, tap-at X Y"},
        {"tap", "tap needs an object name or path"},
        {"tap Door Window", "unexpected 'Window' (the step is: tap OBJECT)"},
        {"tap-at 10", "tap-at needs a point X Y in design pixels"},
        {"expect position Door 10", "position OBJECT needs the design point X Y of its centre"},
        {"tap-at ten 10", "tap-at needs a point X Y in design pixels, not 'ten'"},
        {"drag Key Door", "drag needs 'to' after the object"},
        {"drag Key to", "drag ... to needs an object or a point X Y"},
        {"drag Key to Door over 0", "over needs a duration in seconds above 0, not '0'"},
        {"drag Key to Door via 10", "via needs points X Y"},
        {"drag-item key to Door", "drag-item needs an item id (a whole number)"},
        {"tap-item key", "tap-item needs an item id (a whole number)"},
        {"tap-item 12001 Door", "unexpected 'Door' (the step is: tap-item ITEM)"},
        {"drag-item 12001 to Door via 1 2", "unexpected 'via' (the step is: drag-item ITEM to OBJECT [over S])"},
        {"scroll-bar up 100", "scroll-bar needs left or right"},
        {"type", "type needs the text to type"},
        {"pinch Photo 100", "pinch needs the fingers' distance at the end, in design pixels"},
        {"pinch Photo -1 100", "pinch needs the fingers' distance at the start, in design pixels, not '-1'"},
        {"type 12 34", "type TEXT"},
        {"scroll-bar left -5", "scroll-bar needs a distance in design pixels above 0, not '-5'"},
        {"wait -1", "wait needs a number of seconds (0 or more), not '-1'"},
        {"wait-frames 1.5", "wait-frames needs a whole number of frames (1 or more), not '1.5'"},
        {"wait-until", "wait-until needs a condition: scene NAME"},
        {"wait-until dialogue timeout", "timeout needs a number of seconds above 0"},
        {"expect colour Door", "unknown condition 'colour'; the conditions are: scene NAME"},
        {"expect alpha Door", "alpha needs the alpha to compare, from 0 to 1"},
        {"expect alpha Door 1.5", "alpha needs the alpha to compare, from 0 to 1, not '1.5'"},
        {"expect item 5 at 0", "item ... at needs a place in the bar (1 is the first), not '0'"},
        {"expect save Bar uiItems 1", "'uiItems' is not a JSON pointer (such as /uiItems/0)"},
        {"expect save Bar /a", "save NAME POINTER needs the value to compare, a JSON literal"},
        {"expect save Bar /a [1,", "'[1,' is not a JSON value"},
        {"expect log-matches \"(\"", "'(' is not a regular expression"},
        {"expect errors many", "errors needs a number of error lines, not 'many'"},
        {"advert skip", "advert needs watch or close"},
        {"sdk", "sdk needs what to choose"},
        {"sdk login fail", "unknown SDK outcome 'login' (channel-init or advert)"},
        {"sdk advert maybe", "advert is fill or no-fill"},
        {"sdk channel-init fail now", "unexpected 'now'"},
        {"restart now", "unexpected 'now' (the step is: restart)"},
        {"start-in Chapter1", "start-in must be the script's first step"},
        {"start-in", "start-in needs the name of a scene of the build"},
        {"start-in Chapter1 now", "unexpected 'now' (the step is: start-in SCENE)"},
        {"tap \"Door", "a quote is not closed"},
        {"tap \"Door\"x", "a closing quote must be followed by a space"},
        {"tap Do\"or\"", "a quote in the middle of a word"},
        {"\"tap\" Door", "a step starts with its name, not a quoted word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            ScriptParser::Parse(std::string("wait 1\n") + c.line + "\n");
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ScriptParseError& e) {
            EXPECT_EQ(e.line(), 2);
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so this checks the prefix and not
            // just that it occurs somewhere.
            EXPECT_EQ(what.rfind("line 2: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(ScriptParserTest, AFileThatCannotBeReadIsAnErrorOfTheFile) {
    TempDir dir{"parser"};
    try {
        ScriptParser::ParseFile(dir.File("missing.play"));
        ADD_FAILURE() << "no error";
    } catch (const ScriptParseError& e) {
        // No line is to blame, so the number is 0 and the message has no "line N: " prefix. The
        // program puts the option and the path in front of it.
        EXPECT_EQ(e.line(), 0);
        EXPECT_EQ(std::string(e.what()), "cannot read the file: No such file or directory");
    }
}

}  // namespace
