// A device that plays nothing. Voices last their clip's length divided by pitch on the clock that Update()
// advances, and every play is recorded so tests can read what the game played.
#pragma once

#include "engine/audio/audio_device.h"

#include <string>
#include <vector>

namespace engine
{
class NullAudioDevice : public AudioDevice
{
public:
    struct PlayRecord
    {
        VoiceId voice = 0;
        std::string clip;
        float length = 0.0f;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        // Device clock at the start, seconds.
        double startTime = 0.0;
    };

    std::string_view Name() const override { return "null"; }
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float deltaSeconds) override;

    // Every play since creation or the last ClearPlays, oldest first.
    const std::vector<PlayRecord>& Plays() const { return _plays; }
    void ClearPlays() { _plays.clear(); }
    // Voices still sounding.
    std::vector<VoiceId> PlayingVoices() const;
    // Current gain of a sounding voice; 0 for others.
    float Gain(VoiceId voice) const;
    double Time() const { return _time; }

private:
    struct Voice
    {
        VoiceId id = 0;
        double end = 0.0;
        bool loop = false;
        float gain = 1.0f;
    };
    const Voice* Find(VoiceId voice) const;

    std::vector<PlayRecord> _plays;
    std::vector<Voice> _voices;
    VoiceId _next = 1;
    double _time = 0.0;
};
} // namespace engine
