/*
 * Checks video playback from the bytes of an MP4 header up to the events a player raises. The
 * header tests build files in memory and expect either a length or an Mp4FormatError with a
 * telling message. The player tests write small movies to a temporary folder and move time by
 * stepping a headless runtime, so results depend on frame counts and not on a real clock. Requests
 * such as Play take effect or fail in a later step, which is why most checks come in pairs around
 * a Step. The last test swaps in a scripted decoder to see what the player asks of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/video/HeadlessVideoDecoder.h"
#include "engine/video/Mp4MovieHeader.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/TempDir.h"
#include "tests/engine/video/Mp4TestSupport.h"

using namespace engine;
using namespace mp4test;

namespace {

// `length` is in seconds: the header's duration divided by its time scale, so 1500 units at 600
// per second give 2.5.
struct GoodHeader {
    const char* name;
    Bytes data;
    double length;
};

// `message` is a fragment that must occur somewhere in the error text, so the wording around it
// may change freely.
struct BadHeader {
    const char* name;
    Bytes data;
    const char* message;
};

}  // namespace

TEST(Mp4MovieHeaderTest, ReadsTheLengthWhereverTheHeaderIs) {
    // A track box placed before the movie header makes the reader step over a sibling inside
    // 'moov' instead of expecting 'mvhd' first.
    const Bytes trak = Box("trak", Box("tkhd", Bytes(84, 0)));
    // The 64-bit case needs its `ull`: 90000 * 100000 is 9,000,000,000, which fits neither a
    // 32-bit int nor the version 0 duration field.
    const GoodHeader cases[] = {
        {"version 0 after the media data", Join({Ftyp(), Box("mdat", Bytes(300, 1)), Box("moov", Mvhd(0, 600, 1500))}),
         2.5},
        {"version 1 with a 64-bit duration", Join({Ftyp(), Box("moov", Mvhd(1, 90000, 90000ull * 100000))}), 100000},
        {"header after a track", Join({Ftyp(), Box("moov", Join({trak, Mvhd(0, 1000, 12500)}))}), 12.5},
        {"64-bit sized media data", Join({Ftyp(), LargeBox("mdat", Bytes(40, 2)), Box("moov", Mvhd(0, 1000, 750))}),
         0.75},
        {"movie box running to the end", Join({Ftyp(), BoxClaiming("moov", 0, Mvhd(0, 30, 45))}), 1.5},
        {"zero duration", Join({Ftyp(), Box("moov", Mvhd(0, 1000, 0))}), 0},
    };
    for (const GoodHeader& c : cases) {
        SCOPED_TRACE(c.name);
        // Catching the error here turns a refusal into a failure that shows the reader's reason,
        // and lets the remaining cases run.
        try {
            EXPECT_DOUBLE_EQ(Mp4MovieHeader::Parse(c.data).length(), c.length);
        } catch (const Mp4FormatError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(Mp4MovieHeaderTest, RefusesCutAndCorruptHeadersWithAReason) {
    Bytes cutHeader = Mvhd(0, 1000, 2000);
    // Keeps the 8-byte box header and 12 payload bytes: version and flags (4) and two 4-byte
    // times. The time scale and duration are gone.
    cutHeader.resize(8 + 12);
    // The size is big-endian and the full box is 108 bytes long, so its upper three bytes are
    // already zero and setting the last one is enough. Without this the box would fail for
    // claiming too much, not for its missing fields.
    cutHeader[3] = 20;  // a true box size, too small for the fields
    Bytes version2 = Mvhd(0, 1000, 2000);
    // Byte 8 is the first one after the size and type, which holds the version.
    version2[8] = 2;
    // The numbers in the messages follow from the layouts. The text case quotes bytes 4 to 7 of
    // "hello world", where a box type would stand. The huge 64-bit box has 24 bytes left: a
    // 16-byte header and 8 of payload. An all-ones duration, in either width, stands for an
    // unknown length and must not be read as a very long movie.
    const BadHeader cases[] = {
        {"empty", {}, "no 'moov' box"},
        {"three bytes", {0, 0, 0}, "no 'moov' box"},
        {"no movie box", Join({Ftyp(), Box("mdat", Bytes(16, 0))}), "no 'moov' box"},
        {"no movie header", Join({Ftyp(), Box("moov", Box("trak", {}))}), "no 'mvhd' box"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'},
         "not an MP4 file: it starts with 'o wo'"},
        {"zero bytes of noise", Bytes(64, 0), "no MP4 box"},
        {"movie box longer than the file", Join({Ftyp(), BoxClaiming("moov", 4000, Mvhd(0, 1000, 1))}), "claims 4000"},
        {"huge 32-bit size", Join({Ftyp(), BoxClaiming("mdat", 0xffffffff, Bytes(8, 0))}), "claims 4294967295"},
        {"huge 64-bit size", Join({Ftyp(), LargeBox("mdat", Bytes(8, 0), UINT64_MAX)}), "only 24 are left"},
        {"64-bit size cut", Join({Ftyp(), Bytes{0, 0, 0, 1, 'm', 'd', 'a', 't', 0, 0}}), "cut inside its 64-bit size"},
        {"size below its header", Join({Ftyp(), BoxClaiming("moov", 4, Bytes(8, 0))}), "has a size of 4 bytes"},
        {"64-bit size below its header", Join({Ftyp(), LargeBox("moov", Bytes(8, 0), 12)}), "has a size of 12 bytes"},
        {"header cut", Join({Ftyp(), Box("moov", cutHeader)}), "the movie header is cut"},
        {"header without version", Join({Ftyp(), Box("moov", Box("mvhd", {}))}), "cut before its version"},
        {"version 1 cut to version 0 size",
         Join({Ftyp(), Box("moov",
                           [] {
                               Bytes h = Mvhd(0, 1000, 5);
                               // Marked as version 1 but cut to the 20 payload bytes that suffice
                               // for version 0 (4 + 8 + 4 + 4). Version 1 needs 4 + 16 + 4 + 8 =
                               // 32, so a reader that checked the version 0 size would run past
                               // the end.
                               h[8] = 1;
                               h.resize(8 + 20);
                               // 8 header bytes plus 20 of payload, so the box size is true and
                               // the field check is what must refuse it.
                               h[3] = 28;
                               return h;
                           }())}),
         "20 of 32 bytes"},
        {"unknown version", Join({Ftyp(), Box("moov", version2)}), "unknown version 2"},
        {"zero time scale", Join({Ftyp(), Box("moov", Mvhd(0, 0, 1000))}), "time scale of 0"},
        {"unknown duration", Join({Ftyp(), Box("moov", Mvhd(0, 1000, 0xffffffff))}), "does not know the duration"},
        {"unknown 64-bit duration", Join({Ftyp(), Box("moov", Mvhd(1, 1000, UINT64_MAX))}),
         "does not know the duration"},
    };
    for (const BadHeader& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Mp4MovieHeader::Parse(c.data);
            // Reached only when Parse returns, so a corrupt file that is accepted fails its case.
            ADD_FAILURE() << "read as a movie";
        } catch (const Mp4FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Mp4MovieHeaderTest, EveryCutOrDamagedFileFailsCleanly) {
    // The movie header comes last, so every shorter prefix lacks part of 'moov' or all of it. A
    // trailing 'mdat' would leave cuts that still hold a complete header.
    const Bytes movie = Join({Ftyp(), Box("moov", Join({Box("trak", Bytes(20, 0)), Mvhd(1, 1000, 2000)}))});
    for (size_t size = 0; size < movie.size(); ++size) {
        const Bytes cut(movie.begin(), movie.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(Mp4MovieHeader::Parse(cut), Mp4FormatError) << "cut to " << size << " bytes";
    }
    // Any damage either still reads or is refused; the reader never looks outside the data.
    for (size_t at = 0; at < movie.size(); ++at)
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7f}, uint8_t{0xff}}) {
            // A fresh copy keeps the damage to one byte at a time: 176 positions with four values
            // each give 704 files. The length that is read does not matter here, but an exception
            // of another type escapes the catch and fails the test.
            Bytes damaged = movie;
            damaged[at] = value;
            try {
                Mp4MovieHeader::Parse(damaged);
            } catch (const Mp4FormatError&) {
            }
        }
}

TEST(Mp4MovieHeaderTest, ReadsFilesAndReportsOnesThatCannotBeOpened) {
    TempDir dir("mp4");
    WriteFile(dir.File("intro.mp4"), Movie(3.25));
    EXPECT_DOUBLE_EQ(Mp4MovieHeader::ReadFile(dir.File("intro.mp4")).length(), 3.25);
    EXPECT_THROW(Mp4MovieHeader::ReadFile(dir.File("none.mp4")), Mp4FormatError);
    // A folder exists but holds no movie, and must be reported with the same error type as a
    // missing file.
    EXPECT_THROW(Mp4MovieHeader::ReadFile(dir.path()), Mp4FormatError) << "a folder";
}

namespace {

class VideoPlayerTest : public ::testing::Test {
protected:
    // Play on awake is switched off so that a test decides when playback starts. The listeners
    // count events in the fixture's members, letting a test check both that an event came and that
    // it came once.
    VideoPlayerTest() {
        player.SetPlayOnAwake(false);
        player.prepareCompleted.AddListenerUnowned([this] { ++prepared; });
        player.loopPointReached.AddListenerUnowned([this] { ++ended; });
        player.errorReceived.AddListenerUnowned([this](const std::string& message) { errors.push_back(message); });
    }

    // Writes a movie into the temporary folder and returns its path. Inside the fixture this name
    // hides the byte builder, which must therefore be called as `::Movie`.
    std::string Movie(const std::string& name, double seconds) {
        const std::string path = dir.File(name);
        WriteFile(path, ::Movie(seconds));
        return path;
    }

    // Members are initialised in this order, so the runtime exists before the player's game object
    // is created, and it is destroyed after the members below it.
    HeadlessRuntime rt;
    TempDir dir{"video"};
    VideoPlayer& player = GameObject::Create("VideoPlayer").AddComponent<VideoPlayer>();
    int prepared = 0;
    int ended = 0;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(VideoPlayerTest, PreparesAFrameAfterItIsAsked) {
    player.SetUrl(Movie("Start.mp4", 2.5));
    player.Prepare();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(prepared, 0) << "never inside the call";
    rt.Step(0.1);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_DOUBLE_EQ(player.length(), 2.5);
    EXPECT_FALSE(player.isPlaying()) << "preparing does not play";
    // A second request on a prepared player must not raise the event again, even after several
    // frames.
    player.Prepare();
    rt.StepFrames(3, 0.1);
    EXPECT_EQ(prepared, 1) << "a prepared player stays prepared";
    EXPECT_DOUBLE_EQ(player.time(), 0);
}

TEST_F(VideoPlayerTest, PlayPreparesFirstAndEndsOnceAfterItsLength) {
    player.SetUrl(Movie("1.mp4", 1.0));
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    rt.Step(0.1);
    ASSERT_TRUE(player.isPlaying());
    EXPECT_EQ(prepared, 1);
    EXPECT_DOUBLE_EQ(player.time(), 0) << "the frame playing starts in does not count";
    // The first step prepared the player and left its time at 0, so these nine frames reach 0.9
    // and the next one reaches the end at 1.0.
    rt.StepFrames(9, 0.1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.9, 1e-6);
    EXPECT_EQ(ended, 0);
    rt.Step(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPrepared());
    EXPECT_DOUBLE_EQ(player.time(), 1.0);
    rt.StepFrames(10, 0.1);
    EXPECT_EQ(ended, 1) << "the end is reported once";

    player.Play();
    EXPECT_DOUBLE_EQ(player.time(), 0) << "playing after the end starts over";
    // Eleven frames make 1.1 seconds, past the movie's length. The player is still prepared, so no
    // frame goes to preparing it again.
    rt.StepFrames(11, 0.1);
    EXPECT_EQ(ended, 2);
}

TEST_F(VideoPlayerTest, ALoopingPlayerWrapsAndReportsEachRound) {
    player.SetUrl(Movie("2.mp4", 1.0));
    player.SetLooping(true);
    player.Play();
    rt.Step(0.1);  // prepared and started
    // 2.5 seconds over a 1-second movie pass the end twice and stop at 0.5.
    rt.StepFrames(25, 0.1);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.5, 1e-6);
    // One long frame crosses the end: 0.5 + 0.75 = 1.25, which wraps to 0.25. Restarting at 0
    // would lose that quarter second.
    rt.Step(0.75);
    EXPECT_NEAR(player.time(), 0.25, 1e-6) << "the time past the end carries over";
    EXPECT_EQ(ended, 3);
}

TEST_F(VideoPlayerTest, PauseKeepsThePlaceAndStopUnprepares) {
    player.SetUrl(Movie("4.mp4", 2.0));
    player.Play();
    // One frame prepares and four play, so the pause falls at 0.4.
    rt.StepFrames(5, 0.1);
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused());
    // Three seconds of pause are longer than the whole movie, so a clock that kept running would
    // show up as an end event.
    rt.StepFrames(30, 0.1);
    EXPECT_NEAR(player.time(), 0.4, 1e-6);
    EXPECT_EQ(ended, 0);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    // 0.4 + 1.6 reaches the 2-second length exactly.
    rt.StepFrames(16, 0.1);
    EXPECT_EQ(ended, 1) << "the paused time did not count";

    player.Play();
    rt.StepFrames(3, 0.1);
    player.Stop();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0);
    rt.StepFrames(30, 0.1);
    EXPECT_EQ(ended, 1);
    // Neither resuming nor replaying after the end prepared the player again; only the Play after
    // Stop does.
    EXPECT_EQ(prepared, 1);
    player.Play();
    rt.Step(0.1);
    EXPECT_EQ(prepared, 2) << "a stopped player prepares again";
}

TEST_F(VideoPlayerTest, PauseBeforeThePlayerIsPreparedCancelsThePlay) {
    player.SetUrl(Movie("5End.mp4", 1.0));
    player.Play();
    // Pause withdraws the waiting request to play but lets the preparation go on, so the later
    // Play starts at once.
    player.Pause();
    rt.Step(0.1);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPaused()) << "nothing played, so nothing is paused";
    rt.StepFrames(20, 0.1);
    EXPECT_EQ(ended, 0);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    rt.StepFrames(10, 0.1);
    EXPECT_EQ(ended, 1);
}

TEST_F(VideoPlayerTest, FilesThatCannotPlayReportAnErrorAFrameLater) {
    WriteFile(dir.File("text.mp4"), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'v', 'i', 'd', 'e', 'o'});
    Bytes cut = ::Movie(2);
    // The movie has 208 bytes: 20 of file type, 116 of 'moov' and 72 of media data. Half of it,
    // 104 bytes, ends inside 'moov', so the error names that box.
    cut.resize(cut.size() / 2);
    WriteFile(dir.File("cut.mp4"), cut);
    struct Case {
        std::string url;
        std::string message;
    };
    const Case cases[] = {
        {dir.File("5End.mp4"), "file not found: " + dir.File("5End.mp4")},
        {dir.File("text.mp4"), "cannot play " + dir.File("text.mp4") + ": not an MP4 file"},
        {dir.File("cut.mp4"), "cannot play " + dir.File("cut.mp4") + ": box 'moov'"},
        {"", "the video player has no URL to play"},
    };
    // The same player goes through all the cases, so each one also shows that a new URL and Play
    // work after an earlier failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        errors.clear();
        player.SetUrl(c.url);
        player.Play();
        EXPECT_TRUE(errors.empty()) << "never inside the call";
        rt.Step(0.1);
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The reader's detail may follow the message.
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
        EXPECT_FALSE(player.isPrepared());
        EXPECT_FALSE(player.isPlaying());
        rt.StepFrames(5, 0.1);
        EXPECT_EQ(errors.size(), 1u) << "a failed player stays quiet";
    }
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(ended, 0);
}

TEST_F(VideoPlayerTest, AnErrorHandlerCanPlayAnotherFile) {
    const std::string good = Movie("End.mp4", 0.5);
    // The handler changes the URL and plays while the error is still being delivered, so the
    // player must not overwrite that new request when the handler returns. The fixture's own
    // listener still records the error.
    player.errorReceived.AddListenerUnowned([&](const std::string&) {
        player.SetUrl(good);
        player.Play();
    });
    player.SetUrl(dir.File("missing.mp4"));
    player.Play();
    rt.Step(0.1);
    EXPECT_EQ(errors.size(), 1u);
    // The request made in the handler is prepared in the next frame, after which five frames of
    // 0.1 cover the 0.5 seconds.
    rt.Step(0.1);
    EXPECT_TRUE(player.isPlaying());
    rt.StepFrames(5, 0.1);
    EXPECT_EQ(ended, 1);
}

TEST_F(VideoPlayerTest, PlaysAClipsFileAndPlayOnAwake) {
    VideoClip clip("6", Movie("6.mp4", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(player.length(), 0) << "a URL player without a prepared file has no length";
    player.SetSource(VideoPlayer::Source::VideoClip);
    player.SetClip(&clip);
    EXPECT_DOUBLE_EQ(player.length(), 1.5) << "the clip's length before preparing";
    player.SetPlayOnAwake(true);
    // The player was created active with play on awake off, so it has to be disabled and enabled
    // again for the new setting to start it.
    player.gameObject().SetActive(false);
    player.gameObject().SetActive(true);
    rt.Step(0.1);
    EXPECT_TRUE(player.isPlaying());
    player.gameObject().SetActive(false);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared()) << "disabling stops";

    player.SetClip(nullptr);
    // Switched off before enabling, so that the explicit Play below is the only request and
    // exactly one error is expected. The source is still the clip, hence a message about the clip
    // and not the URL.
    player.SetPlayOnAwake(false);
    player.gameObject().SetActive(true);
    player.Play();
    rt.Step(0.1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "the video player has no clip");
}

TEST_F(VideoPlayerTest, ChangingTheFileUnpreparesAndTargetsAreKept) {
    player.SetUrl(Movie("a.mp4", 1));
    player.Play();
    rt.Step(0.1);
    // A new URL during playback drops the prepared file, and Prepare then has to read the new one:
    // the length becomes 3 instead of 1.
    player.SetUrl(Movie("b.mp4", 3));
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    player.Prepare();
    rt.Step(0.1);
    EXPECT_DOUBLE_EQ(player.length(), 3);

    AudioSource& sound = player.gameObject().AddComponent<AudioSource>();
    player.SetTargetAudioSource(0, &sound);
    EXPECT_EQ(player.GetTargetAudioSource(0), &sound);
    EXPECT_EQ(player.GetTargetAudioSource(1), nullptr);
    EXPECT_EQ(player.GetTargetAudioSource(-1), nullptr);
    // The copy takes over the URL but not the prepared state. Its audio target must be its own
    // AudioSource, or both players would share the original's sound.
    GameObject& copy = GameObject::Instantiate(player.gameObject());
    auto* copied = copy.GetComponent<VideoPlayer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->url(), player.url());
    EXPECT_FALSE(copied->isPrepared());
    EXPECT_EQ(copied->GetTargetAudioSource(0), copy.GetComponent<AudioSource>()) << "points into the copy";
}

namespace {

// A decoder that prepares after a set number of frames, ends at a set time and can fail while
// playing, recording what the player asked of it.
struct ScriptedDecoder : VideoDecoder {
    // Held by the test and shared by reference with the decoder, so the test can read the calls
    // and change the behaviour during playback. It must outlive the decoders that use it.
    struct Script {
        int framesToPrepare = 3;
        double length = 0.3;
        // A negative value turns the failure off; otherwise presenting at this time or later
        // fails.
        double failAt = -1;
        std::vector<std::string> calls;
    };

    explicit ScriptedDecoder(Script& script) : script(script) {}

    void Open(const std::string& path) override { script.calls.push_back("open " + path); }
    // With the default of 3, two calls answer Preparing and the third Prepared. The count belongs
    // to the decoder, not to the shared script.
    State Prepare() override { return ++prepares >= script.framesToPrepare ? State::Prepared : State::Preparing; }
    const std::string& error() const override { return message; }
    double length() const override { return script.length; }
    Progress Present(double time, const VideoOutput&) override {
        // Failure is tested before the end, so a script can fail at its very last moment. The
        // message is set before returning because the player reads it through error().
        if (script.failAt >= 0 && time >= script.failAt) {
            message = "the picture is damaged";
            return Progress::Failed;
        }
        // The small margin absorbs rounding in the summed frame times, so three frames of 0.1
        // count as reaching 0.3.
        return time + 1e-6 >= script.length ? Progress::Ended : Progress::Playing;
    }
    void SetPaused(bool paused) override { script.calls.push_back(paused ? "pause" : "resume"); }
    void Rewind() override { script.calls.push_back("rewind"); }

    Script& script;
    int prepares = 0;
    std::string message;
};

}  // namespace

TEST(VideoDecoderTest, ABackendsDecodersServeOnlyItsRuntime) {
    // Declared outside the block because the factory and its decoders keep references to it until
    // the runtime is gone.
    ScriptedDecoder::Script script;
    {
        HeadlessRuntime rt;
        VideoDecoder::InstallFactory(rt.runtime(), [&script] { return std::make_unique<ScriptedDecoder>(script); });
        auto& player = GameObject::Create("VideoPlayer").AddComponent<VideoPlayer>();
        player.SetPlayOnAwake(false);
        int prepared = 0;
        int ended = 0;
        std::vector<std::string> errors;
        player.prepareCompleted.AddListenerUnowned([&] { ++prepared; });
        player.loopPointReached.AddListenerUnowned([&] { ++ended; });
        player.errorReceived.AddListenerUnowned([&](const std::string& message) { errors.push_back(message); });
        player.SetUrl("Video/2.mp4");
        player.Play();
        rt.StepFrames(2, 0.1);
        EXPECT_FALSE(player.isPrepared()) << "the decoder takes three frames";
        rt.Step(0.1);
        EXPECT_TRUE(player.isPlaying());
        EXPECT_EQ(prepared, 1);
        rt.StepFrames(3, 0.1);
        EXPECT_EQ(ended, 1);
        // The exact list also shows that reaching the end sends the decoder neither a pause nor a
        // rewind.
        EXPECT_EQ(script.calls, (std::vector<std::string>{"open Video/2.mp4", "resume"}));

        // Takes effect on the decoder already in use. The replay passes at 0.1 and fails on its
        // second frame, at 0.2.
        script.failAt = 0.15;
        player.Play();
        rt.StepFrames(2, 0.1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "the picture is damaged");
        EXPECT_FALSE(player.isPrepared()) << "a failure while playing unprepares";
        EXPECT_EQ(script.calls, (std::vector<std::string>{"open Video/2.mp4", "resume", "rewind", "resume"}))
            << "playing after the end goes back to the start first";
    }
    // Created after the block has destroyed the first runtime, so a factory kept globally would
    // still hand out the scripted decoder here.
    HeadlessRuntime next;
    EXPECT_NE(dynamic_cast<HeadlessVideoDecoder*>(VideoDecoder::Create().get()), nullptr)
        << "a new runtime starts with the headless decoder";
}
