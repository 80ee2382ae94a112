#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine
{
namespace
{
struct LogSinks
{
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    std::vector<LogCapture*> captures;
};

LogSinks& Sinks()
{
    static LogSinks sinks;
    return sinks;
}

const char* Prefix(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.echo)
    {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (sinks.file.is_open())
    {
        sinks.file << Prefix(level) << text << '\n';
        sinks.file.flush();
    }
    for (LogCapture* capture : sinks.captures)
    {
        capture->_lines.push_back({level, std::string(text)});
    }
}

void Log::SetFile(const std::filesystem::path& path)
{
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file.is_open())
    {
        sinks.file.close();
    }
    if (path.empty())
    {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    sinks.file.open(path, std::ios::app);
    if (!sinks.file.is_open())
    {
        std::fprintf(stderr, "[warning] cannot open log file %s\n", path.string().c_str());
    }
}

void Log::SetEcho(bool echo)
{
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    sinks.echo = echo;
}

LogCapture::LogCapture()
{
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    sinks.captures.push_back(this);
}

LogCapture::~LogCapture()
{
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    std::erase(sinks.captures, this);
}

std::vector<LogLine> LogCapture::Lines() const
{
    std::lock_guard lock(Sinks().mutex);
    return _lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const
{
    std::lock_guard lock(Sinks().mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& line)
                       { return line.level == level && line.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const
{
    std::lock_guard lock(Sinks().mutex);
    return static_cast<size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear()
{
    std::lock_guard lock(Sinks().mutex);
    _lines.clear();
}
} // namespace engine
