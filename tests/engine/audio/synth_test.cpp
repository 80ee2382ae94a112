/*
 * Checks the tone synthesizer and the clips generated with it by measuring the samples. Three
 * helpers do the measuring: RMS for loudness, peak for level, and sign changes for frequency. The
 * synth tests add tones to a Synth, build a clip from them and compare its numbers with what the
 * waveform, envelope, filter or loop should give. Most of them use 8000 Hz, so a sample index
 * divided by 8000 is the time in seconds.
 */
#include "engine/audio/generated_clips.h"
#include "engine/audio/synth.h"
#include "engine/core/errors.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace engine
{
namespace
{
// Root mean square over the half-open range from..to, which must lie within the vector. An empty
// range gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

// Zero counts as positive, so a wave that touches zero on its way up is counted once: -1, 0, 1 has
// one change. A full cycle gives two.
int SignChanges(const std::vector<float>& s, size_t from, size_t to)
{
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i)
    {
        changes += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    }
    return changes;
}

float Peak(const std::vector<float>& s)
{
    float peak = 0.0f;
    for (float v : s)
    {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// Full level from the first sample to the last, with no attack, decay or release, so it neither
// shapes a tone nor makes it longer.
const Envelope kFlat{0.0f, 0.0f, 1.0f, 0.0f};

TEST(GeneratedClipsTest, ClipsHaveTheirLengthAndAreAudibleWithoutClipping)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<AudioClip>()> make;
        float length;
    };
    const Case cases[] = {
        {"blip", [] { return GeneratedClips::UiBlip(); }, 0.06f},
        {"low blip", [] { return GeneratedClips::UiBlip(600.0f); }, 0.06f},
        {"chime", GeneratedClips::PurchaseChime, 0.76f},
        {"buzz", GeneratedClips::RefusalBuzz, 0.28f},
        {"music", GeneratedClips::MusicLoop, GeneratedClips::kMusicLoopLength},
        {"ambience", GeneratedClips::AmbienceLoop, GeneratedClips::kAmbienceLoopLength},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AudioClip> clip = c.make();
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->Length(), c.length, 1e-3f);
        EXPECT_EQ(clip->Channels(), 1);
        const std::vector<float>& s = clip->Samples();
        EXPECT_GT(Rms(s, 0, s.size()), 0.02f);
        EXPECT_LE(Peak(s), 1.0f);
        // Sound all the way through, not a burst followed by silence.
        EXPECT_GT(Rms(s, s.size() / 2, s.size() * 3 / 4), 0.001f);
    }
}

TEST(GeneratedClipsTest, LoopsStartWithTheFoldedTailInsteadOfSilence)
{
    for (auto make : {GeneratedClips::MusicLoop, GeneratedClips::AmbienceLoop})
    {
        std::unique_ptr<AudioClip> clip = make();
        SCOPED_TRACE(clip->Name());
        const std::vector<float>& s = clip->Samples();
        // A hundredth of the rate is the number of samples in 10 ms, for example 80 at 8000 Hz.
        const size_t tenMs = static_cast<size_t>(clip->SampleRate() / 100);
        EXPECT_GT(Rms(s, 0, tenMs), 0.005f);
        // No jump at the loop point much bigger than the waveform's own steps nearby.
        float step = 0.0f;
        for (size_t i = s.size() - tenMs; i < s.size(); ++i)
        {
            step = std::max(step, std::abs(s[i] - s[i - 1]));
        }
        // When the clip repeats, the last sample is followed by the first, so that difference must
        // look like an ordinary step. The small constant keeps the limit above zero for a nearly
        // flat ending.
        EXPECT_LE(std::abs(s.front() - s.back()), 2.0f * step + 1e-4f);
    }
}

TEST(SynthTest, WaveformsRunAtTheirFrequencyAndVolume)
{
    struct Case
    {
        Waveform waveform;
        float peak;
        float rms;
    };
    // With peak 0.5, a sine has RMS 0.5 / sqrt(2), about 0.354. Triangle and saw have 0.5 /
    // sqrt(3), about 0.289, and a square stays at its peak.
    const Case cases[] = {
        {Waveform::Sine, 0.5f, 0.5f / std::sqrt(2.0f)},
        {Waveform::Square, 0.5f, 0.5f},
        {Waveform::Triangle, 0.5f, 0.5f / std::sqrt(3.0f)},
        {Waveform::Saw, 0.5f, 0.5f / std::sqrt(3.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.waveform));
        Synth synth(8000);
        synth.Add({c.waveform, 0.0f, 1.0f, 100.0f, 0.0f, 0.5f, kFlat});
        std::unique_ptr<AudioClip> clip = synth.Build("tone");
        const std::vector<float>& s = clip->Samples();
        ASSERT_EQ(s.size(), 8000u);
        EXPECT_NEAR(Peak(s), c.peak, 0.01f);
        EXPECT_NEAR(Rms(s, 0, s.size()), c.rms, 0.01f);
        // 100 cycles with two changes each; the tolerance covers the ends of the clip.
        EXPECT_NEAR(SignChanges(s, 0, s.size()), 200, 2);
    }
}

TEST(SynthTest, NoiseIsAudibleAndSeeded)
{
    auto make = [](std::uint32_t seed)
    {
        Synth synth(8000, seed);
        synth.Add({Waveform::Noise, 0.0f, 0.5f, 8000.0f, 0.0f, 0.5f, kFlat});
        return synth.Build("noise");
    };
    auto a = make(3);
    auto b = make(3);
    auto c = make(4);
    EXPECT_GT(Rms(a->Samples(), 0, a->Samples().size()), 0.2f);
    EXPECT_EQ(a->Samples(), b->Samples());
    EXPECT_NE(a->Samples(), c->Samples());
}

