// Settings persisted as one JSON object in "settings.json" in the data folder.
#pragma once

#include "engine/device/memory_settings.h"

#include <cstdint>
#include <filesystem>

namespace engine
{
class FileSettings : public MemorySettings
{
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 16;

    // Removes the temporary files a killed save left, then loads the file if there is one. A file that cannot be
    // read or parsed, is larger than kMaxFileBytes or nested deeper than kMaxDepth is moved aside to
    // "settings.json.bad-<UTC stamp>" (so no later save or later bad file can destroy it) and the settings start
    // empty, with one warning.
    explicit FileSettings(const std::filesystem::path& dataFolder);
    // Saves unsaved changes, as a game quitting normally expects its settings kept.
    ~FileSettings() override;

    // Writes through Files::WriteAtomic.
    FileResult Save() override;

    const std::filesystem::path& Path() const { return _path; }

private:
    void Load();

    std::filesystem::path _path;
};
} // namespace engine
