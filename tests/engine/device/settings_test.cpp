#include "engine/core/log.h"
#include "engine/device/file_settings.h"
#include "engine/device/memory_settings.h"
#include "temp_folder.h"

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
        engine::FileSettings settings(folder.Path());
        settings.SetBool("flag", true);
        settings.SetInt("_graphicsQuality", -2147483647 - 1);
        settings.SetFloat("volume", 0.1f);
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
    EXPECT_EQ(loaded.GetInt("_graphicsQuality", 7), -2147483647 - 1);
    EXPECT_EQ(loaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("whole"), 2.0f);
    EXPECT_EQ(loaded.GetString("name"), "Ünïcode ✓");
    EXPECT_EQ(loaded.GetInt("SelectedLocale"), 4);
    EXPECT_FALSE(loaded.HasKey("gone"));
    EXPECT_EQ(loaded.Values().size(), 6u);
}

TEST(SettingsTest, AValueOfAnotherTypeReadsAsTheDefault)
{
    engine::MemorySettings settings(ordered_json::parse(R"({
        "bool": true, "int": 5, "float": 1.5, "string": "text", "intAsText": "3", "boolAsInt": 1,
        "huge": 3000000000, "negativeHuge": -3000000000, "wholeFloat": 2.0, "null": null, "object": {"a": 1}
    })"));
    struct Case
    {
        const char* key;
        std::function<std::string(const engine::Settings&)> read;
        std::string expected;
    };
    auto asBool = [](const char* key)
    { return [key](const engine::Settings& s) { return std::to_string(s.GetBool(key, false)); }; };
    auto asInt = [](const char* key)
    { return [key](const engine::Settings& s) { return std::to_string(s.GetInt(key, -1)); }; };
    auto asFloat = [](const char* key)
    { return [key](const engine::Settings& s) { return std::to_string(s.GetFloat(key, -1.0f)); }; };
    auto asString = [](const char* key)
    { return [key](const engine::Settings& s) { return s.GetString(key, "default"); }; };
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

TEST(SettingsTest, UnusableFileFallsBackToDefaultsWithOneWarningAndIsKeptAside)
{
    struct Case
    {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"not json", "{\"_musicOn\": 1,"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::filesystem::path file = folder.Path() / "settings.json";
        WriteText(file, c.content);
        engine::LogCapture log;
        engine::FileSettings settings(folder.Path());
        EXPECT_EQ(settings.GetInt("_musicOn", 9), 9);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string()));
        EXPECT_EQ(ReadText(folder.Path() / "settings.json.bad"), c.content);

        settings.SetInt("_musicOn", 0);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(engine::FileSettings(folder.Path()).GetInt("_musicOn", 9), 0);
        EXPECT_EQ(ReadText(folder.Path() / "settings.json.bad"), c.content) << "the bad copy survives a save";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
}

TEST(SettingsTest, UnreadableSettingsPathIsMovedAsideSoSavingWorks)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "settings.json" / "junk");
    engine::LogCapture log;
    engine::FileSettings settings(folder.Path());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "settings.json.bad" / "junk"));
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
    EXPECT_EQ(engine::FileSettings(folder.Path()).GetInt("TermsOfServiceAccepted"), 1);
}

TEST(SettingsTest, InvalidUtf8StringDoesNotCostTheOtherSettings)
{
    TempFolder folder;
    {
        engine::FileSettings settings(folder.Path());
        settings.SetInt("kept", 42);
        settings.SetString("broken", "bad \xff\xfe bytes");
        engine::FileResult saved = settings.Save();
        EXPECT_TRUE(saved) << saved.error;
    }
    engine::FileSettings loaded(folder.Path());
    EXPECT_EQ(loaded.GetInt("kept"), 42);
    EXPECT_TRUE(loaded.HasKey("broken"));
}

TEST(SettingsTest, SaveIntoAVanishedFolderReportsTheFile)
{
    TempFolder folder;
    std::filesystem::path data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    engine::FileSettings settings(data);
    settings.SetInt("x", 1);
    std::filesystem::remove_all(data);
    engine::FileResult saved = settings.Save();
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error.find("settings.json"), std::string::npos) << saved.error;
    EXPECT_TRUE(settings.Dirty()) << "a failed save leaves the changes unsaved";
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("x"));
    std::filesystem::create_directories(data); // lets the destructor's save succeed
}
} // namespace
