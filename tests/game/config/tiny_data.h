// A tiny designer data set (two ores, two deposits, two astronauts, two crates, a few products) loaded through
// the real asset database.
#pragma once

#include "engine/assets/asset_database.h"
#include "game/config/game_data_assets.h"

#include <filesystem>
#include <memory>

namespace testing_gamedata
{
inline std::filesystem::path TinyFixture()
{
    // From the source tree's tests folder, not __FILE__: a compiler cache may hand the compiler relative paths.
    return std::filesystem::path(OREBIT_FIXTURES_DIR).parent_path() / "game" / "config" / "fixtures" / "tiny";
}

struct TinyData
{
    engine::AssetDatabase database;
    Dravik::Data::GameConfig* config = nullptr;

    TinyData()
    {
        database.SetRoot(TinyFixture());
        Dravik::Data::GameDataAssets::Register(database);
        database.Load();
        config = &Dravik::Data::GameDataAssets::Config(database);
    }
};
} // namespace testing_gamedata
