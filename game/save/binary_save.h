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
    // Temporary files that a killed save left beside the three are removed.
    BinarySave(const std::filesystem::path& dataFolder, std::string_view relativePath);

    // Writes the new save in full beside the old one, then rotates (save, else newer backup, to the older
    // backup), puts the new save in place and copies it to the newer backup. The text is produced before anything
    // is written, and a save that cannot be written moves no backup.
    bool SaveText(const Producer& produce) override;
    // Tries the save, the newer and the older backup in turn, each once; logs every failed read before the one
    // that succeeds and sets those files aside. A file of an older format counts as failed (with a warning). When
    // none can be used they are all set aside and the answer is false.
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
