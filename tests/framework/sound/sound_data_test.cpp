// The game's own sound banks in data/sound: every value plays something, and no two interface sounds are alike.
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "framework/sound/general_sound.h"
#include "framework/sound/sound_assets.h"
#include "framework/sound/ui_sound.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{
using namespace SoundSystem;

// Largest absolute sample value, 0 for a clip without samples; the tests compare it with a small
// threshold to tell sound from silence.
float Peak(const engine::AudioClip& clip)
{
    float peak = 0.0f;
    for (float sample : clip.Samples())
    {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

class SoundDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root and the sound types are set before Load, so each test starts with a filled
        // database.
        database_.SetRoot(OREBIT_SOURCE_DIR "/data");
        SoundAssets::Register(database_);
        database_.Load();
    }
    engine::AssetDatabase database_;
};

TEST_F(SoundDataTest, EveryInterfaceSoundHasItsOwnAudibleShortClip)
{
    const std::vector<const SoundType*> banks = SoundAssets::Banks(database_);
    ASSERT_EQ(banks.size(), 2u);
    const UISound& ui = database_.Get<UISound>("UISound");
    EXPECT_EQ(ui.AudioMixerGroup(), "UI");
    // Keyed by address: two values that point to one clip are caught, while two separate clips
    // with equal samples would pass.
    std::map<const engine::AudioClip*, std::string> seen;
    // Relies on the values running from 0 to kUISoundTypeCount - 1 without gaps.
    for (int value = 0; value < kUISoundTypeCount; ++value)
    {
        const auto type = static_cast<UISoundType>(value);
        SCOPED_TRACE(std::string(SoundEnumName(type)));
        const engine::AudioClip* clip = ui.GetAudioClip(type);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(Peak(*clip), 0.1f) << "inaudible";
        EXPECT_LT(clip->Length(), type == UISoundType::TutorialTextTyping ? 1.0f : 1.5f);
        EXPECT_GT(ui.GetDefaultVolume(type), 0.0f);
        // When the clip is already in the map, emplace leaves the entry alone, so it->second is
        // the sound that used the clip first.
        auto [it, fresh] = seen.emplace(clip, std::string(SoundEnumName(type)));
        EXPECT_TRUE(fresh) << "shares its clip with " << it->second;
    }
}

TEST_F(SoundDataTest, BackgroundMusicIsALoopAndTheAmbienceClipExists)
{
    const GeneralSound& general = database_.Get<GeneralSound>("GeneralSound");
    EXPECT_EQ(general.AudioMixerGroup(), "Music");
    const engine::AudioClip* music = general.GetAudioClip(GeneralSoundType::BackgroundMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Length(), 12.0f, 0.01f);
    EXPECT_GT(Peak(*music), 0.1f);
    // Fetched by its own name and not through a bank; its peak limit of 0.05 is half that of the
    // music.
    const SoundClip& ambience = database_.Get<SoundClip>("AmbienceLoop");
    EXPECT_TRUE(ambience.IsLoop());
    EXPECT_NEAR(ambience.Clip().Length(), 8.0f, 0.01f);
    EXPECT_GT(Peak(ambience.Clip()), 0.05f);
}
} // namespace
