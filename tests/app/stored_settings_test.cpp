/*
 * Runs the app's stored-setting rules over in-memory settings, one key at a time. A usable value
 * must stay without a warning; an unusable one must be removed with exactly one warning that names
 * the key but does not reveal the value of an address.
 */
#include "engine/core/log.h"
#include "engine/device/memory_settings.h"
#include "stored_settings.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
TEST(StoredSettingsTest, EachStoredKeyKeepsWhatItCanUseAndDropsTheRest)
{
    struct Case
    {
        const char* what;
        nlohmann::json values;
        bool kept;
    };
    // The prefix is 25 characters, so the address is 15,025 long. Its "key=" also serves as the
    // marker looked for in the log below.
    const std::string longUrl = "https://example.com/?key=" + std::string(15000, 'k');
    // The table checks only whether a key survives, not what it reads as afterwards. Type matters
    // as well as range: the flag 7 stays while true goes, and quality 0 stays while 3 and 1.5 go.
    const Case cases[] = {
        {"flag off", {{"_musicOn", 0}}, true},
        {"flag of another integer reads off and stays", {{"_sfxOn", 7}}, true},
        {"flag as text", {{"_uiSoundOn", "on"}}, false},
        {"flag as true", {{"_atmosphereSoundOn", true}}, false},
        {"graphics LOW", {{"_graphicsQuality", 0}}, true},
        {"graphics past HIGH", {{"_graphicsQuality", 3}}, false},
        {"graphics as fraction", {{"_graphicsQuality", 1.5}}, false},
        {"locale", {{"SelectedLocale", "en"}}, true},
        {"locale as number", {{"SelectedLocale", 12}}, false},
        {"server address", {{"server_time_url", "https://time.example.com/api"}}, true},
        {"no server address", {{"server_time_url", ""}}, true},
        {"plain http server", {{"server_time_url", "http://time.example.com"}}, false},
        {"15,000-character server address", {{"server_time_url", longUrl}}, false},
        {"server address as object", {{"server_time_url", {{"a", 1}}}}, false},
        {"console port", {{"debug_console_port", 55055}}, true},
        {"console port past 65535", {{"debug_console_port", 70000}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::MemorySettings settings(c.values);
        // Each case holds a single key, so the first entry is the one under test.
        const std::string key = c.values.begin().key();
        // Capturing starts after the settings are built, so the count covers what Enforce logs.
        engine::LogCapture log;
        settings.Enforce(app::StoredSettingRules());
        EXPECT_EQ(settings.HasKey(key), c.kept);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.kept ? 0u : 1u);
        if (!c.kept)
        {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, key));
            EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "key=")) << "an address is never quoted";
        }
    }
}
} // namespace
