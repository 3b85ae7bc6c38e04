/*
 * Pins down what the command line parser accepts and what it refuses. Each test passes a list of
 * arguments straight to CommandLine::Parse and reads the options it returns, so nothing is
 * launched and the tests share no state. The accepted side covers defaults, spellings and limits;
 * the refused side is a table of arguments and the message each must raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const CommandLineOptions options = CommandLine::Parse({});
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.dataDir, "");
    EXPECT_EQ(options.contentDir, "");
    // The seed and frame count are optional values, so "not given" stays distinct from a given
    // number such as seed 0.
    EXPECT_EQ(options.seed, std::nullopt);
    EXPECT_EQ(options.frames, std::nullopt);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // A value may follow as the next argument or after an equals sign. The second list also moves
    // --headless to the end, so the order of options is shown not to matter.
    const Args spellings[] = {
        {"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/d", "--content", "c"},
        {"--frames=600", "--seed=42", "--data-dir=/tmp/d", "--content=c", "--headless"},
    };
    for (const Args& args : spellings) {
        const CommandLineOptions options = CommandLine::Parse(args);
        EXPECT_TRUE(options.headless);
        EXPECT_EQ(options.frames, 600);
        EXPECT_EQ(options.seed, 42u);
        EXPECT_EQ(options.dataDir, "/tmp/d");
        EXPECT_EQ(options.contentDir, "c");
        EXPECT_FALSE(options.help);
    }
}

TEST(CommandLine, ReadsTheWindowOptions) {
    // The defaults are parsed on their own, to show that the values read further down come from
    // the arguments.
    const CommandLineOptions defaults = CommandLine::Parse({});
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);
    EXPECT_FALSE(defaults.windowSizeGiven) << "the default size may shrink to fit the screen";
    EXPECT_FALSE(defaults.fullscreen);
    EXPECT_EQ(defaults.frameRateCap, 0);
    EXPECT_TRUE(defaults.vsync);
    // Both spellings are mixed in one call: --fps takes its value after the equals sign, the
    // others as the next argument.
    const CommandLineOptions options =
        CommandLine::Parse({"--window", "800x600", "--fullscreen", "--fps=30", "--no-vsync", "--scene", "Chapter2",
                            "--font", "f.ttf", "--snapshot", "frame.png"});
    EXPECT_EQ(options.windowWidth, 800);
    EXPECT_EQ(options.windowHeight, 600);
    EXPECT_TRUE(options.windowSizeGiven);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.frameRateCap, 30);
    EXPECT_FALSE(options.vsync);
    EXPECT_EQ(options.startScene, "Chapter2");
    EXPECT_EQ(options.fontPath, "f.ttf");
    EXPECT_EQ(options.snapshotPath, "frame.png");
    EXPECT_TRUE(CommandLine::Parse({"--display-check"}).displayCheck);
    EXPECT_TRUE(CommandLine::Parse({"--rasterise"}).rasterise);
    EXPECT_FALSE(defaults.rasterise);
    EXPECT_TRUE(CommandLine::Parse({"--check-content"}).checkContent);
    EXPECT_FALSE(defaults.checkContent);
}

// The seed spans the 32-bit unsigned range, up to 2^32 - 1 = 4294967295. Frames run from 1 to the
// largest 32-bit signed number, 2^31 - 1 = 2147483647. The refused cases below step just past
// these ends.
TEST(CommandLine, NumbersAtTheirLimits) {
    EXPECT_EQ(CommandLine::Parse({"--seed", "0"}).seed, 0u);
    EXPECT_EQ(CommandLine::Parse({"--seed", "4294967295"}).seed, 4294967295u);
    EXPECT_EQ(CommandLine::Parse({"--frames", "1"}).frames, 1);
    EXPECT_EQ(CommandLine::Parse({"--frames", "2147483647"}).frames, 2147483647);
}

TEST(CommandLine, HelpAndRepeatedOptions) {
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::Parse({"-h", "--headless"}).help);
    // The last of several values wins and a repeat is no error.
    EXPECT_EQ(CommandLine::Parse({"--seed", "1", "--seed", "2"}).seed, 2u);
    // The argument is split at its first equals sign only, so "--data-dir=a=b" gives the value
    // "a=b" and a path may contain that character.
    EXPECT_EQ(CommandLine::Parse({"--data-dir=a=b"}).dataDir, "a=b");
}

TEST(CommandLine, BadArgumentsAreRefusedWithAMessageNamingThem) {
    struct Case {
        Args args;
        // A part of the expected text is enough: the first bad value of an option checks the whole
        // sentence, later ones often just the "not '...'" ending.
        const char* message;
    };
    // A following argument such as --headless is not taken as a value, so "--seed --headless"
    // lacks its number, while "-1" is taken and then refused as out of range. An empty value after
    // the equals sign counts as missing. The number cases include one past each limit (4294967296,
    // 2147483648), a sign, a space, a fraction and a number too long for 64 bits.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "--headless"}, "--seed needs a number"},
        {{"--seed="}, "--seed needs a number"},
        {{"--seed", "abc"}, "--seed needs a whole number from 0 to 4294967295, not 'abc'"},
        {{"--seed", "-1"}, "not '-1'"},
        {{"--seed", "+1"}, "not '+1'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        {{"--seed", "99999999999999999999999"}, "not '99999999999999999999999'"},
        {{"--seed", "1.5"}, "not '1.5'"},
        {{"--seed", " 1"}, "not ' 1'"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "2147483648"}, "not '2147483648'"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--content", "--headless"}, "--content needs a directory"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--window", "540"}, "--window needs WIDTHxHEIGHT (each 1 to 16384), such as 540x960, not '540'"},
        {{"--window", "0x960"}, "not '0x960'"},
        {{"--window", "540x"}, "not '540x'"},
        {{"--window", "x960"}, "not 'x960'"},
        {{"--window", "540x960x2"}, "not '540x960x2'"},
        {{"--window", "16385x10"}, "not '16385x10'"},
        {{"--window"}, "--window needs a size"},
        {{"--fps", "-1"}, "--fps needs a whole number from 0 to 1000, not '-1'"},
        {{"--fps", "1001"}, "not '1001'"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args) joined += arg + " ";
        SCOPED_TRACE(joined);
        try {
            CommandLine::Parse(c.args);
            // Reached only when Parse did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = CommandLine::Usage();
    // Options that take a value are looked up together with their placeholder, so the usage must
    // show that a value is needed as well as the name.
    for (const char* option : {"--help", "--data-dir DIR", "--content DIR", "--seed N", "--headless", "--frames N",
                               "--scene NAME", "--window WxH", "--fullscreen", "--fps N", "--no-vsync", "--font FILE",
                               "--display-check", "--check-content", "--script FILE", "--monkey N"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
