/*
 * Turns the text of a script into ScriptStep records, one for a line that holds a step, and stops
 * with ScriptParseError at the first line it cannot read. Parse cuts the text into lines,
 * SplitLine cuts a line into words, and ReadStep takes those words from a LineReader from left to
 * right, handing over to ReadCondition for `expect` and `wait-until`. The reader's position is the
 * state these functions share, so the order of their calls is the grammar. JSON literals, regular
 * expressions and sdk outcomes are checked here too, before a step is played.
 */
#include "bots/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FileSystem.h"
#include "engine/sdk/LocalSdkOutcomes.h"

namespace {

// A word with its quotes and escapes already removed. `quoted` is kept because it changes the
// meaning: Peek and NumberOf refuse a quoted word, so `"12"` is plain text where `12` would be a
// number. An empty `text` can come only from `""`.
struct Word {
    std::string text;
    bool quoted = false;
};

// What each step looks like, for the messages.
constexpr const char* kStepForms =
    "tap OBJECT, tap-at X Y, drag OBJECT to OBJECT|X Y [over S] [via X Y ...], drag-item ITEM to OBJECT [over S], "
    "tap-item ITEM, scroll-bar left|right PIXELS, pinch OBJECT FROM TO [over S], back, type TEXT, wait S, "
    "wait-frames N, wait-until CONDITION [timeout S], expect CONDITION, advert watch|close, "
    "sdk channel-init succeed|fail, sdk advert fill|no-fill, restart, fresh-install, start-in SCENE (first)";
// Shown when a condition is missing or unknown. Nothing is parsed from this text, so a condition
// added to ReadCondition must be added here by hand, as a new step must be to kStepForms.
constexpr const char* kConditionForms =
    "scene NAME, active OBJECT, visible OBJECT, hittable OBJECT, position OBJECT X Y, alpha OBJECT VALUE, "
    "text \"PART\", item ID [at PLACE], dialogue, "
    "dialogue-line ID, dialogue-text \"PART\", save NAME [POINTER VALUE], log \"PART\", log-matches \"REGEX\", "
    "errors N, quit (each may start with 'not')";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The carriage return counts as a blank so that a script with CRLF line ends reads like one with
// LF: Parse cuts at the line feed alone and leaves the `\r` at the end of the line.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words; `end` is where its last word ends (the comment and trailing blanks
// start there).
std::vector<Word> SplitLine(std::string_view line, int number, size_t& end) {
    std::vector<Word> words;
    size_t i = 0;
    end = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        // A `#` is looked for just where a word would start, so `a#b` stays one word while `a #b`
        // is the word `a` and a comment.
        if (line[i] == '#') break;
        Word word;
        if (line[i] == '"') {
            word.quoted = true;
            // The loop has no end test of its own: it leaves at the closing quote, or throws when
            // the line runs out, so quoted text cannot go on over a line break.
            for (++i;; ++i) {
                if (i >= line.size()) throw ScriptParseError(number, "a quote is not closed");
                if (line[i] == '"') break;
                // A backslash is dropped only before a quote or another backslash. Before other
                // characters it stays, so the pattern "\d+" needs no doubling, while "a\\b" gives
                // a\b.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                word.text += line[i];
            }
            ++i;
            // Without this test `"a"b` would silently become two words. A `#` may follow at once,
            // as in `"a"#note`.
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
                throw ScriptParseError(number, "a closing quote must be followed by a space");
        } else {
            while (i < line.size() && !IsSpace(line[i])) {
                if (line[i] == '"') throw ScriptParseError(number, "a quote in the middle of a word");
                word.text += line[i++];
            }
        }
        // Set after each word, so the last one decides. In `  tap Door  # open` it becomes 10, the
        // index just after `Door`; a line without words leaves it at 0.
        end = i;
        words.push_back(std::move(word));
    }
    return words;
}

