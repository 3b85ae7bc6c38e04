/*
 * Plays the steps of a script one after another on a PlaySession and stops at the first that
 * fails. Play prints a step, Run turns it into pointer input, waiting or a check, and a step that
 * cannot be done throws StepFailure, which FailureOf turns into the text kept in ScriptResult.
 * Objects are looked up through GameProbe when their step runs, so a step sees the game as the
 * steps before it left it. Script coordinates are design pixels and go through ToScreen before
 * they reach the input; time limits count simulated seconds, not wall time.
 */
#include "bots/ScriptPlayer.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "engine/ui/InputField.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Ends a step: the rest of the message after "line N: STEP: ".
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fixed at two decimals for the summary: 3 gives "3.00", where Duration gives "3".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// A duration as a script writes it: "10", "1.5".
std::string Duration(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// For a missing object the colon is left out, so that outcome's text has to carry on the sentence
// after "found" by itself.
[[noreturn]] void Fail(const std::string& expected, const ScriptCondition::Outcome& outcome) {
    throw StepFailure("expected " + expected + (outcome.missingObject ? "; found " : "; found: ") + outcome.found);
}

// Wraps plain words in an outcome whose missingObject stays false, so the message gets the "found:
// " form.
[[noreturn]] void Fail(const std::string& expected, const std::string& found) { Fail(expected, {false, found}); }

// Scales each axis by itself: on a screen twice as wide as the design, x 100 becomes 200. The
// screen size is read at each call. As nothing is added, it serves for distances as well as for
// points.
Vector2 ToScreen(const Vector2& design) {
    return {design.x * static_cast<float>(engine::Screen::width()) / ScriptStep::kDesignWidth,
            design.y * static_cast<float>(engine::Screen::height()) / ScriptStep::kDesignHeight};
}

// The result is dereferenced without a test, so the object must have a point on the screen. The
// callers here first make sure that it is hittable or visible.
Vector2 CentreOf(const GameObject& object) { return *GameProbe::ScreenPointOf(object); }

}  // namespace

ScriptPlayer::ScriptPlayer(PlaySession& session, std::ostream& out, std::ostream& err)
    : session_(session), out_(out), err_(err) {}

// The stamps show the session's own clock, while the result holds the time this script took:
// started at 5 s and ended at 12 s, it reports 7.
ScriptResult ScriptPlayer::Play(const std::vector<ScriptStep>& steps) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double simulatedStart = session_.simulatedSeconds();
    ScriptResult result;
    for (const ScriptStep& step : steps) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%8.2f s] ", session_.simulatedSeconds());
        // std::endl flushes, so the step is on show before it runs, which tells where a script
        // hangs.
        out_ << stamp << "line " << step.line << ": " << step.text << std::endl;
        // Counted before the step runs, so a failed step is included.
        ++result.steps;
        if (const std::string failure = FailureOf(step); !failure.empty()) {
            result.failure = "line " + std::to_string(step.line) + ": " + step.text + ": " + failure;
            result.failedLine = step.line;
            break;
        }
    }
    // A list without steps passes too, with 0 steps.
    result.passed = result.failure.empty();
    result.simulatedSeconds = session_.simulatedSeconds() - simulatedStart;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Comes after the times are taken, so saving the screen does not count as wall time, and
    // before the return, because it fills in `screenDump`.
    if (!result.passed) ReportFailure(result);
    return result;
}

// An empty text means that the step passed. A step can also return normally although the window
// was closed meanwhile, so that is asked after Run.
std::string ScriptPlayer::FailureOf(const ScriptStep& step) {
    try {
        Run(step);
        if (session_.windowClosed()) return "the window was closed";
        return {};
    } catch (const StepFailure& e) {
        // This handler must stand before the one for std::exception, a base of StepFailure;
        // otherwise the message would get the "the step stopped: " prefix.
        return e.what();
    } catch (const std::exception& e) {
        return std::string("the step stopped: ") + e.what();
    }
}

void ScriptPlayer::ReportFailure(ScriptResult& result) {
    err_ << result.failure << "\n";
    if (dumpBase_.empty()) return;
    result.screenDump = session_.SaveScreen(dumpBase_ + "-line" + std::to_string(result.failedLine));
    if (result.screenDump.empty())
        err_ << "the screen at the failure could not be saved\n";
    else
        err_ << "the screen at the failure is saved in " << result.screenDump << "\n";
}

std::string ScriptPlayer::Summary(const ScriptResult& result) {
    if (!result.passed) return "script failed at line " + std::to_string(result.failedLine);
    return "script passed: " + std::to_string(result.steps) + (result.steps == 1 ? " step, " : " steps, ") +
           Seconds(result.simulatedSeconds) + " s simulated, " + Seconds(result.wallSeconds) + " s wall";
}

