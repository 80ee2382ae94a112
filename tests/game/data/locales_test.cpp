// Every shipped locale carries every table and every key of English, with the same placeholders.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;

// A missing file or malformed JSON makes parse throw, so the test fails instead of comparing an
// empty table.
nlohmann::json Read(const fs::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The result is a set, so a translation may reorder or repeat placeholders freely. The format
// after a colon is part of the match: "{n}" and "{n:0.0}" count as different placeholders.
std::set<std::string> Placeholders(const std::string& text)
{
    static const std::regex pattern(R"(\{[A-Za-z0-9_]+(:[^}]*)?\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    {
        found.insert(it->str());
    }
    return found;
}

TEST(LocalesTest, EveryEnglishKeyIsTranslatedInEveryOtherLocale)
{
    const fs::path root = fs::path(OREBIT_SOURCE_DIR) / "data" / "locales";
    std::vector<fs::path> others;
    for (const auto& entry : fs::directory_iterator(root))
    {
        if (entry.is_directory() && entry.path().filename() != "en")
        {
            others.push_back(entry.path());
        }
    }
    // With no second locale the loops below would compare nothing and still pass.
    ASSERT_FALSE(others.empty()) << "a second locale is shipped";
    for (const auto& table : fs::directory_iterator(root / "en"))
    {
        const nlohmann::json english = Read(table.path());
        for (const fs::path& locale : others)
        {
            SCOPED_TRACE(locale.filename().string() + "/" + table.path().filename().string());
            const fs::path translated = locale / table.path().filename();
            ASSERT_TRUE(fs::exists(translated));
            const nlohmann::json other = Read(translated);
            for (const auto& [key, text] : english.items())
            {
                // The two assertions guard the reads after them: a const JSON object may not be
                // indexed with an absent key, and get<std::string>() throws on a value of another
                // type. The EXPECT checks let the loop go on and report further keys.
                ASSERT_TRUE(other.contains(key)) << key;
                ASSERT_TRUE(other[key].is_string()) << key;
                EXPECT_FALSE(other[key].get<std::string>().empty()) << key;
                EXPECT_EQ(Placeholders(other[key].get<std::string>()), Placeholders(text.get<std::string>())) << key;
            }
        }
    }
}
} // namespace
