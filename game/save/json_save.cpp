/*
 * Stores a save as one text file: the caller's producer makes the text for an atomic write, and
 * the caller's parser consumes what is read back. Loading has three outcomes: no file gives a
 * plain false, a parsed file gives true, and a file that cannot be read or parsed is logged,
 * renamed aside and answered with false.
 */
#include "game/save/json_save.h"

#include "engine/core/log.h"
#include "engine/device/files.h"
#include "game/save/save_files.h"

#include <exception>

namespace Dravik::Data::SaveSystem
{
JsonSave::JsonSave(const std::filesystem::path& dataFolder, std::string_view relativePath)
    : _dataPath(SaveFiles::Combine(dataFolder, relativePath))
{
    SaveFiles::CreateFolderOf(_dataPath);
    SaveFiles::RemoveLeftovers({_dataPath});
}

bool JsonSave::SaveText(const Producer& produce)
{
    std::string text;
    try
    {
        text = produce();
    }
    catch (const std::exception& failure)
    {
        engine::Log::Error(std::string(SaveFiles::SerializeFailed) + failure.what());
        // Rethrown after logging, so a failed producer reaches the caller as an exception, while a
        // failed write is reported by false. Nothing has been written at this point.
        throw;
    }
    const engine::FileResult written = engine::Files::WriteAtomic(_dataPath, text);
    if (!written)
    {
        engine::Log::Error("Cannot write the save: " + written.error);
        return false;
    }
    return true;
}

bool JsonSave::LoadText(const Parser& parse)
{
    const engine::FileReadResult read = engine::Files::Read(_dataPath);
    if (read.missing)
    {
        return false;
    }
    SaveFiles::Failures failures;
    if (!read)
    {
        failures.Unreadable(_dataPath, read.error);
    }
    else
    {
        try
        {
            parse(read.content);
            return true;
        }
        catch (const OlderSaveFormat& older)
        {
            // Handlers are tried in order, so this one stands before std::exception to keep the
            // milder log level and the "older" suffix.
            failures.Older(_dataPath, older.what());
        }
        catch (const std::exception& failure)
        {
            failures.Unreadable(_dataPath, _dataPath.string() + ": " + failure.what());
        }
    }
    failures.Report();
    failures.SetAside();
    failures.ReportNewGame();
    return false;
}
} // namespace Dravik::Data::SaveSystem
