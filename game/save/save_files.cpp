#include "game/save/save_files.h"

#include "engine/core/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace Dravik::Data::SaveSystem
{
std::filesystem::path SaveFiles::Combine(const std::filesystem::path& dataFolder, std::string_view relativePath)
{
    return dataFolder / std::filesystem::path(std::string(relativePath));
}

void SaveFiles::CreateFolderOf(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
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
    return std::filesystem::is_regular_file(file, error);
}

std::vector<std::filesystem::path> SaveFiles::SetAside(const std::vector<std::filesystem::path>& files)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);

    std::vector<std::filesystem::path> moved;
    for (const std::filesystem::path& file : files)
    {
        if (!Exists(file))
        {
            continue;
        }
        const std::string base = file.string() + ".unreadable-" + stamp;
        std::filesystem::path target = base;
        for (int n = 2; std::filesystem::exists(target); ++n)
        {
            target = base + "-" + std::to_string(n);
        }
        std::error_code error;
        std::filesystem::rename(file, target, error);
        if (error)
        {
            engine::Log::Error("Cannot set the unreadable save '" + file.string() + "' aside: " + error.message());
            continue;
        }
        engine::Log::Warning("Unreadable save kept as '" + target.string() + "'");
        moved.push_back(target);
    }
    return moved;
}
} // namespace Dravik::Data::SaveSystem
