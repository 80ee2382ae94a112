/*
 * Checks how the data folder is chosen and created. Resolving goes through the flag, the program's
 * own variable, XDG_DATA_HOME and HOME in that order and reports which one decided; creating makes
 * the nested folders; preparing does both. Environment lookups are passed in as functions, so the
 * tests never touch the real environment. Failures come back as results with an error text, not as
 * exceptions.
 */
#include "engine/device/data_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
using testing_device::TempFolder;
using testing_device::WriteText;

TEST(DataFolderTest, ResolveTakesTheFirstRuleThatHasAValue)
{
    struct Case
    {
        const char* what;
        std::string flag;
        std::map<std::string, std::string> env;
        std::string expected;
        std::string source;
    };
    const std::map<std::string, std::string> all = {
        {"OREBIT_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/me"}};
    // The flag and OREBIT_DATA_DIR name the folder itself and are used as given, while the shared
    // locations get a subfolder: "/xdg" becomes "/xdg/orebit" and "/home/me" becomes
    // "/home/me/.local/share/orebit".
    const Case cases[] = {
        {"flag wins over everything", "/flag/dir", all, "/flag/dir", "--data-dir"},
        {"relative flag kept as given", "saves", all, "saves", "--data-dir"},
        {"env without flag", "", all, "/env/dir", "OREBIT_DATA_DIR"},
        {"xdg without env", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/me"}}, "/xdg/orebit", "XDG_DATA_HOME"},
        {"home last", "", {{"HOME", "/home/me"}}, "/home/me/.local/share/orebit", "HOME"},
        {"empty values count as unset",
         "",
         {{"OREBIT_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/me"}},
         "/home/me/.local/share/orebit",
         "HOME"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An unset variable gives nullopt, but one set to nothing gives an empty string. Resolve
        // has to skip both, or an empty OREBIT_DATA_DIR would win with an empty path.
        auto env = [&](const char* name) -> std::optional<std::string>
        {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        engine::DataFolder::Resolution resolved = engine::DataFolder::Resolve(c.flag, env);
        ASSERT_TRUE(resolved) << resolved.error;
        EXPECT_EQ(resolved.path, std::filesystem::path(c.expected));
        EXPECT_EQ(resolved.source, c.source);
    }
}

TEST(DataFolderTest, ResolveWithoutAnyRuleGivesAClearError)
{
    engine::DataFolder::Resolution resolved =
        engine::DataFolder::Resolve("", [](const char*) { return std::optional<std::string>(); });
    EXPECT_FALSE(resolved);
    // The message has to mention the flag, so the user learns one way to fix the situation.
    EXPECT_NE(resolved.error.find("--data-dir"), std::string::npos) << resolved.error;
}

TEST(DataFolderTest, CreateMakesNestedFoldersAndExplainsWhenItCannot)
{
    TempFolder folder;
    std::filesystem::path nested = folder.Path() / "a" / "b" / "orebit";
    engine::FileResult created = engine::DataFolder::Create(nested);
    ASSERT_TRUE(created) << created.error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // Creating must be repeatable, since the folder is already there on later starts.
    EXPECT_TRUE(engine::DataFolder::Create(nested)) << "an existing folder is fine";

    WriteText(folder.Path() / "plain-file", "x");
    // Two different obstacles: in the first path the file is the target itself, in the second it
    // stands where a parent folder is needed.
    const std::filesystem::path blocked[] = {folder.Path() / "plain-file", folder.Path() / "plain-file" / "orebit"};
    for (const std::filesystem::path& path : blocked)
    {
        SCOPED_TRACE(path.string());
        engine::FileResult result = engine::DataFolder::Create(path);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    }
}
TEST(DataFolderTest, PrepareCreatesTheResolvedFolderOrSaysWhyNot)
{
    TempFolder folder;
    WriteText(folder.Path() / "plain-file", "x");
    // Only XDG_DATA_HOME has a value, so an empty flag must lead to its "orebit" subfolder.
    auto env = [&](const char* name) -> std::optional<std::string>
    {
        if (std::string(name) == "XDG_DATA_HOME")
        {
            return (folder.Path() / "xdg").string();
        }
        return std::nullopt;
    };
    engine::DataFolder::Resolution prepared = engine::DataFolder::Prepare("", env);
    ASSERT_TRUE(prepared) << prepared.error;
    EXPECT_EQ(prepared.path, folder.Path() / "xdg" / "orebit");
    EXPECT_TRUE(std::filesystem::is_directory(prepared.path));

    // The flag decides even though its folder cannot be made: Prepare reports the failure and does
    // not fall back to the usable XDG folder. The source stays filled in, so the message can be
    // traced to the setting that caused it.
    std::filesystem::path blocked = folder.Path() / "plain-file" / "data";
    engine::DataFolder::Resolution failed = engine::DataFolder::Prepare(blocked.string(), env);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.source, "--data-dir");
    EXPECT_NE(failed.error.find(blocked.string()), std::string::npos) << failed.error;
}
} // namespace