namespace {

// Finds the object or throws, so callers get a reference they need not test. `expected` is passed
// in to let a missing object and a wrong state share the first half of the message.
GameObject& Existing(const std::string& name, const std::string& expected) {
    GameObject* object = GameProbe::Find(name);
    if (!object) Fail(expected, ScriptCondition::MissingObject(name));
    return *object;
}

GameObject& Hittable(const std::string& name) {
    const std::string expected = Quoted(name) + " to be hittable";
    GameObject& object = Existing(name, expected);
    if (std::string why; !GameProbe::IsHittable(object, &why)) Fail(expected, why);
    return object;
}

// A drag ends on an object the player can see.
Vector2 DropPointOn(const std::string& name) {
    const std::string expected = Quoted(name) + " to be visible, to drag onto";
    GameObject& object = Existing(name, expected);
    if (std::string why; !GameProbe::IsVisible(object, &why)) Fail(expected, why);
    return CentreOf(object);
}

}  // namespace

// Returning normally means that the step was done. The gestures on objects check their objects
// first and send input afterwards, so a step that fails on its object has sent none.
void ScriptPlayer::Run(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    engine::HeadlessInput& input = session_.input();
    switch (step.kind) {
        case Kind::Tap:
            input.Tap(CentreOf(Hittable(step.object)));
            break;
        case Kind::TapAt:
            input.Tap(ToScreen(*step.point));
            break;
        case Kind::Drag: {
            std::vector<Vector2> path{CentreOf(Hittable(step.object))};
            for (const Vector2& via : step.via) path.push_back(ToScreen(via));
            // A drop object is looked up before DragPath is called, so a missing one fails the
            // step before the pointer goes down.
            path.push_back(step.point ? ToScreen(*step.point) : DropPointOn(step.target));
            input.DragPath(path, step.seconds, ScriptStep::kDragMoves);
            break;
        }
        case Kind::DragItem:
            DragItem(step);
            break;
        case Kind::TapItem:
            session_.input().Tap(CentreOf(HeldSlot(step.itemId)));
            break;
        case Kind::ScrollBar:
            ScrollBar(step);
            break;
        case Kind::Pinch: {
            // Two fingers on a horizontal line through the object's centre.
            const float scale = ToScreen({1, 0}).x;
            // `scale` is the number of screen pixels in one design pixel across. On a screen half
            // as wide as the design, `pinch Map 100 300` spreads the fingers from 50 to 150.
            input.Pinch(CentreOf(Hittable(step.object)), step.fromPixels * scale, step.pixels * scale, step.seconds,
                        ScriptStep::kDragMoves);
            break;
        }
        case Kind::Back:
            session_.PressBack();
            break;
        case Kind::Type:
            Type(step.typed);
            break;
        case Kind::Wait:
            session_.Advance(step.seconds);
            break;
        case Kind::WaitFrames:
            session_.StepFrames(step.frames);
            break;
        case Kind::WaitUntil:
            WaitUntil(*step.condition, step.seconds, step.condition->Expected());
            break;
        case Kind::Expect:
            // Checked once, on the frame as it stands. No time passes, unlike with `wait-until`.
            if (const ScriptCondition::Outcome outcome = step.condition->Check(session_.log()); !outcome.holds)
                Fail(step.condition->Expected(), outcome);
            break;
        case Kind::Sdk:
            // No error text is asked for, because ScriptParser has already checked the pair.
            engine::LocalSdkOutcomes::Set(step.sdkSetting, step.sdkOutcome, nullptr);
            break;
        case Kind::AdvertWatch:
        case Kind::AdvertClose:
            Advert(step.kind == Kind::AdvertWatch);
            break;
        case Kind::Restart:
        case Kind::FreshInstall:
            if (step.kind == Kind::Restart)
                session_.Restart();
            else
                session_.FreshInstall();
            // Both calls above return without a verdict here, so the session is asked whether the
            // game came up.
            if (!session_.launched()) Fail("the game to start again", session_.launchError());
            break;
        case Kind::StartIn:
            // The launcher starts the game there (escape --script reads this step first).
            if (const std::string scene = engine::SceneManager::GetActiveScene().name(); scene != step.scene)
                Fail("the game to have been launched in the scene " + Quoted(step.scene),
                     "it runs " + Quoted(scene) + " (play the script with escape --script, which launches it there)");
            break;
    }
}

// The slot of an item that is in the bar, at whatever place. It uses the same condition as `expect
// item ID`, so both fail with the same words.
GameObject& ScriptPlayer::HeldSlot(int itemId) {
    ScriptCondition held;
    held.kind = ScriptCondition::Kind::Item;
    held.number = itemId;
    if (const ScriptCondition::Outcome outcome = held.Check(session_.log()); !outcome.holds)
        Fail(held.Expected(), outcome);
    // Dereferenced without a test: this relies on the check above having found the item in the
    // bar.
    GameObject& slot = *GameProbe::BarSlotObject(itemId);
    if (std::string why; !GameProbe::IsHittable(slot, &why))
        Fail("the slot of item " + std::to_string(itemId) + " to be hittable", why);
    return slot;
}

