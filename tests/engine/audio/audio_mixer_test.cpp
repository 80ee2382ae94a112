/*
 * Checks how the mixer turns decibel parameters into linear gains, how gains combine down the
 * group tree, and how groups are looked up and added. Parameters are set and read back by name on
 * the mixer, while their effect is read from a group's Gain. Each test builds its own default
 * mixer, so no setting leaks into another test.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/core/errors.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine
{
namespace
{
TEST(AudioMixerTest, ParametersAreDecibelsClampedAndConvertedToGain)
{
    struct Case
    {
        float set;
        float stored;
        float gain;
    };
    // Gain is 10^(dB/20): -20 dB gives 0.1 and -6.0206 dB gives 0.5. Values are held between -80
    // and 0, and NaN lands on -80. The floor counts as full silence: the plain formula would give
    // 0.0001 there, which the 1e-5 tolerance rejects.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},     {-6.0206f, -6.0206f, 0.5f}, {-20.0f, -20.0f, 0.1f}, {-40.0f, -40.0f, 0.01f},
        {-80.0f, -80.0f, 0.0f}, {-120.0f, -80.0f, 0.0f},    {12.0f, 0.0f, 1.0f},    {NAN, -80.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        auto mixer = AudioMixer::CreateDefault();
        ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.set));
        float value = 99.0f;
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
        EXPECT_FLOAT_EQ(value, c.stored);
        EXPECT_NEAR(mixer->FindGroup("Music")->Gain(), c.gain, 1e-5f);
    }
}

TEST(AudioMixerTest, UnknownParameterIsRefusedAndChangesNothing)
{
    auto mixer = AudioMixer::CreateDefault();
    // Parameter names are case-sensitive and separate from group names, so neither spelling
    // reaches the Music group.
    EXPECT_FALSE(mixer->SetFloat("musicvolume", -20.0f));
    EXPECT_FALSE(mixer->SetFloat("Music", -20.0f));
    float value = 3.0f;
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", value));
    EXPECT_FLOAT_EQ(value, 3.0f);
    for (const auto& group : mixer->Groups())
    {
        EXPECT_FLOAT_EQ(group->Volume(), 0.0f) << group->Name();
    }
}

TEST(AudioMixerTest, GroupGainMultipliesThroughParents)
{
    auto mixer = AudioMixer::CreateDefault();
    mixer->SetFloat("MasterVolume", -20.0f);
    mixer->SetFloat("FXVolume", -6.0206f);
    // Master's 0.1 times FX's own 0.5; UI, left at 0 dB, keeps Master's 0.1.
    EXPECT_NEAR(mixer->FindGroup("FX")->Gain(), 0.05f, 1e-5f);
    EXPECT_NEAR(mixer->FindGroup("UI")->Gain(), 0.1f, 1e-5f);
    EXPECT_NEAR(mixer->FindGroup("Master")->Gain(), 0.1f, 1e-5f);
}

TEST(AudioMixerTest, GroupsAreFoundByNameOrPathEnd)
{
    auto mixer = AudioMixer::CreateDefault();
    AudioMixerGroup* fx = mixer->FindGroup("FX");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Path(), "Master/FX");
    mixer->AddGroup("Sparks", fx);

    struct Case
    {
        const char* path;
        std::vector<std::string> names;
    };
    // Paths match whole segments from the end, so X does not match FX, and a trailing slash
    // matches nothing. An empty path returns every group, with Sparks last although it sits under
    // FX.
    const Case cases[] = {
        {"FX", {"FX"}},
        {"Master/FX", {"FX"}},
        {"FX/Sparks", {"Sparks"}},
        {"X", {}},
        {"Master/Music/", {}},
        {"Nothing", {}},
        {"", {"Master", "Music", "FX", "UI", "Ambience", "Sparks"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::vector<std::string> names;
        for (AudioMixerGroup* group : mixer->FindMatchingGroups(c.path))
        {
            names.push_back(group->Name());
        }
        EXPECT_EQ(names, c.names);
    }
    EXPECT_EQ(mixer->FindGroup("Sparks")->Parent(), fx);
    EXPECT_EQ(mixer->FindGroup("Nothing"), nullptr);
}

TEST(AudioMixerTest, TakenOrForeignNamesAndParentsThrow)
{
    auto mixer = AudioMixer::CreateDefault();
    auto other = AudioMixer::CreateDefault();
    EXPECT_THROW(mixer->AddGroup("FX", nullptr), InvalidArgumentError);
    EXPECT_THROW(mixer->AddGroup("", nullptr), InvalidArgumentError);
    EXPECT_THROW(mixer->AddGroup("Stray", other->FindGroup("FX")), InvalidArgumentError);
    // FXVolume already exists in the default mixer, so exposing it on UI is refused instead of
    // rebinding it.
    EXPECT_THROW(mixer->ExposeVolume("FXVolume", *mixer->FindGroup("UI")), InvalidArgumentError);
}
} // namespace
} // namespace engine
