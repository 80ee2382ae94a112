// The save as a record stream holding the JSON text, with two rolling backups ("Backup" newer, "BackupOld" older).
#pragma once

#include "game/save/i_save_system.h"

#include <filesystem>
#include <string_view>

namespace Dravik::Data::SaveSystem
{
class BinarySave : public ISaveSystem
{
public:
    // `relativePath` is under `dataFolder` ("Data/GameState"); the backups append "Backup" and "BackupOld" to it.
    BinarySave(const std::filesystem::path& dataFolder, std::string_view relativePath);

    // Rotates (save, else newer backup, to the older backup), writes the save, copies it to the newer backup.
    // Every file is written atomically, and the text is produced before anything moves.
    bool SaveText(const Producer& produce) override;
    // Tries the save, the newer and the older backup in turn, each once; logs every failed read before the one
    // that succeeds. When none can be read they are set aside and the answer is false.
    bool LoadText(const Parser& parse) override;

    const std::filesystem::path& DataPath() const { return _dataPath; }
    const std::filesystem::path& BackupPath() const { return _dataPathBackup; }
    const std::filesystem::path& BackupOldPath() const { return _dataPathBackupOld; }

private:
    std::filesystem::path _dataPath;
    std::filesystem::path _dataPathBackupOld;
    std::filesystem::path _dataPathBackup;
};
} // namespace Dravik::Data::SaveSystem
