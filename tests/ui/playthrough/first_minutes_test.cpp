// The first minutes of a new game played through taps only: the introduction plays and its texts are tapped
// through, a tap on the first deposit the hand points at buys it and opens its screen (the HUD's bars come in), the
// first-deposit tutorial is tapped through (the HUD's buttons come in, both tutorials are saved complete), the ship
// delivers, a tap on the base opens the resources screen, ore is sold by hand, automatic selling is switched on by
// holding the row, and the mine rate is upgraded with the earnings.
#include "engine/assets/asset_database.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/temp_folder.h"
#include "engine/testing/driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_assets.h"
#include "framework/menus/menu_manager.h"
#include "game/core/deposit.h"
#include "game/core/game_session.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"
#include "game/state/tutorial_state.h"
#include "game/tutorial/objectives/purchase_deposit.h"
#include "game/tutorial/objectives/tap_anywhere_tutorial_objective.h"
#include "game/tutorial/triggers/first_init_tutorial_trigger.h"
#include "game/tutorial/triggers/unlock_deposit_with_x_ores.h"
#include "game/tutorial/tutorial_system.h"
#include "ui/hud/shared_menu.h"
#include "ui/hud/shared_menu_prefab.h"
#include "ui/screens/buildings/building_menu_prefab.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/menu_world.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/screens/resources/resources_menu_prefab.h"
#include "ui/screens/tutorial/tutorial_menu.h"
#include "ui/screens/tutorial/tutorial_menu_prefab.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using Dravik::State::GameState;
using Dravik::UI::Menus::DepositMenu;
using Dravik::UI::Menus::ResourcesMenu;
using Dravik::UI::Menus::TutorialMenu;
namespace Objectives = Dravik::Tutorial::TutorialObjectives;
namespace Triggers = Dravik::Tutorial::TutorialTriggers;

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
        assets_.SetRoot(OREBIT_SOURCE_DIR "/tests/ui/playthrough/first_minutes_data");
        Halbrook::UI::MenuAssets::Register(assets_);
        assets_.Load();
        Dravik::UI::Menus::DepositMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::ResourcesMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::BuildingMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::RegisterShellMenus(prefabs_);
        Dravik::UI::Menus::TutorialMenuPrefab::Register(prefabs_);
        SetUpTutorials();
    }

    // The introduction (it starts the game and ends with the first deposit bought) and the first-deposit
    // tutorial, the two the HUD waits on.
    void SetUpTutorials()
    {
        game_.intro.SetTrigger(std::make_shared<Triggers::FirstInitTutorialTrigger>());
        auto purchase = std::make_shared<Objectives::PurchaseDeposit>();
        purchase->_depositData = engine::AssetRef<Dravik::Data::DepositData>("near", &game_.near0);
        game_.intro.SetTutorialSteps({Step("Welcome to the rock, Commander.", Tap()),
                                      Step("Ore is everywhere here. Tap to go on.", Tap()),
                                      Step("Tap the deposit to claim it.", purchase)});
        auto bought = std::make_shared<Triggers::UnlockDepositWithXOres>();
        bought->_depositData = engine::AssetRef<Dravik::Data::DepositData>("near", &game_.near0);
        game_.secondIntro.SetTrigger(bought);
        game_.secondIntro.SetTutorialSteps({Step("Claimed! The drill is at work.", Tap()),
                                            Step("Ships bring the <color=#3DDC84>ore</color> home.", Tap())});
    }

    static std::shared_ptr<Objectives::TutorialObjective> Tap()
    {
        return std::make_shared<Objectives::TapAnywhereTutorialObjective>();
    }

    engine::AssetRef<::TutorialStep> Step(const char* text, std::shared_ptr<Objectives::TutorialObjective> objective)
    {
        steps_.push_back(std::make_unique<::TutorialStep>());
        steps_.back()->SetText(text);
        steps_.back()->SetObjective(std::move(objective));
        return engine::AssetRef<::TutorialStep>("", steps_.back().get());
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
        session_->SetSystemFactory(Dravik::Core::GameSystem::Tutorial, [](Corvane::Services::ServiceLocator& services)
                                   { services.Register<Dravik::Tutorial::TutorialSystem>(); });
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

    // The text is typed, and a tap anywhere is taken.
    bool WaitsForTap(TutorialMenu& tutorial) const
    {
        engine::Node* area = tutorial.SceneObject().Find("Content/_tapAnywhere");
        return !tutorial.IsIntroductionRunning() && !tutorial.IsChangingText() && tutorial.CurrentText() &&
               tutorial.CurrentTextIterator() > tutorial.CurrentText()->Length() && area != nullptr &&
               area->IsActiveInHierarchy();
    }

    // Plays in short slices until the overlay waits for a tap, then taps it as a player would.
    void TapThrough(TutorialMenu& tutorial)
    {
        for (double t = 0.0; t < 30.0 && !WaitsForTap(tutorial); t += 0.1)
        {
            driver_.Advance(0.1);
        }
        engine::Node* area = tutorial.SceneObject().Find("Content/_tapAnywhere");
        ASSERT_TRUE(WaitsForTap(tutorial))
            << "the overlay never asked for a tap: introduction " << tutorial.IsIntroductionRunning() << ", typing "
            << tutorial.IsChangingText() << ", tap area " << (area != nullptr && area->IsActiveInHierarchy())
            << ", shown " << tutorial.IsActive() << ", text '" << tutorial.GetParts().transmissionText->Text() << "'";
        TapOn(*tutorial.SceneObject().Find("Content/_tapAnywhere"));
        driver_.Step();
    }

    tiny::TinyGame game_;
    struct DepositNumbers
    {
        Dravik::Data::DepositData* deposit;
        float cost;
        float mineRate;
    };
    std::vector<DepositNumbers> depositNumbers_;
    std::vector<std::unique_ptr<::TutorialStep>> steps_;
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
    auto& hud = manager_->GetMenu<Dravik::UI::Menus::SharedMenu>();
    auto& tutorial = manager_->GetMenu<TutorialMenu>();
    const auto& bars = hud.GetParts();
    engine::Node& settings = bars.settingsBtn->GetNode();

    // The introduction: the dark screen with the greeting, then the overlay slides in with the first text.
    driver_.Advance(0.5);
    EXPECT_TRUE(tutorial.IsIntroductionRunning());
    EXPECT_TRUE(tutorial.GetParts().blockEverything->IsActiveSelf()) << "nothing is tappable during it";
    EXPECT_FALSE(state.ShowIntroduction) << "played once per player";
    EXPECT_FALSE(bars.topBar->IsActiveSelf());
    TapThrough(tutorial);
    TapThrough(tutorial);

    // The hand points at the first deposit, which the camera has flown to; a tap there buys it.
    for (double t = 0.0; t < 5.0 && !tutorial.Indicator(0)->IsActiveSelf(); t += 0.1)
    {
        driver_.Advance(0.1);
    }
    ASSERT_TRUE(tutorial.Indicator(0)->IsActiveSelf())
        << "step " << (*state.Tutorials)[0]->CurrentTutorialStep << ", camera held "
        << world_.mainCamera->stopUpdatingForTutorial << ", flying " << world_.mainCamera->IsFlying();
    ASSERT_TRUE(world_.mainCamera->stopUpdatingForTutorial) << "the camera is held on the deposit";
    DepositMenu& depositMenu = manager_->GetMenu<DepositMenu>();
    TapWorld(first.Position);
    driver_.Advance(1.0);
    ASSERT_TRUE(depositMenu.IsOpen());
    ASSERT_EQ(manager_->CurrentMenu(), &depositMenu);
    EXPECT_TRUE(first.Active) << "an affordable deposit is bought when put on the screen";
    EXPECT_DOUBLE_EQ(state.Wallet.SoftCurrency, startCash - 40.0) << "paid for";
    ASSERT_TRUE(state.Tutorials && state.Tutorials->size() == 2u);
    EXPECT_TRUE((*state.Tutorials)[0]->IsComplete);
    EXPECT_FALSE(tutorial.Indicator(0)->IsActiveSelf());
    EXPECT_FALSE(world_.mainCamera->stopUpdatingForTutorial) << "the camera is free again";
    EXPECT_TRUE(bars.topBar->IsActiveSelf()) << "the bars come in with the first deposit";
    EXPECT_FALSE(settings.IsActiveSelf()) << "the settings wait for the second tutorial";

    // The first-deposit tutorial follows at once and is tapped through; then the overlay goes.
    TapThrough(tutorial);
    TapThrough(tutorial);
    EXPECT_TRUE((*state.Tutorials)[1]->IsComplete);
    driver_.Advance(1.0);
    EXPECT_FALSE(tutorial.IsActive()) << "a triggered tutorial hides the overlay when done";
    EXPECT_TRUE(settings.IsActiveSelf()) << "the HUD's buttons come in with the second tutorial";
    ASSERT_TRUE(session_->SaveState());
    std::unique_ptr<GameState> saved = session_->SaveSystem().Load<GameState>();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->Tutorials && saved->Tutorials->size() == 2u);
    EXPECT_TRUE((*saved->Tutorials)[0]->IsComplete && (*saved->Tutorials)[1]->IsComplete) << "both are saved";
    EXPECT_FALSE(saved->ShowIntroduction);

    ASSERT_TRUE(PlayUntil([&] { return deliveries > 0; }, 120.0)) << "no delivery within two minutes";
    ASSERT_FALSE(state.Resources.Ores.empty());
    auto& iron = *state.Resources.Ores[0];
    ASSERT_GE(iron.Amount(), 1.0);

    // The tutorial flew the camera to the deposit, which put the base under the open screen: swipe it away.
    const glm::vec2 onScreen = engine::testing::ScreenPoint(depositMenu.SceneObject());
    engine::testing::Swipe(driver_, onScreen, onScreen - glm::vec2(0.0f, 600.0f));
    driver_.Advance(1.0);
    ASSERT_FALSE(depositMenu.IsActive()) << "a downward swipe closes the deposit screen";

    // Sell by hand from the resources screen: a tap on the base opens it.
    auto& resources = manager_->GetMenu<ResourcesMenu>();
    TapWorld(game_.config.ShipPosition());
    driver_.Advance(1.0);
    ASSERT_EQ(manager_->CurrentMenu(), &resources);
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

    const glm::vec2 onResources = engine::testing::ScreenPoint(resources.SceneObject());
    engine::testing::Swipe(driver_, onResources, onResources - glm::vec2(0.0f, 600.0f));
    driver_.Advance(1.0);
    TapWorld(first.Position);
    driver_.Advance(1.0);
    ASSERT_TRUE(depositMenu.IsOpen());
    TapOn(*depositMenu.SceneObject().Find("_depositUpgradesList/MineRate/_button"));
    EXPECT_EQ(first.MineRateLevel, 2);
    EXPECT_EQ(engine::testing::Text(*depositMenu.SceneObject().Find("_depositUpgradesList/MineRate/_level")), "LVL 2");
}
} // namespace
