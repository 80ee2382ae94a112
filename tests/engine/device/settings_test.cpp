/*
 * Checks settings kept in memory and in a settings.json file: typed reads with a default, rules on
 * values, saving, and recovery from files that cannot be used. A file settings object loads in its
 * constructor and writes unsaved changes in its destructor, so many tests use an inner scope or a
 * second object to see what reached the disk. An unusable file is moved aside under a new name
 * with one warning, after which the settings start empty. Log captures are created before the step
 * whose warnings they count.
 */
#include "engine/core/log.h"
#include "engine/device/file_settings.h"
#include "engine/device/memory_settings.h"
#include "temp_folder.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using nlohmann::ordered_json;
using testing_device::ReadText;
using testing_device::TempFolder;
using testing_device::WriteText;

TEST(SettingsTest, FileSettingsRoundTripEveryTypeThroughTheFile)
{
    TempFolder folder;
    {
        // The scope ends this object before the file is read again, so the values below can come
        // only from the disk.
        engine::FileSettings settings(folder.Path());
        settings.SetBool("flag", true);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 itself does not
        // fit an int.
        settings.SetInt("_graphicsQuality", -2147483647 - 1);
        settings.SetFloat("volume", 0.1f);
        // A float without a fraction has to stay a float in the file: written as plain 2 it would
        // load as an integer, and GetFloat would return its default.
        settings.SetFloat("whole", 2.0f);
        settings.SetString("name", "Ünïcode ✓");
        settings.SetString("gone", "soon");
        settings.SetInt("SelectedLocale", 3);
        settings.SetInt("SelectedLocale", 4); // overwrite keeps one entry
        settings.DeleteKey("gone");
        engine::FileResult saved = settings.Save();
        ASSERT_TRUE(saved) << saved.error;
    }
    engine::FileSettings loaded(folder.Path());
    EXPECT_TRUE(loaded.GetBool("flag"));
    // The default of 7 differs from the stored value, so a failed read cannot pass unnoticed.
    EXPECT_EQ(loaded.GetInt("_graphicsQuality", 7), -2147483647 - 1);
    EXPECT_EQ(loaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("whole"), 2.0f);
    EXPECT_EQ(loaded.GetString("name"), "Ünïcode ✓");
    EXPECT_EQ(loaded.GetInt("SelectedLocale"), 4);
    EXPECT_FALSE(loaded.HasKey("gone"));
    // flag, _graphicsQuality, volume, whole, name and SelectedLocale; the deleted key is gone and
    // the overwritten one counts once.
    EXPECT_EQ(loaded.Values().size(), 6u);
}

