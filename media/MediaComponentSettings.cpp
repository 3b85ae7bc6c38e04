/*
 * Ties component types and their members to the text names that scene settings use. Each Register
 * call names a component, and each Field call pairs a setting's name with a member pointer.
 * RegisterMediaComponentSettings is the entry point: it runs one helper for the settings panel and
 * one for the sounds, then adds the remaining components itself. The sound helper also links
 * animation event names to methods. The strings are a contract with the scene data, so renaming
 * one here without changing the data breaks the link.
 */
#include "media/MediaComponentSettings.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumNames.h"
#include "media/AbManager.h"
#include "media/AniAudioSet.h"
#include "media/BookFlipAudio.h"
#include "media/DragSlider.h"
#include "media/EnablePlaySingleAudio.h"
#include "media/GameAudioManager.h"
#include "media/GameEffectSetting.h"
#include "media/InterfaceScaleTarget.h"
#include "media/MyAudioSource.h"
#include "media/PlaySingleAudio.h"
#include "media/SettingsController.h"
#include "media/VideoManager.h"
#include "media/bookAudio.h"
#include "media/bookcontrol.h"

namespace {

void RegisterSettingsPanel() {
    // Gives the enum's values their text names. A value added to VolumeSliderType needs an entry
    // here as well.
    engine::EnumNames::Register<VolumeSliderType>(
        {{"Bgm", VolumeSliderType::Bgm}, {"Effect", VolumeSliderType::Effect}, {"Dialog", VolumeSliderType::Dialog}});
    // The setting is called sliderType while the member is plain type: string and member need not
    // match, so the member can be renamed freely but the string cannot.
    engine::ComponentRegistry::Register<DragSlider>("DragSlider")
        .Field("sliderType", &DragSlider::type)
        .Field("parentImage", &DragSlider::parentImage)
        .Field("dragObject", &DragSlider::dragObject)
        .Field("defaultVolume", &DragSlider::defaultVolume);
    // The pairs are matched by hand. Two members of the same type swapped here would still
    // compile, and each would then receive the other's setting.
    engine::ComponentRegistry::Register<GameEffectSetting>("GameEffectSetting")
        .Field("audioMixer", &GameEffectSetting::audioMixer)
        .Field("bgmSlider", &GameEffectSetting::bgmSlider)
        .Field("effectSlider", &GameEffectSetting::effectSlider)
        .Field("dialogSlider", &GameEffectSetting::dialogSlider)
        .Field("QQ", &GameEffectSetting::QQ)
        .Field("Bilibili", &GameEffectSetting::Bilibili)
        .Field("Lft", &GameEffectSetting::Lft)
        .Field("Wb", &GameEffectSetting::Wb)
        .Field("Dy", &GameEffectSetting::Dy)
        .Field("ma_QQ", &GameEffectSetting::ma_QQ)
        .Field("ma_B", &GameEffectSetting::ma_B)
        .Field("ma_Lft", &GameEffectSetting::ma_Lft)
        .Field("ma_Wb", &GameEffectSetting::ma_Wb)
        .Field("ma_Dy", &GameEffectSetting::ma_Dy)
        .Field("Quit", &GameEffectSetting::Quit)
        .Field("Back", &GameEffectSetting::Back)
        .Field("ewmBg", &GameEffectSetting::ewmBg)
        .Field("switchDialogBtn", &GameEffectSetting::switchDialogBtn)
        .Field("clickPlayText", &GameEffectSetting::clickPlayText)
        .Field("autoPlayText", &GameEffectSetting::autoPlayText)
        .Field("yinsiBtn", &GameEffectSetting::yinsiBtn)
        .Field("textSpeedButtons", &GameEffectSetting::textSpeedButtons)
        .Field("textSpeedChosen", &GameEffectSetting::textSpeedChosen)
        .Field("scaleDownBtn", &GameEffectSetting::scaleDownBtn)
        .Field("scaleUpBtn", &GameEffectSetting::scaleUpBtn)
        .Field("scaleText", &GameEffectSetting::scaleText);
    engine::ComponentRegistry::Register<SettingsController>("SettingsController")
        .Field("settingGroup", &SettingsController::settingGroup)
        .Field("settingBtn", &SettingsController::settingBtn)
        .Field("hideSettingBtn", &SettingsController::hideSettingBtn)
        .Field("gameEffectSetting", &SettingsController::gameEffectSetting);
    // No fields: it reads its scale and width from its own transform in Awake, and the percentage
    // from GameEffectSetting.
    engine::ComponentRegistry::Register<InterfaceScaleTarget>("InterfaceScaleTarget");
}

void RegisterSoundComponents() {
    engine::ComponentRegistry::Register<EnablePlaySingleAudio>("EnablePlaySingleAudio")
        .Field("AudioName", &EnablePlaySingleAudio::AudioName)
        .Field("isloop", &EnablePlaySingleAudio::isloop);
    // This type and the next two take no scene settings. They are registered so that a scene can
    // hold them, and the animation events below reach their methods.
    engine::ComponentRegistry::Register<bookAudio>("bookAudio");
    engine::ComponentRegistry::Register<BookFlipAudio>("BookFlipAudio");
    engine::ComponentRegistry::Register<bookcontrol>("bookcontrol");
    engine::ComponentRegistry::Register<AniAudioSet>("AniAudioSet").Field("AudioClip", &AniAudioSet::AudioClip);
    engine::ComponentRegistry::Register<MyAudioSource>("MyAudioSource")
        .Field("MaxVolume", &MyAudioSource::MaxVolume)
        .Field("MinVolume", &MyAudioSource::MinVolume);
    // Animation events keep every registration: these go in once per program.
    static const bool eventsRegistered = [] {
        using engine::AnimationEvent;
        // Events are registered per component type, so the one name PlayAudio serves four types,
        // each with its own method. The lambdas ignore the event's data, which these methods do
        // not take.
        engine::AnimationEvents::Register<bookAudio>("PlayAudio",
                                                     [](bookAudio& c, const AnimationEvent&) { c.PlayAudio(); });
        engine::AnimationEvents::Register<BookFlipAudio>("PlayAudio", [](BookFlipAudio& c, const AnimationEvent&) {
            c.PlayAudio();
        });
        engine::AnimationEvents::Register<bookcontrol>("PlayAudio",
                                                       [](bookcontrol& c, const AnimationEvent&) { c.PlayAudio(); });
        // A second event on the same type: PlayAudio makes the sound, while openbook moves the
        // chapter on.
        engine::AnimationEvents::Register<bookcontrol>("openbook",
                                                       [](bookcontrol& c, const AnimationEvent&) { c.openbook(); });
        engine::AnimationEvents::Register<AniAudioSet>("PlayAudio",
                                                       [](AniAudioSet& c, const AnimationEvent&) { c.PlayAudio(); });
        // The value itself does not matter. A function-local static runs its initialiser on the
        // first call alone, so calling this function again repeats the component registrations
        // above but not the events.
        return true;
    }();
    (void)eventsRegistered;
}

}  // namespace

