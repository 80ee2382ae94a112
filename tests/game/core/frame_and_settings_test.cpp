/*
 * Tests four small building blocks: the length of a frame's step, the main-thread check, the
 * inclusive random draw and the stored settings. Each test builds its own objects, so the tests
 * can run in any order. In the settings tests data runs both ways through an in-memory store:
 * LoadSettings reads the keys, and the toggles write them back and call the hooks the test has
 * set.
 */
#include "engine/core/random.h"
#include "engine/device/memory_settings.h"
#include "game/core/frame_step.h"
#include "game/core/main_thread.h"
#include "game/core/random_in_range.h"
#include "game/core/settings_data.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <thread>

namespace
{
using namespace Dravik::Core;
using Dravik::Data::Settings::GFX;
using Dravik::Data::Settings::SettingsData;

TEST(FrameStepTest, StepLengthAndWhetherTheFrameIsSimulated)
{
    // The magnitude of kMin does not fit in 64 bits, so simply negating it would overflow; the
    // last case expects kMax instead.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        const char* name;
        std::int64_t stored;
        std::int64_t measured;
        std::int64_t delta;
        bool steps;
    };
    // A negative stored value takes the place of the measured time: -200'000 gives 200'000
    // although 3'000'000'000 was measured. Otherwise the measured time counts, and one below zero
    // becomes 0, which still steps.
    const Case cases[] = {
        {"a normal frame", 166'666, 166'667, 166'667, true},
        {"exactly one second", 0, 10'000'000, 10'000'000, true},
        {"one tick over a second", 0, 10'000'001, 10'000'001, false},
        {"1.0000001 seconds", 0, 10'000'001, 10'000'001, false},
        {"the replay's marker", -200'000, 3'000'000'000, 200'000, true},
        {"a marker longer than a second", -20'000'000, 0, 20'000'000, false},
        {"a clock that went back", 0, -5'000'000, 0, true},
        {"the most negative marker", kMin, 0, kMax, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::int64_t delta = FrameStep::Delta(c.stored, c.measured);
        EXPECT_EQ(delta, c.delta);
        EXPECT_EQ(FrameStep::Steps(delta), c.steps);
    }
}

TEST(MainThreadTest, WorkerScopeAndOtherThreadsAreNotTheMainThread)
{
    MainThread main;
    EXPECT_TRUE(main.IsMainThread());
    {
        // Both guards are held in locals so that they last to the closing brace; a discarded
        // result would be destroyed at the end of its own statement.
        auto outer = main.AsWorker();
        auto inner = main.AsWorker();
        EXPECT_FALSE(main.IsMainThread());
    }
    EXPECT_TRUE(main.IsMainThread()) << "nested scopes end together";
    // Starts as true so that the check fails if the thread never writes it. The join must come
    // before the read, because the lambda writes through a reference.
    bool onWorker = true;
    std::thread([&] { onWorker = main.IsMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}

TEST(RandomInRangeTest, RangesAreInclusiveAndRemovalsDropEveryCopy)
{
    RandomInRange full;
    full.AddRange(0, 360);
    EXPECT_EQ(full.Range().size(), 361u);
    EXPECT_EQ(full.Range().front(), 0);
    EXPECT_EQ(full.Range().back(), 360);

    RandomInRange angles;
    angles.AddRange(Dravik::Data::AngleRange{10.9f, 12.2f}); // truncated: 10, 11, 12
    // Puts 11 in the list a second time, so the removal below has two copies to drop.
    angles.AddRange(11, 11);
    angles.RemoveRange(11, 11);
    EXPECT_EQ(angles.Range(), (std::vector<int>{10, 12}));

    // A fixed seed repeats the same draws in every run, so the check that both ends turn up cannot
    // fail by chance.
    engine::Random random(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i)
    {
        const int a = angles.GetRandom(random);
        ASSERT_TRUE(a == 10 || a == 12);
        sawLow = sawLow || a == 10;
        sawHigh = sawHigh || a == 12;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "the last entry can be drawn too";
    angles.RemoveRange(0, 360);
    EXPECT_EQ(angles.GetRandom(random), 0) << "nothing left gives 0";
}

// A missing key and a stored 1 read as on; 0 and even 2 read as off, so a plain non-zero test
// would break the last case.
TEST(SettingsDataTest, StoredFlagsReadOnOnlyWhenExactlyOne)
{
    struct Case
    {
        const char* name;
        std::optional<int> stored;
        bool on;
    };
    const Case cases[] = {{"missing", std::nullopt, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new store for each case, so the "missing" case really has none of the four keys.
        engine::MemorySettings store;
        if (c.stored)
        {
            for (std::string_view key : {SettingsData::MusicOnKey, SettingsData::SfxOnKey, SettingsData::UISoundOnKey,
                                         SettingsData::AtmosphereSoundOnKey})
            {
                store.SetInt(key, *c.stored);
            }
        }
        SettingsData settings(store);
        settings.LoadSettings();
        EXPECT_EQ(settings.MusicOn(), c.on);
        EXPECT_EQ(settings.SFXOn(), c.on);
        EXPECT_EQ(settings.UISoundOn(), c.on);
        EXPECT_EQ(settings.AtmosphereSoundOn(), c.on);
    }
}

TEST(SettingsDataTest, GraphicsDefaultCycleAndApplication)
{
    engine::MemorySettings store;
    SettingsData settings(store);
    // The masks go from the highest quality to the lowest: HIGH is applied as 7 with level 2, the
    // middle one as 3 with level 1, LOW as 1 with level 0.
    settings.SetLayerMasks(7, 3, 1);
    std::vector<std::pair<int, int>> applied;
    // Set before LoadSettings, because loading already applies the quality it has read.
    settings.SetGraphicsApplier([&applied](GFX, int mask, int level) { applied.emplace_back(mask, level); });
    settings.LoadSettings();
    EXPECT_EQ(settings.GraphicsQuality(), GFX::HIGH) << "a missing key reads as HIGH";
    EXPECT_EQ(applied.back(), std::make_pair(7, 2));

    EXPECT_EQ(SettingsData::GetNextGFXSetting(GFX::HIGH), GFX::LOW);
    settings.ToggleGraphics();
    EXPECT_EQ(settings.GraphicsQuality(), GFX::LOW);
    // The fallback of -1 tells a missing key from a stored 0, which is the value of LOW.
    EXPECT_EQ(store.GetInt(SettingsData::GraphicsQualityKey, -1), 0) << "stored at once";
    EXPECT_EQ(applied.back(), std::make_pair(1, 0));
    settings.ToggleGraphics();
    EXPECT_EQ(applied.back(), std::make_pair(3, 1));
    EXPECT_GE(store.SaveCount(), 2);

    std::vector<bool> music;
    // Music is on after loading from an empty store, so the first toggle reports false and the
    // second true. The atmosphere key is checked because the music toggle carries that flag along.
    settings.SetMusicSwitch([&music](bool on) { music.push_back(on); });
    settings.ToggleBackgroundMusic();
    settings.ToggleBackgroundMusic();
    EXPECT_EQ(music, (std::vector<bool>{false, true}));
    EXPECT_EQ(store.GetInt(SettingsData::AtmosphereSoundOnKey, -1), 1);
    settings.ToggleUISound();
    EXPECT_EQ(store.GetInt(SettingsData::UISoundOnKey, -1), 0);
}
} // namespace
