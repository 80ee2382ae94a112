/*
 * Reads a synth recipe and renders it to audio. Read fills and checks the tones, loop length,
 * sample rate and seed; Clip renders them on its first call and returns the same object from then
 * on. Reading therefore has to come before the first Clip call, as a later Read leaves the kept
 * audio unchanged.
 */
#include "framework/sound/sound_clip.h"

#include "engine/assets/field_reader.h"

#include <string>
#include <utility>

namespace SoundSystem
{
namespace
{
engine::Waveform ReadWaveform(const engine::FieldReader& fields)
{
    const std::string name = fields.Optional<std::string>("waveform", "Sine");
    if (name == "Sine")
    {
        return engine::Waveform::Sine;
    }
    if (name == "Square")
    {
        return engine::Waveform::Square;
    }
    if (name == "Triangle")
    {
        return engine::Waveform::Triangle;
    }
    if (name == "Saw")
    {
        return engine::Waveform::Saw;
    }
    if (name == "Noise")
    {
        return engine::Waveform::Noise;
    }
    // Relies on Fail not returning, since no waveform is left to give back here.
    fields.Fail("waveform", "must be Sine, Square, Triangle, Saw or Noise, got \"" + name + "\"");
}

void ReadTone(engine::Tone& tone, const engine::FieldReader& fields)
{
    tone.waveform = ReadWaveform(fields);
    tone.start = fields.Optional<float>("start", 0.0f);
    tone.duration = fields.Required<float>("duration");
    tone.frequency = fields.Required<float>("frequency");
    tone.endFrequency = fields.Optional<float>("endFrequency", 0.0f);
    // For volume and the envelope, the value already in the tone is the fallback, so an absent
    // field leaves it as it was.
    tone.volume = fields.Optional<float>("volume", tone.volume);
    tone.envelope.attack = fields.Optional<float>("attack", tone.envelope.attack);
    tone.envelope.decay = fields.Optional<float>("decay", tone.envelope.decay);
    tone.envelope.sustain = fields.Optional<float>("sustain", tone.envelope.sustain);
    tone.envelope.release = fields.Optional<float>("release", tone.envelope.release);
    tone.lowPass = fields.Optional<float>("lowPass", 0.0f);
    if (tone.start < 0.0f)
    {
        fields.Fail("start", "must not be negative");
    }
    // Negated so that NaN is rejected too; a plain test for 0 or less would let it through.
    if (!(tone.duration > 0.0f))
    {
        fields.Fail("duration", "must be above 0");
    }
    if (!(tone.frequency > 0.0f))
    {
        fields.Fail("frequency", "must be above 0");
    }
}
} // namespace

SoundClip::SoundClip(std::vector<engine::Tone> tones, float loopLength)
    : _tones(std::move(tones)), _loopLength(loopLength)
{
}

// With a ready clip in place Clip() never renders, and the recipe stays empty: IsLoop() is false
// whatever the clip holds.
SoundClip::SoundClip(std::unique_ptr<engine::AudioClip> clip) : _clip(std::move(clip)) {}

void SoundClip::Read(const engine::FieldReader& fields)
{
    fields.List("tones", _tones, ReadTone);
    if (_tones.empty())
    {
        fields.Fail("tones", "must hold at least one tone");
    }
    _loopLength = fields.Optional<float>("loopLength", 0.0f);
    _sampleRate = fields.Optional<int>("sampleRate", 44100);
    _seed = fields.Optional<std::uint32_t>("seed", 1u);
    if (_loopLength < 0.0f)
    {
        fields.Fail("loopLength", "must not be negative");
    }
    if (_sampleRate < 8000)
    {
        fields.Fail("sampleRate", "must be at least 8000");
    }
}

const engine::AudioClip& SoundClip::Clip() const
{
    if (!_clip)
    {
        engine::Synth synth(_sampleRate, _seed);
        for (const engine::Tone& tone : _tones)
        {
            synth.Add(tone);
        }
        // The loop length picks the build: 2.0 gives a loop built to that length, 0 a plain clip
        // that plays its tones once.
        _clip = IsLoop() ? synth.BuildLoop(Name(), _loopLength) : synth.Build(Name());
    }
    return *_clip;
}
} // namespace SoundSystem
