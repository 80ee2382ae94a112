/*
 * Checks the life of pooled audio sources: played, finished, reused, lent out and released. The
 * null device makes no sound but records each play and ends voices as Update passes time, so the
 * tests choose the time exactly and need no waiting. Audio's Update moves the device, the pool and
 * the gains of sounding voices together; tests that build their own pool must update the device
 * first and the pool after it.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
// A pool over the recording device and the default mixer, with a clip of one second.
class PoolTest : public ::testing::Test
{
protected:
    PoolTest()
    {
        auto device = std::make_unique<NullAudioDevice>();
        // Taken before the move, since device is empty afterwards. The audio system owns the
        // device, so this pointer is valid just as long as audio lives.
        null = device.get();
        audio = std::make_unique<AudioSystem>(std::move(device), AudioMixer::CreateDefault());
    }

    NullAudioDevice* null = nullptr;
    std::unique_ptr<AudioSystem> audio;
    AudioClip second{"Second", 100, 1, std::vector<float>(100, 0.5f)};
    // Fifty samples at 100 Hz, so half a second against the full second of the clip above.
    AudioClip other{"Other", 100, 1, std::vector<float>(50, 0.5f)};
};

TEST_F(PoolTest, NullDeviceRecordsWhatPlaysAndEndsItAfterTheClip)
{
    AudioMixerGroup* fx = audio->Mixer().FindGroup("FX");
    ASSERT_TRUE(audio->Mixer().SetFloat("FXVolume", -20.0f));
    AudioSource& source = audio->Pool().Play(second, {0.5f, 2.0f, false, fx});

    ASSERT_EQ(null->Plays().size(), 1u);
    const NullAudioDevice::PlayRecord& record = null->Plays()[0];
    EXPECT_EQ(record.clip, "Second");
    EXPECT_FLOAT_EQ(record.length, 1.0f);
    // The source's volume 0.5 times the group's 0.1 at -20 dB.
    EXPECT_FLOAT_EQ(record.gain, 0.05f);
    EXPECT_FLOAT_EQ(record.pitch, 2.0f);
    EXPECT_FALSE(record.loop);

    // Twice the pitch, half the length.
    audio->Update(0.45f);
    EXPECT_TRUE(source.IsPlaying());
    // The total is now 0.55 s, past the 0.5 s that the clip lasts at this pitch.
    audio->Update(0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(null->PlayingVoices().empty());
}

TEST_F(PoolTest, FinishedSourceIsReusedLoopingOneIsNot)
{
    struct Case
    {
        const char* name;
        bool loop;
        bool reused;
    };
    for (const Case& c : {Case{"one-shot", false, true}, Case{"loop", true, false}})
    {
        SCOPED_TRACE(c.name);
        AudioSourcePool pool(*null);
        AudioSource* first = &pool.Play(second, {1.0f, 1.0f, c.loop, nullptr});
        // Five seconds end the one-shot but not the loop. The device has to advance first, because
        // the pool's Update can collect just those sources whose voices have already ended.
        null->Update(5.0f);
        pool.Update();
        AudioSource* next = &pool.Play(other, {});
        EXPECT_EQ(first == next, c.reused);
        EXPECT_EQ(pool.Size(), c.reused ? 1u : 2u);
        // The loop still sounds on its own source; the reused one now carries the new clip.
        EXPECT_TRUE(first->IsPlaying());
        EXPECT_EQ(first->Clip(), c.reused ? &other : &second);
    }
}

TEST_F(PoolTest, PoolGrowsPastItsSizeAndNeverShrinks)
{
    // The third play needs one source more than the size given here, and the pool adds it instead
    // of cutting off a sounding one.
    AudioSourcePool pool(*null, 2);
    for (int i = 0; i < 3; ++i)
    {
        pool.Play(second, {});
    }
    EXPECT_EQ(pool.Size(), 3u);
    EXPECT_EQ(pool.FreeCount(), 0u);
    null->Update(1.0f);
    pool.Update();
    EXPECT_EQ(pool.Size(), 3u);
    EXPECT_EQ(pool.FreeCount(), 3u);
}

TEST_F(PoolTest, ReleasedSourceStopsAndComesBackWithDefaults)
{
    AudioSourcePool& pool = audio->Pool();
    AudioSource& looped = pool.Play(second, {0.3f, 1.5f, true, audio->Mixer().FindGroup("Music")});
    pool.Release(looped);
    EXPECT_FALSE(looped.IsPlaying());
    EXPECT_EQ(looped.Clip(), nullptr);
    EXPECT_FLOAT_EQ(looped.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(looped.Pitch(), 1.0f);
    EXPECT_FALSE(looped.Loop());
    EXPECT_EQ(looped.OutputGroup(), nullptr);
    // A released source is handed out again before a new one is made, which is why its settings
    // must be back at their defaults by then.
    EXPECT_EQ(&pool.Acquire(), &looped);
}

TEST_F(PoolTest, AcquiredSourceStaysLentAfterItsClipEnds)
{
    AudioSourcePool& pool = audio->Pool();
    AudioSource& lent = pool.Acquire();
    lent.SetClip(&other);
    lent.Play();
    audio->Update(2.0f);
    EXPECT_FALSE(lent.IsPlaying());
    // Play takes sources that the pool may reclaim when they end; an acquired one belongs to its
    // holder until Release, so Play must pick another.
    EXPECT_NE(&pool.Play(second, {}), &lent);
    // It can be played again by its holder.
    lent.Play();
    EXPECT_TRUE(lent.IsPlaying());
}

TEST_F(PoolTest, ClipLessAndEmptyClipSourcesAreDoneAtOnce)
{
    AudioClip empty{"Empty", 100, 1, {}};
    AudioSource& silent = audio->Pool().Play(empty, {});
    EXPECT_FALSE(silent.IsPlaying());
    AudioSource& unset = audio->Pool().Acquire();
    unset.Play();
    EXPECT_FALSE(unset.IsPlaying());
    // Playing the empty clip is recorded, while the source without a clip never reaches the
    // device.
    EXPECT_EQ(null->Plays().size(), 1u);
    audio->Update(0.0f);
    // The source started by the pool comes back after Update, and the acquired one stays lent.
    EXPECT_EQ(audio->Pool().FreeCount(), 1u);
}

TEST_F(PoolTest, MixerChangesReachSoundingVoices)
{
    AudioMixer& mixer = audio->Mixer();
    AudioSource& music = audio->Pool().Play(second, {0.5f, 1.0f, true, mixer.FindGroup("Music")});
    const VoiceId voice = null->Plays().back().voice;
    EXPECT_FLOAT_EQ(null->Gain(voice), 0.5f);

    mixer.SetFloat("MasterVolume", -20.0f);
    mixer.SetFloat("MusicVolume", -80.0f);
    // Mixer changes reach a voice that is already sounding at the next Update, not when the
    // parameter is set. Here the gain is 0.5 * 0.1 * 0, and after Music returns to 0 dB it is 0.5
    // * 0.1 = 0.05.
    audio->Update(0.0f);
    EXPECT_FLOAT_EQ(null->Gain(voice), 0.0f);

    mixer.SetFloat("MusicVolume", 0.0f);
    audio->Update(0.0f);
    EXPECT_FLOAT_EQ(null->Gain(voice), 0.05f);

    // A source's own volume goes to the device at once, without an Update: 1.0 * 0.1.
    music.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(null->Gain(voice), 0.1f);
}

TEST_F(PoolTest, PitchBelowTheMinimumStillEnds)
{
    AudioSource& slow = audio->Pool().Play(other, {1.0f, 0.0f, false, nullptr});
    EXPECT_FLOAT_EQ(null->Plays().back().pitch, AudioSource::kMinPitch);
    // Pitch 0 would make the clip last forever, so it is raised to the minimum. The half-second
    // clip then takes 0.5 / kMinPitch seconds, and the small extra steps past its end.
    audio->Update(0.5f / AudioSource::kMinPitch + 0.01f);
    EXPECT_FALSE(slow.IsPlaying());
}
} // namespace
} // namespace engine
