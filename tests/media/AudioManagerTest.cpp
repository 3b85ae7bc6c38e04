/*
 * Checks game sound from two sides: PlaySingleAudio, which plays sounds by name or dialogue id,
 * and GameAudioManager, which makes the audio sources and plays clips directly. Both sit on one
 * object and share the same three channels, so a test can act through one and read the result from
 * the other. Time moves only in steps of 0.1 s, and fades are checked one frame before their end
 * and again at it. The last test leaves the fixture and looks for the same wiring in the shipped
 * title scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "flow/ScenesGlobalManager.h"
#include "media/GameAudioManager.h"
#include "media/PlaySingleAudio.h"
#include "tests/ContentFolder.h"
#include "tests/TempDir.h"
#include "util/GameComponentSettings.h"

using namespace engine;

namespace {

// The audio object as the game's scene has it, over bundles with a few sounds.
class AudioManagerTest : public ::testing::Test, protected ContentFolder {
protected:
    AudioManagerTest() : rt(Options()) {
        // The last part of the path becomes the group's name, such as "Bgm", and the second
        // argument is the parameter that sets its volume.
        mixer.AddGroup("Master/Bgm", "BgmVolume");
        mixer.AddGroup("Master/Effect", "EffectVolume");
        mixer.AddGroup("Master/Dialog", "DialogVolume");
        GameObject& object = GameObject::Create("GameAudio");
        // Kept inactive until both components are there and the mixer is assigned, so that
        // activation finds everything in place and the channels can be routed to their groups.
        object.SetActive(false);
        facade = &object.AddComponent<PlaySingleAudio>();
        manager = &object.AddComponent<GameAudioManager>();
        manager->audioMixer = &mixer;
        object.SetActive(true);
        // Lets the components finish starting before a test body looks at them.
        rt.Step(0.1);
    }

    // Runs while rt is being built, so it may use the ContentFolder base but none of the members
    // below.
    RuntimeOptions Options() {
        Bundle("Android", R"([{"name": "AssetBundleManifest", "type": "AssetBundleManifest",
            "bundles": {"effectaudio": [], "diaaudio": []}}])");
        Bundle("effectaudio", R"([{"name": "c_click", "type": "AudioClip", "length": 0.3},
            {"name": "c_rub", "type": "AudioClip", "length": 1}])");
        Bundle("diaaudio", R"([{"name": "1215", "type": "AudioClip", "length": 2.5}])");
        // Music is read from the resources, not from a bundle, so it needs no entry in the
        // manifest.
        Write("Resources/BGM/theme.asset.json", R"({"type": "AudioClip", "length": 30})");
        return ContentFolder::Options();
    }

    // Each frame is 0.1 s: 5 frames cover a 0.5 s duck and 20 frames a 2 s fade. Changing the step
    // would break the frame counts in the tests.
    void Frames(int n) { rt.StepFrames(n, 0.1); }

    HeadlessRuntime rt;
    AudioMixer mixer{"GameMixer"};
    // Both pointers are borrowed from the GameObject made in the constructor and must not be used
    // once it is destroyed.
    PlaySingleAudio* facade = nullptr;
    GameAudioManager* manager = nullptr;
    // Both clips last 0.5 s, so at pitch 1 six frames are enough to see either one end.
    AudioClip tone{"tone", 0.5f};
    AudioClip chime{"chime", 0.5f};
};

}  // namespace

TEST_F(AudioManagerTest, ThreeChannelsAreMadeRoutedAndBoundInOrder) {
    Transform& object = manager->transform();
    ASSERT_EQ(object.childCount(), 3);
    EXPECT_EQ(object.GetChild(0)->gameObject().name(), "BackgroundAudio");
    EXPECT_EQ(object.GetChild(1)->gameObject().name(), "SingleAudio");
    EXPECT_EQ(object.GetChild(2)->gameObject().name(), "DiaAudio");
    // The facade must hold the very sources the manager made; copies would leave the two acting on
    // different channels.
    EXPECT_EQ(facade->BackgroundaudioSource.get(), manager->backgroundAudio());
    EXPECT_EQ(facade->audioSource.get(), manager->singleAudio());
    EXPECT_EQ(facade->DiaaudioSource.get(), manager->diaAudio());
    EXPECT_EQ(manager->backgroundAudio()->outputAudioMixerGroup()->name(), "Bgm");
    EXPECT_EQ(manager->singleAudio()->outputAudioMixerGroup()->name(), "Effect");
    EXPECT_EQ(manager->diaAudio()->outputAudioMixerGroup()->name(), "Dialog");
    // This is the level that the fades in the tests below start from or return to.
    EXPECT_FLOAT_EQ(manager->backgroundAudio()->volume(), 0.6f);
    EXPECT_EQ(manager->diaAudio()->priority(), 10) << "the voice channel takes the effects channel's defaults";
    EXPECT_FALSE(manager->backgroundAudio()->playOnAwake());
    EXPECT_EQ(PlaySingleAudio::instance.get(), facade);
}

TEST_F(AudioManagerTest, EffectsCutEachOtherOffAndAFinishedOneGetsPitchOneAndNoClip) {
    LogCapture log;
    // The first sound lasts 1 s and is still playing when the second one takes over the same
    // channel.
    facade->IsPlaySingleAudio("c_rub", 1);
    facade->IsPlaySingleAudio("c_click", 2.6f);
    EXPECT_EQ(manager->singleAudio()->clip()->name(), "c_click");
    Frames(1);
    EXPECT_TRUE(manager->singleAudio()->isPlaying()) << "0.3 s at pitch 2.6 lasts about 0.12 s";
    Frames(1);
    EXPECT_FALSE(manager->singleAudio()->isPlaying());
    // One more frame after the clip has stopped gives the channel time to notice the end and to
    // reset pitch and clip.
    Frames(1);
    EXPECT_TRUE(log.Contains("Audio has finished playing."));
    EXPECT_FLOAT_EQ(manager->singleAudio()->pitch(), 1);
    EXPECT_EQ(manager->singleAudio()->clip(), nullptr);
}

TEST_F(AudioManagerTest, EmptyNamesAreIgnoredAndMissingSoundsPlayNothing) {
    LogCapture log;
    facade->IsPlaySingleAudio("", 1);
    facade->IsPlayBackgroundAudio("", 1);
    // An empty name ends the call before any lookup, so not even a missing-sound report is logged.
    EXPECT_TRUE(log.lines.empty());
    facade->IsPlaySingleAudio("c_missing", 1);
    EXPECT_TRUE(log.Contains("音效'c_missing'缺失"));
    EXPECT_FALSE(manager->singleAudio()->isPlaying());
}

TEST_F(AudioManagerTest, VoiceLinesByDialogueIdAndIdZeroLeavesThemAlone) {
    // The number is turned into the clip's name, so 1215 plays "1215". No frame is stepped in this
    // test, so the 2.5 s clip cannot run out, and the stop at the end comes from the call itself.
    facade->IsPlayDiaAudio(1215, 1);
    EXPECT_TRUE(facade->IsPlayingDialog());
    facade->IsPlayDiaAudio(0, 1);
    EXPECT_TRUE(facade->IsPlayingDialog()) << "id 0 does nothing";
    facade->IsPlayDiaAudio(4242, 1);
    EXPECT_FALSE(facade->IsPlayingDialog()) << "a missing line stops the channel";
}

TEST_F(AudioManagerTest, MusicLoopsFromTheResourcesAndDuckingIsNotNested) {
    facade->IsPlayBackgroundAudio("theme", 1);
    AudioSource& bgm = *manager->backgroundAudio();
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_TRUE(bgm.loop());
    // Starting from the default 0.6, the duck ends at 0.1.
    facade->SubBgmVolume();
    Frames(4);
    // The small margin keeps a value that has in fact arrived, apart from rounding, from passing
    // as still on its way.
    EXPECT_GT(bgm.volume(), 0.1f + 1e-5f) << "the duck takes 0.5 s";
    Frames(1);
    EXPECT_NEAR(bgm.volume(), 0.1f, 1e-5f);
    // Ducking again overwrites the remembered volume, 0.6, with the current 0.1. The reset
    // therefore returns to 0.1, and a caller that ducks twice loses the original level.
    facade->SubBgmVolume();
    Frames(5);
    facade->ResetBgmVolume();
    Frames(5);
    EXPECT_NEAR(bgm.volume(), 0.1f, 1e-5f) << "the second duck remembered 0.1";

    // Starting below the usual ducked level, the volume goes down to 0 and not up to 0.1, and the
    // reset brings back 0.05.
    bgm.SetVolume(0.05f);
    facade->SubBgmVolume();
    Frames(5);
    EXPECT_NEAR(bgm.volume(), 0, 1e-5f);
    facade->ResetBgmVolume();
    Frames(4);
    EXPECT_LT(bgm.volume(), 0.05f - 1e-5f) << "the restore takes 0.5 s too";
    Frames(1);
    EXPECT_NEAR(bgm.volume(), 0.05f, 1e-5f);
}

TEST_F(AudioManagerTest, AGradualResumeFadesUpFromSilenceEvenWithoutAPause) {
    // The clip has to loop, since it lasts 0.5 s while the two fades together take 4 s.
    manager->PlayBackgroundMusic(&tone, true, 1);
    manager->UnPauseBackgroundMusic(true);
    // The volume drops from 0.6 to 0 within the call, before a frame passes, and climbs from
    // there.
    EXPECT_FLOAT_EQ(manager->backgroundAudio()->volume(), 0);
    Frames(19);
    EXPECT_LT(manager->backgroundAudio()->volume(), 0.6f - 1e-5f) << "fading up over 2 s";
    Frames(1);
    EXPECT_NEAR(manager->backgroundAudio()->volume(), 0.6f, 1e-5f);
    manager->PauseBackgroundMusic(true);
    Frames(19);
    EXPECT_TRUE(manager->backgroundAudio()->isPlaying()) << "fading out over 2 s";
    EXPECT_GT(manager->backgroundAudio()->volume(), 0);
    // The twentieth frame completes 2 s. The pause happens there, and only then is the volume put
    // back, so the jump to 0.6 is not heard.
    Frames(1);
    EXPECT_FALSE(manager->backgroundAudio()->isPlaying());
    EXPECT_NEAR(manager->backgroundAudio()->volume(), 0.6f, 1e-5f) << "back at full volume for the next resume";
}

TEST_F(AudioManagerTest, TheSingleSoundEndEventFiresOnce) {
    int ends = 0;
    manager->SingleSoundEndOfPlayEvent.AddListenerUnowned([&] { ++ends; });
    manager->PlaySingleSound(&tone, false, 1);
    // Twice the clip's length, so an event that fired again after the end would be counted.
    Frames(10);
    EXPECT_EQ(ends, 1);
    facade->IsPlaySingleAudio("c_click", 1);
    // Long enough for the 0.3 s click to finish, so an unchanged count means its end raised no
    // event.
    Frames(10);
    EXPECT_EQ(ends, 1) << "sounds by name do not set the watch";
}

TEST_F(AudioManagerTest, PooledSourcesGrowOnlyWhenAllPlayAndIdleOnesCanBeCleared) {
    // The three calls come with no time between them, so no source is idle and each call needs a
    // new one.
    for (int i = 0; i < 3; ++i) manager->PlayMultipleSound(&tone, false, 1);
    ASSERT_EQ(manager->multipleAudios().size(), 3u);
    // This reference turns false once the object is destroyed, which a plain pointer could not
    // show.
    Ref<GameObject> pooled(manager->multipleAudios()[0]->gameObject());
    Frames(6);
    manager->PlayMultipleSound(&chime, false, 1);
    EXPECT_EQ(manager->multipleAudios().size(), 3u) << "an idle source is reused";
    // With the other two sources already finished, stopping this clip leaves all three idle, so
    // the clearing below can empty the list.
    manager->StopMultipleSound(&chime);
    manager->ClearIdleMultipleAudioSource();
    EXPECT_TRUE(manager->multipleAudios().empty());
    // The list is empty at once, but the pooled object is checked after a step, which lets its
    // destruction take effect.
    rt.Step(0.1);
    EXPECT_FALSE(pooled);
}

TEST_F(AudioManagerTest, APositionalSourceIsReusedPerTargetAndClearedAlone) {
    GameObject& bell = GameObject::Create("bell");
    manager->PlayWorldSound(bell, &tone, false, 1);
    AudioSource* first = manager->WorldSourceOf(bell);
    manager->PlayWorldSound(bell, &chime, false, 1);
    EXPECT_EQ(manager->WorldSourceOf(bell), first);
    EXPECT_EQ(first->clip(), &chime);
    EXPECT_FLOAT_EQ(first->spatialBlend(), 1);
    // Two sounds on one target must not leave two sources on it; the second sound replaces the
    // clip of the first.
    EXPECT_EQ(bell.GetComponents<AudioSource>().size(), 1u);
    // 0.6 s outlasts the 0.5 s clip, so the source counts as idle when the clearing runs.
    Frames(6);
    manager->ClearIdleWorldAudioSource();
    rt.Step(0.1);
    EXPECT_EQ(manager->WorldSourceOf(bell), nullptr);
    EXPECT_TRUE(bell.activeSelf()) << "only the source goes, not the object";
    EXPECT_EQ(bell.GetComponent<AudioSource>(), nullptr);
}

TEST_F(AudioManagerTest, TheAudioObjectOutlivesSceneLoads) {
    // The fixture does not move the object there itself. Being in the persistent scene is what
    // keeps it when a chapter scene is unloaded.
    EXPECT_EQ(manager->gameObject().scene(), rt.runtime().persistentScene());
}

TEST_F(AudioManagerTest, ASecondFacadeNeverTakesOverTheSoundsOfTheFirst) {
    // The title scene brings its audio object again each time the player returns to it.
    GameObject& again = GameObject::Create("GameAudio");
    again.AddComponent<PlaySingleAudio>();
    EXPECT_EQ(PlaySingleAudio::instance.get(), facade);
    // Destroying the second facade must not clear the shared instance, which belongs to the first.
    GameObject::Destroy(&again);
    rt.Step(0.1);
    ASSERT_EQ(PlaySingleAudio::instance.get(), facade) << "sounds still play once the second one is gone";
    facade->IsPlaySingleAudio("c_click", 1);
    EXPECT_TRUE(manager->singleAudio()->isPlaying());

    // This takes the manager along with the facade, so neither fixture pointer may be used from
    // here on.
    GameObject::Destroy(&facade->gameObject());
    rt.Step(0.1);
    EXPECT_EQ(PlaySingleAudio::instance.get(), nullptr);
    PlaySingleAudio& next = GameObject::Create("GameAudio").AddComponent<PlaySingleAudio>();
    // Holds right after the component is added, with no frame in between.
    EXPECT_EQ(PlaySingleAudio::instance.get(), &next) << "a facade made when there is none takes over";
}

TEST(ShippedTitleScene, BringsTheAudioObjectWithTheMixerAndItsThreeGroups) {
    RegisterGameComponentSettings();
    ShippedContent shipped;
    // Declared after the shipped content, so the runtime is gone before the content is released.
    HeadlessRuntime rt(shipped.Options());
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("SceneEnter"));
    rt.StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    GameAudioManager* audio = GameAudioManager::TryInstance();
    ASSERT_NE(audio, nullptr);
    AudioMixer* mixer = audio->audioMixer.get();
    ASSERT_NE(mixer, nullptr);
    const std::pair<AudioSource*, const char*> channels[] = {
        {audio->backgroundAudio(), "Bgm"}, {audio->singleAudio(), "Effect"}, {audio->diaAudio(), "Dialog"}};
    for (const auto& [channel, group] : channels) {
        SCOPED_TRACE(group);
        // Exactly one match is required before the code below takes element 0 as the channel's
        // group.
        ASSERT_EQ(mixer->FindMatchingGroups(group).size(), 1u);
        ASSERT_NE(channel, nullptr);
        ASSERT_EQ(channel->outputAudioMixerGroup(), mixer->FindMatchingGroups(group)[0]);
        // Builds the parameter name from the group's, so "Bgm" gives "BgmVolume".
        const std::string volume = std::string(group) + "Volume";
        EXPECT_EQ(channel->outputAudioMixerGroup()->volumeParameter(), volume);
        ASSERT_TRUE(mixer->SetFloat(volume, -20)) << "the settings panel's slider can reach it";
        // -20 dB is a factor of 10^(-20/20) = 0.1, so a channel at volume 0.6 is heard at 0.06.
        EXPECT_NEAR(channel->effectiveVolume(), channel->volume() * 0.1f, 1e-6f);
    }
    auto* facade = audio->GetComponent<PlaySingleAudio>();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(PlaySingleAudio::instance.get(), facade);
    EXPECT_EQ(facade->BackgroundaudioSource.get(), audio->backgroundAudio());
    EXPECT_EQ(facade->audioSource.get(), audio->singleAudio());
    EXPECT_EQ(facade->DiaaudioSource.get(), audio->diaAudio());

    ASSERT_TRUE(SceneManager::LoadScene(ScenesGlobalManager::kGuideSceneIndex));
    rt.StepFrames(2);
    EXPECT_EQ(GameAudioManager::TryInstance(), audio) << "the music plays on into the chapters";

    // Back on the title, the scene brings a second audio object: it goes, the first one stays.
    ASSERT_TRUE(SceneManager::LoadScene("SceneEnter"));
    rt.StepFrames(2);
    // Comparing the whole list checks two things: one manager is left, and it is the original one.
    EXPECT_EQ(Runtime::Current().FindObjectsOfType<GameAudioManager>(), std::vector<GameAudioManager*>{audio});
    EXPECT_EQ(Runtime::Current().FindObjectsOfType<PlaySingleAudio>(), std::vector<PlaySingleAudio*>{facade});
    EXPECT_EQ(PlaySingleAudio::instance.get(), facade) << "so music never plays twice";
}
