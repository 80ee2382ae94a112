// The mixer: groups found by name and exposed float parameters, each bound to one group's volume in decibels.
// CreateDefault() gives the game's layout: "Master" with "Music", "FX", "UI" and "Ambience" under it.
#pragma once

#include "engine/audio/audio_mixer_group.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class AudioMixer
{
public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Groups "Master", "Music", "FX", "UI", "Ambience" with parameters "MasterVolume", "MusicVolume", "FXVolume",
    // "UIVolume" and "AmbienceVolume".
    static std::unique_ptr<AudioMixer> CreateDefault();

    // Parent null makes a root. Throws InvalidArgumentError for an empty or taken name or a parent from
    // another mixer.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // Groups whose name is `path` or whose path ends in "/" + `path` ("FX", "Master/FX"), in creation order;
    // an empty path matches every group.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view path) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // Binds a parameter name to a group's volume. Throws InvalidArgumentError for a taken name.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    // Decibels, clamped to -80..0. False (and nothing changes) for a name that is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    // False, leaving `value` alone, for a name that is not exposed.
    bool GetFloat(std::string_view parameter, float& value) const;

private:
    struct Parameter
    {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};
} // namespace engine
