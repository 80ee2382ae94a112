// One bus of the mixer. Its volume is in decibels like a mixing desk; the gain a source hears is the product of
// its group's gain and every parent's.
#pragma once

#include <string>

namespace engine
{
class AudioMixerGroup
{
public:
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 0.0f;

    AudioMixerGroup(std::string name, AudioMixerGroup* parent);

    const std::string& Name() const { return _name; }
    AudioMixerGroup* Parent() const { return _parent; }
    // Names from the root down, joined by "/": "Master/Music".
    std::string Path() const;

    float Volume() const { return _volume; }
    // Clamped to -80..0 dB; -80 is silence.
    void SetVolume(float decibels);
    // Linear gain of this group alone.
    float OwnGain() const;
    // Linear gain through every parent.
    float Gain() const;

    // 0 dB is 1, -6 dB about 0.5, -80 dB (and below) 0.
    static float DecibelsToGain(float decibels);

private:
    std::string _name;
    AudioMixerGroup* _parent;
    float _volume = 0.0f;
};
} // namespace engine
