#include "engine/device/file_settings.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/device/files.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine
{
namespace
{
// "settings.json.bad-<UTC stamp>[-n]": every unusable file is kept, the newest beside the older ones.
std::filesystem::path AsideName(const std::filesystem::path& file)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    const std::string base = file.string() + ".bad-" + stamp;
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
    {
        target = base + "-" + std::to_string(n);
    }
    return target;
}
} // namespace

FileSettings::FileSettings(const std::filesystem::path& dataFolder) : _path(dataFolder / kFileName)
{
    Files::RemoveLeftoverTemporaries(dataFolder, {kFileName});
    Load();
}

FileSettings::~FileSettings()
{
    if (Dirty())
    {
        FileResult result = Save();
        if (!result)
        {
            Log::Warning("settings not saved: " + result.error);
        }
    }
}

void FileSettings::Load()
{
    std::string problem;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(_path, ec);
    if (!std::filesystem::exists(status))
    {
        return;
    }
    // Checked before reading: a huge file is never held in memory.
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(_path, ec) > kMaxFileBytes)
    {
        problem = "larger than 1 MiB";
    }
    else if (FileReadResult file = Files::Read(_path); !file)
    {
        if (file.missing)
        {
            return;
        }
        problem = file.error;
    }
    else if (file.content.size() > kMaxFileBytes)
    {
        problem = "larger than 1 MiB";
    }
    else
    {
        // Settings are flat; a deeply nested value would only cost a deep recursion when it is written again.
        // The callback's depth counts from 0 for the outer object.
        const nlohmann::json::parser_callback_t depthCheck = [](int depth, nlohmann::json::parse_event_t,
                                                                nlohmann::json&)
        {
            if (depth >= kMaxDepth)
            {
                throw DataError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            }
            return true;
        };
        try
        {
            nlohmann::json values = nlohmann::json::parse(file.content, depthCheck, false);
            if (values.is_object())
            {
                SetValues(std::move(values));
                return;
            }
            problem = values.is_discarded() ? "not valid JSON" : "not a JSON object";
        }
        catch (const DataError& deep)
        {
            problem = deep.what();
        }
    }
    const std::filesystem::path aside = AsideName(_path);
    std::filesystem::rename(_path, aside, ec);
    std::string kept = ec ? "it could not be moved aside (" + ec.message() + ")" : "kept as '" + aside.string() + "'";
    Log::Warning("settings file '" + _path.string() + "' is unusable (" + problem + "); using defaults, " + kept);
}

FileResult FileSettings::Save()
{
    // Replace invalid UTF-8 rather than throw: a bad string must not cost every other setting.
    std::string text = Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    FileResult result = Files::WriteAtomic(_path, text);
    if (result)
    {
        MarkSaved();
    }
    return result;
}
} // namespace engine
