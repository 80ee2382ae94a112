// The one way the game writes files: a crash or a failing disk never leaves a torn file behind.
#pragma once

#include "engine/device/file_result.h"

#include <filesystem>
#include <string_view>

namespace engine
{
class Files
{
public:
    // Writes to a temporary file in the target's folder, flushes and fsyncs it, renames it over the target and
    // fsyncs the folder. On failure the target keeps its old content and the temporary file is removed.
    static FileResult WriteAtomic(const std::filesystem::path& target, std::string_view content);

    // Reads the whole file. A missing file fails with `missing` set.
    static FileReadResult Read(const std::filesystem::path& path);
};
} // namespace engine
