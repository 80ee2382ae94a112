// A clip the game makes itself: a synth recipe (tones with waveform, pitch sweep, envelope and filter) kept as
// designer data and rendered on first use, so no sound file ships with the game.
#pragma once

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class FieldReader;
}

namespace SoundSystem
{
class SoundClip : public engine::Asset
{
public:
    SoundClip() = default;
    // A recipe made in code.
    SoundClip(std::vector<engine::Tone> tones, float loopLength = 0.0f);
    // A ready clip (tests, tools).
    explicit SoundClip(std::unique_ptr<engine::AudioClip> clip);

    // Fields: "tones" (list of {waveform, start, duration, frequency, endFrequency, volume, attack, decay,
    // sustain, release, lowPass}), optional "loopLength" (seconds; the clip is made to loop when above 0),
    // "sampleRate" and "seed".
    void Read(const engine::FieldReader& fields);

    const std::vector<engine::Tone>& Tones() const { return _tones; }
    float LoopLength() const { return _loopLength; }
    bool IsLoop() const { return _loopLength > 0.0f; }

    // Rendered on first call and kept; lives as long as the asset.
    const engine::AudioClip& Clip() const;

private:
    std::vector<engine::Tone> _tones;
    float _loopLength = 0.0f;
    int _sampleRate = 44100;
    std::uint32_t _seed = 1;
    mutable std::unique_ptr<engine::AudioClip> _clip;
};
} // namespace SoundSystem
