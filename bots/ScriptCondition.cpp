/*
 * Tests one condition of a play script against the running game and puts both sides into words.
 * Check sends the condition's kind to a helper that reads the screen, inventory bar, dialogue,
 * save folder or log, and gets back whether it holds and what was found; negation is applied once,
 * at the end. Expected builds the matching text of what was wanted from the same fields, without
 * looking at the game. A check is a single look at the present state: nothing here waits or
 * advances frames.
 */
#include "bots/ScriptCondition.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bots/GameProbe.h"
#include "bots/LogRecorder.h"
#include "bots/ScriptStep.h"
#include "dialogue/DialogSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "persistence/SaveSystem.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut to "12.5". For 290
// the cut stops at the point, leaving "290.", and the next step drops the point; zeros before the
// point are therefore never lost.
std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// A list in words, at most `limit` entries shown.
std::string ListOf(const std::vector<std::string>& items, size_t limit = 8) {
    std::string text;
    for (size_t i = 0; i < items.size() && i < limit; ++i) text += (i ? ", " : "") + items[i];
    // With the default limit, ten items show as the first eight followed by " and 2 more".
    if (items.size() > limit) text += " and " + std::to_string(items.size() - limit) + " more";
    return text;
}

// Where the object's centre lies on the design screen, against the point the condition names.
ScriptCondition::Outcome CheckPosition(const engine::GameObject& object, const ScriptCondition& condition) {
    const std::optional<engine::Vector2> screen = GameProbe::ScreenPointOf(object);
    if (!screen) return {false, "it has no place on the screen"};
    // The condition is written in design pixels, so the screen point is scaled first: on a screen
    // twice the design width, x = 580 becomes 290. Each axis has its own scale, since the screen
    // may have other proportions.
    const float x = screen->x * ScriptStep::kDesignWidth / static_cast<float>(engine::Screen::width());
    const float y = screen->y * ScriptStep::kDesignHeight / static_cast<float>(engine::Screen::height());
    // The tolerance is inclusive and applies to each axis alone, so the accepted area is a square
    // around the wanted point. The unrounded values are compared; rounding is for the message
    // only.
    const bool near = std::abs(x - condition.x) <= ScriptCondition::kPositionTolerance &&
                      std::abs(y - condition.y) <= ScriptCondition::kPositionTolerance;
    return {near, "its centre is at " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y))};
}

// The alpha the object's own graphic is drawn with: its colour's alpha times the canvas groups above
// it; 0 when it is inactive. Fades are checked to within 0.01.
ScriptCondition::Outcome CheckAlpha(const engine::GameObject& object, float wanted) {
    const engine::Graphic* graphic = object.GetComponent<engine::Graphic>();
    if (!graphic) return {false, "it has no graphic"};
    // A colour alpha of 0.8 under canvas groups that come to 0.5 gives 0.4. An inactive object
    // satisfies a wanted alpha of 0 whatever its colour.
    const float drawn =
        object.activeInHierarchy() ? graphic->color().a * engine::CanvasGroup::EffectiveAlpha(object) : 0.0f;
    std::ostringstream found;
    found << "it is drawn at alpha " << drawn << (object.activeInHierarchy() ? "" : " (inactive)");
    return {std::fabs(drawn - wanted) <= 0.01f, found.str()};
}

// Looks the object up by name once, then runs the check for its kind. A missing object is reported
// in its own way, so the cases below can rely on a valid pointer.
ScriptCondition::Outcome CheckObject(const ScriptCondition& condition) {
    const engine::GameObject* object = GameProbe::Find(condition.subject);
    if (!object) return ScriptCondition::MissingObject(condition.subject);
    std::string why;
    switch (condition.kind) {
        case ScriptCondition::Kind::Active:
            if (object->activeInHierarchy()) return {true, "it is active"};
            // An object can be switched on itself and still be inactive through a parent; the
            // message tells the two apart so the reader knows which one to look at.
            return {false, object->activeSelf() ? "it is inactive (a parent is switched off)" : "it is inactive"};
        case ScriptCondition::Kind::Visible:
            if (GameProbe::IsVisible(*object, &why)) return {true, "it is visible"};
            return {false, why};
        case ScriptCondition::Kind::Position:
            return CheckPosition(*object, condition);
        case ScriptCondition::Kind::Alpha:
            return CheckAlpha(*object, condition.alpha);
        // Check passes five kinds here and four have cases above, so this branch is Hittable. A
        // new object kind needs a case of its own, or it would be tested as hittable.
        default:
            if (GameProbe::IsHittable(*object, &why)) return {true, "it is hittable"};
            return {false, why};
    }
}

// Holds when one shown text contains the part, with upper and lower case kept distinct. The search
// stops at the first match; the quoted list is used only when there is none, to show what was on
// screen instead.
ScriptCondition::Outcome CheckText(const std::string& part) {
    const std::vector<std::string> texts = GameProbe::ShownTexts();
    std::vector<std::string> quoted;
    for (const std::string& text : texts) {
        if (text.find(part) != std::string::npos) return {true, Quoted(text) + " is on screen"};
        quoted.push_back(Quoted(text));
    }
    return {false, texts.empty() ? "no text is on screen" : "the texts on screen are " + ListOf(quoted)};
}

