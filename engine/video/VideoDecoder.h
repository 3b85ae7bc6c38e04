#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioSource;
class Runtime;
class Texture2D;

// Where a decoder puts what it decodes in a frame: the picture into `texture` (when set), the sound
// into the output of `audioSource` (when set; its effective volume applies). While the player is
// only prepared, not `playing`, the first picture shows and no sound is made yet.
struct VideoOutput {
    Texture2D* texture = nullptr;
    AudioSource* audioSource = nullptr;
    bool playing = false;
};

// Decodes one video file for a VideoPlayer, which drives it from its Update on the main thread and
// owns the play state; the decoder only follows the play position it is given. Each runtime picks
// its decoders: a backend installs a factory, and without one the headless decoder is used (it
// reads the length from the file and shows no pictures).
class VideoDecoder {
public:
    enum class State { Preparing, Prepared, Failed };
    enum class Progress { Playing, Ended, Failed };
    using Factory = std::function<std::unique_ptr<VideoDecoder>()>;

    virtual ~VideoDecoder() = default;

    // Starts preparing `path`. The outcome shows in Prepare, never inside this call.
    virtual void Open(const std::string& path) = 0;
    // Called once per frame until it answers Prepared or Failed.
    virtual State Prepare() = 0;
    // Why preparing or decoding failed.
    virtual const std::string& error() const = 0;
    // Seconds; known once prepared.
    virtual double length() const = 0;
    // Shows the clip at `time` seconds from its start: the last picture due by then, the sound
    // queued up to it. Ended once `time` is past the clip's last picture.
    virtual Progress Present(double time, const VideoOutput& output) = 0;
    // Holds or resumes the sound that was already queued (the picture only moves in Present).
    virtual void SetPaused(bool paused) = 0;
    // Back to the first picture, for a loop or a new play after the end.
    virtual void Rewind() = 0;

    // Decoders for the runtime `runtime`: `factory` makes them from now on (null restores the
    // headless decoder). A later runtime starts with the headless decoder again.
    static void InstallFactory(const Runtime& runtime, Factory factory);
    // A decoder of the current runtime's kind.
    static std::unique_ptr<VideoDecoder> Create();
};

}  // namespace engine
