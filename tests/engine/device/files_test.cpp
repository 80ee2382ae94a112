/*
 * Checks the file helpers: atomic writing, reading, and removal of temporary files left by killed
 * writes. The rule behind the write tests is that the target holds either its old or its new
 * content, with nothing else left in the folder, so they compare full folder listings as well as
 * contents. Failures are provoked with real system means such as a file-size limit, a named pipe
 * and a symbolic link. Errors come back as results that name the path.
 */
#include "engine/device/files.h"
#include "temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace
{
using testing_device::ReadText;
using testing_device::TempFolder;
using testing_device::WriteText;

// Sorted because the iterator gives no fixed order. Names starting with a dot are listed too, so a
// leftover temporary file would show.
std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilesTest, WriteAtomicReplacesContentAndLeavesOnlyTheTarget)
{
    TempFolder folder;
    std::filesystem::path target = folder.Path() / "save.json";
    ASSERT_TRUE(engine::Files::WriteAtomic(target, "first version, longer than the second"));
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // It is also shorter than the first version, so a leftover tail would be noticed.
    const std::string binary("a\0b\xff\n", 5);
    engine::FileResult result = engine::Files::WriteAtomic(target, binary);
    ASSERT_TRUE(result) << result.error;

    engine::FileReadResult read = engine::Files::Read(target);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.content, binary);
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"save.json"});
}

// A disk that fills up mid-write: the file-size limit makes write() fail after a few bytes.
TEST(FilesTest, WriteFailingMidwayKeepsTheOldContentAndRemovesTheTemporaryFile)
{
    TempFolder folder;
    std::filesystem::path target = folder.Path() / "save.json";
    WriteText(target, "old content");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // write() returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since an ordinary process may raise that again up to the
    // hard limit.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 4096 bytes against a limit of 16. The checks wait until the limit and the handler are
    // restored, because both apply to the whole process and would affect later output and tests.
    engine::FileResult result = engine::Files::WriteAtomic(target, std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
    EXPECT_EQ(ReadText(target), "old content");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(FilesTest, WriteAtomicReportsFailuresNamingTheTarget)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "taken" / "inside");
    std::filesystem::create_directories(folder.Path() / "empty");
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    struct Case
    {
        const char* what;
        std::filesystem::path target;
    };
    // The pipe needs its own refusal, because a rename would simply replace it with a regular
    // file. Appending an empty name leaves a path that ends in a slash, so there is no file name
    // to write to.
    const Case cases[] = {
        {"folder missing", folder.Path() / "absent" / "save.json"},
        {"target is a folder", folder.Path() / "taken"},
        {"target is an empty folder", folder.Path() / "empty"},
        {"target is a named pipe", folder.Path() / "pipe"},
        {"no file name", folder.Path() / ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::FileResult result = engine::Files::WriteAtomic(c.target, "data");
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.target.string()), std::string::npos) << result.error;
    }
    // Since the target names are known, the full listing shows at once that they survived and that
    // no temporary file was added.
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"empty", "pipe", "taken"}))
        << "nothing replaced, no temporary file left";
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken" / "inside"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe"));
}

// Only what a killed write of one of the named files leaves: ".<name>." and six letters or digits, a regular
// file, in that folder itself.
TEST(FilesTest, LeftoverTemporariesOfTheNamedFilesAloneAreRemoved)
{
    TempFolder folder;
    const std::filesystem::path root = folder.Path();
    std::filesystem::create_directories(root / "sub");
    // The name fits the pattern, with six letters and digits at the end, but it is a folder and
    // must stay.
    std::filesystem::create_directories(root / ".GameState.Dir123");
    const std::vector<std::string> removed = {".GameState.a1B2c3", ".GameStateBackup.ZZZZZZ", ".settings.json.000000"};
    // Each name misses the pattern in one way: five or seven characters instead of six, a dash
    // among them, no leading dot, a base name that was not asked for, something after the suffix,
    // or no suffix at all.
    const std::vector<std::string> kept = {
        "GameState",         ".GameState.abc12",  ".GameState.abc1234", ".GameState.ab-123", "GameState.a1B2c3",
        ".Other.a1B2c3",     ".GameStateX.a1B2c3", ".GameState.a1B2c3.bak", ".settings.json",
    };
    for (const std::string& name : removed)
    {
        WriteText(root / name, "x");
    }
    for (const std::string& name : kept)
    {
        WriteText(root / name, "keep");
    }
    WriteText(root / "sub" / ".GameState.a1B2c3", "deeper");
    WriteText(root / "outside", "target of a link");
    // A check that follows links would take this for a regular file. Neither the link nor the file
    // it points to may be removed.
    std::filesystem::create_symlink(root / "outside", root / ".GameState.Link12");

    // Returns how many files were deleted, here the three in the first list.
    EXPECT_EQ(engine::Files::RemoveLeftoverTemporaries(root, {"GameState", "GameStateBackup", "settings.json"}), 3);
    for (const std::string& name : removed)
    {
        EXPECT_FALSE(std::filesystem::exists(root / name)) << name;
    }
    for (const std::string& name : kept)
    {
        EXPECT_EQ(ReadText(root / name), "keep") << name;
    }
    EXPECT_EQ(ReadText(root / "sub" / ".GameState.a1B2c3"), "deeper");
    EXPECT_TRUE(std::filesystem::is_symlink(root / ".GameState.Link12"));
    EXPECT_EQ(ReadText(root / "outside"), "target of a link");
    EXPECT_TRUE(std::filesystem::is_directory(root / ".GameState.Dir123"));
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(engine::Files::RemoveLeftoverTemporaries(root / "absent", {"GameState"}), 0);
}

TEST(FilesTest, ReadTellsAMissingFileFromAnUnreadableOne)
{
    TempFolder folder;
    engine::FileReadResult missing = engine::Files::Read(folder.Path() / "nothing.json");
    EXPECT_FALSE(missing);
    // The separate flag lets a caller treat a file that was never written differently from one
    // that exists but cannot be read, like the folder below.
    EXPECT_TRUE(missing.missing);

    engine::FileReadResult directory = engine::Files::Read(folder.Path());
    EXPECT_FALSE(directory);
    EXPECT_FALSE(directory.missing);
    EXPECT_NE(directory.error.find(folder.Path().string()), std::string::npos) << directory.error;

    WriteText(folder.Path() / "empty.json", "");
    engine::FileReadResult empty = engine::Files::Read(folder.Path() / "empty.json");
    // An empty file is a successful read with no content, so callers must test the result and not
    // the text.
    EXPECT_TRUE(empty) << empty.error;
    EXPECT_EQ(empty.content, "");
}
} // namespace