ScriptCondition::Outcome CheckItem(int itemId, std::optional<int> place) {
    if (!GameProbe::HasBar()) return {false, "there is no inventory bar"};
    const std::vector<int> items = GameProbe::BarItems();
    std::vector<std::string> ids;
    for (int id : items) ids.push_back(std::to_string(id));
    // Built before the item is looked up because both the failing and the passing answer include
    // it.
    const std::string held = items.empty() ? "the bar is empty" : "the bar holds " + ListOf(ids, 20);
    const std::optional<int> at = GameProbe::BarSlotOf(itemId);
    if (!at) return {false, held};
    const std::string where = "item " + std::to_string(itemId) + " is at place " + std::to_string(*at);
    // Without a place, being in the bar is enough. With one, the slot must be equal: item 7 at
    // place 2 fails a condition for place 3, and the message still tells where it is.
    return {!place || *place == *at, where + " (" + held + ")"};
}

// All three dialogue kinds first need a dialogue on show; without one they fail with the same
// answer. What is asked beyond that depends on the kind.
ScriptCondition::Outcome CheckDialogue(const ScriptCondition& condition) {
    const DialogSystem* dialog = DialogSystem::TryInstance();
    if (!dialog || !dialog->isShowDialogUI) return {false, "no dialogue shows"};
    const DialogData* line = dialog->dialogueData;
    // A dialogue can be on show without a current line, so the pointer is tested before its ID is
    // read, here and in the DialogueLine case.
    const std::string shown = line ? "dialogue line " + std::to_string(line->DialogID) + " shows" : "a dialogue shows";
    switch (condition.kind) {
        case ScriptCondition::Kind::Dialogue:
            return {true, shown};
        case ScriptCondition::Kind::DialogueLine:
            return {line && line->DialogID == condition.number, line ? shown : "a dialogue shows, with no line"};
        default: {
            if (!dialog->dialogueContent) return {false, "a dialogue shows, with no text for its line"};
            // Read from the text component and not from the line's data, so the condition is
            // tested against the text that component holds now.
            const std::string& text = dialog->dialogueContent->text();
            return {text.find(condition.subject) != std::string::npos, "the line reads " + Quoted(text)};
        }
    }
}

ScriptCondition::Outcome CheckSave(const ScriptCondition& condition) {
    // Messages name the file relative to the data folder, while the full path below is used for
    // access.
    const std::string relative = std::string(SaveSystem::SaveDirectoryName) + "/" + condition.subject;
    const std::string path = SaveSystem::SaveDirectory() + "/" + condition.subject;
    if (!engine::FileSystem::Exists(path)) return {false, "there is no file " + relative};
    // Without a pointer the file's presence is the whole condition; its content is neither read
    // nor parsed.
    if (!condition.pointer) return {true, "the record is stored in " + relative};
    std::string error;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(path, &error);
    if (!text) return {false, error};
    const std::optional<nlohmann::json> record = engine::JsonReader::Parse(*text, &error);
    if (!record) return {false, relative + " does not parse: " + error};
    const nlohmann::json::json_pointer pointer(*condition.pointer);
    // The lookup below needs this test: the record is const, so indexing cannot add a missing
    // value and must not be used for one.
    if (!record->contains(pointer)) return {false, "the record has no value at " + *condition.pointer};
    const nlohmann::json& found = (*record)[pointer];
    // The wanted value is itself JSON text and must parse, as parse throws otherwise. Types count
    // in the comparison: "3" in quotes is a string and does not equal the number 3, while 3 and
    // 3.0 are equal.
    const nlohmann::json wanted = nlohmann::json::parse(condition.value);
    return {found == wanted, "the value at " + *condition.pointer + " is " + found.dump()};
}

// Serves both log kinds: plain text is looked for as a substring, a pattern with regex_search,
// which may match anywhere in the line unless the pattern has anchors. The first matching line is
// the one reported.
ScriptCondition::Outcome CheckLog(const ScriptCondition& condition, const LogRecorder& log) {
    for (const LogRecorder::Line& line : log.lines()) {
        const bool matches = condition.kind == ScriptCondition::Kind::Log
                                 ? line.text.find(condition.subject) != std::string::npos
                                 : std::regex_search(line.text, condition.pattern);
        if (matches) return {true, "the line " + Quoted(line.text)};
    }
    // Worded to follow the text from Expected: a log line containing something was wanted, and
    // none of the lines "does".
    return {false, "none of the " + std::to_string(log.lines().size()) + " lines logged so far does"};
}

// The count must be exact, so more errors than wanted fail just as fewer do. Counting starts at 0,
// the beginning of the log, and not at the previous step.
ScriptCondition::Outcome CheckErrors(int wanted, const LogRecorder& log) {
    const std::vector<std::string> errors = log.ErrorsSince(0);
    std::string found = std::to_string(errors.size()) + (errors.size() == 1 ? " error line" : " error lines");
    if (!errors.empty()) found += ", the last " + Quoted(errors.back());
    return {static_cast<int>(errors.size()) == wanted, found};
}

}  // namespace

