// The first minutes of a new game played through taps only: a tap on the first deposit in the world buys it and
// opens its screen, the ship delivers, a tap on the base opens the resources screen, ore is sold by hand,
// automatic selling is switched on by holding the row, and the mine rate is upgraded with the earnings.
#include "engine/assets/asset_database.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/temp_folder.h"
#include "engine/testing/driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_assets.h"
#include "framework/menus/menu_manager.h"
#include "game/core/deposit.h"
#include "game/core/game_session.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"
#include "ui/hud/shared_menu_prefab.h"
#include "ui/screens/buildings/building_menu_prefab.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/menu_world.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/screens/resources/resources_menu_prefab.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Dravik::State::GameState;
using Dravik::UI::Menus::DepositMenu;
using Dravik::UI::Menus::ResourcesMenu;

// Steps the session every frame, as the scene root does.
class SessionPump : public engine::Component
{
public:
    explicit SessionPump(Dravik::Core::GameSession& session) : _session(session) {}
    void Update() override { _session.Update(); }

private:
    Dravik::Core::GameSession& _session;
};

class FirstMinutesTest : public ::testing::Test
{
protected:
    FirstMinutesTest() : game_(false)
    {
        game_.near0.UpdateCost(40.0f);
        game_.near0.UpdateBaseMineRate(2.0f);
        game_.far0.UpdateCost(4000.0f);
        for (Dravik::Data::DepositData* deposit : {&game_.near0, &game_.far0, &game_.tier1})
        {
            depositNumbers_.push_back({deposit, deposit->Cost(), deposit->BaseMineRate()});
        }
        // Around the base and, like it, above where the open screens cover the planet.
        const glm::vec3 places[] = {{-9.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -6.0f}};
        for (int i = 0; i < 3; ++i)
        {
            placements_.AddChild("Place" + std::to_string(i)).SetPosition(places[i]);
        }
        assets_.SetRoot(OREBIT_SOURCE_DIR "/tests/ui/playthrough/data");
        Halbrook::UI::MenuAssets::Register(assets_);
        assets_.Load();
        Dravik::UI::Menus::DepositMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::ResourcesMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::BuildingMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::RegisterShellMenus(prefabs_);
    }

    // The designer's own values, not the remote defaults, which know nothing of these small deposits. Set after
    // the session has applied the remote values (a release build always applies them), so every build plays
    // the same game.
    void UseTheTestNumbers()
    {
        const nlohmann::ordered_json fields = {{"_mineRateFactors", {1.0, 0.5}},
                                               {"_shipSpeedFactors", {1.0, 0.0, 0.0}},
                                               {"_shipCargoFactors", {10.0, 0.0, 0.0}},
                                               {"_upgradeCostFactors", {2.0, 1.5}},
                                               {"_startSoftCurrency", 100},
                                               // Hit spots: the base at the centre, a deposit's parts beside it.
                                               {"_shipPosition", {0, 0, 0}},
                                               {"shipRadius", 2.0},
                                               {"_depositRadius", 1.5},
                                               {"_minerRadius", 1.0},
                                               {"_minerOffsetFromDeposit", {0, 0, 2}},
                                               {"_priceObjectRadius", 1.0},
                                               {"_depositPriceOffsetFromDeposit", {0, 0, -2}}};
        game_.config.Read(engine::FieldReader(fields, "first minutes"));
        // Reading the fields starts the definition lists afresh: the small game's are put back.
        game_.config.SetOres({&game_.iron, &game_.gold, &game_.copper});
        game_.config.SetAlloys({&game_.steel, &game_.bronze});
        game_.config.SetItems({&game_.gear});
        game_.config.SetDeposits({&game_.near0, &game_.far0, &game_.tier1});
        game_.config.SetShips({&game_.first, &game_.second});
        game_.config.SetAstronauts(game_.Astronauts());
        game_.config.SetTutorialData({&game_.intro, &game_.secondIntro});
        game_.config.SetResearch({&game_.root, &game_.explorer1, &game_.explorer2});
        game_.config.SetAstronautUpgradeConfig({{1, 0, 0}, {2, 3, 0}, {4, 5, 0}});
        game_.config.SetDistanceScale(2.0f);
        // The remote values price deposits by name; these have none, so each gets its own numbers back.
        for (const DepositNumbers& numbers : depositNumbers_)
        {
            numbers.deposit->UpdateCost(numbers.cost);
            numbers.deposit->UpdateBaseMineRate(numbers.mineRate);
        }
    }

    GameState& NewGame()
    {
        session_ = std::make_unique<Dravik::Core::GameSession>(game_.config, temp_.Path(), driver_.Clock(), random_);
        UseTheTestNumbers();
        GameState& state = session_->LoadState(&placements_);
        session_->Play();
        engine::Scene& scene = driver_.Boot([](engine::Scene&) {});
        scene.CreateNode("Game").AddComponent<SessionPump>(*session_);
        engine::Node& canvasNode = scene.CreateNode("Canvas");
        auto& canvas = canvasNode.AddComponent<engine::Canvas>();
        canvas.SetScreenSizeOverride(glm::vec2(1080.0f, 1920.0f));
        engine::EventSystem& events = engine::testing::EnsureUi(driver_);
        manager_ = &world_.Build(driver_, canvas, events, assets_, prefabs_, {0.0f, 60.0f, 26.0f});
        driver_.Step();
        return state;
    }