void ScriptPlayer::DragItem(const ScriptStep& step) {
    GameObject& slot = HeldSlot(step.itemId);
    session_.input().DragPath({CentreOf(slot), DropPointOn(step.target)}, step.seconds, ScriptStep::kDragMoves);
}

void ScriptPlayer::ScrollBar(const ScriptStep& step) {
    GameObject* bar = GameProbe::BarScrollObject();
    if (!bar) Fail("an inventory bar to scroll", "there is no inventory bar");
    if (std::string why; !GameProbe::IsHittable(*bar, &why)) Fail("the inventory bar to be hittable", why);
    const Vector2 from = SwipeStartOn(*bar);
    // For `scroll-bar left 200` `pixels` is -200, so on a screen half as wide as the design the
    // swipe ends 100 screen pixels left of its start, at the same height.
    const Vector2 to = from + ToScreen({step.pixels, 0});
    session_.input().DragPath({from, to}, ScriptStep::kDragSeconds, ScriptStep::kDragMoves);
}

Vector2 ScriptPlayer::SwipeStartOn(const GameObject& bar) {
    // Slots may be dragged out of the bar: the swipe starts where the pointer meets the bar and no
    // slot, the nearest such point to the bar's centre, else (a full row of slots) at the centre.
    const Vector2 centre = CentreOf(bar);
    // On a screen 1080 wide this is 5 pixels: with the centre at 540 the points tried are 540,
    // 535, 545, 530 and so on, the left one first at equal distance.
    const float step = static_cast<float>(engine::Screen::width()) / 216;
    for (float offset = 0; offset <= static_cast<float>(engine::Screen::width()); offset += step)
        for (const float x : {centre.x - offset, centre.x + offset}) {
            const std::vector<engine::RaycastResult> hits = engine::EventSystem::current().RaycastAll({x, centre.y});
            // Only the first hit counts. A point where that is a slot, or something outside the
            // bar, is passed over, and so is a point that hits nothing.
            const GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
            if (hit && GameProbe::IsSelfOrBelow(*hit, bar) && !GameProbe::IsInBarSlot(*hit)) return {x, centre.y};
        }
    return centre;
}

// Checks before it steps, so a condition that already holds costs no frame. `expected` is separate
// from the condition because Advert describes its waits in its own words.
void ScriptPlayer::WaitUntil(const ScriptCondition& condition, double timeout, const std::string& expected) {
    const double deadline = session_.simulatedSeconds() + timeout;
    for (;;) {
        const ScriptCondition::Outcome outcome = condition.Check(session_.log());
        if (outcome.holds) return;
        // The small margin absorbs rounding in the summed frame times: with a deadline of 22, a
        // clock at 21.9999999999 counts as there instead of running one more frame.
        if (session_.simulatedSeconds() >= deadline - 1e-9)
            Fail(expected + " within " + Duration(timeout) + " s", outcome);
        // Without this a closed window would keep the loop stepping until the timeout.
        if (session_.windowClosed()) throw StepFailure("the window was closed");
        session_.StepFrames(1);
    }
}

void ScriptPlayer::Type(const std::string& text) {
    if (!engine::InputField::focused()) Fail("a text field with the focus to type into", "no text field has the focus");
    session_.input().Type(text);
}

// Waits for the panel, then either lets the advert run out (`watch`) or closes it while the
// countdown is still active, and in both cases ends by pressing the close button.
void ScriptPlayer::Advert(bool watch) {
    ScriptCondition panel;
    panel.kind = ScriptCondition::Kind::Active;
    panel.subject = kAdvertPanel;
    try {
        WaitUntil(panel, kAdvertShowTimeout, "an advert panel");
    } catch (const StepFailure&) {
        // Replaces the message of the wait, which would speak of the state of the panel object,
        // with one about the advert.
        Fail("an advert panel", "no advert panel showed within " + Duration(kAdvertShowTimeout) + " s");
    }
    ScriptCondition countdownRuns;
    countdownRuns.kind = ScriptCondition::Kind::Active;
    countdownRuns.subject = kAdvertCountdown;
    ScriptCondition closable;
    closable.kind = ScriptCondition::Kind::Hittable;
    closable.subject = kAdvertClose;
    if (watch) {
        // The negated copy holds once the countdown is no longer active. The original stays as it
        // is for the other branch.
        ScriptCondition ended = countdownRuns;
        ended.negated = true;
        WaitUntil(ended, kAdvertLengthLimit, "the advert to play to its end");
        WaitUntil(closable, kAdvertShowTimeout, closable.Expected() + " after the advert");
    } else {
        WaitUntil(closable, kAdvertShowTimeout, closable.Expected());
        // Asked after the wait for the button, since the countdown may end during it. Closing then
        // would be the same as having watched to the end, so the step fails instead.
        if (!countdownRuns.Check(session_.log()).holds)
            Fail("to close the advert before its end", "the countdown ended before the close button could be pressed");
    }
    // Find is not tested here: the wait for the hittable close button has just succeeded, and no
    // frame runs between it and this tap.
    session_.input().Tap(CentreOf(*GameProbe::Find(kAdvertClose)));
}
