#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine {

// The game's mixer: named groups (a path such as "Master/Bgm") and exposed float parameters in
// decibels. Only exposed parameters can be set or read.
class AudioMixer : public Object {
public:
    explicit AudioMixer(std::string name) : Object(std::move(name)) {}

    // Adds a group; `volumeParameter` (may be empty) is exposed at 0 dB if it is not yet.
    AudioMixerGroup& AddGroup(std::string path, std::string volumeParameter);
    void ExposeParameter(std::string name, float value = 0);

    // Groups whose path ends with `subPath` at a '/' boundary ("Bgm" finds "Master/Bgm"), in the
    // order they were added; an empty sub-path finds them all.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // False (and nothing changes) for a parameter that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Puts an exposed parameter back to its initial value.
    bool ClearFloat(std::string_view name);

private:
    struct Parameter {
        float initial;
        float value;
    };

    std::vector<std::pair<std::string, std::unique_ptr<AudioMixerGroup>>> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine
