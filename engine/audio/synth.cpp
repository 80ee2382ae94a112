/*
 * Renders tones into one growing mono buffer and turns that into clips. Add computes each sample
 * from oscillator or noise, low-pass filter and envelope, and sums it into _mix, so tones may
 * overlap and come in any time order. Build and BuildLoop leave the buffer unchanged, and both end
 * in Finish, which scales down a result that is too loud.
 */
#include "engine/audio/synth.h"

#include "engine/core/errors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
// Level at t seconds into a note held for `held` seconds. With attack and decay of 0.1 and sustain
// 0.5, t = 0.15 gives 0.75. A zero attack or decay skips its branch, so neither divides by zero.
float EnvelopeLevel(const Envelope& env, float held, float t)
{
    auto attackDecay = [&env](float at)
    {
        if (at < env.attack)
        {
            return at / env.attack;
        }
        if (at < env.attack + env.decay)
        {
            return 1.0f - (1.0f - env.sustain) * (at - env.attack) / env.decay;
        }
        return env.sustain;
    };
    if (t < held)
    {
        return attackDecay(t);
    }
    if (env.release <= 0.0f)
    {
        return 0.0f;
    }
    // Release from wherever the note was when it was let go, so short notes do not jump.
    const float fromLevel = attackDecay(held);
    // A note let go halfway up its attack starts its release at 0.5 and is at 0.25 midway through
    // it.
    return std::max(0.0f, fromLevel * (1.0f - (t - held) / env.release));
}

// Expects a phase from 0 up to but not including 1. Noise has no shape here; Add supplies its
// value.
float Oscillate(Waveform waveform, float phase)
{
    switch (waveform)
    {
    case Waveform::Sine:
        return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Waveform::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw:
        return 2.0f * phase - 1.0f;
    case Waveform::Noise:
        return 0.0f;
    }
    return 0.0f;
}
} // namespace

Synth::Synth(int sampleRate, std::uint32_t seed) : _sampleRate(sampleRate), _random(seed)
{
    if (sampleRate < 1)
    {
        throw InvalidArgumentError("Synth needs a positive sample rate");
    }
}

Synth& Synth::Add(const Tone& tone)
{
    if (tone.start < 0.0f || tone.duration <= 0.0f || tone.frequency <= 0.0f || tone.endFrequency < 0.0f)
    {
        throw InvalidArgumentError("Synth tone needs a start of 0 or more and a positive duration and frequency");
    }
    const auto rate = static_cast<float>(_sampleRate);
    const float total = tone.duration + std::max(0.0f, tone.envelope.release);
    const auto first = static_cast<size_t>(std::lround(tone.start * rate));
    const auto count = static_cast<size_t>(std::lround(total * rate));
    if (_mix.size() < first + count)
    {
        _mix.resize(first + count, 0.0f);
    }
    const bool sweep = tone.endFrequency > 0.0f && tone.endFrequency != tone.frequency;
    const float sweepRatio = sweep ? tone.endFrequency / tone.frequency : 1.0f;
    // One-pole low-pass coefficient for the cut-off.
    const float alpha =
        tone.lowPass > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.lowPass / rate) : 1.0f;
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    // Drawn for every waveform from the shared generator, so adding a tone ahead of a noise tone
    // changes that noise.
    float noiseValue = noise(_random);
    float phase = 0.0f;
    float filtered = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // The sweep moves by equal ratios and spans the release too: 100 to 400 Hz passes 200 at
        // half time.
        const float frequency = sweep ? tone.frequency * std::pow(sweepRatio, t / total) : tone.frequency;
        float value = tone.waveform == Waveform::Noise ? noiseValue : Oscillate(tone.waveform, phase);
        phase += frequency / rate;
        if (phase >= 1.0f)
        {
            // floor removes several whole cycles at once when the frequency exceeds the sample
            // rate.
            phase -= std::floor(phase);
            noiseValue = noise(_random);
        }
        // At 44100 Hz a 700 Hz cut-off gives an alpha of about 0.095, so the output moves about a
        // tenth of the way to the input per sample. An alpha of 1 passes the input through.
        filtered += alpha * (value - filtered);
        value = filtered;
        _mix[first + i] += value * tone.volume * EnvelopeLevel(tone.envelope, tone.duration, t);
    }
    return *this;
}

float Synth::Length() const { return static_cast<float>(_mix.size()) / static_cast<float>(_sampleRate); }

std::unique_ptr<AudioClip> Synth::Build(std::string name) const { return Finish(std::move(name), _mix); }

std::unique_ptr<AudioClip> Synth::BuildLoop(std::string name, float length) const
{
    if (length <= 0.0f)
    {
        throw InvalidArgumentError("Loop length must be positive");
    }
    const auto frames = static_cast<size_t>(std::lround(length * static_cast<float>(_sampleRate)));
    std::vector<float> samples(frames, 0.0f);
    for (size_t i = 0; i < _mix.size(); ++i)
    {
        // In a 12 s loop at 44100 Hz, frame 529200 lands on frame 0. A mix shorter than the loop
        // leaves silence at the end.
        samples[i % frames] += _mix[i];
    }
    return Finish(std::move(name), std::move(samples));
}

std::unique_ptr<AudioClip> Synth::Finish(std::string name, std::vector<float> samples) const
{
    float peak = 0.0f;
    for (float s : samples)
    {
        peak = std::max(peak, std::abs(s));
    }
    // Only loud results are scaled, all samples alike: with a peak of 1.6, a sample of 0.8 becomes
    // 0.5. Quieter mixes keep their level.
    if (peak > 1.0f)
    {
        for (float& s : samples)
        {
            s /= peak;
        }
    }
    return std::make_unique<AudioClip>(std::move(name), _sampleRate, 1, std::move(samples));
}
} // namespace engine