// The value of a word that is a number from its first character to its last, else nothing: `12`,
// `-0.5` and `1e3` pass, `12px` and a quoted `"12"` do not.
std::optional<double> NumberOf(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    const char* first = word.text.data();
    const char* last = first + word.text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // std::from_chars stops quietly at the first character it cannot use, which the test of `end`
    // catches. It also reads `inf` and `nan`, hence the test for a finite value.
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Hands out the words of one line, with the messages for what is missing or wrong.
class LineReader {
public:
    LineReader(std::vector<Word> words, int line) : words_(std::move(words)), line_(line) {}

    [[noreturn]] void Fail(const std::string& what) const { throw ScriptParseError(line_, what); }
    bool AtEnd() const { return next_ >= words_.size(); }
    // The next word is the unquoted keyword.
    bool Peek(std::string_view keyword) const {
        return !AtEnd() && !words_[next_].quoted && words_[next_].text == keyword;
    }
    // Moves on only when the word matches, so a caller can try one keyword after another, as
    // `scroll-bar` does with `left` and `right`.
    bool Take(std::string_view keyword) {
        if (!Peek(keyword)) return false;
        ++next_;
        return true;
    }
    // The next two words are numbers.
    bool PeekPoint() const {
        // Moves nothing. It tells a point from an object name after `drag ... to`, and finds where
        // a list of `via` points stops.
        return next_ + 1 < words_.size() && NumberOf(words_[next_]) && NumberOf(words_[next_ + 1]);
    }

    // `what` is the whole message if the line has run out. The reference points into words_, which
    // is not changed after construction, so it stays valid as long as the reader.
    const Word& Next(const std::string& what) {
        if (AtEnd()) Fail(what);
        return words_[next_++];
    }
    std::string Text(const std::string& what) { return Next(what).text; }
    // `min` itself is allowed. Callers that want a value above 0 therefore pass 1e-9, which turns
    // away 0 but accepts very short durations. A wrong word is added to the message, as in "...,
    // not 'abc'".
    double Number(const std::string& what, double min) {
        const Word& word = Next(what);
        const std::optional<double> value = NumberOf(word);
        if (!value || *value < min) Fail(what + ", not " + Quoted(word.text));
        return *value;
    }
    // Reads through NumberOf, so `3.0` and `1e3` count as whole numbers (3 and 1000) and `2.5`
    // does not.
    int Whole(const std::string& what, int min) {
        const Word& word = Next(what);
        const std::optional<double> value = NumberOf(word);
        // The upper bound is the largest 32-bit int. It must be tested before the cast below,
        // because converting a double that does not fit is undefined behaviour.
        if (!value || *value != std::floor(*value) || *value < min || *value > 2147483647.0)
            Fail(what + ", not " + Quoted(word.text));
        return static_cast<int>(*value);
    }
    // The low minimum lets negative coordinates through, so a point may lie left of or above the
    // design area.
    engine::Vector2 Point(const std::string& what) {
        const float x = static_cast<float>(Number(what, -1e9));
        const float y = static_cast<float>(Number(what, -1e9));
        return {x, y};
    }
    // Called once a step has read what it knows, so that leftover words are an error instead of
    // being ignored: `tap Door now` fails with "unexpected 'now'".
    void ExpectEnd(const std::string& form) const {
        if (!AtEnd()) Fail("unexpected " + Quoted(words_[next_].text) + " (the step is: " + form + ")");
    }

private:
    std::vector<Word> words_;
    int line_;
    size_t next_ = 0;
};

// Reads one condition and leaves the reader just after it. It does not ask for the end of the
// line, because `wait-until` may go on with `timeout S`; `step` only names the caller in the
// message for a missing condition.
ScriptCondition ReadCondition(LineReader& reader, const std::string& step) {
    using Kind = ScriptCondition::Kind;
    ScriptCondition condition;
    // Taken once, so a second `not` is read as the name of a condition and refused as unknown.
    condition.negated = reader.Take("not");
    const std::string kind = reader.Text(step + " needs a condition: " + kConditionForms);
    const std::string object = "an object name or path";
    if (kind == "scene") {
        condition.kind = Kind::Scene;
        condition.subject = reader.Text("scene needs a scene name");
    } else if (kind == "active" || kind == "visible" || kind == "hittable") {
        condition.kind = kind == "active" ? Kind::Active : kind == "visible" ? Kind::Visible : Kind::Hittable;
        condition.subject = reader.Text(kind + " needs " + object);
    } else if (kind == "position") {
        condition.kind = Kind::Position;
        condition.subject = reader.Text("position needs " + object);
        const engine::Vector2 point = reader.Point("position OBJECT needs the design point X Y of its centre");
        condition.x = point.x;
        condition.y = point.y;
    } else if (kind == "alpha") {
        condition.kind = Kind::Alpha;
        condition.subject = reader.Text("alpha needs " + object);
        const std::string what = "alpha needs the alpha to compare, from 0 to 1";
        const double alpha = reader.Number(what, 0);
        // Number checks a lower bound only, so the upper one is tested here. The value is printed
        // through a stream to show `1.5` rather than the `1.500000` of std::to_string.
        if (alpha > 1) {
            std::ostringstream shown;
            shown << alpha;
            reader.Fail(what + ", not " + Quoted(shown.str()));
        }
        condition.alpha = static_cast<float>(alpha);
    } else if (kind == "text") {
        condition.kind = Kind::Text;
        condition.subject = reader.Text("text needs the text to look for, in quotes");
    } else if (kind == "item") {
        condition.kind = Kind::Item;
        condition.number = reader.Whole("item needs an item id (a whole number)", 0);
        if (reader.Take("at"))
            condition.place = reader.Whole("item ... at needs a place in the bar (1 is the first)", 1);
    } else if (kind == "dialogue") {
        condition.kind = Kind::Dialogue;
    } else if (kind == "dialogue-line") {
        condition.kind = Kind::DialogueLine;
        condition.number = reader.Whole("dialogue-line needs a dialogue id (a whole number)", 0);
    } else if (kind == "dialogue-text") {
        condition.kind = Kind::DialogueText;
        condition.subject = reader.Text("dialogue-text needs the text to look for, in quotes");
    } else if (kind == "save") {
        condition.kind = Kind::Save;
        condition.subject = reader.Text("save needs a save name");
        // `save NAME` alone is a full condition, so in `wait-until save NAME timeout 5` the next
        // word belongs to the step and must stay unread. No pointer is lost by this, as a JSON
        // pointer that is not empty starts with `/`.
        if (!reader.AtEnd() && !reader.Peek("timeout")) {
            const std::string pointer = reader.Text("save needs a JSON pointer");
            try {
                // Built only for its exception: the constructor throws on bad syntax, which
                // reports the mistake with its line now instead of during play. The condition
                // keeps the text.
                nlohmann::json::json_pointer check(pointer);
            } catch (const nlohmann::json::exception&) {
                reader.Fail(Quoted(pointer) + " is not a JSON pointer (such as /uiItems/0)");
            }
            condition.pointer = pointer;
            const Word& value = reader.Next("save NAME POINTER needs the value to compare, a JSON literal");
            // With `false` as the last argument bad text gives a discarded value instead of an
            // exception. Valid JSON wins even in quotes: "1" is the number 1, and the string is
            // written "\"1\"".
            nlohmann::json parsed = nlohmann::json::parse(value.text, nullptr, false);
            // A quoted word that is no JSON literal is a string: "x" reads as the string x.
            if (parsed.is_discarded() && value.quoted) parsed = value.text;
            if (parsed.is_discarded())
                reader.Fail(Quoted(value.text) + " is not a JSON value (such as 1, true, \"x\", [1,2])");
            // Written out again from the parsed value, so that spacing does not matter: "[1, 2]"
            // is stored as [1,2].
            condition.value = parsed.dump();
        }
    } else if (kind == "log") {
        condition.kind = Kind::Log;
        condition.subject = reader.Text("log needs the text to look for, in quotes");
    } else if (kind == "log-matches") {
        condition.kind = Kind::LogMatches;
        condition.subject = reader.Text("log-matches needs a regular expression, in quotes");
        try {
            // Compiled while parsing, so a bad pattern stops the script before its first step. The
            // source text stays in `subject`.
            condition.pattern = std::regex(condition.subject, std::regex::ECMAScript);
        } catch (const std::regex_error& e) {
            reader.Fail(Quoted(condition.subject) + " is not a regular expression: " + e.what());
        }
    } else if (kind == "quit") {
        condition.kind = Kind::Quit;
    } else if (kind == "errors") {
        condition.kind = Kind::Errors;
        condition.number = reader.Whole("errors needs a number of error lines", 0);
    } else {
        reader.Fail("unknown condition " + Quoted(kind) + "; the conditions are: " + kConditionForms);
    }
    return condition;
}

// drag ... [over S] [via X Y ...], in either order.
void ReadDragOptions(LineReader& reader, ScriptStep& step, bool withVia, const std::string& form) {
    // A repeated `over` replaces the earlier duration, while a repeated `via` adds to the points
    // already read.
    while (!reader.AtEnd()) {
        if (reader.Take("over")) {
            step.seconds = reader.Number("over needs a duration in seconds above 0", 1e-9);
        } else if (withVia && reader.Take("via")) {
            // The first point is required, and more are taken as long as two numbers follow. `via
            // 10 20 30 40 over 2` gives two points; in `via 10 20 30` the lone 30 is then refused
            // as unexpected.
            step.via.push_back(reader.Point("via needs points X Y"));
            while (reader.PeekPoint()) step.via.push_back(reader.Point("via needs points X Y"));
        } else {
            // Words are left at this point, so this call throws; that is also what keeps the loop
            // from running on without moving. With `withVia` false a `via` ends up here too.
            reader.ExpectEnd(form);
        }
    }
}

// Reads the words after the step's name. Each branch sets the kind and the fields that
// ScriptPlayer::Run uses for it, and then makes sure that the line is used up.
ScriptStep ReadStep(LineReader& reader, const std::string& name) {
    using Kind = ScriptStep::Kind;
    ScriptStep step;
    if (name == "tap") {
        step.kind = Kind::Tap;
        step.object = reader.Text("tap needs an object name or path");
        reader.ExpectEnd("tap OBJECT");
    } else if (name == "tap-at") {
        step.kind = Kind::TapAt;
        step.point = reader.Point("tap-at needs a point X Y in design pixels");
        reader.ExpectEnd("tap-at X Y");
    } else if (name == "drag") {
        const std::string form = "drag OBJECT to OBJECT|X Y [over S] [via X Y ...]";
        step.kind = Kind::Drag;
        // The default must be set before ReadDragOptions, which overwrites it when `over` is
        // given.
        step.seconds = ScriptStep::kDragSeconds;
        step.object = reader.Text("drag needs the object to press on: " + form);
        if (!reader.Take("to")) reader.Fail("drag needs 'to' after the object: " + form);
        // Two unquoted numbers are a point, anything else an object: `drag Key to 400 300` sets
        // `point`, `drag Key to Door` sets `target`. ScriptPlayer looks at `point` first.
        if (reader.PeekPoint())
            step.point = reader.Point("drag ... to needs an object or a point X Y");
        else
            step.target = reader.Text("drag ... to needs an object or a point X Y");
        ReadDragOptions(reader, step, true, form);
    } else if (name == "drag-item") {
        const std::string form = "drag-item ITEM to OBJECT [over S]";
        step.kind = Kind::DragItem;
        step.seconds = ScriptStep::kDragSeconds;
        step.itemId = reader.Whole("drag-item needs an item id (a whole number): " + form, 0);
        if (!reader.Take("to")) reader.Fail("drag-item needs 'to' after the item: " + form);
        step.target = reader.Text("drag-item ... to needs an object: " + form);
        ReadDragOptions(reader, step, false, form);
    } else if (name == "tap-item") {
        step.kind = Kind::TapItem;
        step.itemId = reader.Whole("tap-item needs an item id (a whole number): tap-item ITEM", 0);
        reader.ExpectEnd("tap-item ITEM");
    } else if (name == "scroll-bar") {
        step.kind = Kind::ScrollBar;
        const bool left = reader.Take("left");
        if (!left && !reader.Take("right")) reader.Fail("scroll-bar needs left or right: scroll-bar left|right PIXELS");
        const float pixels =
            static_cast<float>(reader.Number("scroll-bar needs a distance in design pixels above 0", 1));
        // The sign carries the direction: `left 200` is stored as -200, which ScrollBar adds to
        // the x where the swipe starts.
        step.pixels = left ? -pixels : pixels;
        reader.ExpectEnd("scroll-bar left|right PIXELS");
    } else if (name == "pinch") {
        const std::string form = "pinch OBJECT FROM TO [over S]";
        step.kind = Kind::Pinch;
        step.seconds = ScriptStep::kDragSeconds;
        step.object = reader.Text("pinch needs an object name or path: " + form);
        step.fromPixels =
            static_cast<float>(reader.Number("pinch needs the fingers' distance at the start, in design pixels", 0));
        // For a pinch `pixels` is the distance at the end, not a signed way as for `scroll-bar`.
        // Both distances may be 0.
        step.pixels =
            static_cast<float>(reader.Number("pinch needs the fingers' distance at the end, in design pixels", 0));
        ReadDragOptions(reader, step, false, form);
    } else if (name == "back") {
        step.kind = Kind::Back;
        reader.ExpectEnd("back");
    } else if (name == "type") {
        step.kind = Kind::Type;
        step.typed = reader.Text("type needs the text to type: type TEXT");
        reader.ExpectEnd("type TEXT");
    } else if (name == "wait") {
        step.kind = Kind::Wait;
        step.seconds = reader.Number("wait needs a number of seconds (0 or more)", 0);
        reader.ExpectEnd("wait S");
    } else if (name == "wait-frames") {
        step.kind = Kind::WaitFrames;
        step.frames = reader.Whole("wait-frames needs a whole number of frames (1 or more)", 1);
        reader.ExpectEnd("wait-frames N");
    } else if (name == "wait-until") {
        step.kind = Kind::WaitUntil;
        step.condition = ReadCondition(reader, name);
        // The default applies when the condition is the end of the line. ReadCondition has to run
        // first, as it leaves `timeout` as the next word.
        step.seconds = ScriptStep::kWaitUntilTimeout;
        if (reader.Take("timeout")) step.seconds = reader.Number("timeout needs a number of seconds above 0", 1e-9);
        reader.ExpectEnd("wait-until CONDITION [timeout S]");
    } else if (name == "expect") {
        step.kind = Kind::Expect;
        step.condition = ReadCondition(reader, name);
        reader.ExpectEnd("expect CONDITION");
    } else if (name == "advert") {
        if (reader.Take("watch"))
            step.kind = Kind::AdvertWatch;
        else if (reader.Take("close"))
            step.kind = Kind::AdvertClose;
        else
            reader.Fail("advert needs watch or close: advert watch|close");
        reader.ExpectEnd("advert watch|close");
    } else if (name == "sdk") {
        step.kind = Kind::Sdk;
        step.sdkSetting =
            reader.Text("sdk needs what to choose: sdk channel-init succeed|fail, sdk advert fill|no-fill");
        step.sdkOutcome = reader.Text("sdk " + step.sdkSetting + " needs an outcome");
        // `error` is declared in the `if` so that it lives on into the Fail below. ScriptPlayer
        // sets the outcome without asking for an error, so a wrong pair has to be caught here.
        if (std::string error; !engine::LocalSdkOutcomes::Check(step.sdkSetting, step.sdkOutcome, &error))
            reader.Fail(error);
        reader.ExpectEnd("sdk channel-init succeed|fail, sdk advert fill|no-fill");
    } else if (name == "start-in") {
        step.kind = Kind::StartIn;
        step.scene = reader.Text("start-in needs the name of a scene of the build");
        reader.ExpectEnd("start-in SCENE");
    } else if (name == "restart" || name == "fresh-install") {
        step.kind = name == "restart" ? Kind::Restart : Kind::FreshInstall;
        reader.ExpectEnd(name);
    } else {
        reader.Fail("unknown step " + Quoted(name) + "; the steps are: " + kStepForms);
    }
    return step;
}

}  // namespace