    // A finger on the world over the planet point, as a player taps: it must land on the world, not on a screen.
    void TapWorld(glm::vec3 planetPoint)
    {
        const glm::vec2 at = world_.FingerFor(planetPoint);
        engine::Node* hit = engine::testing::Tap(driver_, at);
        ASSERT_EQ(hit, nullptr) << "the tap meant for the world hit " << hit->Path();
    }

    void TapOn(engine::Node& node)
    {
        engine::testing::EnsureUi(driver_);
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        const glm::vec2 at = engine::testing::ScreenPoint(node);
        engine::Node* hit = engine::testing::HitAt(driver_, at);
        ASSERT_NE(hit, nullptr) << node.Path();
        ASSERT_TRUE(hit->IsChildOf(node)) << node.Path() << " is covered by " << hit->Path();
        engine::testing::Tap(driver_, at);
    }

    // Plays in one-second slices until the condition holds or the time runs out.
    template <class Condition> bool PlayUntil(Condition condition, double seconds)
    {
        for (double t = 0.0; t < seconds && !condition(); t += 1.0)
        {
            driver_.Advance(1.0);
        }
        return condition();
    }

    tiny::TinyGame game_;
    struct DepositNumbers
    {
        Dravik::Data::DepositData* deposit;
        float cost;
        float mineRate;
    };
    std::vector<DepositNumbers> depositNumbers_;
    testing_device::TempFolder temp_;
    engine::testing::Driver driver_;
    engine::Random random_{99};
    engine::Node placements_{"DepositsPositionContainer"};
    engine::AssetDatabase assets_;
    engine::PrefabRegistry prefabs_;
    std::unique_ptr<Dravik::Core::GameSession> session_;
    ScreenTests::MenuWorld world_;
    Dravik::UI::MenuService* manager_ = nullptr;
};

TEST_F(FirstMinutesTest, BuyDeliverSellAutomateAndUpgrade)
{
    GameState& state = NewGame();
    ASSERT_FALSE(state.Deposits.empty());
    Dravik::State::DepositState& first = *state.Deposits[0];
    ASSERT_FALSE(first.Active);
    const double startCash = state.Wallet.SoftCurrency;
    ASSERT_GE(startCash, 40.0) << "the first deposit must be affordable at the start";
    auto* events = Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::Events::GameEvents>();
    int deliveries = 0;
    auto delivered = events->Resources.Delivered.Connect([&deliveries](auto*, double, auto*) { ++deliveries; });

    ASSERT_TRUE(manager_->IsReady());
    DepositMenu& depositMenu = manager_->GetMenu<DepositMenu>();
    TapWorld(first.Position);
    driver_.Advance(1.0);
    ASSERT_TRUE(depositMenu.IsOpen());
    ASSERT_EQ(manager_->CurrentMenu(), &depositMenu);
    EXPECT_TRUE(first.Active) << "an affordable deposit is bought when put on the screen";
    EXPECT_DOUBLE_EQ(state.Wallet.SoftCurrency, startCash - 40.0) << "paid for";

    ASSERT_TRUE(PlayUntil([&] { return deliveries > 0; }, 120.0)) << "no delivery within two minutes";
    ASSERT_FALSE(state.Resources.Ores.empty());
    auto& iron = *state.Resources.Ores[0];
    ASSERT_GE(iron.Amount(), 1.0);

    // Sell by hand from the resources screen: a tap on the base closes the deposit screen and opens it.
    auto& resources = manager_->GetMenu<ResourcesMenu>();
    TapWorld(game_.config.ShipPosition());
    driver_.Advance(1.0);
    ASSERT_EQ(manager_->CurrentMenu(), &resources);
    EXPECT_FALSE(depositMenu.IsActive());
    engine::Node& row = resources.SceneObject().Find("_tabList/Ores/_content")->Child(0);
    TapOn(row);
    ASSERT_EQ(resources.SelectedItem(), &iron);
    driver_.Step();
    const double stock = iron.Amount();
    const double cashBeforeSale = state.Wallet.SoftCurrency;
    TapOn(*resources.SceneObject().Find("_slider/SellButton"));
    EXPECT_LT(iron.Amount(), 1.0) << "the whole units were sold";
    EXPECT_NEAR(state.Wallet.SoftCurrency - cashBeforeSale, std::trunc(stock) * iron.Value(), 1e-6);

    // Hold the row past the time-out: automatic selling turns on.
    engine::testing::Hold(driver_, row, game_.config.HoldTimeout() + 0.5);
    driver_.Step(2);
    ASSERT_TRUE(iron.Auto());

    const double upgradeCost = Dravik::Core::Deposit::GetMineRateCost(first);
    ASSERT_TRUE(PlayUntil([&] { return state.Wallet.SoftCurrency >= upgradeCost; }, 600.0))
        << "automatic selling did not earn " << upgradeCost << " in ten minutes";

    TapWorld(first.Position);
    driver_.Advance(1.0);
    ASSERT_TRUE(depositMenu.IsOpen());
    TapOn(*depositMenu.SceneObject().Find("_depositUpgradesList/MineRate/_button"));
    EXPECT_EQ(first.MineRateLevel, 2);
    EXPECT_EQ(engine::testing::Text(*depositMenu.SceneObject().Find("_depositUpgradesList/MineRate/_level")), "LVL 2");
}
} // namespace
