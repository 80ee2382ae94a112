// File steps shared by the save systems: folders, setting unreadable saves aside, the fixed log texts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Data::SaveSystem
{
class SaveFiles
{
public:
    static constexpr std::string_view SerializeFailed = "Failed to serialize. Reason: ";
    static constexpr std::string_view DeserializeFailed = "Failed to deserialize. Reason: ";

    // The save's full path: the data folder joined with the relative path ("Data/GameState").
    static std::filesystem::path Combine(const std::filesystem::path& dataFolder, std::string_view relativePath);
    // Creates the file's folder when missing; a failure is logged (the save that follows reports it again).
    static void CreateFolderOf(const std::filesystem::path& file);
    static bool Exists(const std::filesystem::path& file);

    // Renames each existing file to "<name>.unreadable-<UTC stamp>[-n]" beside it, so that the next saves cannot
    // overwrite it, and logs where it went. Returns the new paths.
    static std::vector<std::filesystem::path> SetAside(const std::vector<std::filesystem::path>& files);
};
} // namespace Dravik::Data::SaveSystem
