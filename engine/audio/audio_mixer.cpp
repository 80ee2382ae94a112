/*
 * Owns the groups and finds them, and the exposed parameters, by linear search on their names.
 * Groups sit behind unique_ptr, so the plain pointers held by child groups and parameters stay
 * valid as the vector grows. A parent must be added before its children, and a group before its
 * parameter.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/core/errors.h"

#include <algorithm>

namespace engine
{
std::unique_ptr<AudioMixer> AudioMixer::CreateDefault()
{
    auto mixer = std::make_unique<AudioMixer>();
    AudioMixerGroup& master = mixer->AddGroup("Master", nullptr);
    mixer->ExposeVolume("MasterVolume", master);
    for (const char* name : {"Music", "FX", "UI", "Ambience"})
    {
        // "Music" becomes a child of Master and is exposed as "MusicVolume".
        mixer->ExposeVolume(std::string(name) + "Volume", mixer->AddGroup(name, &master));
    }
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent)
{
    // Names are unique across the whole mixer, not just under one parent, so FindGroup has at most
    // one match.
    if (name.empty() || FindGroup(name) != nullptr)
    {
        throw InvalidArgumentError("Mixer group name is empty or taken: " + name);
    }
    // Compares addresses, not names. As a parent must already be in the list, parent chains cannot
    // form a loop.
    if (parent != nullptr &&
        std::none_of(_groups.begin(), _groups.end(), [parent](const auto& g) { return g.get() == parent; }))
    {
        throw InvalidArgumentError("Mixer group parent belongs to another mixer: " + name);
    }
    _groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    auto it = std::find_if(_groups.begin(), _groups.end(), [name](const auto& g) { return g->Name() == name; });
    return it == _groups.end() ? nullptr : it->get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view path) const
{
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : _groups)
    {
        const std::string full = group->Path();
        // The size test comes first so that the index cannot wrap below zero. "FX" matches
        // "Master/FX" because the character at 9 - 2 - 1 = 6 is the slash; in "Master/SFX" the
        // character before the match is an S, so it fails.
        const bool suffix =
            full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/';
        if (path.empty() || full == path || suffix)
        {
            found.push_back(group.get());
        }
    }
    return found;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group)
{
    if (parameter.empty() || FindParameter(parameter) != nullptr)
    {
        throw InvalidArgumentError("Mixer parameter name is empty or taken: " + parameter);
    }
    _parameters.push_back({std::move(parameter), &group});
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    const Parameter* found = FindParameter(parameter);
    if (found == nullptr)
    {
        return false;
    }
    // The group stores the clamped value, so GetFloat may read back a different number from the
    // one passed in.
    found->group->SetVolume(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const
{
    const Parameter* found = FindParameter(parameter);
    if (found == nullptr)
    {
        return false;
    }
    value = found->group->Volume();
    return true;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const
{
    auto it =
        std::find_if(_parameters.begin(), _parameters.end(), [name](const Parameter& p) { return p.name == name; });
    // The pointer goes into the vector and lasts only until the next ExposeVolume may reallocate
    // it.
    return it == _parameters.end() ? nullptr : &*it;
}
} // namespace engine
