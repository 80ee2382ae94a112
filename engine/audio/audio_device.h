// The playback backend: starts, stops and re-levels voices of clips. sdl/ plays through SDL2_mixer; null/
// plays nothing, keeps time by Update() and records every play for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine
{
class AudioClip;

// 0 is no voice.
using VoiceId = std::uint64_t;

struct VoiceSettings
{
    // Linear, 0..1.
    float gain = 1.0f;
    // Playback speed; 2 is an octave up and half as long.
    float pitch = 1.0f;
    bool loop = false;
};

class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    virtual std::string_view Name() const = 0;
    // The clip must outlive the voice. Returns 0 when nothing could start.
    virtual VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // False once a one-shot voice has played out or was stopped, and for unknown voices.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once per frame with the frame's unscaled delta.
    virtual void Update(float deltaSeconds) = 0;

    // The SDL2_mixer device; when no audio device opens, the null device after one warning (the game runs muted).
    static std::unique_ptr<AudioDevice> Open();
};
} // namespace engine
