// Engine log: info, warning and error lines to stderr and to a log file in the data folder.
// Thread-safe; tests capture lines with LogCapture. No control character but the line break and the tab reaches
// a sink (each other is written as "\xNN"), and a line is cut at MaxLineBytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
enum class LogLevel
{
    Info,
    Warning,
    Error,
};

struct LogLine
{
    LogLevel level;
    std::string text;
};

class Log
{
public:
    static constexpr std::size_t MaxLineBytes = 8192;
    static constexpr std::size_t MaxOutsideCharacters = 200;

    // A value from outside the game (a settings file, a server's answer) as a line may quote it: escaped
    // ("\xNN" for control characters and bytes that are not UTF-8), then cut to MaxOutsideCharacters
    // characters with "..." after it.
    static std::string Outside(std::string_view value);

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Appends every later line to this file (created with its folders). An empty path closes the file.
    static void SetFile(const std::filesystem::path& path);
    // Turns the stderr copy on or off (tests turn it off while capturing).
    static void SetEcho(bool echo);
};

// Collects every line written while it lives. Captures nest; the innermost and all outer ones see each line.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    std::vector<LogLine> _lines;
};
} // namespace engine
