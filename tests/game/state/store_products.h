// The store products of tests/fixtures/store (a few of every kind, one ship and five astronauts), loaded once
// per program and found by asset name.
#pragma once

#include "engine/assets/asset_database.h"
#include "game/config/game_data_assets.h"
#include "game/data/ship_data.h"
#include "game/data/store/astronaut_product_data.h"
#include "game/data/store/currency_product_data.h"
#include "game/data/store/free_relics_product_data.h"
#include "game/data/store/no_ads_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/science_points_product_data.h"
#include "game/data/store/ship_product_data.h"
#include "game/data/store/sl_astronaut_package_data.h"

#include <filesystem>

namespace store_test
{
using namespace Dravik::Data::Store;

inline engine::AssetDatabase& Products()
{
    static engine::AssetDatabase* database = []
    {
        auto* db = new engine::AssetDatabase();
        db->SetRoot(std::filesystem::path(OREBIT_FIXTURES_DIR) / "store");
        Dravik::Data::GameDataAssets::RegisterTypes(db->Factory());
        db->AddFamily("ships", "ShipData");
        db->AddFamily("store");
        db->AddFamily("astronauts");
        db->Load();
        return db;
    }();
    return *database;
}

template <class T> T& Product(const char* name) { return Products().Get<T>(name); }
} // namespace store_test
