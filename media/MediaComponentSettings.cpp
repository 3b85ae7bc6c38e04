#include "media/MediaComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "media/AbManager.h"
#include "media/GameAudioManager.h"
#include "media/PlaySingleAudio.h"
#include "media/VideoManager.h"

void RegisterMediaComponentSettings() {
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
    engine::ComponentRegistry::Register<VideoManager>("VideoManager")
        .Field("videoPlayer", &VideoManager::videoPlayer)
        .Field("skipButton", &VideoManager::skipButton)
        .Field("canvasGroup", &VideoManager::canvasGroup)
        .Field("fadeDuration", &VideoManager::fadeDuration);
    engine::ComponentRegistry::Register<AbManager>("AbManager").Field("mainABName", &AbManager::mainABName);
}
