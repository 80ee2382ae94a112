// The one way the game writes files: a crash or a failing disk never leaves a torn file behind.
#pragma once

#include "engine/device/file_result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// A new file written in full beside its target, not yet in its place.
struct StagedFile
{
    std::filesystem::path temporary;
    std::filesystem::path target;
};

class Files
{
public:
    // Writes to a temporary file in the target's folder, flushes and fsyncs it, renames it over the target and
    // fsyncs the folder. On failure the target keeps its old content and the temporary file is removed. A target
    // that is there but is no regular file (a folder, a device, a socket) is refused before anything is written.
    static FileResult WriteAtomic(const std::filesystem::path& target, std::string_view content);

    // The two halves of WriteAtomic, for callers that move other files between them: Stage writes and fsyncs
    // the temporary file (refusing a target that is no regular file); Commit renames it over the target and
    // fsyncs the folder, or removes it on failure; Discard removes a staged file that will not be committed.
    static FileResult Stage(const std::filesystem::path& target, std::string_view content, StagedFile& staged);
    static FileResult Commit(const StagedFile& staged);
    static void Discard(const StagedFile& staged);

    // Removes from `folder` itself (no subfolder) the temporary files that a write killed half-way left beside
    // the named files (".<name>.XXXXXX", regular files only); nothing else is touched. Returns how many went.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::vector<std::string>& names);

    // Reads the whole file. A missing file fails with `missing` set.
    static FileReadResult Read(const std::filesystem::path& path);
};
} // namespace engine
