// The real mission content: the list the indexing needs, a text per mission, and objectives a player can meet.
#include "engine/assets/asset_database.h"
#include "game/boosts/boost_assets.h"
#include "game/config/game_data_assets.h"
#include "game/missions/mission_assets.h"
#include "game/missions/mission_definition.h"
#include "game/missions/mission_system.h"
#include "game/missions/objectives/buy_deposit.h"
#include "game/missions/objectives/discover_resource.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
// Loads the data in the order it depends on: types and families are registered, Load reads them,
// and Bind then works on the loaded config. The config pointer refers to an object obtained from
// the database, so it must not be used after this struct is gone.
struct RealContent
{
    engine::AssetDatabase database;
    Dravik::Data::GameConfig* config = nullptr;

    RealContent()
    {
        Dravik::Data::GameDataAssets::Register(database);
        // The crates name boosts: the boost family is loaded as the game loads it.
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(database.Factory());
        Dravik::Data::Boosts::BoostAssets::AddFamilies(database);
        Dravik::Data::Missions::MissionAssets::Register(database);
        // Has to follow all three registrations, as the config fetched next and the binding of the
        // missions both build on what was loaded.
        database.Load();
        config = &Dravik::Data::GameDataAssets::Config(database);
        Dravik::Data::Missions::MissionAssets::Bind(database, *config);
    }
};
} // namespace

// Comparing with an empty list, and not just asking whether it is empty, makes a failure print the
// messages that CheckMissionList returned.
TEST(MissionContentTest, TheListIsExactlyWhatTheIndexingNeeds)
{
    RealContent content;
    EXPECT_EQ(Dravik::Core::MissionSystem::CheckMissionList(*content.config), std::vector<std::string>{});
}

TEST(MissionContentTest, EveryMissionHasAnEnglishText)
{
    RealContent content;
    std::ifstream file(engine::AssetDatabase::DefaultRoot() / "locales" / "en" / "Missions.json");
    // Stops the test here, because parsing a stream that did not open would throw and hide the
    // reason.
    ASSERT_TRUE(file) << "data/locales/en/Missions.json is missing";
    const nlohmann::json texts = nlohmann::json::parse(file);
    // Text keys count from one: the mission at index 0 has the key MID#1, so the loop runs up to
    // and including the size.
    for (std::size_t i = 1; i <= content.config->Missions().size(); ++i)
    {
        const std::string key = "MID#" + std::to_string(i);
        // Must stop the test when the key is absent, since reading a missing key from a const JSON
        // object is undefined.
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
}

TEST(MissionContentTest, NamedDepositsAndDiscoveriesExistInTheWorld)
{
    RealContent content;
    namespace O = Dravik::Data::Missions::Objectives;
    for (Dravik::Data::Missions::MissionData* mission : content.config->Missions())
    {
        const auto* record = Dravik::Data::Missions::MissionDefinition::Of(mission);
        // The record is dereferenced just below, so a mission without one ends the test at once.
        ASSERT_NE(record, nullptr);
        SCOPED_TRACE(mission->Name());
        // An objective that names no deposit is passed over, as it can be met by buying another
        // one.
        if (const auto* buy = dynamic_cast<const O::BuyDepositData*>(record->Objective()); buy && buy->Deposit())
        {
            EXPECT_EQ(buy->Deposit()->Level(), 0) << "a named deposit must be of tier 0, placed in a new game";
        }
        if (const auto* discover = dynamic_cast<const O::DiscoverResourceData*>(record->Objective()))
        {
            bool mined = false;
            for (const Dravik::Data::DepositData* deposit : content.config->Deposits())
            {
                for (const auto& yield : deposit->Ores())
                {
                    // Once a match is found the flag stays true, whatever later yields contain.
                    // One deposit with the wanted ore is enough.
                    mined = mined || yield.Ore() == discover->Resource();
                }
            }
            EXPECT_TRUE(mined) << "no deposit yields " << discover->Resource()->Name();
        }
    }
}
