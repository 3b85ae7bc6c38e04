#include "engine/sdl/media/SdlMedia.h"

extern "C" {
#include <libavutil/log.h>
}

#include "engine/core/Runtime.h"
#include "engine/sdl/media/FfmpegVideoDecoder.h"
#include "engine/sdl/media/SdlAudioOutput.h"

namespace engine {

SdlMedia::SdlMedia(Runtime& runtime)
    : runtime_(runtime), runtimeSerial_(runtime.serial()), audio_(std::make_shared<SdlAudioOutput>()) {
    // ffmpeg would print its own lines to the terminal; the decoder reports failures through the
    // player's error event instead, with ffmpeg's message.
    av_log_set_level(AV_LOG_FATAL);
    // Decoders made after the media are gone play silent instead of keeping the device open.
    std::weak_ptr<SdlAudioOutput> audio = audio_;
    VideoDecoder::InstallFactory(runtime, [audio] { return std::make_unique<FfmpegVideoDecoder>(audio.lock()); });
}

SdlMedia::~SdlMedia() {
    const Runtime* current = Runtime::TryCurrent();
    if (current && current->serial() == runtimeSerial_) VideoDecoder::InstallFactory(*current, nullptr);
}

void SdlMedia::Update() { audio_->Sync(runtime_); }

void SdlMedia::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    audio_->SetPaused(paused);
    if (paused) {
        for (VideoPlayer* player : runtime_.FindObjectsOfType<VideoPlayer>())
            if (player->isPlaying()) {
                player->Pause();
                pausedPlayers_.emplace_back(player);
            }
        return;
    }
    for (const Ref<VideoPlayer>& ref : pausedPlayers_)
        if (VideoPlayer* player = ref.get(); player && player->isPaused() && player->isActiveAndEnabled())
            player->Play();
    pausedPlayers_.clear();
}

}  // namespace engine
