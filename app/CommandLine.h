#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A bad argument of the program; the message names the option and says what it needs.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program's options, as given on its command line.
struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    std::string dataDir;           // empty: the user's data folder for the game
    std::string contentDir;        // empty: the content folder of the source tree
    std::optional<uint32_t> seed;  // none: a new seed each run
    std::optional<int> frames;     // none: run until the game quits
    std::string startScene;        // empty: the game's own start (development: jump to a scene)
    // The window (ignored with --headless).
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;  // false: the default, made smaller where the display is smaller
    bool fullscreen = false;
    int frameRateCap = 0;  // 0: the display's rate, with vsync or without
    bool vsync = true;
    std::string fontPath;      // empty: a font with Chinese characters found in the content or the system
    std::string snapshotPath;  // empty: none; else the last frame is saved there as a PNG
    bool displayCheck = false;
    bool rasterise = false;           // draw the rasters of the content's SVG pictures, then exit
    bool checkContent = false;        // check the content folder without playing it, then exit
    std::string scriptPath;           // empty: none; else the script the scripted player plays, then exit
    std::optional<int> monkeyFrames;  // --monkey N: N frames of the random player, then exit
};

// The command line of the program `escape`.
class CommandLine {
public:
    // Parses the arguments after the program's name. An option's value is the next argument or
    // follows '=' (--seed 7, --seed=7); a next argument that starts with "--" is taken for a
    // forgotten value, not as one. A repeated option keeps its last value. Throws CommandLineError
    // for an unknown option, a missing or bad value, or an argument that is not an option.
    static CommandLineOptions Parse(const std::vector<std::string>& args);

    // What the program is and the options it takes.
    static std::string Usage();
};
