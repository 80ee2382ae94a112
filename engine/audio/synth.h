// A small offline synthesizer: oscillators with an ADSR envelope, pitch sweep and a one-pole low-pass, mixed
// into one mono buffer. The game's UI sounds, music and ambience are made with it at start-up.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine
{
enum class Waveform
{
    Sine,
    Square,
    Triangle,
    Saw,
    // A new random value every cycle of the frequency: high frequencies hiss, low ones rumble.
    Noise,
};

// Seconds, except sustain (a level, 0..1).
struct Envelope
{
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct Tone
{
    Waveform waveform = Waveform::Sine;
    // Seconds from the start of the clip.
    float start = 0.0f;
    // How long the note is held; the release follows.
    float duration = 0.1f;
    float frequency = 440.0f;
    // Frequency reached at the end of the release, swept exponentially; 0 keeps the pitch.
    float endFrequency = 0.0f;
    float volume = 0.5f;
    Envelope envelope;
    // Cut-off of a one-pole low-pass in hertz; 0 leaves the tone unfiltered.
    float lowPass = 0.0f;
};

class Synth
{
public:
    explicit Synth(int sampleRate = 44100, std::uint32_t seed = 1);

    // Mixes the tone into the buffer. Throws InvalidArgumentError for a negative start or a non-positive
    // duration or frequency.
    Synth& Add(const Tone& tone);

    // Seconds up to the end of the last release.
    float Length() const;

    // A one-shot clip as long as the sound. A mix louder than full scale is scaled down to fit.
    std::unique_ptr<AudioClip> Build(std::string name) const;
    // A clip of exactly `length` seconds whose tail beyond the end is folded back onto the start, so a release
    // that crosses the loop point rings on into the next pass without a click.
    std::unique_ptr<AudioClip> BuildLoop(std::string name, float length) const;

private:
    std::unique_ptr<AudioClip> Finish(std::string name, std::vector<float> samples) const;

    int _sampleRate;
    std::minstd_rand _random;
    std::vector<float> _mix;
};
} // namespace engine
