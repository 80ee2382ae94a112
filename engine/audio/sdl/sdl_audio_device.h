// Playback through SDL2_mixer: each voice is a mixer channel; clips are converted to the device format once per
// pitch (pitch is done by resampling, rounded to hundredths) and kept until the device closes.
#pragma once

#include "engine/audio/audio_device.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine
{
class SdlAudioDevice : public AudioDevice
{
public:
    // Null with the reason in `error` when the device cannot open (no sound card, or one is already open).
    static std::unique_ptr<SdlAudioDevice> TryOpen(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view Name() const override { return "sdl"; }
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float) override {}

    int Frequency() const { return _frequency; }
    int OutputChannels() const { return _channels; }

private:
    struct Converted
    {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioDevice(int frequency, std::uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    // The channel a voice plays on, or -1 when that channel has moved on to another voice.
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();

    int _frequency;
    std::uint16_t _format;
    int _channels;
    std::map<std::pair<std::uint64_t, int>, Converted> _chunks;
    std::vector<VoiceId> _channelVoice;
    std::uint64_t _serial = 1;
};
} // namespace engine
