/*
 * Checks what reaches a log capture and how text is cleaned on the way. Captures can nest, and
 * each sees the lines logged during its own lifetime, from other threads too. Outside escapes and
 * shortens a single value, while the log itself escapes control characters and limits the length
 * of whole lines.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::string_literals;

TEST(LogTest, CaptureSeesLinesWithLevelsAndNestedCapturesBoth)
{
    engine::LogCapture outer;
    engine::Log::Info("first");
    {
        engine::LogCapture inner;
        engine::Log::Warning("second");
        // The inner capture opened after "first", so it holds only "second"; the outer one
        // receives both.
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
    // All writers have to finish before the count of 4 * 100 = 400 lines is final.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 400u);
}

TEST(LogTest, OutsideValuesAreEscapedAndShortened)
{
    struct Case
    {
        const char* what;
        std::string value;
        std::string shown;
    };
    // The limit counts characters, not bytes. A value exactly this long stays unchanged, and one
    // more character turns the excess into "...".
    const std::string limit(engine::Log::MaxOutsideCharacters, 'a');
    // Control characters and invalid bytes are escaped one by one, while valid multi-byte
    // characters stay whole. With 199 letters, one two-byte character still fits and the second is
    // cut off.
    const Case cases[] = {
        {"plain", "en-GB", "en-GB"},
        {"exactly the limit", limit, limit},
        {"one past the limit", limit + "b", limit + "..."},
        {"50 MB", std::string(50 * 1024 * 1024, 'x'), std::string(engine::Log::MaxOutsideCharacters, 'x') + "..."},
        {"NUL, newline, escape, DEL", "a\0b\nc\x1b[2Jd\x7f"s, "a\\x00b\\x0ac\\x1b[2Jd\\x7f"},
        {"UTF-8 kept whole and counted as one", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},
        {"cut between characters, never inside one", std::string(199, 'a') + "\xc3\xa9\xc3\xa9",
         std::string(199, 'a') + "\xc3\xa9..."},
        {"bytes that are not UTF-8", "\xff\xc3(\xed\xa0\x80", "\\xff\\xc3(\\xed\\xa0\\x80"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::Log::Outside(c.value), c.shown);
    }
}

TEST(LogTest, NoControlCharacterButLineBreaksAndNoEndlessLineReachesTheLog)
{
    engine::LogCapture capture;
    // Captures still receive lines with echo off. It is switched back on before the checks, so a
    // failed one cannot leave it off for later tests.
    engine::Log::SetEcho(false);
    // The s suffix makes a std::string that keeps the trailing NUL; a plain literal would end
    // before it.
    engine::Log::Warning("list:\n\tone\x1b[2J\r\0"s);
    engine::Log::Warning(std::string(engine::Log::MaxLineBytes * 4, 'z'));
    engine::Log::SetEcho(true);
    const std::vector<engine::LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "list:\n\tone\\x1b[2J\\x0d\\x00");
    // The spare 64 bytes leave room for the note that a shortened line carries, which includes a
    // byte count.
    EXPECT_LT(lines[1].text.size(), engine::Log::MaxLineBytes + 64);
    EXPECT_NE(lines[1].text.find("32768 bytes"), std::string::npos);
}
} // namespace
