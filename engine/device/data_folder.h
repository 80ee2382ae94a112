// Where the game keeps its saves, settings and logs, and making sure that folder exists.
#pragma once

#include "engine/device/file_result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class DataFolder
{
public:
    // Reads an environment variable; nullopt when unset. Tests pass a table instead of the real environment.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    struct Resolution
    {
        std::filesystem::path path; // empty when no rule applies
        std::string source;         // which rule chose it: "--data-dir", "OREBIT_DATA_DIR", ...
        std::string error;
        explicit operator bool() const { return !path.empty(); }
    };

    // `--data-dir` value, else $OREBIT_DATA_DIR, else $XDG_DATA_HOME/orebit, else $HOME/.local/share/orebit.
    // Empty values count as unset.
    static Resolution Resolve(std::string_view dataDirFlag, const Environment& environment = ProcessEnvironment);

    // Creates the folder with its parents when it does not exist yet.
    static FileResult Create(const std::filesystem::path& path);

    // Resolve, then Create: what start-up calls. On failure the result is empty and `error` says why.
    static Resolution Prepare(std::string_view dataDirFlag, const Environment& environment = ProcessEnvironment);

    static std::optional<std::string> ProcessEnvironment(const char* name);
};
} // namespace engine
