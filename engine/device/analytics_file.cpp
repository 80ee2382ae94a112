/*
 * Turns analytics events into single lines of JSON and appends them to a file. Both Log overloads
 * reduce their parameters to a pointer range for Write, which checks the names, builds the line
 * with the clock's time and only then takes the mutex. The file is opened anew for each event, so
 * no stream is kept between calls.
 */
#include "engine/device/analytics_file.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine
{
AnalyticsFile::AnalyticsFile(std::filesystem::path path, const IClock& clock) : _path(std::move(path)), _clock(clock)
{
}

FileResult AnalyticsFile::Check() const
{
    std::error_code failure;
    if (_path.has_parent_path())
    {
        // The error code is not read: if the folder is still missing, the open below fails and
        // reports it.
        std::filesystem::create_directories(_path.parent_path(), failure);
    }
    std::ofstream out(_path, std::ios::app);
    if (!out)
    {
        return FileResult::Failure("cannot open " + _path.string() + " for appending");
    }
    return FileResult::Success();
}

bool AnalyticsFile::Log(std::string_view name, std::initializer_list<AnalyticsParameter> parameters)
{
    return Write(name, parameters.begin(), parameters.end());
}

bool AnalyticsFile::Log(std::string_view name, const std::vector<AnalyticsParameter>& parameters)
{
    return Write(name, parameters.data(), parameters.data() + parameters.size());
}

bool AnalyticsFile::IsValidName(std::string_view name)
{
    if (name.empty() || name.size() > MaxNameLength)
    {
        return false;
    }
    // Plain ASCII ranges keep the result independent of the locale and refuse the bytes of
    // accented letters.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name.front()))
    {
        return false;
    }
    for (char c : name)
    {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_')
        {
            return false;
        }
    }
    return true;
}

std::string AnalyticsFile::UtcText(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // floor rounds towards the past, so times before 1970 keep a time of day of 0 or more: -1 ms
    // falls on 1969-12-31 at 23:59:59.999.
    const auto millis = floor<milliseconds>(time);
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss clock{millis - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

bool AnalyticsFile::Write(std::string_view name, const AnalyticsParameter* begin, const AnalyticsParameter* end)
{
    if (!IsValidName(name))
    {
        engine::Log::Warning("analytics event \"" + std::string(name) + "\" dropped: a name is 1 to 40 letters, digits or "
                     "underscores starting with a letter");
        return false;
    }
    // Made an object at once, so an event without parameters writes {} and not null.
    nlohmann::json parameters = nlohmann::json::object();
    for (const AnalyticsParameter* parameter = begin; parameter != end; ++parameter)
    {
        if (!IsValidName(parameter->name))
        {
            engine::Log::Warning("analytics event \"" + std::string(name) + "\" dropped: bad parameter name \"" +
                         parameter->name + "\"");
            return false;
        }
        // The type held by the variant decides between a JSON string and a number. A repeated name
        // overwrites the earlier value.
        std::visit([&](const auto& value) { parameters[parameter->name] = value; }, parameter->value);
    }
    nlohmann::json line = {{"name", name}, {"parameters", std::move(parameters)}, {"time", UtcText(_clock.UtcNow())}};
    // Texts from the game may hold any bytes: bad UTF-8 is replaced, never thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // Opening, writing and flushing share one lock, so lines from different threads do not mix.
    // The time was read before it, so lines can land slightly out of time order.
    std::lock_guard lock(_mutex);
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    out << text;
    // Flushed before the test below, since a buffered write may show an error such as a full disk
    // only now.
    out.flush();
    if (!out)
    {
        engine::Log::Warning("analytics event \"" + std::string(name) + "\" not written to " + _path.string());
        return false;
    }
    return true;
}
} // namespace engine
