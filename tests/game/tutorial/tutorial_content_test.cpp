// The tutorials as data: the game's own content in data/ (order, kinds, texts and screens it names), and the data
// check that refuses a tutorial without a trigger or steps, and kinds it does not know.
#include "engine/assets/asset_database.h"
#include "engine/device/temp_folder.h"
#include "game/config/game_config.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/data/tutorial/tutorial_step.h"
#include "game/setup/game_assets.h"
#include "game/tutorial/objectives/on_open_menu_tutorial_objective.h"
#include "game/tutorial/objectives/purchase_deposit.h"
#include "game/tutorial/triggers/first_init_tutorial_trigger.h"
#include "game/tutorial/triggers/unlock_deposit_with_x_ores.h"
#include "game/tutorial/tutorial_assets.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <typeinfo>

namespace
{
using namespace Dravik::Tutorial;

// Checks the tutorials as loaded data, without running the tutorial system. The first test loads
// the game's own assets and follows the links from tutorials to triggers, steps, objectives, texts
// and menus; the second writes small broken record files and expects the load to throw an error
// naming the bad field. ReadJson serves the first test by reading texts and menu settings straight
// from disk, and a file that is absent or malformed makes the parser throw, which fails the test.
nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return nlohmann::json::parse(file);
}

TEST(TutorialContentTest, TheGameStartsWithTheIntroductionThenTheFirstDepositAndEveryStepHasAText)
{
    engine::AssetDatabase database;
    // Record types have to be known before Load can create them, and Bind takes the configuration
    // from the loaded database, so these calls keep this order.
    Dravik::Setup::GameAssets::Register(database);
    database.Load();
    Dravik::Data::GameConfig& config = Dravik::Setup::GameAssets::Bind(database);
    const std::vector<::TutorialData*>& tutorials = config.TutorialData();
    // An assertion rather than an expectation, because the lines below index the first two
    // tutorials.
    ASSERT_EQ(tutorials.size(), 6u)
        << "introduction, first deposit and upgrade, selling, first mission, first smelt, first research";
    ASSERT_NE(tutorials[0]->Trigger(), nullptr);
    // typeid on the dereferenced pointer gives the object's real class and asks for an exact
    // match, so a derived trigger would fail. It would throw on null, hence the check before it.
    EXPECT_EQ(typeid(*tutorials[0]->Trigger()), typeid(TutorialTriggers::FirstInitTutorialTrigger))
        << "the HUD waits on the first tutorial: the introduction";
    const ::TutorialStep& lastIntro = *tutorials[0]->TutorialSteps().back();
    ASSERT_NE(dynamic_cast<TutorialObjectives::PurchaseDeposit*>(lastIntro.Objective()), nullptr)
        << "the introduction ends with the first deposit bought, so the overlay it leaves shown moves on at once";
    auto* second = dynamic_cast<TutorialTriggers::UnlockDepositWithXOres*>(tutorials[1]->Trigger());
    ASSERT_NE(second, nullptr) << "the second tutorial follows the first deposit";
    // Both references have to lead to the same deposit record: buying it completes the last
    // introduction step and also fires the second trigger.
    EXPECT_EQ(second->_depositData.Get(),
              dynamic_cast<TutorialObjectives::PurchaseDeposit*>(lastIntro.Objective())->_depositData.Get());

    const nlohmann::json texts = ReadJson(engine::AssetDatabase::DefaultRoot() / "locales" / "en" / "Tutorial.json");
    ASSERT_TRUE(texts.contains("IntroductionSequence"));
    EXPECT_NE(texts["IntroductionSequence"].get<std::string>().find("X1-00-B12"), std::string::npos)
        << "the greeting names the planet";
    // Menu names from all groups go into one set, since a step names a menu without its group.
    std::set<std::string> menus;
    const nlohmann::json settings = ReadJson(engine::AssetDatabase::DefaultRoot() / "ui" / "ui_settings.json");
    for (const auto& group : settings["m_groupsMenus"])
    {
        for (const auto& name : group["menuList"])
        {
            menus.insert(name.get<std::string>());
        }
    }
    EXPECT_TRUE(menus.contains("TutorialMenu"));
    for (const ::TutorialData* tutorial : tutorials)
    {
        for (const auto& step : tutorial->TutorialSteps())
        {
            SCOPED_TRACE(step->Name());
            EXPECT_TRUE(texts.contains(step->Name())) << "no English text for the step";
            // Stops at a step without an objective. A null would go through the cast below as if
            // it were just another kind of objective, and the gap would pass unseen there.
            ASSERT_NE(step->Objective(), nullptr);
            if (auto* open = dynamic_cast<TutorialObjectives::OnOpenMenuTutorialObjective*>(step->Objective()))
            {
                EXPECT_TRUE(menus.contains(open->_menuTarget)) << "names a menu the game loads";
            }
        }
    }
}

TEST(TutorialContentTest, TheDataCheckRefusesWhatCannotRun)
{
    struct Case
    {
        const char* name;
        const char* records;
        const char* field; // named by the message
    };
    // Each row breaks one thing and keeps the rest of its records valid, so the message can be
    // tied to one field. The last two rows hold a step that no tutorial refers to: steps are
    // checked in their own right.
    const Case cases[] = {
        {"no trigger",
         R"([{"name": "T", "type": "TutorialData", "_tutorialSteps": ["S"]}, )"
         R"({"name": "S", "type": "TutorialStep", "_objective": {"type": "UpgradeDeposit"}}])",
         "_trigger"},
        {"no steps",
         R"([{"name": "T", "type": "TutorialData", "_trigger": {"type": "FirstSmelt"}, )"
         R"("_tutorialSteps": []}])",
         "_tutorialSteps"},
        {"unknown trigger",
         R"([{"name": "T", "type": "TutorialData", "_trigger": {"type": "Sometimes"}, )"
         R"("_tutorialSteps": ["S"]}, )"
         R"({"name": "S", "type": "TutorialStep", "_objective": {"type": "UpgradeDeposit"}}])",
         "_trigger.type"},
        {"unknown objective", R"([{"name": "S", "type": "TutorialStep", "_objective": {"type": "Wish"}}])",
         "_objective.type"},
        {"step without objective", R"([{"name": "S", "type": "TutorialStep"}])", "_objective"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing_device::TempFolder temp;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(temp.Path() / "tutorials.json") << c.records;
        engine::AssetDatabase database;
        database.SetRoot(temp.Path());
        TutorialAssets::RegisterTypes(database.Factory());
        TutorialAssets::AddFamilies(database);
        try
        {
            database.Load();
            // Reached when Load accepted the broken records, which is the failure this test looks
            // for.
            ADD_FAILURE() << "read";
        }
        catch (const engine::DataError& error)
        {
            // Another exception type would not be caught here and would fail the test too, so the
            // refusal has to be a DataError that names the field.
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}
} // namespace
