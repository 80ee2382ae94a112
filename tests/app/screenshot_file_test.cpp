/*
 * Checks how a picture is written to disk: which existing things at the target path may be
 * replaced, and what is left behind when writing fails. Each test works in its own folder, which
 * the fixture empties beforehand and deletes afterwards, and counts the folder's entries to detect
 * leftover temporary files.
 */
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "screenshot_file.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

class ScreenshotFileTest : public ::testing::Test
{
protected:
    ScreenshotFileTest()
    {
        // Naming the folder after the running test keeps the tests of this fixture apart.
        folder = fs::path(OREBIT_TEST_BUILD_DIR) / "tmp" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The destructor is skipped when a run crashes, so leftovers are cleared here too; they
        // would upset the entry counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
        picture.width = 4;
        picture.height = 2;
        // 4 by 2 pixels at four bytes each makes 32 bytes.
        picture.rgba.assign(4 * 2 * 4, 200);
    }
    ~ScreenshotFileTest() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::size_t EntryCount() const
    {
        // The iterator does not descend, so a whole tree such as a/b/deep.png counts as one entry.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
    engine::Image picture;
};

TEST_F(ScreenshotFileTest, APictureReplacesOnlyNothingOrARegularFile)
{
    Write(folder / "old.png", "an older picture");
    fs::create_directories(folder / "empty");
    // A pipe is neither a folder nor a regular file, so it tells "is not a folder" apart from the
    // stricter rule tested here.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case
    {
        const char* what;
        fs::path path;
        bool written;
    };
    const Case cases[] = {
        {"nothing there", folder / "new.png", true},
        {"in folders not made yet", folder / "a" / "b" / "deep.png", true},
        {"an older picture", folder / "old.png", true},
        {"an empty folder", folder / "empty", false},
        {"a named pipe", folder / "pipe", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const engine::FileResult result = app::ScreenshotFile::Write(picture, c.path);
        EXPECT_EQ(static_cast<bool>(result), c.written) << result.error;
        if (c.written)
        {
            EXPECT_EQ(Read(c.path), picture.EncodePng());
            // A PNG file starts with one non-text byte followed by these three letters, hence the
            // offset of 1.
            EXPECT_EQ(Read(c.path).substr(1, 3), "PNG");
        }
        else
        {
            // A refusal must name the path it concerns.
            EXPECT_NE(result.error.find(c.path.string()), std::string::npos) << result.error;
        }
    }
    EXPECT_TRUE(fs::is_directory(folder / "empty"));
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    // The five are new.png, a, old.png, empty and pipe.
    EXPECT_EQ(EntryCount(), 5u) << "no temporary file left beside the pictures";
}

TEST_F(ScreenshotFileTest, AWriteCutShortIsAFailureAndKeepsWhatWasThere)
{
    Write(folder / "shot.png", "the picture before");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. With the signal
    // ignored, the write fails with an error that the code under test can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. A PNG's signature and
    // header chunk alone take 33 bytes, so 16 is sure to cut the file short.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const engine::FileResult result = app::ScreenshotFile::Write(picture, folder / "shot.png");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler are process-wide, so both are put back before the checks, which
    // may end or print.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(result);
    EXPECT_EQ(Read(folder / "shot.png"), "the picture before");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(ScreenshotFileTest, NoPixelsIsAFailure)
{
    const engine::FileResult result = app::ScreenshotFile::Write(engine::Image{}, folder / "none.png");
    EXPECT_FALSE(result);
    EXPECT_FALSE(fs::exists(folder / "none.png"));
}
} // namespace
