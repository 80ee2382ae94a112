/*
 * Plays clips on mixer channels and hands out voice ids that name both a channel and one
 * particular use of it. Play gets the clip converted to the output format from ChunkFor, picks an
 * idle channel with FreeChannel and records the new id in _channelVoice. Stop, SetGain and
 * IsPlaying go through ChannelOf, which compares against that record, so an id whose channel was
 * reused has no effect. SDL's audio state is global to the process, so g_open admits one device at
 * a time.
 */
#include "engine/audio/sdl/sdl_audio_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Voice ids carry their channel in the low bits and a serial above, so a reused channel never answers for an
// old voice.
constexpr std::uint64_t kChannelBits = 12;
// Channel 3 with serial 5 gives 5 * 4096 + 3 = 20483; masking with 4095 yields 3 again.
constexpr std::uint64_t kChannelMask = (std::uint64_t{1} << kChannelBits) - 1;
constexpr int kInitialChannels = 16;

bool g_open = false;

// The mixer counts volume in whole steps from 0 to 128: gain 0.5 becomes 64, and anything above 1
// stays at 128.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::TryOpen(std::string& error)
{
    if (g_open)
    {
        error = "an SDL audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0)
    {
        error = Mix_GetError();
        // No device object exists yet to undo the subsystem start in its destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The opened device may differ from the values asked for, so clips are converted to what it
    // reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    g_open = true;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, std::uint16_t format, int channels)
    : _frequency(frequency), _format(format), _channels(channels)
{
    _channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
}

SdlAudioDevice::~SdlAudioDevice()
{
    // Channels halt before their chunks are freed, and chunks are freed while the mixer is still
    // open. The sample bytes they borrow go last, with the map.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : _chunks)
    {
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

// Returns the clip converted for this pitch, from the cache when the same clip and rounded pitch
// were played before. Null means nothing to play; such a result is not cached, so a later Play
// tries again.
Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip, float pitch)
{
    // Pitch 1.5 gives 150, and 1.004 shares the entry for 1.0. A 44100 Hz clip at 150 is treated
    // as 66150 Hz, which makes it a third shorter and higher. The floor of 1 keeps the rate
    // positive.
    const int cents = std::max(1, static_cast<int>(std::lround(pitch * 100.0f)));
    const auto key = std::make_pair(clip.Id(), cents);
    if (auto it = _chunks.find(key); it != _chunks.end())
    {
        return it->second.chunk;
    }
    // Pretending the clip was recorded at a different rate is the resampling that shifts its pitch.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.SampleRate() * cents / 100.0)));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.Channels()), sourceRate, _format,
                                                 static_cast<Uint8>(_channels), _frequency);
    if (stream == nullptr)
    {
        Log::Error(std::string("Cannot convert audio clip ") + clip.Name() + ": " + SDL_GetError());
        return nullptr;
    }
    const std::vector<float>& samples = clip.Samples();
    Converted converted;
    // The flush makes the stream give out the tail its resampler holds back; without it the end of
    // the clip would be missing.
    if (SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0)
    {
        converted.bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, converted.bytes.data(), static_cast<int>(converted.bytes.size()));
        converted.bytes.resize(static_cast<size_t>(std::max(0, got)));
    }
    SDL_FreeAudioStream(stream);
    if (converted.bytes.empty())
    {
        return nullptr;
    }
    // The chunk borrows the bytes; the vector keeps its buffer when the record moves into the map.
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    if (converted.chunk == nullptr)
    {
        Log::Error(std::string("Cannot load audio clip ") + clip.Name() + ": " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = converted.chunk;
    _chunks.emplace(key, std::move(converted));
    return chunk;
}

int SdlAudioDevice::FreeChannel()
{
    for (size_t i = 0; i < _channelVoice.size(); ++i)
    {
        if (Mix_Playing(static_cast<int>(i)) == 0)
        {
            return static_cast<int>(i);
        }
    }
    const size_t count = _channelVoice.size();
    // Channels double from 16 up to 4096, the most that 12 bits can number; beyond that the play
    // is refused.
    if (count * 2 > kChannelMask + 1)
    {
        return -1;
    }
    _channelVoice.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(count * 2))), 0);
    // The first added channel has the old count as its index. If the mixer added none, there is no
    // channel to give.
    return _channelVoice.size() > count ? static_cast<int>(count) : -1;
}

VoiceId SdlAudioDevice::Play(const AudioClip& clip, const VoiceSettings& settings)
{
    if (clip.Frames() == 0)
    {
        return 0;
    }
    Mix_Chunk* chunk = ChunkFor(clip, settings.pitch);
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0)
    {
        return 0;
    }
    // Set before starting, so the voice does not begin at the volume left by the channel's
    // previous user.
    Mix_Volume(channel, MixVolume(settings.gain));
    if (Mix_PlayChannel(channel, chunk, settings.loop ? -1 : 0) < 0)
    {
        return 0;
    }
    // The serial starts at 1, so even channel 0 gets a nonzero id and 0 can mean that nothing was
    // started.
    const VoiceId id = (_serial++ << kChannelBits) | static_cast<VoiceId>(channel);
    _channelVoice[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const
{
    const auto channel = static_cast<size_t>(voice & kChannelMask);
    if (voice == 0 || channel >= _channelVoice.size() || _channelVoice[channel] != voice)
    {
        return -1;
    }
    return static_cast<int>(channel);
}

void SdlAudioDevice::Stop(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_HaltChannel(channel);
        _channelVoice[static_cast<size_t>(channel)] = 0;
    }
}

void SdlAudioDevice::SetGain(VoiceId voice, float gain)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_Volume(channel, MixVolume(gain));
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const
{
    const int channel = ChannelOf(voice);
    // A finished one-shot keeps its id in the table until the channel is reused, so the mixer has
    // to be asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}
} // namespace engine
