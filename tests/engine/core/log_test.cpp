#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
TEST(LogTest, CaptureSeesLinesWithLevelsAndNestedCapturesBoth)
{
    engine::LogCapture outer;
    engine::Log::Info("first");
    {
        engine::LogCapture inner;
        engine::Log::Warning("second");
        EXPECT_EQ(inner.Lines().size(), 1u);
        EXPECT_TRUE(inner.Contains(engine::LogLevel::Warning, "sec"));
        EXPECT_FALSE(inner.Contains(engine::LogLevel::Info, "first"));
    }
    engine::Log::Error("third");
    EXPECT_EQ(outer.Count(engine::LogLevel::Info), 1u);
    EXPECT_EQ(outer.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(outer.Count(engine::LogLevel::Error), 1u);
}

TEST(LogTest, LinesFromManyThreadsAreAllKept)
{
    engine::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            []
            {
                for (int i = 0; i < 100; ++i)
                {
                    engine::Log::Info("worker line");
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 400u);
}
} // namespace
