#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// A group of the mixer that sources send their sound to. Its level is the exposed parameter named
// by `volumeParameter` (decibels, 0 when none is set).
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixer& mixer, std::string volumeParameter)
        : Object(std::move(name)), mixer_(&mixer), volumeParameter_(std::move(volumeParameter)) {}

    AudioMixer& audioMixer() const { return *mixer_; }
    const std::string& volumeParameter() const { return volumeParameter_; }
    // The group's level as a linear factor: 10^(dB / 20), so +20 dB is 10 and -80 dB is 0.0001.
    float linearGain() const;

private:
    AudioMixer* mixer_;
    std::string volumeParameter_;
};

}  // namespace engine
