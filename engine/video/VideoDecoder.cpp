/*
 * Keeps one decoder factory for the whole process, tagged with the serial of the runtime it was
 * installed for. Create uses it only while that runtime is current and otherwise falls back to the
 * headless decoder.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/core/Runtime.h"
#include "engine/video/HeadlessVideoDecoder.h"

namespace engine {

namespace {

struct InstalledFactory {
    uint64_t runtimeSerial = 0;
    VideoDecoder::Factory factory;
};

InstalledFactory& Installed() {
    static InstalledFactory installed;
    return installed;
}

}  // namespace

void VideoDecoder::InstallFactory(const Runtime& runtime, Factory factory) {
    Installed() = {runtime.serial(), std::move(factory)};
}

std::unique_ptr<VideoDecoder> VideoDecoder::Create() {
    const InstalledFactory& installed = Installed();
    const Runtime* runtime = Runtime::TryCurrent();
    // An empty factory also takes the fallback.
    if (runtime && installed.factory && installed.runtimeSerial == runtime->serial()) return installed.factory();
    return std::make_unique<HeadlessVideoDecoder>();
}

}  // namespace engine