std::vector<ScriptStep> ScriptParser::Parse(std::string_view text) {
    std::vector<ScriptStep> steps;
    int number = 0;
    size_t start = 0;
    // `<=` lets the loop run once more when the text ends in a line feed; that last line is empty
    // and skipped. Without a final line feed `start` becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view line = text.substr(start, stop - start);
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's place in the text.
        ++number;
        start = stop + 1;
        size_t end = 0;
        std::vector<Word> words = SplitLine(line, number, end);
        if (words.empty()) continue;
        if (words.front().quoted) throw ScriptParseError(number, "a step starts with its name, not a quoted word");
        const std::string name = words.front().text;
        // The name goes first, so the reader starts at the step's first argument.
        words.erase(words.begin());
        LineReader reader(std::move(words), number);
        ScriptStep step = ReadStep(reader, name);
        // `steps` holds steps only, so comments and blank lines may still stand above `start-in`.
        if (step.kind == ScriptStep::Kind::StartIn && !steps.empty())
            throw ScriptParseError(number,
                                   "start-in must be the script's first step: it says where the game is launched");
        step.line = number;
        // Keeps the step as written, quotes included, for the log and the failure message. In `
        // tap Door  # open` `first` is 2 and `end` is 10, which leaves `tap Door`.
        const size_t first = line.find_first_not_of(" \t");
        step.text = std::string(line.substr(first, end - first));
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<ScriptStep> ScriptParser::ParseFile(const std::string& path) {
    std::string error;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(path, &error);
    if (!text) throw ScriptParseError(0, "cannot read the file: " + error);
    return Parse(*text);
}
