/*
 * Cleans log lines and hands them to stderr, an optional file and the live captures. Write escapes
 * and cuts the text first, then takes the one mutex and serves the sinks in turn, so lines from
 * different threads do not mix. Outside is a stricter step that callers apply to a quoted value
 * before putting it into a line. The captures register themselves in the shared sinks and read
 * their lines under the same mutex.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine
{
namespace
{
// The mutex guards the other fields and also the _lines of each registered capture.
struct LogSinks
{
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    std::vector<LogCapture*> captures;
};

LogSinks& Sinks()
{
    // Created on first use, so logging already works while other static objects are being
    // constructed.
    static LogSinks sinks;
    return sinks;
}

void AppendEscaped(std::string& out, unsigned char byte)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    // The high half comes first: 0x1b gives '1' and then 'b', so "\x1b".
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 0xf]);
}

// Length of the well-formed UTF-8 character at `at`, 0 when the bytes there are none.
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // Bytes 0x80 to 0xc1 match no branch: they are continuation bytes or could only start an
    // overlong form.
    if (lead >= 0xc2 && lead <= 0xdf)
    {
        length = 2;
    }
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
    }
    // Also refuses a character cut off by the end of the text, which keeps the reads below in
    // range.
    if (length == 0 || at + length > text.size())
    {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xc0) != 0x80)
        {
            return 0;
        }
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(at + 1);
    // The second byte decides: e0 9f bf would be U+07FF, which fits two bytes, ed a0 80 is the
    // surrogate U+D800, f0 8f bf bf is U+FFFF, and f4 90 80 80 is U+110000.
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) ||
        (lead == 0xf4 && second > 0x8f))
    {
        return 0;
    }
    return length;
}

// Escapes control characters; with `strict`, line breaks, tabs and bytes that are not UTF-8 too (the engine's
// own multi-line texts keep their breaks, an outside value never forges a line). Stops after `limit` characters
// and tells whether it did.
bool Sanitize(std::string_view text, bool strict, std::size_t limit, std::string& out)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        // Tested only while input remains, so with a limit of 200 a text of exactly 200 characters
        // returns false and one of 201 returns true.
        if (characters == limit)
        {
            return true;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte < 0x20 && (strict || (byte != '\n' && byte != '\t'))) || byte == 0x7f)
        {
            AppendEscaped(out, byte);
            ++at;
        }
        else if (byte < 0x80 || !strict)
        {
            out.push_back(static_cast<char>(byte));
            ++at;
        }
        else if (const std::size_t length = Utf8Length(text, at); length > 0)
        {
            out.append(text.substr(at, length));
            at += length;
        }
        else
        {
            // Only this byte is escaped and the scan resumes at the next, so valid text after a
            // bad byte is kept.
            AppendEscaped(out, byte);
            ++at;
        }
        // An escape counts once although it writes four bytes, so 200 control characters become
        // 800 bytes.
        ++characters;
    }
    return false;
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

std::string Log::Outside(std::string_view value)
{
    std::string out;
    if (Sanitize(value, true, MaxOutsideCharacters, out))
    {
        out += "...";
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw)
{
    std::string line;
    // The cut applies to the input, so escapes can make the written line longer than MaxLineBytes.
    // Each byte counts as one character here, so the limit is never exceeded and the result can be
    // ignored.
    Sanitize(raw.substr(0, MaxLineBytes), false, MaxLineBytes, line);
    if (raw.size() > MaxLineBytes)
    {
        // A text of 10000 bytes keeps its first 8192 and ends in " ... (10000 bytes)".
        line += " ... (" + std::to_string(raw.size()) + " bytes)";
    }
    const std::string_view text = line;
    LogSinks& sinks = Sinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.echo)
    {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (sinks.file.is_open())
    {
        sinks.file << Prefix(level) << text << '\n';
        // Flushed per line, so lines already written survive if the process dies.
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
    // Opening a stream that is already open fails, so the old file is closed first.
    if (sinks.file.is_open())
    {
        sinks.file.close();
    }
    if (path.empty())
    {
        return;
    }
    std::error_code ec;
    // The error code keeps this from throwing; a missing folder shows up as a failed open below.
    std::filesystem::create_directories(path.parent_path(), ec);
    sinks.file.open(path, std::ios::app);
    if (!sinks.file.is_open())
    {
        // Goes straight to stderr because the mutex is held and Log::Warning would lock it again.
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
    // Once removed under the lock, no Write can reach this object any more.
    std::erase(sinks.captures, this);
}

std::vector<LogLine> LogCapture::Lines() const
{
    // Held while the copy is made, as another thread may be appending.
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
