// AudioClip::Load through SDL: with the mixer open every format it decodes (WAV, OGG, ...); without it, WAV
// only, so a muted game still knows its clips' lengths.
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>

namespace engine
{
namespace
{
// Turns raw samples of one format into a clip of 32-bit floats. Channels and rate are the same on
// both sides of the conversion, so only the sample format changes.
std::unique_ptr<AudioClip> ToClip(const std::filesystem::path& path, const Uint8* data, Uint32 length,
                                  SDL_AudioFormat format, int channels, int rate)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          rate) < 0)
    {
        Log::Error("Cannot convert audio file " + path.string() + ": " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, which
    // is the input length times len_mult.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    if (length > 0)
    {
        std::memcpy(buffer.data(), data, length);
    }
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0)
    {
        Log::Error("Cannot convert audio file " + path.string() + ": " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in only by a conversion; data that was float already keeps its input
    // length. 1000 bytes of 16-bit input become 2000 bytes, or 500 floats.
    const auto bytes = static_cast<size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len);
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    // Drops a trailing partial frame: 501 stereo samples become 500.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return std::make_unique<AudioClip>(path.stem().string(), rate, channels, std::move(samples));
}
} // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path)
{
    // The file is opened and closed here: SDL2_mixer leaks a handle it was told to close when the data is too
    // short to identify.
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
    if (file == nullptr)
    {
        Log::Error("Cannot load audio file " + path.string() + ": " + SDL_GetError());
        return nullptr;
    }
    // Closes the file on every return below. Both loaders are passed 0 so they leave it open;
    // otherwise it would be closed twice.
    struct Closer
    {
        SDL_RWops* file;
        ~Closer() { SDL_RWclose(file); }
    } closer{file};

    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Returns 0 while the mixer is closed, which selects the plain WAV path further down.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0)
    {
        // The mixer converts the file to its own output format while loading, so the clip gets the
        // mixer's rate and channels, not the file's.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
        if (chunk == nullptr)
        {
            Log::Error("Cannot load audio file " + path.string() + ": " + Mix_GetError());
            return nullptr;
        }
        std::unique_ptr<AudioClip> clip = ToClip(path, chunk->abuf, chunk->alen, format, channels, rate);
        // ToClip has copied the samples by now, so the chunk can go.
        Mix_FreeChunk(chunk);
        return clip;
    }
    SDL_AudioSpec audioFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(file, 0, &audioFormat, &data, &length) == nullptr)
    {
        Log::Error("Cannot load audio file " + path.string() + " without an audio device: " + SDL_GetError());
        return nullptr;
    }
    // Here the clip keeps the rate and channels stored in the file.
    std::unique_ptr<AudioClip> clip =
        ToClip(path, data, length, audioFormat.format, audioFormat.channels, audioFormat.freq);
    SDL_FreeWAV(data);
    return clip;
}
} // namespace engine
