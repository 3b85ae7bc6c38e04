/*
 * Plays a game session with random input, looks for a fault after each step, and cuts a failing
 * input list down to a short one. Play and Replay both hand Drive a function that supplies the
 * next action; Drive performs it, records it and runs the checks until the supply ends or a fault
 * shows. The Watch passed along carries what the checks learned on earlier steps. RunCommand ties
 * it together: Play first, then on a fault Shrink, which calls Replay many times, and ToScript for
 * the result. Only Play draws from the random generator.
 */
#include "bots/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>

#include "bots/GameProbe.h"
#include "bots/ScriptStep.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PrefsStore.h"
#include "engine/input/EventSystem.h"
#include "persistence/SaveSystem.h"

namespace {

// Taken from ScriptStep instead of being set here, so a drag in this player and the scripted
// constant cannot drift apart.
constexpr int kDragSteps = ScriptStep::kDragMoves;

// Gives whole coordinates, with halves going away from zero: (10.5, 3.2) becomes (11, 3).
engine::Vector2 Rounded(const engine::Vector2& point) { return {std::round(point.x), std::round(point.y)}; }

// Compares addresses with the slot object of each item in the bar, so a child of a slot does not
// count as a slot here.
bool IsBarSlot(const engine::GameObject& object) {
    for (int id : GameProbe::BarItems())
        if (GameProbe::BarSlotObject(id) == &object) return true;
    return false;
}

// The part of a log line a play script can quote: up to its first double quote or line end.
std::string Quotable(const std::string& text) {
    // A backslash ends the part too. With none of these characters `end` is npos and substr
    // returns the whole text; a line such as Missing "door" gives just the word Missing and the
    // space after it.
    const size_t end = text.find_first_of("\"\n\\");
    return text.substr(0, end);
}

std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The screen's description without its first line (the frame and the time, which always move).
std::string StillPicture(const std::string& description) {
    // The newline itself is skipped as well; a description of a single line leaves an empty
    // picture.
    const size_t firstLineEnd = description.find('\n');
    return firstLineEnd == std::string::npos ? std::string() : description.substr(firstLineEnd + 1);
}

}  // namespace

Monkey::Monkey(Options options) : options_(std::move(options)) {}

// Both ends are included and `low` must not exceed `high`, so callers that pass size - 1 first
// make sure that the list is not empty.
int Monkey::RandomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