TEST(SynthTest, SweepEnvelopeAndLowPassShapeTheTone)
{
    Synth sweep(8000);
    sweep.Add({Waveform::Sine, 0.0f, 1.0f, 100.0f, 400.0f, 0.5f, kFlat});
    auto swept = sweep.Build("sweep");
    // In a linear sweep the first quarter averages 137.5 Hz and the last 362.5 Hz, or about 69
    // changes against 181. The frequency must therefore rise gradually over the tone.
    EXPECT_LT(SignChanges(swept->Samples(), 0, 2000) * 2, SignChanges(swept->Samples(), 6000, 8000));

    Synth shaped(8000);
    // The envelope is attack 0.1 s, decay 0.1 s, sustain level 0.25 and release 0.2 s. The release
    // comes after the tone's duration, so the clip lasts 0.5 + 0.2 s. The attack peaks at sample
    // 800, the sustain runs from 1600 to 4000, and the windows below are placed around these
    // points.
    shaped.Add({Waveform::Sine, 0.0f, 0.5f, 200.0f, 0.0f, 1.0f, {0.1f, 0.1f, 0.25f, 0.2f}});
    auto enveloped = shaped.Build("env");
    const auto& e = enveloped->Samples();
    EXPECT_NEAR(enveloped->Length(), 0.7f, 1e-3f);
    EXPECT_LT(Peak({e.begin(), e.begin() + 100}), 0.2f);                   // early in the attack
    EXPECT_NEAR(Peak({e.begin() + 700, e.begin() + 900}), 1.0f, 0.05f);    // top of the attack
    EXPECT_NEAR(Peak({e.begin() + 2400, e.begin() + 3600}), 0.25f, 0.02f); // sustain
    EXPECT_LT(Peak({e.end() - 80, e.end()}), 0.03f);                       // end of the release

    Synth bright(8000);
    bright.Add({Waveform::Square, 0.0f, 1.0f, 1000.0f, 0.0f, 0.5f, kFlat});
    Synth dull(8000);
    // The last value is the low-pass cutoff. At 100 Hz it lies a tenfold below the tone, which
    // must come out at less than a fifth of the unfiltered loudness.
    dull.Add({Waveform::Square, 0.0f, 1.0f, 1000.0f, 0.0f, 0.5f, kFlat, 100.0f});
    EXPECT_LT(Rms(dull.Build("d")->Samples(), 0, 8000), 0.2f * Rms(bright.Build("b")->Samples(), 0, 8000));
}

TEST(SynthTest, MixLouderThanFullScaleIsScaledNotClipped)
{
    Synth synth(8000);
    // The two equal tones are in phase and add up to a peak of 1.8, so the whole mix has to be
    // scaled down to reach 1.0.
    synth.Add({Waveform::Sine, 0.0f, 0.5f, 100.0f, 0.0f, 0.9f, kFlat});
    synth.Add({Waveform::Sine, 0.0f, 0.5f, 100.0f, 0.0f, 0.9f, kFlat});
    synth.Add({Waveform::Sine, 0.25f, 0.5f, 300.0f, 0.0f, 0.1f, kFlat});
    auto clip = synth.Build("loud");
    EXPECT_FLOAT_EQ(Peak(clip->Samples()), 1.0f);
    EXPECT_NEAR(clip->Length(), 0.75f, 1e-3f);
    // Relative levels survive: the quiet late tone is still there.
    EXPECT_GT(Rms(clip->Samples(), 4100, 6000), 0.02f);
}

TEST(SynthTest, BuildLoopFoldsTheTailOntoTheStart)
{
    Synth synth(8000);
    // Sounds from 0.8 s to 1.2 s, so in a one-second loop the last 0.2 s, or 1600 samples, are
    // added to the start. Between there and sample 6400 the loop must stay silent.
    synth.Add({Waveform::Sine, 0.8f, 0.4f, 100.0f, 0.0f, 0.5f, kFlat});
    EXPECT_NEAR(synth.Length(), 1.2f, 1e-3f);
    auto loop = synth.BuildLoop("loop", 1.0f);
    ASSERT_EQ(loop->Frames(), 8000u);
    EXPECT_GT(Rms(loop->Samples(), 0, 1600), 0.3f);
    EXPECT_LT(Rms(loop->Samples(), 1700, 6300), 1e-6f);
    EXPECT_THROW(synth.BuildLoop("none", 0.0f), InvalidArgumentError);
}

TEST(SynthTest, BadTonesAndClipsThrow)
{
    Synth synth;
    // Each entry spoils one field of a default tone, so each check is tested by itself. An end
    // frequency of 0 is allowed and means no sweep; just a negative one is refused.
    std::vector<Tone> bad(4);
    bad[0].start = -0.1f;
    bad[1].duration = 0.0f;
    bad[2].frequency = 0.0f;
    bad[3].endFrequency = -1.0f;
    for (const Tone& tone : bad)
    {
        EXPECT_THROW(synth.Add(tone), InvalidArgumentError);
    }
    EXPECT_THROW(Synth(0), InvalidArgumentError);
    EXPECT_THROW(AudioClip("c", 0, 1, {}), InvalidArgumentError);
    EXPECT_THROW(AudioClip("c", 100, 0, {}), InvalidArgumentError);
    // Three samples cannot be split into two-channel frames. In the line below, 50 samples make 25
    // frames, which at 100 Hz last 0.25 s.
    EXPECT_THROW(AudioClip("c", 100, 2, std::vector<float>(3)), InvalidArgumentError);
    EXPECT_FLOAT_EQ(AudioClip("c", 100, 2, std::vector<float>(50)).Length(), 0.25f);
}
} // namespace
} // namespace engine
