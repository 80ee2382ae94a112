// The SDL2_mixer device under SDL_AUDIODRIVER=dummy (set by ctest), which paces playback in real time.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/generated_clips.h"
#include "engine/audio/sdl/sdl_audio_device.h"
#include "engine/core/log.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace engine
{
namespace
{
// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // Keeps the name pointer without copying the text, so the name must outlive the object; the
    // tests pass literals.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Copied into a string, because the setenv below may invalidate the pointer that
            // getenv returned.
            _old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (_old)
        {
            setenv(_name, _old->c_str(), 1);
        }
        else
        {
            // A variable that was not set before is removed, since leaving it empty would not be
            // the same state.
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Polls every 10 ms until the voice ends and returns false after five seconds, so a voice that
// never finishes fails the test instead of hanging it.
bool WaitUntilSilent(const AudioDevice& device, VoiceId voice)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device.IsPlaying(voice))
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(SdlAudioDeviceTest, OpensOnTheDummyDriverAndPlaysClipsToTheirEnd)
{
    // Must be set before Open, as SDL reads the driver name when its audio starts. Being declared
    // before the device, it is also restored after the device is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    ASSERT_EQ(device->Name(), "sdl");
    // Falling back to the muted device logs a warning, so a count of zero confirms the real one
    // opened without trouble.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    std::unique_ptr<AudioClip> blip = GeneratedClips::UiBlip();
    const VoiceId voice = device->Play(*blip, {0.5f, 1.0f, false});
    // Zero is the id for no voice, as the empty clip at the end of this test shows.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_TRUE(WaitUntilSilent(*device, voice));

    // A looping voice keeps going until stopped; different pitches are separate conversions.
    AudioClip tone{"tone", 8000, 1, std::vector<float>(400, 0.25f)};
    const VoiceId looped = device->Play(tone, {1.0f, 1.5f, true});
    const VoiceId low = device->Play(tone, {1.0f, 0.5f, false});
    ASSERT_NE(looped, 0u);
    ASSERT_NE(low, 0u);
    // The tone is 400 samples at 8000 Hz, or 50 ms, and about 33 ms at pitch 1.5. After 150 ms a
    // voice that did not loop would have ended long ago.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(device->IsPlaying(looped));
    device->SetGain(looped, 0.2f);
    device->Stop(looped);
    EXPECT_FALSE(device->IsPlaying(looped));
    EXPECT_TRUE(WaitUntilSilent(*device, low));

    // An empty clip plays nothing.
    AudioClip empty{"empty", 8000, 1, {}};
    EXPECT_EQ(device->Play(empty, {}), 0u);
}

TEST(SdlAudioDeviceTest, VoiceIdsDoNotAnswerForTheNextVoiceOnTheirChannel)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    ASSERT_EQ(device->Name(), "sdl");
    // One second long, so that the voices started below are still sounding when they are checked
    // at the end.
    AudioClip tone{"tone", 8000, 1, std::vector<float>(8000, 0.25f)};
    const VoiceId first = device->Play(tone, {});
    // Frees the channel, so that one of the voices below can take it over while the old id is
    // still held here.
    device->Stop(first);
    // Many voices at once: the device grows its channels past its initial count.
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i)
    {
        voices.push_back(device->Play(tone, {}));
        ASSERT_NE(voices.back(), 0u);
    }
    EXPECT_FALSE(device->IsPlaying(first));
    // Stopping with the stale id must do nothing. If ids were bare channel numbers, this would
    // silence the newer voice on that channel and the loop below would catch it.
    device->Stop(first);
    for (VoiceId voice : voices)
    {
        EXPECT_TRUE(device->IsPlaying(voice));
    }
}

TEST(SdlAudioDeviceTest, NoDeviceMeansMutedWithOneWarning)
{
    struct Case
    {
        const char* name;
        const char* driver;
        bool holdOne;
    };
    for (const Case& c : {Case{"unknown driver", "no-such-driver", false}, Case{"device taken", "dummy", true}})
    {
        SCOPED_TRACE(c.name);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        // In the second case this device stays open for the whole iteration, so the next Open
        // finds the audio taken even though the driver name is valid.
        std::unique_ptr<AudioDevice> held = c.holdOne ? AudioDevice::Open() : nullptr;
        // Starts after the held device has opened, so just the messages of the second Open are
        // counted.
        LogCapture log;
        std::unique_ptr<AudioDevice> device = AudioDevice::Open();
        EXPECT_EQ(device->Name(), "null");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "running muted"));
        // Muted still keeps time, so one-shots end.
        AudioClip tone{"tone", 100, 1, std::vector<float>(10, 0.5f)};
        // Ten samples at 100 Hz last 0.1 s, well within the 0.2 s passed to Update.
        const VoiceId voice = device->Play(tone, {});
        device->Update(0.2f);
        EXPECT_FALSE(device->IsPlaying(voice));
    }
}

// 16-bit mono PCM WAV with the given samples.
void WriteWav(const std::string& path, int rate, const std::vector<short>& samples)
{
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the host's own order. WAV is little-endian, so the helper relies on a
    // little-endian host.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. For 2000 samples it is 36 + 4000 = 4036.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Format chunk of 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per frame
    // and bits per sample. The last three must agree, at two bytes for each mono frame.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClipLoadTest, LoadsWavWithOrWithoutAnOpenDevice)
{
    const std::string path = std::string(OREBIT_TEST_BUILD_DIR) + "/quarter_second.wav";
    // 2000 samples at 8000 Hz make the quarter second. The first two are half of full scale, 16384
    // / 32768, so they should load as 0.5 and -0.5.
    std::vector<short> samples(2000, 0);
    samples[0] = 16384;
    samples[1] = -16384;
    WriteWav(path, 8000, samples);

    std::unique_ptr<AudioClip> plain = AudioClip::Load(path);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name(), "quarter_second");
    EXPECT_EQ(plain->SampleRate(), 8000);
    EXPECT_EQ(plain->Channels(), 1);
    EXPECT_FLOAT_EQ(plain->Length(), 0.25f);
    EXPECT_NEAR(plain->Samples()[0], 0.5f, 1e-3f);
    EXPECT_NEAR(plain->Samples()[1], -0.5f, 1e-3f);

    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    ASSERT_EQ(device->Name(), "sdl");
    std::unique_ptr<AudioClip> mixed = AudioClip::Load(path);
    ASSERT_NE(mixed, nullptr);
    // With a mixer open, loading may convert the sound to the device's format. The sample count
    // can then differ from the file's, so the length gets a 2 ms tolerance and single samples are
    // not compared.
    EXPECT_NEAR(mixed->Length(), 0.25f, 0.002f);
    EXPECT_GT(mixed->Samples().size(), 0u);
}

TEST(AudioClipLoadTest, UnreadableFilesLogAnErrorAndGiveNoClip)
{
    const std::string garbage = std::string(OREBIT_TEST_BUILD_DIR) + "/garbage.ogg";
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // load.
    std::ofstream(garbage) << "not a sound";
    const std::string missing = std::string(OREBIT_TEST_BUILD_DIR) + "/missing.wav";
    for (bool withDevice : {false, true})
    {
        SCOPED_TRACE(withDevice ? "mixer open" : "no mixer");
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        std::unique_ptr<AudioDevice> device = withDevice ? AudioDevice::Open() : nullptr;
        for (const std::string& path : {garbage, missing})
        {
            // A fresh capture for each path, so exactly one error is required from each failed
            // load and not just from the pair.
            LogCapture log;
            EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
        }
    }
}
} // namespace
} // namespace engine