double Monkey::RandomReal(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

engine::Vector2 Monkey::RandomPoint() {
    // Braces evaluate their parts from left to right, so x is drawn before y and a seed gives the
    // same point everywhere the generator and distribution agree. Rounding keeps the values within
    // 0 and the size minus 1.
    return Rounded({static_cast<float>(RandomReal(0, ScriptStep::kDesignWidth - 1)),
                    static_cast<float>(RandomReal(0, ScriptStep::kDesignHeight - 1))});
}

Monkey::Run Monkey::Play() {
    // Seeding here and not in the constructor makes a second Play on the same object start from
    // the same random sequence.
    random_.seed(options_.seed);
    PlaySession session(options_.session);
    return Drive(session, true, [&]() -> std::optional<MonkeyAction> {
        // The person watching may close the window: the run ends there, with what it found so far.
        if (session.frames() >= options_.frames || session.windowClosed()) return std::nullopt;
        return NextAction(session);
    });
}

Monkey::Run Monkey::Replay(const std::vector<MonkeyAction>& actions, const std::string& dataDir) {
    // A copy, so that the changes for this replay do not reach options_, which later replays and
    // ToScript still read.
    PlaySessionOptions sessionOptions = options_.session;
    sessionOptions.dataDir = dataDir;
    // Replays only look for the fault: the frames are the same without a window, and far quicker.
    sessionOptions.window = false;
    PlaySession session(sessionOptions);
    size_t next = 0;
    return Drive(session, false, [&]() -> std::optional<MonkeyAction> {
        // `next` moves on even when Drive then finds the action unplayable, so a skipped action is
        // not tried again and the replay ends after one pass over the list.
        if (next == actions.size()) return std::nullopt;
        return actions[next++];
    });
}

Monkey::Run Monkey::Drive(PlaySession& session, bool playing,
                          const std::function<std::optional<MonkeyAction>()>& next) {
    Run run;
    Watch watch;
    ResetWatch(session, watch);
    auto launchFault = [&session] {
        return Fault{Fault::Kind::LaunchFailed, "the game did not start: " + session.launchError(), "launch"};
    };
    // The first check runs before any input. A fault that the launch itself causes is therefore
    // reported with an empty action list, and the loop below is not entered.
    run.fault = session.launched() ? Check(session, watch) : launchFault();
    while (!run.failed()) {
        std::optional<MonkeyAction> action = next();
        if (!action) break;
        if (!Perform(session, *action)) {
            // A replay leaves out what cannot be played at its turn; a random run, which only picks
            // what can be, lets a frame pass instead so that it always moves on.
            if (!playing) continue;
            action.emplace();  // a wait, the default kind
            action->frames = 1;
            Perform(session, *action);
        }
        // Records what was really performed, including the one-frame wait put in place of an
        // unplayable action, so the list can be handed to Replay as it is. It is added before the
        // check so that the input that brought out the fault is in the list.
        run.actions.push_back(*action);
        if (action->kind == MonkeyAction::Kind::Restart) {
            // A relaunch can fail although Perform returned true. The checks are skipped then, and
            // the run ends with the restart as its last action.
            if (!session.launched()) {
                run.fault = launchFault();
                break;
            }
            // Only the stillness timer starts afresh; the log position and the file hashes carry
            // over the restart.
            ResetWatch(session, watch);
        }
        run.fault = Check(session, watch);
    }
    run.frames = session.frames();
    run.simulatedSeconds = session.simulatedSeconds();
    return run;
}

// One roll picks the kind of input by rising thresholds, and a kind that is not possible now falls
// through to the next ones. A roll of 0.7 means an item drag; with an empty bar it tries a drag of
// a draggable object (below 0.82), and without one of those it becomes Back (below 0.85). A wait
// is the last resort, so there is always an action to return.
MonkeyAction Monkey::NextAction(PlaySession& session) {
    MonkeyAction action;
    const double roll = RandomReal(0, 1);
    const std::vector<engine::GameObject*> hittable = GameProbe::HittableObjects();
    if (roll < 0.5 && !hittable.empty()) {
        const engine::GameObject& target = *hittable[RandomInt(0, static_cast<int>(hittable.size()) - 1)];
        if (std::optional<engine::Vector2> point = GameProbe::ScreenPointOf(target)) {
            action.kind = MonkeyAction::Kind::TapAt;
            action.point = Rounded(*point);
            action.object = GameProbe::PathOf(target);
            return action;
        }
    }
    if (roll < 0.62) {
        action.kind = MonkeyAction::Kind::TapAt;
        action.point = RandomPoint();
        const std::vector<engine::RaycastResult> hits = engine::EventSystem::current().RaycastAll(action.point);
        // Perform aims this tap by its point alone; the path only notes what was in front there
        // when the tap was chosen, and stays empty when nothing was hit.
        if (!hits.empty() && hits.front().gameObject) action.object = GameProbe::PathOf(*hits.front().gameObject);
        return action;
    }
    if (roll < 0.74) {
        // An item drag needs both an item and a target. Slots are left out of the targets, so an
        // item is not aimed at another slot of the bar.
        const std::vector<int> items = GameProbe::BarItems();
        std::vector<engine::GameObject*> targets;
        for (engine::GameObject* object : hittable)
            if (!IsBarSlot(*object)) targets.push_back(object);
        if (!items.empty() && !targets.empty()) {
            action.kind = MonkeyAction::Kind::DragItem;
            action.itemId = items[RandomInt(0, static_cast<int>(items.size()) - 1)];
            action.object = GameProbe::PathOf(*targets[RandomInt(0, static_cast<int>(targets.size()) - 1)]);
            // Rounds to a tenth of a second: 0.537 becomes 5.37, then 5, then 0.5.
            action.seconds = std::round(RandomReal(0.2, 0.8) * 10) / 10;
            return action;
        }
    }
    if (roll < 0.82) {
        // Slots are left out because dragging them is the job of the item branch above, which
        // names the item instead of the object.
        std::vector<engine::GameObject*> draggable;
        for (engine::GameObject* object : GameProbe::DraggableObjects())
            if (!IsBarSlot(*object)) draggable.push_back(object);
        if (!draggable.empty()) {
            action.kind = MonkeyAction::Kind::DragTo;
            action.object = GameProbe::PathOf(*draggable[RandomInt(0, static_cast<int>(draggable.size()) - 1)]);
            action.point = RandomPoint();
            action.seconds = std::round(RandomReal(0.2, 0.8) * 10) / 10;
            return action;
        }
    }
    if (roll < 0.85) {
        action.kind = MonkeyAction::Kind::Back;
        return action;
    }
    // Now and then the phone kills the game; never in the first second, which holds the launch.
    if (roll > 0.995 && session.frames() > 60) {
        action.kind = MonkeyAction::Kind::Restart;
        return action;
    }
    action.kind = MonkeyAction::Kind::Wait;
    action.frames = RandomInt(1, 45);
    return action;
}

bool Monkey::Perform(PlaySession& session, const MonkeyAction& action) {
    engine::HeadlessInput& input = session.input();
    switch (action.kind) {
        case MonkeyAction::Kind::TapAt:
            // A tap at a point needs no object, so it counts as played even where nothing is hit.
            input.Tap(action.point);
            return true;
        case MonkeyAction::Kind::DragTo: {
            engine::GameObject* object = GameProbe::Find(action.object);
            // The object is looked up and measured again at this moment, not taken from when the
            // action was chosen. In a shortened list it may be elsewhere, covered or gone, and
            // then the action is refused before any input is sent.
            if (!object || !GameProbe::IsHittable(*object)) return false;
            const std::optional<engine::Vector2> from = GameProbe::ScreenPointOf(*object);
            if (!from) return false;
            input.DragPath({*from, action.point}, action.seconds, kDragSteps);
            return true;
        }
        case MonkeyAction::Kind::DragItem: {
            engine::GameObject* slot = GameProbe::BarSlotObject(action.itemId);
            engine::GameObject* target = GameProbe::Find(action.object);
            // Both ends must be reachable before the drag starts; otherwise a refusal would leave
            // the pointer path half played.
            if (!slot || !target || !GameProbe::IsHittable(*slot) || !GameProbe::IsHittable(*target)) return false;
            const std::optional<engine::Vector2> from = GameProbe::ScreenPointOf(*slot);
            const std::optional<engine::Vector2> to = GameProbe::ScreenPointOf(*target);
            if (!from || !to) return false;
            input.DragPath({*from, *to}, action.seconds, kDragSteps);
            return true;
        }
        case MonkeyAction::Kind::Back:
            session.PressBack();
            return true;
        case MonkeyAction::Kind::Wait:
            session.StepFrames(action.frames);
            return true;
        case MonkeyAction::Kind::Restart:
            // Whether the game came up again is not reported here; Drive asks session.launched()
            // afterwards.
            session.Restart();
            return true;
    }
    return false;
}

void Monkey::ResetWatch(PlaySession& session, Watch& watch) const {
    // Counts the time without an answer from now. With the stored picture cleared, the next
    // picture that is not empty counts as a change.
    watch.lastAnswer = session.simulatedSeconds();
    watch.screen.clear();
}

Monkey::Fault Monkey::Check(PlaySession& session, Watch& watch) {
    // The first fault found wins: the log is looked at before the saves, and the saves before the
    // stillness. The later checks do not run once one has failed, so their part of the watch stays
    // as it was.
    if (Fault fault = CheckLog(session, watch); fault.kind != Fault::Kind::None) return fault;
    if (Fault fault = CheckSaves(session, watch); fault.kind != Fault::Kind::None) return fault;
    return CheckAnswering(session, watch);
}

Monkey::Fault Monkey::CheckLog(PlaySession& session, Watch& watch) const {
    const std::vector<LogRecorder::Line>& lines = session.log().lines();
    // Continues where the last check stopped, so a line is examined once in a session however many
    // steps follow.
    for (; watch.logLine < lines.size(); ++watch.logLine) {
        const LogRecorder::Line& line = lines[watch.logLine];
        if (line.level != engine::LogLevel::Error) continue;
        const bool expected =
            std::any_of(options_.expectedErrors.begin(), options_.expectedErrors.end(),
                        [&line](const std::regex& pattern) { return std::regex_search(line.text, pattern); });
        if (expected) continue;
        // The return below skips the loop's own increment. Without this step a further check with
        // the same watch would report the same line again.
        ++watch.logLine;
        return {Fault::Kind::UnexpectedError, "an error line the content does not expect: " + line.text, line.text};
    }
    return {};
}

Monkey::Fault Monkey::CheckSaves(PlaySession& session, Watch& watch) const {
    const std::string& dataDir = session.options().dataDir;
    // Each file with its name inside the data folder, so that a replay in another folder finds the
    // same fault.
    std::vector<std::pair<std::string, std::string>> files;
    const std::string savesName(SaveSystem::SaveDirectoryName);
    const std::string saves = engine::FileSystem::Combine(dataDir, savesName);
    if (engine::FileSystem::DirExists(saves)) {
        for (const std::string& path : engine::FileSystem::ListFiles(saves)) {
            // Keeps what follows the last slash: "data/a.json" gives "a.json". Without a slash
            // find_last_of returns npos, and adding 1 wraps to 0, which keeps the whole path.
            const std::string name = path.substr(path.find_last_of('/') + 1);
            if (!engine::FileSystem::IsTempFileName(name)) files.emplace_back(path, savesName + "/" + name);
        }
    }
    const std::string prefs = engine::FileSystem::Combine(dataDir, engine::PrefsStore::kFileName);
    // A missing prefs file is no fault, just as a missing save folder is none.
    if (engine::FileSystem::Exists(prefs)) files.emplace_back(prefs, engine::PrefsStore::kFileName);
    for (const auto& [path, name] : files) {
        std::string readError;
        const std::optional<std::string> text = engine::FileSystem::ReadAllText(path, &readError);
        // The key is the name alone, as in the parse failure below, so SameAs treats an unreadable
        // and an unparsable file of the same name as one fault.
        if (!text) return {Fault::Kind::BrokenSave, "a save file cannot be read: " + name + ": " + readError, name};
        const size_t hash = std::hash<std::string>{}(*text);
        // The file is read on every check, but parsed only when its hash differs from that of the
        // last text that parsed.
        if (auto known = watch.fileHashes.find(name); known != watch.fileHashes.end() && known->second == hash)
            continue;
        std::string parseError;
        if (!engine::JsonReader::Parse(*text, &parseError))
            return {Fault::Kind::BrokenSave, "a save file does not parse: " + name + ": " + parseError, name};
        // Stored only after a successful parse, so a broken text is never remembered as sound.
        watch.fileHashes[name] = hash;
    }
    return {};
}

Monkey::Fault Monkey::CheckAnswering(PlaySession& session, Watch& watch) const {
    const double now = session.simulatedSeconds();
    // Something would take a tap, or nothing could ever: a scene without a single pointer handler is
    // plainly idle, not stuck.
    if (!GameProbe::HittableObjects().empty() || GameProbe::PointerHandlerObjects().empty()) {
        watch.lastAnswer = now;
        watch.screen.clear();
        return {};
    }
    std::string screen = StillPicture(GameProbe::DescribeScreen());
    // A changed picture restarts the count even though nothing can be tapped, which is how a long
    // fade or cut-scene passes.
    if (screen != watch.screen) {
        watch.screen = std::move(screen);
        watch.lastAnswer = now;
        return {};
    }
    // With the limit at 10 and the last answer at 12.0 s, a check at 21.9 s still passes and one
    // at 22.0 s fails. Time is simulated and is looked at only between actions, so the fault can
    // show somewhat after the limit.
    if (now - watch.lastAnswer < options_.unresponsiveSeconds) return {};
    // The measured time goes into the message but not into the key. It can differ from one replay
    // to the next, and SameAs would otherwise reject the shorter lists.
    return {Fault::Kind::StoppedAnswering,
            "the game stopped answering: for " + Seconds(now - watch.lastAnswer) +
                " s nothing on screen changed and nothing would take a tap",
            "stopped answering"};
}

std::vector<MonkeyAction> Monkey::Shrink(const Run& failed) {
    std::vector<MonkeyAction> shortest = failed.actions;
    int runs = 0;
    auto stillFails = [&](const std::vector<MonkeyAction>& candidate, std::vector<MonkeyAction>& played) {
        const std::string folder = engine::FileSystem::MakeTempDir("escape-monkey-shrink");
        // Without a folder the candidate counts as not failing and is not added to `runs`. The
        // search still ends, because the caller then moves on to the next chunk.
        if (!engine::FileSystem::DirExists(folder)) return false;
        const Run run = Replay(candidate, folder);
        // Replay owns its session, which is gone by the time it returns, so nothing of that
        // session is still using the folder.
        engine::FileSystem::RemoveDirRecursive(folder);
        ++runs;
        // A different fault is not accepted, or the search could drift to a list that reproduces
        // something else.
        if (!run.failed() || !run.fault.SameAs(failed.fault)) return false;
        // May be shorter than the candidate: actions that could not be played, and those after the
        // fault, are not in it.
        played = run.actions;
        return true;
    };
    // Chunks of half the list, then a quarter, and so on: each chunk whose removal keeps the fault is
    // dropped for good. What the replay played (up to the fault) is the new list.
    for (size_t chunk = std::max<size_t>(1, shortest.size() / 2); runs < options_.maxShrinkRuns;) {
        // Tells whether this pass over the list removed anything, which decides below if another
        // pass of single actions is worthwhile.
        bool dropped = false;
        for (size_t start = 0; start < shortest.size() && runs < options_.maxShrinkRuns;) {
            // The candidate is the list without the actions from `start` up to `end`. With 8
            // actions and a chunk of 4, the first try plays actions 4 to 7 and, if that does not
            // fail the same way, the second plays 0 to 3.
            std::vector<MonkeyAction> candidate(shortest.begin(), shortest.begin() + static_cast<long>(start));
            const size_t end = std::min(shortest.size(), start + chunk);
            candidate.insert(candidate.end(), shortest.begin() + static_cast<long>(end), shortest.end());
            std::vector<MonkeyAction> played;
            if (stillFails(candidate, played)) {
                // `start` stays where it is, since the actions after the removed chunk have moved
                // up into its place. If the new list ends before `start`, the inner loop simply
                // stops.
                shortest = std::move(played);
                dropped = true;
            } else {
                start += chunk;
            }
        }
        // Passes of single actions repeat until one removes nothing, as dropping a later action
        // can make an earlier one needless. An empty list ends here at once, without a replay.
        if (chunk == 1 && !dropped) break;
        if (chunk > 1) chunk /= 2;
    }
    return shortest;
}

std::string Monkey::ToScript(const std::vector<MonkeyAction>& actions, const Fault& fault) const {
    // The lines opened with # carry the seed, the fault and the command to replay it; the scene is
    // named only when one was set.
    std::string script = "# The random player's shortest reproduction: seed " + std::to_string(options_.seed) + " (" +
                         std::to_string(actions.size()) + " steps).\n# " + fault.message +
                         "\n# Replay: escape --script FILE --content \"" + options_.session.contentDir + "\"" +
                         (options_.session.startScene.empty() ? "" : " --scene " + options_.session.startScene) +
                         " --seed " + std::to_string(options_.seed) + "\n";
    for (const MonkeyAction& action : actions) script += action.ToScriptLine() + "\n";
    // A launch failure adds no closing line, so its script ends with the actions.
    switch (fault.kind) {
        case Fault::Kind::UnexpectedError:
            script += "expect not log \"" + Quotable(fault.key) + "\"\n";
            break;
        case Fault::Kind::StoppedAnswering:
            script += "# From here nothing takes a tap and the screen stays still.\n";
            break;
        case Fault::Kind::BrokenSave:
            script += "# Here the save file " + fault.key + " does not parse.\n";
            break;
        default:
            break;
    }
    return script;
}

bool Monkey::ReadExpectedLog(const std::string& contentDir, std::vector<std::regex>& patterns, std::string* error) {
    const std::string path = engine::FileSystem::Combine(contentDir, "ExpectedLog.txt");
    // Having no such file is a success that leaves `patterns` as it was.
    if (!engine::FileSystem::Exists(path)) return true;
    std::string readError;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(path, &readError);
    if (!text) {
        *error = path + ": " + readError;
        return false;
    }
    size_t start = 0;
    // Uses <= so that a last line without a newline is still read: with "a\nb" the second line
    // starts at 2, and `start` then becomes 4, past the size of 3. Blank and # lines are skipped
    // but still counted, so the number in an error matches the file.
    for (int lineNumber = 1; start <= text->size(); ++lineNumber) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        try {
            // The constructor throws on a malformed pattern. The ones read before it stay in
            // `patterns` when the method then returns false.
            patterns.emplace_back(line, std::regex::ECMAScript);
        } catch (const std::regex_error& e) {
            *error = path + ":" + std::to_string(lineNumber) + ": not a regular expression: " + e.what();
            return false;
        }
    }
    return true;
}

