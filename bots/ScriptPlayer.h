#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "bots/ScriptStep.h"

class PlaySession;
namespace engine {
class GameObject;
}

// How a script run went.
struct ScriptResult {
    bool passed = false;
    int steps = 0;       // the steps run, the failing one included
    int failedLine = 0;  // 0 when it passed
    // "line 7: tap Door: expected 'Door' to be hittable; found: covered by 'Rooms/Room1/Shelf'".
    std::string failure;
    std::string screenDump;  // the file the failing screen was saved to, or ""
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

// Plays the steps of a script on a play session, through the real pointer path. Each step is
// printed as it starts, with the simulated time ("[   12.35 s] line 7: tap Door"); the first step
// that fails ends the run, with a message that says what was expected and what was found, and the
// screen is saved beside the data folder so the failure can be looked at.
class ScriptPlayer {
public:
    // How long the advert steps wait for each part of the panel, and for an advert to end.
    static constexpr double kAdvertShowTimeout = 10;
    static constexpr double kAdvertLengthLimit = 120;
    // The advert panel's parts: the panel is active while an advert shows; its countdown is active
    // until the advert has played to its end; its close button is hittable once it may be pressed.
    static constexpr const char* kAdvertPanel = "AdvertPanel";
    static constexpr const char* kAdvertCountdown = "AdvertPanel/Countdown";
    static constexpr const char* kAdvertClose = "AdvertPanel/Close";

    // Steps go to `out`, the failure to `err`.
    ScriptPlayer(PlaySession& session, std::ostream& out, std::ostream& err);

    // A failure saves the screen as "<base>-line<N>.png" (a window) or ".txt" (headless); with no
    // base, nothing is saved.
    void SetFailureDumpBase(std::string base) { dumpBase_ = std::move(base); }

    ScriptResult Play(const std::vector<ScriptStep>& steps);

    // "script passed: 23 steps, 41.20 s simulated, 0.18 s wall".
    static std::string Summary(const ScriptResult& result);

private:
    // "" when the step passed, else what went wrong.
    std::string FailureOf(const ScriptStep& step);
    // Prints the failure and saves the screen.
    void ReportFailure(ScriptResult& result);
    void Run(const ScriptStep& step);
    // The bar slot holding `itemId`; fails the step unless it is there and hittable.
    engine::GameObject& HeldSlot(int itemId);
    void DragItem(const ScriptStep& step);
    void ScrollBar(const ScriptStep& step);
    static engine::Vector2 SwipeStartOn(const engine::GameObject& bar);
    // Runs frames until the condition holds; fails with `expected` when it does not within `timeout`.
    void WaitUntil(const ScriptCondition& condition, double timeout, const std::string& expected);
    void Advert(bool watch);
    // Types into the text field that has the focus, as the on-screen keyboard does.
    void Type(const std::string& text);

    PlaySession& session_;
    std::ostream& out_;
    std::ostream& err_;
    std::string dumpBase_;
};
