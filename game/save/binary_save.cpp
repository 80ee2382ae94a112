#include "game/save/binary_save.h"

#include "engine/core/log.h"
#include "engine/device/files.h"
#include "game/save/record_stream.h"
#include "game/save/save_files.h"

#include <exception>
#include <system_error>
#include <vector>

namespace Dravik::Data::SaveSystem
{
namespace
{
void MoveOver(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A rename replaces the target in one step, so the older backup is never missing and new at the same time.
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
    {
        engine::Log::Error("Cannot move '" + from.string() + "' to '" + to.string() + "': " + error.message());
    }
}
} // namespace

BinarySave::BinarySave(const std::filesystem::path& dataFolder, std::string_view relativePath)
    : _dataPath(SaveFiles::Combine(dataFolder, relativePath)),
      _dataPathBackupOld(SaveFiles::Combine(dataFolder, std::string(relativePath) + "BackupOld")),
      _dataPathBackup(SaveFiles::Combine(dataFolder, std::string(relativePath) + "Backup"))
{
    SaveFiles::CreateFolderOf(_dataPath);
    SaveFiles::CreateFolderOf(_dataPathBackupOld);
    SaveFiles::CreateFolderOf(_dataPathBackup);
    SaveFiles::RemoveLeftovers({_dataPath, _dataPathBackup, _dataPathBackupOld});
}

bool BinarySave::SaveText(const Producer& produce)
{
    // Produced first: a state that cannot be written leaves every file as it was.
    std::string text;
    try
    {
        text = produce();
    }
    catch (const std::exception& failure)
    {
        engine::Log::Error(std::string(SaveFiles::SerializeFailed) + failure.what());
        throw;
    }
    const std::string stream = RecordStream::Write(text);

    // The new save is on the disk in full before any backup moves: a save that cannot be written costs none.
    engine::StagedFile staged;
    if (const engine::FileResult written = engine::Files::Stage(_dataPath, stream, staged); !written)
    {
        engine::Log::Error("Cannot write the save: " + written.error);
        return false;
    }
    if (SaveFiles::Exists(_dataPath))
    {
        MoveOver(_dataPath, _dataPathBackupOld);
    }
    else if (SaveFiles::Exists(_dataPathBackup))
    {
        MoveOver(_dataPathBackup, _dataPathBackupOld);
    }
    if (const engine::FileResult placed = engine::Files::Commit(staged); !placed)
    {
        engine::Log::Error("Cannot write the save: " + placed.error);
        return false;
    }
    const engine::FileResult copied = engine::Files::WriteAtomic(_dataPathBackup, stream);
    if (!copied)
    {
        engine::Log::Error("Cannot write the save's backup: " + copied.error);
        return false;
    }
    return true;
}

bool BinarySave::LoadText(const Parser& parse)
{
    std::vector<std::filesystem::path> present;
    for (const std::filesystem::path* file : {&_dataPath, &_dataPathBackup, &_dataPathBackupOld})
    {
        if (SaveFiles::Exists(*file))
        {
            present.push_back(*file);
        }
    }
    if (present.empty())
    {
        return false;
    }

    SaveFiles::Failures failures;
    for (const std::filesystem::path& file : present)
    {
        const engine::FileReadResult read = engine::Files::Read(file);
        if (!read)
        {
            failures.Unreadable(file, read.error);
            continue;
        }
        try
        {
            parse(RecordStream::Read(read.content));
        }
        catch (const OlderSaveFormat& older)
        {
            failures.Older(file, older.what());
            continue;
        }
        catch (const std::exception& failure)
        {
            failures.Unreadable(file, file.string() + ": " + failure.what());
            continue;
        }
        // The files that failed go aside now: the next saves would rotate them over the good backups.
        failures.Report();
        failures.SetAside();
        return true;
    }

    failures.Report();
    failures.SetAside();
    failures.ReportNewGame();
    return false;
}
} // namespace Dravik::Data::SaveSystem
