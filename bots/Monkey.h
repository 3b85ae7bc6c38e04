#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "bots/MonkeyAction.h"
#include "bots/PlaySession.h"

// The random player: plays a number of frames of random but plausible input on the real pointer
// path (PlaySession), and after every step checks that the game is still sound.
//
// Input, drawn from the monkey's own generator (seeded with the run's seed, apart from the game's):
// mostly taps on the objects that would take one (GameProbe::HittableObjects), sometimes a tap
// anywhere, drags of inventory items onto hittable objects, drags of draggable objects to a point,
// Back, waits of a few frames, and now and then a kill and relaunch (PlaySession::Restart).
//
// The checks after each step:
// - no error line was logged that the content does not expect (ExpectedLog.txt in the content
//   folder: one regular expression a line; an error line matching one is expected);
// - every save file parses: each file in the data folder's GameDatas/ and prefs.json, read after
//   every step and parsed again whenever its text changed;
// - the game has not stopped answering. It has when, for unresponsiveSeconds of simulated time in a
//   row, the scene holds objects that take pointer events but none of them can be reached (each is
//   covered, let through by a canvas group or off screen: input is blocked), and nothing on screen
//   changed (GameProbe::DescribeScreen reads the same, its frame and time aside). A screen that still
//   moves (a fade, a cut-scene) or that offers something to touch is answering, however long it
//   lasts; a scene with no pointer handler at all is plainly idle (nothing there takes input); a
//   still screen whose handlers are all out of reach is dead.
//
// A failure is reproduced with the shortest list of the run's inputs found by dropping halves, then
// quarters and so on (each try a fresh session on an empty data folder, the same seed), and the list
// is written as a play script that the scripted player replays.
class Monkey {
public:
    struct Options {
        int frames = 1000;
        uint32_t seed = 0;
        // The data folder of the first run; every shrinking try uses a new empty one.
        PlaySessionOptions session;
        // Error lines that the content expects.
        std::vector<std::regex> expectedErrors;
        double unresponsiveSeconds = 10;
        // The most sessions shrinking may start.
        int maxShrinkRuns = 96;
    };

    struct Fault {
        enum class Kind { None, LaunchFailed, UnexpectedError, BrokenSave, StoppedAnswering };
        Kind kind = Kind::None;
        std::string message;
        // What identifies the fault across runs (the error line, the file, ...).
        std::string key;
        bool SameAs(const Fault& other) const { return kind == other.kind && key == other.key; }
    };

    struct Run {
        Fault fault;
        // The inputs played, up to and including the one after which the fault showed.
        std::vector<MonkeyAction> actions;
        int frames = 0;
        double simulatedSeconds = 0;
        bool failed() const { return fault.kind != Fault::Kind::None; }
    };

    explicit Monkey(Options options);

    // N frames of random input on a session of options.session.
    Run Play();
    // The given inputs on a new headless session with the same seed, in `dataDir`; stops at the
    // first fault. Inputs that cannot be played at their turn are left out of the result's list.
    Run Replay(const std::vector<MonkeyAction>& actions, const std::string& dataDir);
    // The shortest list of `failed`'s inputs found that still gives the same fault.
    std::vector<MonkeyAction> Shrink(const Run& failed);
    // The inputs as a play script, with the seed and the fault in its comments and, where the
    // script language can state it, a last step that fails the way the fault did.
    std::string ToScript(const std::vector<MonkeyAction>& actions, const Fault& fault) const;

    // The patterns of `contentDir`/ExpectedLog.txt (none when there is no such file); false with
    // `error` set for a file that cannot be read or a pattern that is no regular expression.
    static bool ReadExpectedLog(const std::string& contentDir, std::vector<std::regex>& patterns, std::string* error);

    // The command `escape --monkey N --seed S`: plays, prints the seed, and on a fault prints the
    // fault and its shrunk reproduction (also written to `reproductionPath` when it is not empty).
    // Returns the exit code: 0 passed, 1 a fault found.
    int RunCommand(std::ostream& out, const std::string& reproductionPath);

private:
    // What the checks remember between steps of one session.
    struct Watch {
        size_t logLine = 0;
        double lastAnswer = 0;
        std::string screen;
        // The hash of each save file's text when it was last read and found sound.
        std::map<std::string, size_t> fileHashes;
    };

    // Plays the inputs `next` hands out on `session` until it hands out none or a fault shows.
    // `playing`: a random run, which never leaves an input out.
    Run Drive(PlaySession& session, bool playing, const std::function<std::optional<MonkeyAction>()>& next);
    MonkeyAction NextAction(PlaySession& session);
    // Plays one input; false when it cannot be played now (a shrunk list may have dropped what
    // made it possible), in which case nothing happened.
    bool Perform(PlaySession& session, const MonkeyAction& action);
    Fault Check(PlaySession& session, Watch& watch);
    Fault CheckLog(PlaySession& session, Watch& watch) const;
    Fault CheckSaves(PlaySession& session, Watch& watch) const;
    Fault CheckAnswering(PlaySession& session, Watch& watch) const;
    void ResetWatch(PlaySession& session, Watch& watch) const;

    int RandomInt(int low, int high);
    double RandomReal(double low, double high);
    engine::Vector2 RandomPoint();

    Options options_;
    std::mt19937 random_;
};
