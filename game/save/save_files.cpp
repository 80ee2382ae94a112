/*
 * Handles the paths, folders and renames around save files and collects what failed during one
 * load. A loader adds entries to the failure list, then has them logged, renamed and closed with a
 * final line; the older flag of an entry picks its log level and file suffix. Errors from creating
 * a folder or renaming a file are logged instead of thrown.
 */
#include "game/save/save_files.h"

#include "engine/core/log.h"
#include "engine/device/files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace Dravik::Data::SaveSystem
{
std::filesystem::path SaveFiles::Combine(const std::filesystem::path& dataFolder, std::string_view relativePath)
{
    // As in any standard path join, an absolute relativePath replaces dataFolder instead of being
    // appended to it.
    return dataFolder / std::filesystem::path(std::string(relativePath));
}

void SaveFiles::CreateFolderOf(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent, so there is no folder to create.
    if (folder.empty())
    {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        engine::Log::Error("Cannot create the save folder '" + folder.string() + "': " + error.message());
    }
}

bool SaveFiles::Exists(const std::filesystem::path& file)
{
    std::error_code error;
    // The error_code overload answers false instead of throwing when the status cannot be read. A
    // directory of that name also counts as no file.
    return std::filesystem::is_regular_file(file, error);
}

std::vector<std::filesystem::path> SaveFiles::SetAside(const std::vector<std::filesystem::path>& files,
                                                       std::string_view why)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, so 130 and 0 print as 203001. One stamp serves
    // all files of the call.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);

    std::vector<std::filesystem::path> moved;
    for (const std::filesystem::path& file : files)
    {
        if (!Exists(file))
        {
            continue;
        }
        const std::string base = file.string() + "." + std::string(why) + "-" + stamp;
        std::filesystem::path target = base;
        // The stamp only resolves seconds, so a second failure of the same file within one second
        // would get the same name, and a POSIX rename replaces an existing target. The search
        // tries "-2", then "-3", until a name is free.
        for (int n = 2; std::filesystem::exists(target); ++n)
        {
            target = base + "-" + std::to_string(n);
        }
        std::error_code error;
        std::filesystem::rename(file, target, error);
        if (error)
        {
            engine::Log::Error("Cannot set the save '" + file.string() + "' aside: " + error.message());
            // The file stays where it was and the loop goes on, so the result can be shorter than
            // the input.
            continue;
        }
        engine::Log::Warning("Save '" + file.filename().string() + "' kept as '" + target.string() + "'");
        moved.push_back(target);
    }
    return moved;
}
} // namespace Dravik::Data::SaveSystem

namespace Dravik::Data::SaveSystem
{
void SaveFiles::Failures::Unreadable(const std::filesystem::path& file, std::string reason)
{
    _entries.push_back({file, std::move(reason), false});
}

void SaveFiles::Failures::Older(const std::filesystem::path& file, std::string reason)
{
    _entries.push_back({file, std::move(reason), true});
}

void SaveFiles::Failures::Report() const
{
    for (const Entry& entry : _entries)
    {
        if (entry.older)
        {
            // The reason continues this sentence, so it has to be a phrase that fits after "has
            // an".
            engine::Log::Warning("The save '" + entry.file.string() + "' has an " + entry.reason);
        }
        else
        {
            // Only the reason is printed here. The file is named only if the reason contains it,
            // as the parse failure in JsonSave does.
            engine::Log::Error(std::string(DeserializeFailed) + entry.reason);
        }
    }
}

void SaveFiles::Failures::SetAside() const
{
    for (const Entry& entry : _entries)
    {
        // Called once per entry because the suffix differs. The class qualifier is needed, as the
        // bare name would find this method.
        SaveFiles::SetAside({entry.file}, entry.older ? "older" : "unreadable");
    }
}

void SaveFiles::Failures::ReportNewGame() const
{
    // One unreadable file is enough to make the closing line an error. An empty list gives false
    // and takes the older-format branch, so add an entry before calling this.
    const bool anyUnreadable =
        std::any_of(_entries.begin(), _entries.end(), [](const Entry& entry) { return !entry.older; });
    if (anyUnreadable)
    {
        engine::Log::Error("No save file could be read; a new game starts");
    }
    else
    {
        engine::Log::Warning("The save has an older format; it is kept aside and a new game starts");
    }
}

void SaveFiles::RemoveLeftovers(const std::vector<std::filesystem::path>& files)
{
    for (const std::filesystem::path& file : files)
    {
        // A bare file name has an empty parent, so "." names the current directory to search.
        const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
        engine::Files::RemoveLeftoverTemporaries(folder, {file.filename().string()});
    }
}
} // namespace Dravik::Data::SaveSystem
