/*
 * Turns argument strings into a CommandLineOptions, or throws CommandLineError at the first one it
 * cannot accept. Parse() drives an ArgumentReader: Next() isolates an option's name, then the
 * branch for that name calls either ExpectNoValue() or Value(). Value() may consume one more
 * argument, so that call decides where the following Next() resumes. Numbers pass through
 * ParseWhole, whose empty result becomes an error quoting the bad text. Folders, files and scene
 * names are stored as given, without looking whether they exist.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {

// Decimal digits only, within [min, max].
template <class Int>
std::optional<Int> ParseWhole(std::string_view text, Int min, Int max) {
    // The empty test has to come first, since front() on an empty view is undefined. Signs and
    // leading spaces end here: "-1", "+5" and " 7" all give no value.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    uint64_t value = 0;
    // Reading into 64 bits whatever Int is keeps a too large number whole, so it fails the range
    // test instead of wrapping: 4294967296 for --seed is seen as such and exceeds 4294967295.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit and still reports success: "12ab" gives 12 with end
    // at the 'a'. Comparing end with the end of the text refuses such input; the error code covers
    // numbers beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The casts need min and max to be non-negative: a negative min would turn into a huge
    // unsigned number and refuse nearly everything.
    if (value < static_cast<uint64_t>(min) || value > static_cast<uint64_t>(max)) return std::nullopt;
    return static_cast<Int>(value);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// WIDTHxHEIGHT, each from 1 to 16384.
void ReadWindowSize(const std::string& value, CommandLineOptions& options) {
    // Splits at the first 'x': "540x960" has it at 3, giving "540" and "960". In "540x960x2" the
    // second half is "960x2", which ParseWhole refuses; "540X960" has no 'x' and fails too.
    const size_t x = value.find('x');
    // substr makes a temporary string that lives only to the end of this statement. ParseWhole
    // returns a number, not a view, so the text is no longer needed afterwards; a string_view kept
    // from it would be.
    const std::optional<int> width =
        x == std::string::npos ? std::nullopt : ParseWhole<int>(value.substr(0, x), 1, 16384);
    const std::optional<int> height =
        x == std::string::npos ? std::nullopt : ParseWhole<int>(std::string_view(value).substr(x + 1), 1, 16384);
    if (!width || !height)
        throw CommandLineError("--window needs WIDTHxHEIGHT (each 1 to 16384), such as 540x960, not " + Quoted(value));
    // Written only once both halves are valid, so a bad height never leaves a new width behind.
    options.windowWidth = *width;
    options.windowHeight = *height;
    // Set even when the size given equals the default 540x960: it records that the user chose the
    // size, which turns off fitting the window to the display.
    options.windowSizeGiven = true;
}

// Walks the arguments, handing out each option and its value.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument and returns false at the end, leaving the name and value as they
    // were.
    bool Next() {
        if (index_ >= args_.size()) return false;
        const std::string& arg = args_[index_++];
        const auto equals = arg.find('=');
        // Only arguments starting with "--" are split, at the first '=', so "--data-dir=/a=b"
        // gives the value "/a=b". "-h=1" stays whole and Parse() reports it as an unknown option.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name_ = arg.substr(0, equals);
            // For "--seed=" this is an empty string, which differs from no value at all: Value()
            // reports it as missing, and ExpectNoValue() refuses "--headless=" too.
            inlineValue_ = arg.substr(equals + 1);
        } else {
            name_ = arg;
            // Drops the value of the argument before. Without this, "--seed=7 --frames 10" would
            // hand the 7 to --frames.
            inlineValue_.reset();
        }
        return true;
    }

    // Refers to the reader's own string, which the following Next() overwrites; Value() leaves it
    // alone.
    const std::string& name() const { return name_; }

    void ExpectNoValue() const {
        if (inlineValue_) throw CommandLineError(name_ + " takes no value");
    }

    // The option's value; `what` says what it should be, for the error when it is missing.
    std::string Value(std::string_view what) {
        // A value after '=' wins and the next argument is left for Next(). It may start with "--",
        // which the separate form does not allow.
        if (inlineValue_) {
            if (inlineValue_->empty()) throw CommandLineError(name_ + " needs " + std::string(what));
            return *inlineValue_;
        }
        // Next() has already stepped past the option, so index_ points at the candidate value. A
        // single dash is let through: "--seed -5" takes "-5" as the value, and the number check
        // then refuses it.
        if (index_ >= args_.size() || args_[index_].rfind("--", 0) == 0)
            throw CommandLineError(name_ + " needs " + std::string(what));
        // The increment consumes the value, so Next() does not read it as an option.
        return args_[index_++];
    }

private:
    // A reference, not a copy: the vector must outlive the reader.
    const std::vector<std::string>& args_;
    // The first argument not yet consumed, either as an option or as a value.
    size_t index_ = 0;
    std::string name_;
    std::optional<std::string> inlineValue_;
};

}  // namespace

CommandLineOptions CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineOptions options;
    ArgumentReader reader(args);
    while (reader.Next()) {
        const std::string& name = reader.name();
        // Names are compared whole, so shortened forms such as "--head" are unknown options.
        if (name == "--help" || name == "-h") {
            reader.ExpectNoValue();
            options.help = true;
        } else if (name == "--headless") {
            reader.ExpectNoValue();
            options.headless = true;
        } else if (name == "--data-dir") {
            options.dataDir = reader.Value("a directory");
        } else if (name == "--content") {
            options.contentDir = reader.Value("a directory");
        } else if (name == "--seed") {
            const std::string value = reader.Value("a number");
            // An empty result throws right below, so in the returned options an empty seed means
            // that --seed was not given. Zero is a seed like any other.
            options.seed = ParseWhole<uint32_t>(value, 0, std::numeric_limits<uint32_t>::max());
            if (!options.seed)
                throw CommandLineError("--seed needs a whole number from 0 to 4294967295, not " + Quoted(value));
        } else if (name == "--frames") {
            const std::string value = reader.Value("a number of frames");
            options.frames = ParseWhole<int>(value, 1, std::numeric_limits<int>::max());
            if (!options.frames)
                throw CommandLineError("--frames needs a whole number of at least 1, not " + Quoted(value));
        } else if (name == "--scene") {
            options.startScene = reader.Value("a scene name");
        } else if (name == "--window") {
            ReadWindowSize(reader.Value("a size such as 540x960"), options);
        } else if (name == "--fullscreen") {
            reader.ExpectNoValue();
            options.fullscreen = true;
        } else if (name == "--fps") {
            const std::string value = reader.Value("a number of frames a second");
            // frameRateCap is a plain int with no room for "invalid", hence the local optional; 0
            // is accepted and keeps the default meaning.
            const std::optional<int> cap = ParseWhole<int>(value, 0, 1000);
            if (!cap) throw CommandLineError("--fps needs a whole number from 0 to 1000, not " + Quoted(value));
            options.frameRateCap = *cap;
        } else if (name == "--no-vsync") {
            reader.ExpectNoValue();
            options.vsync = false;
        } else if (name == "--font") {
            options.fontPath = reader.Value("a font file");
        } else if (name == "--snapshot") {
            options.snapshotPath = reader.Value("a PNG file to write");
        } else if (name == "--rasterise") {
            reader.ExpectNoValue();
            options.rasterise = true;
        } else if (name == "--check-content") {
            reader.ExpectNoValue();
            options.checkContent = true;
        } else if (name == "--display-check") {
            reader.ExpectNoValue();
            options.displayCheck = true;
        } else if (name == "--script") {
            options.scriptPath = reader.Value("a script file (.play)");
        } else if (name == "--monkey") {
            const std::string value = reader.Value("a number of frames");
            options.monkeyFrames = ParseWhole<int>(value, 1, std::numeric_limits<int>::max());
            if (!options.monkeyFrames)
                throw CommandLineError("--monkey needs a whole number of frames of at least 1, not " + Quoted(value));
        } else if (name.rfind("-", 0) == 0) {
            // Must stay after the known names, since they start with a dash as well. For
            // "--colour=3" the message quotes only "--colour", as Next() has cut the value off.
            throw CommandLineError("unknown option " + Quoted(name));
        } else {
            // Also catches a stray value after a flag: in "--headless 5" nothing consumes the 5,
            // so it arrives here as an argument of its own.
            throw CommandLineError("unexpected argument " + Quoted(name) + " (options start with --)");
        }
    }
    // Each of them runs the game its own way and exits: given together, all but one would be dropped.
    if (options.checkContent + !options.scriptPath.empty() + options.monkeyFrames.has_value() > 1)
        throw CommandLineError("--check-content, --script and --monkey cannot be combined: give one of them");
    return options;
}

// The ranges and defaults in this text are written by hand, not taken from Parse() or
// CommandLineOptions, so a change there needs the same change here.
std::string CommandLine::Usage() {
    return "escape - a point-and-click escape adventure: a guide chapter and five story chapters\n"
           "of rooms, items, dialogues and mini-puzzles.\n"
           "\n"
           "usage: escape [options]\n"
           "  --help            show this text and exit\n"
           "  --data-dir DIR    keep saves and preferences in DIR\n"
           "                    (default: $XDG_DATA_HOME/escape, else ~/.local/share/escape)\n"
           "  --content DIR     read the game's content from DIR (default: content/ of the source tree)\n"
           "  --seed N          seed the random numbers with N (0 to 4294967295) to repeat a run\n"
           "                    (default: a new seed each run, printed at the start)\n"
           "  --headless        run without a window, on a simulated clock of 60 frames a second\n"
           "  --frames N        run N frames, then exit (default: until the game quits)\n"
           "  --scene NAME      start in the scene NAME of the build (for development)\n"
           "  --window WxH      window size in pixels (default: 540x960, or the largest 9:16 size that fits\n"
           "                    the screen); the 1080x1920 picture fits in it\n"
           "  --fullscreen      fill the screen\n"
           "  --fps N           at most N frames a second (default 0: the display's rate)\n"
           "  --no-vsync        do not wait for the display between frames\n"
           "  --font FILE       the font for texts (default: content Fonts/, else a system CJK font)\n"
           "  --snapshot FILE   when the run ends, save its last frame as a PNG picture (window only;\n"
           "                    with --script, the last frame of a script that passed)\n"
           "  --display-check   exit 0 when a window can open here, 1 when not\n"
           "  --check-content   check every scene, bundle, template, table and asset file of the content\n"
           "                    without playing it (never opens a window); prints each error and the count,\n"
           "                    exits 1 when there is any\n"
           "  --rasterise       draw the rasters of the content's SVG pictures into the data folder's\n"
           "                    RasterCache (as the window would on first use), then exit\n"
           "  --script FILE     play the script FILE (.play steps) on the game, in a window or --headless,\n"
           "                    and exit 0 when every step passes, 1 at the first that fails, 2 when the\n"
           "                    script cannot be read (without --data-dir: a temporary data folder)\n"
           "  --monkey N        play N frames of random taps, drags, Back presses, waits and kills, checking\n"
           "                    the game after each; a fault prints the shortest input that repeats it as a\n"
           "                    play script (with --seed to repeat a run; without --data-dir in a new\n"
           "                    temporary folder, kept when a fault is found)\n";
}
