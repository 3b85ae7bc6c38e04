/*
 * Keeps a mixer's groups by path and its named decibel parameters. A group stores only its
 * parameter's name and looks the value up through the mixer on each linearGain call, so SetFloat
 * and ClearFloat take effect at the next query.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

float AudioMixerGroup::linearGain() const {
    float db = 0;
    // GetFloat leaves db untouched for an unknown name, so the gain is then 1. Otherwise -20 dB
    // gives 0.1.
    if (!volumeParameter_.empty()) mixer_->GetFloat(volumeParameter_, db);
    return std::pow(10.0f, db / 20.0f);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string path, std::string volumeParameter) {
    // An existing parameter keeps its value, so several groups can share one.
    if (!volumeParameter.empty() && !parameters_.contains(volumeParameter)) ExposeParameter(volumeParameter);
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto group = std::make_unique<AudioMixerGroup>(std::move(name), *this, std::move(volumeParameter));
    groups_.emplace_back(std::move(path), std::move(group));
    return *groups_.back().second;
}

void AudioMixer::ExposeParameter(std::string name, float value) {
    // Exposing a name again replaces both its current value and the one ClearFloat restores.
    parameters_.insert_or_assign(std::move(name), Parameter{value, value});
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& [path, group] : groups_) {
        // A suffix counts only at a slash: "Music" matches "Master/Music" but not
        // "Master/GameMusic". An empty subPath matches every group.
        const bool matches =
            subPath.empty() || path == subPath ||
            (path.size() > subPath.size() && path.ends_with(subPath) && path[path.size() - subPath.size() - 1] == '/');
        if (matches) found.push_back(group.get());
    }
    return found;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = it->second.initial;
    return true;
}

}  // namespace engine
