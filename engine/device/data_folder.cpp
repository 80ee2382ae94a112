/*
 * Chooses the data folder and makes sure it exists. Prepare calls Resolve, which takes the first
 * non-empty source in a fixed order, and then passes the path to Create. Failures to find or make
 * a folder come back as error text in the result. Variables are read through the function passed
 * in; ProcessEnvironment is the one that reads the real environment.
 */
#include "engine/device/data_folder.h"

#include <cstdlib>

namespace engine
{
namespace
{
// A variable set to an empty text counts as unset, so the search moves on to the next source.
std::optional<std::string> NonEmpty(const DataFolder::Environment& environment, const char* name)
{
    std::optional<std::string> value = environment(name);
    if (value && value->empty())
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

DataFolder::Resolution DataFolder::Resolve(std::string_view dataDirFlag, const Environment& environment)
{
    if (!dataDirFlag.empty())
    {
        return {std::filesystem::path(dataDirFlag), "--data-dir", {}};
    }
    if (std::optional<std::string> dir = NonEmpty(environment, "OREBIT_DATA_DIR"))
    {
        return {std::filesystem::path(*dir), "OREBIT_DATA_DIR", {}};
    }
    if (std::optional<std::string> xdg = NonEmpty(environment, "XDG_DATA_HOME"))
    {
        // A base folder shared with other programs, so a subfolder is added: "/data" gives
        // "/data/orebit". The flag and OREBIT_DATA_DIR are used as they stand.
        return {std::filesystem::path(*xdg) / "orebit", "XDG_DATA_HOME", {}};
    }
    if (std::optional<std::string> home = NonEmpty(environment, "HOME"))
    {
        return {std::filesystem::path(*home) / ".local" / "share" / "orebit", "HOME", {}};
    }
    return {{}, {}, "no data folder: pass --data-dir or set OREBIT_DATA_DIR, XDG_DATA_HOME or HOME"};
}

FileResult DataFolder::Create(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
    {
        return FileResult::Failure("cannot create the data folder '" + path.string() + "': " + ec.message());
    }
    if (!std::filesystem::is_directory(path, ec))
    {
        return FileResult::Failure("cannot use '" + path.string() + "' as the data folder: it is not a folder");
    }
    return FileResult::Success();
}

DataFolder::Resolution DataFolder::Prepare(std::string_view dataDirFlag, const Environment& environment)
{
    Resolution resolved = Resolve(dataDirFlag, environment);
    if (!resolved)
    {
        return resolved;
    }
    FileResult created = Create(resolved.path);
    if (!created)
    {
        // The path is emptied but the source is kept, so the caller can tell which setting led to
        // the failure.
        return {{}, resolved.source, created.error};
    }
    return resolved;
}

std::optional<std::string> DataFolder::ProcessEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr)
    {
        return std::nullopt;
    }
    // Copied because a later change to the environment can invalidate the pointer from getenv.
    return std::string(value);
}
} // namespace engine
