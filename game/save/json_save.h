// The save as one plain JSON text file.
#pragma once

#include "game/save/i_save_system.h"

#include <filesystem>
#include <string_view>

namespace Dravik::Data::SaveSystem
{
class JsonSave : public ISaveSystem
{
public:
    // `relativePath` is under `dataFolder` ("Data/GameState"); its folder is created when missing.
    JsonSave(const std::filesystem::path& dataFolder, std::string_view relativePath);

    bool SaveText(const Producer& produce) override;
    bool LoadText(const Parser& parse) override;

    const std::filesystem::path& DataPath() const { return _dataPath; }

private:
    std::filesystem::path _dataPath;
};
} // namespace Dravik::Data::SaveSystem
