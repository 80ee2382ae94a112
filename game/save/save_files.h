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

    // Renames each existing file to "<name>.<why>-<UTC stamp>[-n]" beside it ("unreadable", "older"), so that the
    // next saves cannot overwrite it, and logs where it went. Returns the new paths.
    static std::vector<std::filesystem::path> SetAside(const std::vector<std::filesystem::path>& files,
                                                       std::string_view why = "unreadable");
    // Removes what a save killed half-way left beside these files (their temporary files), nothing else.
    static void RemoveLeftovers(const std::vector<std::filesystem::path>& files);

    // The files of one load that could not be used: unreadable ones (errors) and readable ones of an older
    // format (warnings).
    class Failures
    {
    public:
        void Unreadable(const std::filesystem::path& file, std::string reason);
        void Older(const std::filesystem::path& file, std::string reason);
        // Logs each failure: "Failed to deserialize. Reason: ..." as an error, an older format as a warning.
        void Report() const;
        // Keeps every failed file aside: unreadable ones as "<name>.unreadable-<stamp>", older ones as
        // "<name>.older-<stamp>".
        void SetAside() const;
        // The closing line when no file could be used.
        void ReportNewGame() const;

    private:
        struct Entry
        {
            std::filesystem::path file;
            std::string reason;
            bool older = false;
        };
        std::vector<Entry> _entries;
    };
};
} // namespace Dravik::Data::SaveSystem