int Monkey::RunCommand(std::ostream& out, const std::string& reproductionPath) {
    out << "monkey: seed " << options_.seed << " (--seed " << options_.seed << " repeats it), " << options_.frames
        << " frames\n";
    // A steady clock is not moved by changes to the system time. It spans Play alone, so the
    // printed wall time leaves out the shrinking.
    const auto wallStart = std::chrono::steady_clock::now();
    const Run run = Play();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!run.failed()) {
        out << "monkey passed: " << run.frames << " frames, " << run.actions.size() << " steps, "
            << Seconds(run.simulatedSeconds) << " s simulated, " << Seconds(wall) << " s wall\n";
        return 0;
    }
    out << "monkey failed after " << run.actions.size() << " steps (" << Seconds(run.simulatedSeconds)
        << " s simulated): " << run.fault.message << "\n";
    const std::vector<MonkeyAction> shortest = Shrink(run);
    // Uses the fault of the first run, which the shortened list was required to match in kind and
    // key.
    const std::string script = ToScript(shortest, run.fault);
    out << "the shortest input list found that reproduces it (" << shortest.size() << " steps):\n" << script;
    if (!reproductionPath.empty()) {
        // The script has already gone to `out`, so a failed write loses nothing and the exit code
        // stays 1 for the fault.
        if (engine::FileSystem::WriteAllText(reproductionPath, script)) {
            out << "written to " << reproductionPath << " (replay it with --script)\n";
        } else {
            out << "could not write " << reproductionPath << "\n";
        }
    }
    return 1;
}