// Reads are strict: a value is returned only if its JSON type is the one asked for, without
// converting 1 to true, "3" to 3 or 2.0 to 2.
TEST(SettingsTest, AValueOfAnotherTypeReadsAsTheDefault)
{
    engine::MemorySettings settings(ordered_json::parse(R"({
        "bool": true, "int": 5, "float": 1.5, "string": "text", "intAsText": "3", "boolAsInt": 1,
        "huge": 3000000000, "negativeHuge": -3000000000, "wholeFloat": 2.0, "null": null, "object": {"a": 1}
    })"));
    // Every typed getter is wrapped to give text, so one table can hold reads of different types.
    struct Case
    {
        const char* key;
        std::function<std::string(const engine::Settings&)> read;
        std::string expected;
    };
    // The key is captured as a pointer, which works because the table passes string literals that
    // live as long as the program. A bool turns into "1" or "0".
    auto asBool = [](const char* key)
    { return [key](const engine::Settings& s) { return std::to_string(s.GetBool(key, false)); }; };
    // The default of -1 is not among the stored values, so "-1" means that the read fell back.
    auto asInt = [](const char* key)
    { return [key](const engine::Settings& s) { return std::to_string(s.GetInt(key, -1)); }; };
    auto asFloat = [](const char* key)
    { return [key](const engine::Settings& s) { return std::to_string(s.GetFloat(key, -1.0f)); }; };
    auto asString = [](const char* key)
    { return [key](const engine::Settings& s) { return s.GetString(key, "default"); }; };
    // Expected floats go through std::to_string like the values read, so both sides have the same
    // number of decimals. 3000000000 is an integer in the JSON but exceeds the int maximum of
    // 2147483647, so it falls back instead of wrapping.
    const Case cases[] = {
        {"bool", asBool("bool"), "1"},
        {"int", asInt("int"), "5"},
        {"float", asFloat("float"), std::to_string(1.5f)},
        {"string", asString("string"), "text"},
        {"int read as bool", asBool("int"), "0"},
        {"boolAsInt read as bool", asBool("boolAsInt"), "0"},
        {"bool read as int", asInt("bool"), "-1"},
        {"float read as int", asInt("float"), "-1"},
        {"wholeFloat read as int", asInt("wholeFloat"), "-1"},
        {"intAsText read as int", asInt("intAsText"), "-1"},
        {"huge read as int", asInt("huge"), "-1"},
        {"negativeHuge read as int", asInt("negativeHuge"), "-1"},
        {"int read as float", asFloat("int"), std::to_string(-1.0f)},
        {"string read as float", asFloat("string"), std::to_string(-1.0f)},
        {"int read as string", asString("int"), "default"},
        {"null read as string", asString("null"), "default"},
        {"object read as int", asInt("object"), "-1"},
        {"absent read as string", asString("absent"), "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.read(settings), c.expected);
    }
    EXPECT_TRUE(settings.HasKey("null")) << "a key with a value of any type exists";
}

// The files an unusable settings file was moved to, oldest name first.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // rfind with position 0 looks at the start of the name alone, which makes it a test for
        // the prefix.
        if (entry.path().filename().string().rfind("settings.json.bad-", 0) == 0)
        {
            found.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order.
    std::sort(found.begin(), found.end());
    return found;
}

// Each case writes a bad file, loads it, and then follows it through a save and a reload: the
// defaults apply, one warning gives path and reason, and the moved copy keeps its content
// throughout.
TEST(SettingsTest, UnusableFileFallsBackToDefaultsWithOneWarningAndIsKeptAside)
{
    struct Case
    {
        const char* what;
        std::string content;
        std::string reason;
    };
    // nested(2) gives {"_musicOn": [[]]}. The outer object counts as a level too, so kMaxDepth
    // arrays are already one level too many.
    const auto nested = [](int depth)
    { return "{\"_musicOn\": " + std::string(depth, '[') + std::string(depth, ']') + "}"; };
    // In the last case the padding alone fills the size limit, and the JSON around it takes the
    // file over. Its text is well formed, so size is the one reason to refuse it.
    const Case cases[] = {
        {"not json", "{\"_musicOn\": 1,", "not valid JSON"},
        {"not an object", "[1, 2, 3]", "not a JSON object"},
        {"empty", "", "not valid JSON"},
        {"nested 60,000 deep", nested(60000), "nested deeper than 16"},
        {"nested one level too deep", nested(engine::FileSettings::kMaxDepth), "nested deeper than 16"},
        {"larger than 1 MiB", "{\"pad\": \"" + std::string(engine::FileSettings::kMaxFileBytes, ' ') + "\"}",
         "larger than 1 MiB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removed at the end of each round, so the next case finds neither a settings file nor an
        // older copy.
        TempFolder folder;
        std::filesystem::path file = folder.Path() / "settings.json";
        WriteText(file, c.content);
        engine::LogCapture log;
        engine::FileSettings settings(folder.Path());
        EXPECT_EQ(settings.GetInt("_musicOn", 9), 9);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason));
        const std::vector<std::filesystem::path> kept = KeptAside(folder.Path());
        ASSERT_EQ(kept.size(), 1u);
        // Comparing to a bool first keeps a failure from printing the whole content, which is over
        // a megabyte in one case.
        EXPECT_EQ(ReadText(kept[0]) == c.content, true);

        // The bad file no longer holds the name settings.json, so this save creates a new one
        // beside the copy.
        settings.SetInt("_musicOn", 0);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(engine::FileSettings(folder.Path()).GetInt("_musicOn", 9), 0);
        EXPECT_EQ(ReadText(kept[0]) == c.content, true) << "the bad copy survives a save";
        // Still the one warning from the first load: neither the save nor the reload added
        // another.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
}

TEST(SettingsTest, AFileNestedToTheLimitStillLoads)
{
    TempFolder folder;
    const int arrays = engine::FileSettings::kMaxDepth - 1; // with the outer object: exactly the limit
    // "_sfxOn" comes after the deep value, so reading it shows that the parser got past the
    // nesting and kept the rest.
    WriteText(folder.Path() / "settings.json",
              "{\"deep\": " + std::string(arrays, '[') + std::string(arrays, ']') + ", \"_sfxOn\": 0}");
    engine::LogCapture log;
    engine::FileSettings settings(folder.Path());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(settings.GetInt("_sfxOn", 1), 0);
}

// Three bad files follow each other at once under the same name, so the names they are moved to
// must differ even then.
TEST(SettingsTest, EveryUnusableFileIsKeptNoneReplacesAnother)
{
    TempFolder folder;
    const std::string contents[] = {"first {", "second {", "third {"};
    for (const std::string& content : contents)
    {
        WriteText(folder.Path() / "settings.json", content);
        // Loading moves the file away. Nothing is changed, so the destructor writes nothing and
        // the name is free for the next round.
        engine::FileSettings settings(folder.Path());
    }
    std::vector<std::string> kept;
    for (const std::filesystem::path& file : KeptAside(folder.Path()))
    {
        kept.push_back(ReadText(file));
    }
    // Sorted by content, so the test does not depend on the order of the names given to the
    // copies.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second {", "third {"}));
}

// 100,000 keys took most of a minute when each key was searched for linearly on insertion.
TEST(SettingsTest, AFileOfManyKeysLoadsInLinearTime)
{
    TempFolder folder;
    // Short keys (base 36), so that 100,000 of them fit below the size limit.
    const auto key = [](int i)
    {
        std::string name;
        // The check for an empty name lets 0 give "0" instead of nothing. Digits come out lowest
        // first and are put in front: 35 gives "z", 36 gives "10" and 99999 gives "255r".
        for (; i > 0 || name.empty(); i /= 36)
        {
            name.insert(name.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[i % 36]);
        }
        return name;
    };
    std::string text = "{";
    constexpr int keys = 100000;
    for (int i = 0; i < keys; ++i)
    {
        // An entry takes at most 9 bytes: comma, two quotes, four characters of key, colon and one
        // digit. The text so stays near 900,000 bytes.
        text += (i == 0 ? "\"" : ",\"") + key(i) + "\":" + std::to_string(i % 10);
    }
    text += "}";
    // A file over the limit would be refused unparsed, and the time measured below would say
    // nothing.
    ASSERT_LT(text.size(), engine::FileSettings::kMaxFileBytes);
    WriteText(folder.Path() / "settings.json", text);
    const auto start = std::chrono::steady_clock::now();
    engine::FileSettings settings(folder.Path());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "a search per key takes minutes";
    // The keys are all different, so a smaller count would mean lost entries.
    EXPECT_EQ(settings.Values().size(), static_cast<std::size_t>(keys));
    EXPECT_EQ(settings.GetInt(key(keys - 1), -1), (keys - 1) % 10);
}

// Enforce checks stored values against a list of rules and drops those that break theirs, so that
// later reads give the default.
TEST(SettingsTest, ValuesBreakingTheirRuleFallBackToTheDefaultWithOneWarningEach)
{
    using engine::SettingRule;
    // An Int rule without bounds takes any value that fits an int. The check given to the url rule
    // returns an empty text for a usable value and otherwise the reason that ends up in the
    // warning.
    const std::vector<SettingRule> rules = {
        SettingRule::Int("_musicOn"),
        SettingRule::Int("_graphicsQuality", 0, 2),
        SettingRule::Bool("flag"),
        SettingRule::Float("volume", 0.0, 1.0),
        SettingRule::String("name"),
        SettingRule::String("url", [](std::string_view text)
                            { return text.rfind("https://", 0) == 0 ? "" : std::string("is no https address"); }),
    };
    struct Case
    {
        const char* what;
        std::string json;
        bool dropped;
        std::string reason;
    };
    // Each JSON text has a single key, which also shows that rules for absent keys neither warn
    // nor count. A key that no rule mentions is kept whatever its type.
    const Case cases[] = {
        {"flag as 0", R"({"_musicOn": 0})", false, ""},
        {"flag as 7 reads off, as any integer but 1", R"({"_musicOn": 7})", false, ""},
        {"flag as text", R"({"_musicOn": "on"})", true, "is not a whole number"},
        {"flag as fraction", R"({"_musicOn": 1.5})", true, "is not a whole number"},
        {"flag beyond an int", R"({"_musicOn": 3000000000})", true, "is out of range"},
        {"quality at its top", R"({"_graphicsQuality": 2})", false, ""},
        {"quality above range", R"({"_graphicsQuality": 3})", true, "is out of range"},
        {"quality below range", R"({"_graphicsQuality": -1})", true, "is out of range"},
        {"bool as 1", R"({"flag": 1})", true, "is not true or false"},
        {"volume in range", R"({"volume": 0.5})", false, ""},
        {"volume out of range", R"({"volume": 1.5})", true, "is out of range"},
        {"volume as null", R"({"volume": null})", true, "is not a number with a fraction"},
        {"name as object", R"({"name": {"a": 1}})", true, "is not a text"},
        {"url of another scheme", R"({"url": "http://x"})", true, "is no https address"},
        {"url usable", R"({"url": "https://x"})", false, ""},
        {"key without a rule", R"({"other": [1, 2]})", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::MemorySettings settings(nlohmann::json::parse(c.json));
        // The one key of the case, taken from the parsed values so the table need not repeat it.
        const std::string key = settings.Values().begin().key();
        engine::LogCapture log;
        // The result is the number of values dropped.
        EXPECT_EQ(settings.Enforce(rules), c.dropped ? 1 : 0);
        EXPECT_EQ(settings.HasKey(key), !c.dropped);
        EXPECT_EQ(settings.Dirty(), c.dropped) << "a dropped value leaves the file with the next save";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.dropped ? 1u : 0u);
        if (c.dropped)
        {
            // The warning has the key in quotes, followed by the reason.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"" + key + "\" " + c.reason));
        }
    }
}

TEST(SettingsTest, TemporaryFilesOfAKilledSaveAreRemovedAtStart)
{
    TempFolder folder;
    // A leftover is known by its name: a dot, the name of the settings file, another dot and a
    // suffix. The next file has the same form but belongs to notes.json, so it must stay.
    WriteText(folder.Path() / ".settings.json.Ab12Cd", "{\"half\": ");
    WriteText(folder.Path() / ".notes.json.Ab12Cd", "someone else's");
    WriteText(folder.Path() / "settings.json", "{\"_sfxOn\": 0}");
    engine::FileSettings settings(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".settings.json.Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / ".notes.json.Ab12Cd"));
    EXPECT_EQ(settings.GetInt("_sfxOn", 1), 0);
}

TEST(SettingsTest, UnreadableSettingsPathIsMovedAsideSoSavingWorks)
{
    TempFolder folder;
    // A folder that is not empty takes the place of the file: it can neither be read as text nor
    // be replaced by renaming a file over it.
    std::filesystem::create_directories(folder.Path() / "settings.json" / "junk");
    engine::LogCapture log;
    engine::FileSettings settings(folder.Path());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    const std::vector<std::filesystem::path> kept = KeptAside(folder.Path());
    ASSERT_EQ(kept.size(), 1u);
    // The folder is moved whole, with what it holds.
    EXPECT_TRUE(std::filesystem::is_directory(kept[0] / "junk"));
    settings.SetBool("_sfxOn", true);
    engine::FileResult saved = settings.Save();
    EXPECT_TRUE(saved) << saved.error;
}

TEST(SettingsTest, MissingFileStartsEmptyWithoutWarningAndWritesNothingUntilChanged)
{
    TempFolder folder;
    engine::LogCapture log;
    {
        engine::FileSettings settings(folder.Path());
        EXPECT_FALSE(settings.HasKey("TermsOfServiceAccepted"));
        // A missing file is the normal first start, so nothing is logged at any level.
        EXPECT_EQ(log.Lines().size(), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "settings.json"))
        << "an untouched settings object writes nothing";
}

TEST(SettingsTest, ChangesNotSavedExplicitlyAreSavedWhenTheSettingsGoAway)
{
    TempFolder folder;
    {
        engine::FileSettings settings(folder.Path());
        settings.SetInt("TermsOfServiceAccepted", 1);
    }
    // Save was not called, so the value can have reached the file only through the destructor
    // above.
    EXPECT_EQ(engine::FileSettings(folder.Path()).GetInt("TermsOfServiceAccepted"), 1);
}

TEST(SettingsTest, InvalidUtf8StringDoesNotCostTheOtherSettings)
{
    TempFolder folder;
    {
        engine::FileSettings settings(folder.Path());
        settings.SetInt("kept", 42);
        // The bytes ff and fe do not occur in valid UTF-8, and the JSON library by default throws
        // when it writes such text.
        settings.SetString("broken", "bad \xff\xfe bytes");
        engine::FileResult saved = settings.Save();
        EXPECT_TRUE(saved) << saved.error;
    }
    engine::FileSettings loaded(folder.Path());
    EXPECT_EQ(loaded.GetInt("kept"), 42);
    // Only the key is checked, since the text read back need not equal the bytes that were set.
    EXPECT_TRUE(loaded.HasKey("broken"));
}

TEST(SettingsTest, SaveIntoAVanishedFolderReportsTheFile)
{
    TempFolder folder;
    std::filesystem::path data = folder.Path() / "data";
    // A folder inside the test folder, so it can vanish and come back while the test folder stays.
    std::filesystem::create_directories(data);
    engine::FileSettings settings(data);
    settings.SetInt("x", 1);
    std::filesystem::remove_all(data);
    engine::FileResult saved = settings.Save();
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error.find("settings.json"), std::string::npos) << saved.error;
    // The changes stay marked, so a later save or the destructor tries again.
    EXPECT_TRUE(settings.Dirty()) << "a failed save leaves the changes unsaved";
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("x"));
    std::filesystem::create_directories(data); // lets the destructor's save succeed
}
} // namespace
