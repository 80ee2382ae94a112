/*
 * Builds each clip by adding tones to a local Synth and rendering the sum. One-shot clips end with
 * the release of their last tone, while the two loops use BuildLoop, which folds whatever rings
 * past the loop length back onto its start.
 */
#include "engine/audio/generated_clips.h"

#include "engine/audio/synth.h"

#include <array>
#include <cmath>

namespace engine
{
namespace
{
// Equal temperament around note 69 at 440 Hz, doubling every 12 steps: 57 gives 220, 81 gives 880.
float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }
} // namespace

std::unique_ptr<AudioClip> GeneratedClips::UiBlip(float frequency)
{
    Synth synth;
    // The default 1200 Hz glides up to 1596 over 0.06 s, the held 0.03 s plus the release.
    synth.Add({Waveform::Sine, 0.0f, 0.03f, frequency, frequency * 1.33f, 0.5f, {0.002f, 0.02f, 0.5f, 0.03f}});
    synth.Add({Waveform::Triangle, 0.0f, 0.03f, frequency / 2.0f, 0.0f, 0.15f, {0.002f, 0.02f, 0.4f, 0.03f}});
    return synth.Build("UiBlip");
}

std::unique_ptr<AudioClip> GeneratedClips::PurchaseChime()
{
    Synth synth;
    const std::array<int, 4> notes = {84, 88, 91, 96};
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const float start = 0.07f * static_cast<float>(i);
        const Envelope bell{0.003f, 0.12f, 0.35f, 0.35f};
        // Notes start 0.07 s apart but each sounds for 0.55 s with its release, so they overlap
        // and the clip lasts 0.76 s.
        synth.Add({Waveform::Sine, start, 0.2f, Note(notes[i]), 0.0f, 0.35f, bell});
        synth.Add({Waveform::Triangle, start, 0.2f, Note(notes[i]) * 2.0f, 0.0f, 0.08f, bell});
    }
    return synth.Build("PurchaseChime");
}

std::unique_ptr<AudioClip> GeneratedClips::RefusalBuzz()
{
    Synth synth;
    for (float start : {0.0f, 0.14f})
    {
        // Each buzz takes 0.1 s plus a 0.04 s release, so the second starts just as the first has
        // faded.
        synth.Add({Waveform::Square, start, 0.1f, 150.0f, 115.0f, 0.35f, {0.005f, 0.03f, 0.8f, 0.04f}, 1800.0f});
    }
    return synth.Build("RefusalBuzz");
}

std::unique_ptr<AudioClip> GeneratedClips::MusicLoop()
{
    // Am, F, C, G at 80 beats a minute: one bar is 3 s, an eighth note 0.375 s.
    const std::array<std::array<int, 3>, 4> chords = {{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    const float bar = kMusicLoopLength / 4.0f;
    const float eighth = bar / 8.0f;
    const std::array<int, 8> arpeggio = {0, 1, 2, 3, 2, 1, 2, 1};
    Synth synth(44100, 7);
    for (size_t b = 0; b < chords.size(); ++b)
    {
        const float barStart = bar * static_cast<float>(b);
        const auto& chord = chords[b];
        for (int note : chord)
        {
            // The one-second release carries each chord into the next bar; the last chord's
            // release wraps onto the first bar.
            synth.Add({Waveform::Saw, barStart, bar, Note(note), 0.0f, 0.09f, {0.8f, 0.5f, 0.8f, 1.0f}, 700.0f});
        }
        synth.Add({Waveform::Sine, barStart, bar * 0.9f, Note(chord[0] - 12), 0.0f, 0.3f, {0.05f, 0.4f, 0.6f, 0.4f}});
        for (size_t step = 0; step < arpeggio.size(); ++step)
        {
            const int index = arpeggio[step];
            // Indices 0 to 2 pick a chord tone an octave up and 3 the root two octaves up: over
            // the first chord, 0 gives 69 and 3 gives 81.
            const int note = index == 3 ? chord[0] + 24 : chord[static_cast<size_t>(index)] + 12;
            synth.Add({Waveform::Triangle,
                       barStart + eighth * static_cast<float>(step),
                       eighth * 0.6f,
                       Note(note),
                       0.0f,
                       0.22f,
                       {0.005f, 0.1f, 0.4f, 0.3f}});
        }
    }
    return synth.BuildLoop("MusicLoop", kMusicLoopLength);
}

std::unique_ptr<AudioClip> GeneratedClips::AmbienceLoop()
{
    // Every layer fades in for a second and its release folds back over that fade: the loop point crossfades.
    const Envelope bed{1.0f, 0.0f, 1.0f, 1.0f};
    const float length = kAmbienceLoopLength;
    Synth synth(44100, 11);
    // The noise draws a new value 6000 times a second and the 350 Hz low-pass softens it.
    synth.Add({Waveform::Noise, 0.0f, length, 6000.0f, 0.0f, 0.35f, bed, 350.0f});
    // Whole numbers of cycles over the loop, so the drone meets itself in phase.
    synth.Add({Waveform::Sine, 0.0f, length, 55.0f, 0.0f, 0.12f, bed});
    synth.Add({Waveform::Sine, 0.0f, length, 82.5f, 0.0f, 0.06f, bed});
    return synth.BuildLoop("AmbienceLoop", length);
}
} // namespace engine
