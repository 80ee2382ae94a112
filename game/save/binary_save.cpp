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

    if (SaveFiles::Exists(_dataPath))
    {
        MoveOver(_dataPath, _dataPathBackupOld);
    }
    else if (SaveFiles::Exists(_dataPathBackup))
    {
        MoveOver(_dataPathBackup, _dataPathBackupOld);
    }

    const engine::FileResult written = engine::Files::WriteAtomic(_dataPath, stream);
    if (!written)
    {
        engine::Log::Error("Cannot write the save: " + written.error);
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

    std::vector<std::string> failures;
    for (const std::filesystem::path& file : present)
    {
        const engine::FileReadResult read = engine::Files::Read(file);
        if (!read)
        {
            failures.push_back(read.error);
            continue;
        }
        try
        {
            parse(RecordStream::Read(read.content));
        }
        catch (const std::exception& failure)
        {
            failures.push_back(file.string() + ": " + failure.what());
            continue;
        }
        for (const std::string& reason : failures)
        {
            engine::Log::Error(std::string(SaveFiles::DeserializeFailed) + reason);
        }
        return true;
    }

    for (const std::string& reason : failures)
    {
        engine::Log::Error(std::string(SaveFiles::DeserializeFailed) + reason);
    }
    SaveFiles::SetAside(present);
    engine::Log::Error("No save file could be read; a new game starts");
    return false;
}
} // namespace Dravik::Data::SaveSystem
