/*
 * Runs the components that trigger sounds on a headless runtime and checks what ends up playing.
 * The fixture writes the bundle listings, wakes one audio object and steps the runtime once before
 * a test body starts. Effects share a single AudioSource, so the tests read their result back
 * through Playing() instead of asking the component that started the sound. The later tests leave
 * that channel: they follow how an opened book is reported to the chapter manager, and then two
 * components that drive an AudioSource on their own object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "flow/BookView.h"
#include "flow/IBookChapter.h"
#include "flow/SceneManagerBase.h"
#include "media/AniAudioSet.h"
#include "media/BookFlipAudio.h"
#include "media/EnablePlaySingleAudio.h"
#include "media/GameAudioManager.h"
#include "media/MyAudioSource.h"
#include "media/PlaySingleAudio.h"
#include "media/bookAudio.h"
#include "media/bookcontrol.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// The audio object over an effects bundle with the books' page sounds.
class SoundComponentsTest : public ::testing::Test, protected ContentFolder {
protected:
    SoundComponentsTest() : rt(Options()) {
        // The object stays inactive until both components are on it, so neither wakes while the
        // other is still missing.
        GameObject& object = GameObject::Create("GameAudio");
        object.SetActive(false);
        facade = &object.AddComponent<PlaySingleAudio>();
        manager = &object.AddComponent<GameAudioManager>();
        object.SetActive(true);
        rt.Step(0.1);
    }

    // Called while rt is being initialised, so it may use only the ContentFolder base. The bundle
    // files are on disk before the runtime receives its options.
    RuntimeOptions Options() {
        Bundle("Android", R"([{"name": "AssetBundleManifest", "type": "AssetBundleManifest",
            "bundles": {"effectaudio": []}}])");
        // The lengths matter to the tests: c_wind lasts 2 s, so a loop can be told from a single
        // run by waiting longer than that.
        Bundle("effectaudio", R"([{"name": "c_door", "type": "AudioClip", "length": 3},
            {"name": "c_wind", "type": "AudioClip", "length": 2},
            {"name": "c_纸张翻页", "type": "AudioClip", "length": 0.4},
            {"name": "c_书本翻页", "type": "AudioClip", "length": 0.5}])");
        return ContentFolder::Options();
    }

    // Goes through manager on every call, so it must not be used once a test has destroyed the
    // audio object.
    AudioSource& effects() { return *manager->singleAudio(); }
    // Gives "" both when the source is stopped and when it has no clip, so comparing with "" means
    // that nothing is heard.
    std::string Playing() { return effects().isPlaying() && effects().clip() ? effects().clip()->name() : ""; }

    // An object whose EnablePlaySingleAudio is set before it wakes.
    GameObject& Sounding(const std::string& audioName, bool isloop) {
        // The object is returned still inactive. The caller's SetActive(true) is therefore its
        // first activation, and both fields are already set by then.
        GameObject& object = GameObject::Create("Lamp");
        object.SetActive(false);
        auto& sound = object.AddComponent<EnablePlaySingleAudio>();
        sound.AudioName = audioName;
        sound.isloop = isloop;
        return object;
    }

    // Must exist before the constructor body creates the first GameObject.
    HeadlessRuntime rt;
    // Neither pointer owns its component; both belong to the GameAudio object and end with it.
    PlaySingleAudio* facade = nullptr;
    GameAudioManager* manager = nullptr;
};

// A chapter manager that hears about the book.
class BookChapter : public SceneManagerBase, public IBookChapter {
public:
    void OpenBookAfter() override { ++opened; }
    int opened = 0;
};

}  // namespace

TEST_F(SoundComponentsTest, ActivationPlaysOnceOrLoopingAndDeactivationStopsTheChannel) {
    GameObject& lamp = Sounding("c_door", false);
    lamp.SetActive(true);
    EXPECT_EQ(Playing(), "c_door");
    EXPECT_FALSE(effects().loop());
    lamp.SetActive(false);
    EXPECT_EQ(Playing(), "");

    GameObject& fan = Sounding("c_wind", true);
    fan.SetActive(true);
    EXPECT_TRUE(effects().loop());
    // 40 frames of 0.1 s make 4 s, twice the length of c_wind, so a clip that did not loop would
    // have ended.
    rt.StepFrames(40, 0.1);
    EXPECT_EQ(Playing(), "c_wind") << "a loop plays on past its length";
}

TEST_F(SoundComponentsTest, DeactivationStopsADifferentEffectTooThereIsOneChannel) {
    GameObject& lamp = Sounding("c_door", false);
    lamp.SetActive(true);
    // The second effect takes over the channel from the lamp's c_door. Switching the lamp off then
    // silences a sound the lamp never started.
    facade->IsPlaySingleAudio("c_wind", 1);
    lamp.SetActive(false);
    EXPECT_EQ(Playing(), "");
}

TEST_F(SoundComponentsTest, AnEmptyNamePlaysNothingButDeactivationStillStops) {
    // Something has to be playing first, or "plays nothing" and "stops the channel" would look the
    // same.
    facade->IsPlaySingleAudio("c_wind", 1);
    GameObject& silent = Sounding("", false);
    LogCapture log;
    silent.SetActive(true);
    EXPECT_EQ(Playing(), "c_wind") << "nothing replaced it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    silent.SetActive(false);
    EXPECT_EQ(Playing(), "");
}

TEST_F(SoundComponentsTest, BookComponentsPlayTheirPageSounds) {
    GameObject& book = GameObject::Create("Book");
    book.AddComponent<bookAudio>().PlayAudio();
    EXPECT_EQ(Playing(), "c_纸张翻页");
    // The other page sound comes between the two uses of c_纸张翻页, so the last check cannot pass on
    // a clip left over from the first call.
    book.AddComponent<BookFlipAudio>().PlayAudio();
    EXPECT_EQ(Playing(), "c_书本翻页");
    book.AddComponent<bookcontrol>().PlayAudio();
    EXPECT_EQ(Playing(), "c_纸张翻页");
}

TEST_F(SoundComponentsTest, WithoutTheSoundPlayerAPageSoundIsAnErrorLine) {
    GameObject::Destroy(&manager->gameObject());
    // Destruction takes effect during the step. The log is captured only afterwards, so the single
    // error counted comes from PlayAudio.
    rt.Step(0.1);
    LogCapture log;
    GameObject::Create("Book").AddComponent<bookAudio>().PlayAudio();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SoundComponentsTest, TheBookTellsTheChapterOnlyAtPageTwo) {
    BookChapter& chapter = GameObject::Create("Chapter1").AddComponent<BookChapter>();
    GameObject& object = GameObject::Create("Book");
    BookView& book = object.AddComponent<BookView>();
    bookcontrol& control = object.AddComponent<bookcontrol>();
    // Pages on both sides of 2 are tried; 3 and 4 show that the page must equal 2, not merely
    // reach it.
    for (const int page : {0, 1, 3, 4}) {
        book.currentPage = page;
        control.openbook();
    }
    EXPECT_EQ(chapter.opened, 0);
    book.currentPage = 2;
    control.openbook();
    EXPECT_EQ(chapter.opened, 1);
}

TEST_F(SoundComponentsTest, UnderAChapterThatDoesNotListenTheOpenBookIsAnErrorLine) {
    // This manager is a SceneManagerBase but no IBookChapter, so page two finds a manager that
    // cannot take the call.
    GameObject::Create("Guide").AddComponent<SceneManagerBase>();
    GameObject& object = GameObject::Create("Book");
    object.AddComponent<BookView>().currentPage = 2;
    LogCapture log;
    object.AddComponent<bookcontrol>().openbook();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SoundComponentsTest, AniAudioSetPutsTheClipOnItsSourceLoopingWithoutPlaying) {
    GameObject& object = GameObject::Create("Windmill");
    AudioSource& source = object.AddComponent<AudioSource>();
    AniAudioSet& holder = object.AddComponent<AniAudioSet>();
    AudioClip creak{"creak", 1};
    holder.SetAudio(&creak);
    // The source refers to this very clip, so the local creak has to outlive its use here.
    EXPECT_EQ(source.clip(), &creak);
    EXPECT_TRUE(source.loop());
    EXPECT_FALSE(source.isPlaying());
    holder.PlayAudio();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundComponentsTest, MyAudioSourcePlayDoesNotRestartButResumeDoes) {
    GameObject& object = GameObject::Create("Music");
    MyAudioSource& music = object.AddComponent<MyAudioSource>();
    AudioClip theme{"theme", 30};
    // The first Source() call adds the AudioSource; the count below would be 2 if a later call
    // added another.
    music.Source().SetClip(&theme);
    EXPECT_EQ(object.GetComponents<AudioSource>().size(), 1u) << "added on first use, then kept";
    music.SetLoop(true);
    EXPECT_TRUE(music.Loop());
    music.Play();
    rt.StepFrames(20, 0.1);
    const float position = music.Source().time();
    // 20 frames of 0.1 s bring the position to about 2 s. The bound of 1.5 leaves room for frame
    // rounding and still proves that playback moved.
    ASSERT_GT(position, 1.5f);
    // No frame passes between the two readings, so the position must match exactly; a restart
    // would show 0.
    music.Play();
    EXPECT_FLOAT_EQ(music.Source().time(), position) << "a running sound is not restarted";
    music.Pause();
    EXPECT_FALSE(music.Source().isPlaying());
    music.Play();
    EXPECT_TRUE(music.Source().isPlaying());
    // Called while the sound is running, which shows that Resume rewinds in that state too.
    music.Resume();
    EXPECT_FLOAT_EQ(music.Source().time(), 0) << "from the beginning";
    music.Stop();
    EXPECT_FALSE(music.Source().isPlaying());
    // Destroying the component takes its whole object along, which is gone after the next step.
    music.Destroy();
    rt.Step(0.1);
    EXPECT_EQ(GameObject::Find("Music"), nullptr);
}
