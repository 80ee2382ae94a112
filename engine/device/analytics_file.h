// Analytics events appended as JSON lines ({"name", "parameters", "time" in UTC}) to one file. Safe to call from
// any thread. Event and parameter names must be 1 to 40 letters, digits or underscores starting with a letter;
// an event with a bad name is dropped with a warning.
#pragma once

#include "engine/device/file_result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine
{
class IClock;

struct AnalyticsParameter
{
    std::string name;
    std::variant<std::string, std::int64_t> value;
};

class AnalyticsFile
{
public:
    static constexpr std::size_t MaxNameLength = 40;

    // The clock is used, not owned; it must be safe to read from every thread that logs.
    AnalyticsFile(std::filesystem::path path, const IClock& clock);

    // Creates the file's folder and opens the file for appending once, to tell whether events can be written.
    FileResult Check() const;
    // Appends one event. False (with a warning) for a bad name or a failed write.
    bool Log(std::string_view name, std::initializer_list<AnalyticsParameter> parameters = {});
    bool Log(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    static bool IsValidName(std::string_view name);
    // "2026-03-14T12:00:00.250Z"
    static std::string UtcText(std::chrono::system_clock::time_point time);

    const std::filesystem::path& Path() const { return _path; }

private:
    bool Write(std::string_view name, const AnalyticsParameter* begin, const AnalyticsParameter* end);

    std::filesystem::path _path;
    const IClock& _clock;
    std::mutex _mutex;
};
} // namespace engine
