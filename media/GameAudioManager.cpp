/*
 * Runs the game's sound through four kinds of engine audio source. Awake builds the fixed channels
 * and routes them to the mixer; pooled and world sources are made on demand by the first play that
 * finds none to use. Playing always goes through the static Play, and pausing through Pause and
 * UnPause, which can fade over time. The setters keep one value per kind of source and push it to
 * the sources that already exist, while sources made later take the kept value on creation. Update
 * watches the effects channel and raises the end event.
 */
#include "media/GameAudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "media/PlaySingleAudio.h"

using engine::AudioSource;
using engine::MathX::Approximately;

namespace {

// Length in seconds of the fade in both Pause and UnPause.
constexpr float kGradualSeconds = 2;

}  // namespace

// ---------------------------------------------------------------- creation

void GameAudioManager::Awake() {
    // Only a root object is marked here; one with a parent shares the fate of that parent.
    if (!transform().parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
    // The sources must exist before Route and the setters below, which work on them.
    _backgroundAudio = &CreateAudioSource("BackgroundAudio", BackgroundPriorityDefault, BackgroundVolumeDefault, 1, 0);
    _singleAudio = &CreateAudioSource("SingleAudio", SinglePriorityDefault, SingleVolumeDefault, 1, 0);
    _diaAudio = &CreateAudioSource("DiaAudio", SinglePriorityDefault, SingleVolumeDefault, 1, 0);
    Route(*_backgroundAudio, "Bgm");
    Route(*_singleAudio, "Effect");
    Route(*_diaAudio, "Dialog");
    SetMute(MuteDefault);
    // The setters copy the scene's defaults into the private fields. Where a default equals the
    // field's initial value the setter returns at once, which is fine because the source was
    // already created with that default.
    SetBackgroundPriority(BackgroundPriorityDefault);
    SetSinglePriority(SinglePriorityDefault);
    SetMultiplePriority(MultiplePriorityDefault);
    SetWorldPriority(WorldPriorityDefault);
    SetBackgroundVolume(BackgroundVolumeDefault);
    SetSingleVolume(SingleVolumeDefault);
    SetMultipleVolume(MultipleVolumeDefault);
    SetWorldVolume(WorldVolumeDefault);
    // Comes last so that the channels, their routing and their levels are in place by the time
    // Init runs.
    if (auto* facade = gameObject().GetComponentInChildren<PlaySingleAudio>(true)) facade->Init();
}

// A sound begun on these sources before this runs is cut off here.
void GameAudioManager::Start() {
    StopBackgroundMusic();
    StopSingleSound();
    StopAllMultipleSound();
    StopAllWorldSound();
}

void GameAudioManager::Update() {
    if (_singleSoundPlayDetector && _singleAudio && !_singleAudio->isPlaying()) {
        // Cleared before the listeners run: one that starts the next sound from inside the event
        // sets the flag again, and clearing it afterwards would lose the end of that sound.
        _singleSoundPlayDetector = false;
        SingleSoundEndOfPlayEvent.Invoke();
    }
}

// Gives the source a child object of its own at the manager's position, so the source can later be
// removed by destroying that whole object.
AudioSource& GameAudioManager::CreateAudioSource(const char* name, int32_t priority, float volume, float speed,
                                                 float spatialBlend) {
    engine::GameObject& holder = engine::GameObject::Create(name, &transform());
    holder.transform().SetLocalPosition({0, 0, 0});
    return AttachAudioSource(holder, priority, volume, speed, spatialBlend);
}

// Shared by the channels, the pool and the world sources. A blend of 0 is passed for the flat ones
// and 1 for the positional ones. The current mute state is applied too, so a source made while
// muted starts out silent.
AudioSource& GameAudioManager::AttachAudioSource(engine::GameObject& target, int32_t priority, float volume,
                                                 float speed, float spatialBlend) {
    AudioSource& source = target.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetPriority(priority);
    source.SetVolume(volume);
    source.SetPitch(speed);
    source.SetSpatialBlend(spatialBlend);
    source.SetMute(_isMute);
    return source;
}

// When the mixer or the group is absent this logs an error and leaves the source's output
// unchanged; the source itself remains usable. If several groups match the name, the first one is
// taken.
void GameAudioManager::Route(AudioSource& source, const char* group) const {
    engine::AudioMixer* mixer = audioMixer.get();
    if (!mixer) {
        engine::Log::Error(std::string("the audio manager has no mixer for the group \"") + group + "\"");
        return;
    }
    auto groups = mixer->FindMatchingGroups(group);
    if (groups.empty()) {
        engine::Log::Error(std::string("the audio mixer has no group \"") + group + "\"");
        return;
    }
    source.SetOutputAudioMixerGroup(groups.front());
}

// ---------------------------------------------------------------- settings

template <class F>
void GameAudioManager::ForEachPooled(F&& f) const {
    // Empty references stay in the pool until ClearIdleMultipleAudioSource drops them, so each
    // pass has to skip them.
    for (const auto& source : _multipleAudios)
        if (source) f(*source);
}

template <class F>
void GameAudioManager::ForEachWorld(F&& f) const {
    for (const auto& [id, source] : _worldAudios)
        if (source) f(*source);
}

void GameAudioManager::SetMute(bool value) {
    if (_isMute == value) return;
    _isMute = value;
    if (_backgroundAudio) _backgroundAudio->SetMute(value);
    if (_singleAudio) _singleAudio->SetMute(value);
    ForEachPooled([value](AudioSource& s) { s.SetMute(value); });
    ForEachWorld([value](AudioSource& s) { s.SetMute(value); });
}

void GameAudioManager::SetBackgroundPriority(int32_t value) {
    if (_backgroundPriority == value) return;
    _backgroundPriority = value;
    if (_backgroundAudio) _backgroundAudio->SetPriority(value);
}

void GameAudioManager::SetSinglePriority(int32_t value) {
    if (_singlePriority == value) return;
    _singlePriority = value;
    if (_singleAudio) _singleAudio->SetPriority(value);
}

void GameAudioManager::SetMultiplePriority(int32_t value) {
    if (_multiplePriority == value) return;
    _multiplePriority = value;
    ForEachPooled([value](AudioSource& s) { s.SetPriority(value); });
}

void GameAudioManager::SetWorldPriority(int32_t value) {
    if (_worldPriority == value) return;
    _worldPriority = value;
    ForEachWorld([value](AudioSource& s) { s.SetPriority(value); });
}

// Compares approximately because the values are floats; a change too small to count is neither
// stored nor sent to the source.
void GameAudioManager::SetBackgroundVolume(float value) {
    if (Approximately(_backgroundVolume, value)) return;
    _backgroundVolume = value;
    if (_backgroundAudio) _backgroundAudio->SetVolume(value);
}

void GameAudioManager::SetSingleVolume(float value) {
    if (Approximately(_singleVolume, value)) return;
    _singleVolume = value;
    if (_singleAudio) _singleAudio->SetVolume(value);
}

void GameAudioManager::SetMultipleVolume(float value) {
    if (Approximately(_multipleVolume, value)) return;
    _multipleVolume = value;
    ForEachPooled([value](AudioSource& s) { s.SetVolume(value); });
}

void GameAudioManager::SetWorldVolume(float value) {
    if (Approximately(_worldVolume, value)) return;
    _worldVolume = value;
    ForEachWorld([value](AudioSource& s) { s.SetVolume(value); });
}

// ---------------------------------------------------------------- channels

void GameAudioManager::Play(AudioSource& source, engine::AudioClip* clip, bool isLoop, float speed) {
    if (source.isPlaying()) source.Stop();
    source.SetClip(clip);
    source.SetLoop(isLoop);
    source.SetPitch(speed);
    source.Play();
}

// A gradual pause fades to 0 first and pauses only when the fade completes, so the source is still
// playing for those two seconds.
void GameAudioManager::Pause(AudioSource& source, bool isGradual, float channelVolume) {
    if (!isGradual) {
        source.Pause();
        return;
    }
    engine::Tweens::Volume(source, 0, kGradualSeconds).OnComplete([&source, channelVolume] {
        // Puts the channel's level back once the fade is done; otherwise the source would stay at
        // volume 0 and the next Play or plain UnPause would be inaudible.
        source.SetVolume(channelVolume);
        source.Pause();
    });
}

// Resumes first and then ramps up from silence: with a channel volume of 0.6 the source goes from
// 0 to 0.6 over two seconds. Without the fade the source keeps the volume it has.
void GameAudioManager::UnPause(AudioSource& source, bool isGradual, float channelVolume) {
    source.UnPause();
    if (!isGradual) return;
    source.SetVolume(0);
    engine::Tweens::Volume(source, channelVolume, kGradualSeconds);
}

// Needs the channel that Awake creates, as the reference is used unchecked; the stop methods do
// check it.
void GameAudioManager::PlayBackgroundMusic(engine::AudioClip* clip, bool isLoop, float speed) {
    Play(*_backgroundAudio, clip, isLoop, speed);
}

void GameAudioManager::PauseBackgroundMusic(bool isGradual) { Pause(*_backgroundAudio, isGradual, _backgroundVolume); }

void GameAudioManager::UnPauseBackgroundMusic(bool isGradual) {
    UnPause(*_backgroundAudio, isGradual, _backgroundVolume);
}

void GameAudioManager::StopBackgroundMusic() {
    if (_backgroundAudio && _backgroundAudio->isPlaying()) _backgroundAudio->Stop();
}

void GameAudioManager::PlaySingleSound(engine::AudioClip* clip, bool isLoop, float speed) {
    Play(*_singleAudio, clip, isLoop, speed);
    // Arms Update to report the end. A sound that replaces one still playing shares this single
    // flag, so the replaced one gets no event of its own.
    _singleSoundPlayDetector = true;
}

void GameAudioManager::PauseSingleSound(bool isGradual) { Pause(*_singleAudio, isGradual, _singleVolume); }

void GameAudioManager::UnPauseSingleSound(bool isGradual) { UnPause(*_singleAudio, isGradual, _singleVolume); }

// Leaves the detector set, so the next Update raises the end event for a stopped sound as well as
// for one that ran out.
void GameAudioManager::StopSingleSound() {
    if (_singleAudio && _singleAudio->isPlaying()) _singleAudio->Stop();
}

// ---------------------------------------------------------------- pooled and positional sources

AudioSource& GameAudioManager::ExtractIdleMultipleAudioSource() {
    for (const auto& source : _multipleAudios)
        if (source && !source->isPlaying()) return *source;
    AudioSource& fresh = CreateAudioSource("MultipleAudio", _multiplePriority, _multipleVolume, 1, 0);
    _multipleAudios.emplace_back(fresh);
    return fresh;
}

void GameAudioManager::PlayMultipleSound(engine::AudioClip* clip, bool isLoop, float speed) {
    Play(ExtractIdleMultipleAudioSource(), clip, isLoop, speed);
}

// Matches by clip pointer and stops every pooled source playing that clip, not just the first.
void GameAudioManager::StopMultipleSound(engine::AudioClip* clip) {
    ForEachPooled([clip](AudioSource& s) {
        if (s.isPlaying() && s.clip() == clip) s.Stop();
    });
}

void GameAudioManager::StopAllMultipleSound() {
    ForEachPooled([](AudioSource& s) {
        if (s.isPlaying()) s.Stop();
    });
}

void GameAudioManager::ClearIdleMultipleAudioSource() {
    // The index advances only past a source that is kept. Erasing entry 1 of three moves entry 2
    // into its place, so the same index must be looked at again.
    for (size_t i = 0; i < _multipleAudios.size();) {
        AudioSource* source = _multipleAudios[i].get();
        if (source && source->isPlaying()) {
            ++i;
            continue;
        }
        // Destroys the whole holder object, since CreateAudioSource made it for this source alone.
        if (source) engine::GameObject::Destroy(&source->gameObject());
        _multipleAudios.erase(_multipleAudios.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Gives null both for an object that never had a world source and for an entry whose reference is
// now empty; PlayWorldSound treats the two alike.
AudioSource* GameAudioManager::WorldSourceOf(const engine::GameObject& target) const {
    auto it = _worldAudios.find(target.id());
    return it == _worldAudios.end() ? nullptr : it->second.get();
}

void GameAudioManager::PlayWorldSound(engine::GameObject& attachTarget, engine::AudioClip* clip, bool isLoop,
                                      float speed) {
    AudioSource* source = WorldSourceOf(attachTarget);
    if (!source) {
        source = &AttachAudioSource(attachTarget, _worldPriority, _worldVolume, 1, 1);
        // Assignment rather than insertion, so an entry left with an empty reference is replaced
        // by the new source.
        _worldAudios[attachTarget.id()] = source;
    }
    Play(*source, clip, isLoop, speed);
}

void GameAudioManager::PauseWorldSound(engine::GameObject& attachTarget, bool isGradual) {
    if (AudioSource* source = WorldSourceOf(attachTarget)) Pause(*source, isGradual, _worldVolume);
}

void GameAudioManager::UnPauseWorldSound(engine::GameObject& attachTarget, bool isGradual) {
    if (AudioSource* source = WorldSourceOf(attachTarget)) UnPause(*source, isGradual, _worldVolume);
}

void GameAudioManager::StopAllWorldSound() {
    ForEachWorld([](AudioSource& s) {
        if (s.isPlaying()) s.Stop();
    });
}

void GameAudioManager::ClearIdleWorldAudioSource() {
    // The ids are gathered first because erasing from the map inside the range loop would
    // invalidate the iterator it stands on.
    std::vector<engine::ObjectId> idle;
    for (const auto& [id, entry] : _worldAudios) {
        AudioSource* source = entry.get();
        if (source && source->isPlaying()) continue;
        // Removes only the audio component: the object it sits on belongs to the caller and must
        // survive.
        if (source) engine::GameObject::Destroy(source);
        idle.push_back(id);
    }
    for (const engine::ObjectId& id : idle) _worldAudios.erase(id);
}