void RegisterMediaComponentSettings() {
    RegisterSettingsPanel();
    RegisterSoundComponents();
    // Background, single, multiple and world sounds each have a priority and a volume default; a
    // further kind would need both.
    engine::ComponentRegistry::Register<GameAudioManager>("GameAudioManager")
        .Field("MuteDefault", &GameAudioManager::MuteDefault)
        .Field("BackgroundPriorityDefault", &GameAudioManager::BackgroundPriorityDefault)
        .Field("SinglePriorityDefault", &GameAudioManager::SinglePriorityDefault)
        .Field("MultiplePriorityDefault", &GameAudioManager::MultiplePriorityDefault)
        .Field("WorldPriorityDefault", &GameAudioManager::WorldPriorityDefault)
        .Field("BackgroundVolumeDefault", &GameAudioManager::BackgroundVolumeDefault)
        .Field("SingleVolumeDefault", &GameAudioManager::SingleVolumeDefault)
        .Field("MultipleVolumeDefault", &GameAudioManager::MultipleVolumeDefault)
        .Field("WorldVolumeDefault", &GameAudioManager::WorldVolumeDefault)
        .Field("audioMixer", &GameAudioManager::audioMixer);
    // Its channels and clips are bound when the audio object is made, not set in the scene.
    engine::ComponentRegistry::Register<PlaySingleAudio>("PlaySingleAudio");
    // The audio source is not a setting: VideoManager::Start takes it from the video player's
    // object.
    engine::ComponentRegistry::Register<VideoManager>("VideoManager")
        .Field("videoPlayer", &VideoManager::videoPlayer)
        .Field("skipButton", &VideoManager::skipButton)
        .Field("canvasGroup", &VideoManager::canvasGroup)
        .Field("fadeDuration", &VideoManager::fadeDuration);
    engine::ComponentRegistry::Register<AbManager>("AbManager").Field("mainABName", &AbManager::mainABName);
}
