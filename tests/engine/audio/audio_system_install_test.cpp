/*
 * Checks that an audio system installed in the engine is driven by the engine's frames, on real
 * rather than scaled time. Install hands ownership to the engine and returns the same object that
 * Get finds.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/manual_clock.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
TEST(AudioSystemInstallTest, SoundRunsOnUnscaledFrameTime)
{
    ManualClock clock;
    Engine engine(clock);
    AudioSystem& audio = AudioSystem::Install(
        engine, std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>(), AudioMixer::CreateDefault()));
    EXPECT_EQ(engine.Get<AudioSystem>(), &audio);

    AudioClip clip{"clip", 100, 1, std::vector<float>(100, 0.5f)};
    AudioSource& source = audio.Pool().Play(clip, {});
    // A paused game still hears its one-shots end.
    engine.GetTime().SetTimeScale(0.0f);
    // The clip lasts one second, so it still sounds at 0.6 s and has ended at 1.2 s. With scaled
    // time it would not advance at all.
    engine.Frame(0.6);
    EXPECT_TRUE(source.IsPlaying());
    engine.Frame(0.6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.Pool().FreeCount(), 1u);
    EXPECT_THROW(AudioSystem::Install(engine, nullptr), MissingArgumentError);
    EXPECT_THROW(AudioSystem(nullptr, AudioMixer::CreateDefault()), MissingArgumentError);
}
} // namespace
} // namespace engine
