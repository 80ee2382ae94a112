// A fresh folder per test under the test build folder, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace testing_device
{
class TempFolder
{
public:
    // Named after the running test, for example tmp/SettingsTest.AFileNestedToTheLimitStillLoads,
    // so it has to be created inside a test. Two objects alive in the same test would share one
    // folder.
    TempFolder()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "tmp" /
                (std::string(test->test_suite_name()) + "." + test->name());
        // Clears what an aborted run may have left behind.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() { std::filesystem::remove_all(_path); }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as empty text.
inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace testing_device