ScriptCondition::Outcome ScriptCondition::MissingObject(const std::string& name) {
    std::string found = "no object named " + Quoted(name);
    if (const std::vector<std::string> similar = GameProbe::SimilarNames(name); !similar.empty())
        found += "; did you mean: " + ListOf(similar);
    // The third value marks the object as missing, which a caller can tell from an object that was
    // found but failed its check.
    return {false, found, true};
}

// The switch picks the one helper that can answer for the kind and hands it only the fields it
// needs. The log is passed in, while the rest is read from the current game, so a runtime must be
// alive.
ScriptCondition::Outcome ScriptCondition::Check(const LogRecorder& log) const {
    Outcome outcome;
    switch (kind) {
        case Kind::Scene: {
            // The whole name has to match, unlike the text and log kinds, which accept a part.
            const std::string scene = engine::SceneManager::GetActiveScene().name();
            outcome = {scene == subject, "the scene is " + Quoted(scene)};
            break;
        }
        case Kind::Active:
        case Kind::Visible:
        case Kind::Hittable:
        case Kind::Position:
        case Kind::Alpha:
            outcome = CheckObject(*this);
            break;
        case Kind::Text:
            outcome = CheckText(subject);
            break;
        case Kind::Item:
            outcome = CheckItem(number, place);
            break;
        case Kind::Dialogue:
        case Kind::DialogueLine:
        case Kind::DialogueText:
            outcome = CheckDialogue(*this);
            break;
        case Kind::Save:
            outcome = CheckSave(*this);
            break;
        case Kind::Log:
        case Kind::LogMatches:
            outcome = CheckLog(*this, log);
            break;
        case Kind::Errors:
            outcome = CheckErrors(number, log);
            break;
        case Kind::Quit: {
            const bool quit = engine::Runtime::Current().platform().quitRequested();
            outcome = {quit, quit ? "the game has asked to end" : "the game runs on"};
            break;
        }
    }
    // Only the verdict is flipped. The found text still describes the real state, and the missing
    // mark stays set, so "not visible" on an absent object comes out as holding with that mark on;
    // a caller that cares must look at the mark as well.
    if (negated) outcome.holds = !outcome.holds;
    return outcome;
}

// Gives the wanted side as a phrase to set against an outcome's found text. Each kind words its
// own negation, because a single prefix would not read well for all of them. A new kind needs a
// case both here and in Check, or it gets an empty phrase.
std::string ScriptCondition::Expected() const {
    const std::string to = negated ? " not to be " : " to be ";
    // Replaces the article when negated: "a text on screen containing 'Key'" becomes "no text on
    // screen containing 'Key'".
    const std::string no = negated ? "no " : "";
    switch (kind) {
        case Kind::Scene:
            return "the scene" + to + Quoted(subject);
        case Kind::Active:
            return Quoted(subject) + to + "active";
        case Kind::Visible:
            return Quoted(subject) + to + "visible";
        case Kind::Hittable:
            return Quoted(subject) + to + "hittable";
        case Kind::Position:
            return Quoted(subject) + (negated ? " not" : "") + " to have its centre at " + Number(x) + " " + Number(y);
        case Kind::Alpha: {
            // A stream prints 0.5 as "0.5", the same form CheckAlpha uses for the alpha it found,
            // so the two can be compared by eye.
            std::ostringstream alphaText;
            alphaText << alpha;
            return Quoted(subject) + (negated ? " not" : "") + " to be drawn at alpha " + alphaText.str();
        }
        case Kind::Text:
            return no + (negated ? "text" : "a text") + " on screen containing " + Quoted(subject);
        case Kind::Item:
            return "item " + std::to_string(number) + (negated ? " not" : "") + " in the bar" +
                   (place ? " at place " + std::to_string(*place) : "");
        case Kind::Dialogue:
            return negated ? "no dialogue to show" : "a dialogue to show";
        case Kind::DialogueLine:
            return "dialogue line " + std::to_string(number) + (negated ? " not" : "") + " on screen";
        case Kind::DialogueText:
            return std::string("the dialogue line") + (negated ? " not" : "") + " to contain " + Quoted(subject);
        case Kind::Save:
            // Two wordings, as in CheckSave: with a pointer the value inside the record is wanted,
            // without one only the file.
            if (pointer)
                return "the record " + Quoted(subject) + (negated ? " not" : "") + " to hold " + value + " at " +
                       *pointer;
            return std::string(negated ? "no" : "a") + " record " + Quoted(subject) + " in the save folder";
        case Kind::Log:
            return no + (negated ? "log line" : "a log line") + " containing " + Quoted(subject);
        case Kind::LogMatches:
            // The subject has to carry the expression's source text for this message, since the
            // matching itself uses the compiled pattern.
            return no + (negated ? "log line" : "a log line") + " matching " + Quoted(subject);
        case Kind::Errors:
            return (negated ? "not exactly " : "exactly ") + std::to_string(number) +
                   (number == 1 ? " error line" : " error lines") + " so far";
        case Kind::Quit:
            return negated ? "the game to run on" : "the game to ask to end";
    }
    return {};
}
