// Six hours of game time on the real content, played headless by a simple greedy player: follow the tutorial (tap
// its texts, do what its hands point at), claim missions, research what is affordable, sell what research does not
// need, and buy the cheapest affordable deposit or upgrade. It prints its progress every half hour so balancing is
// visible.
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/core/deposit.h"
#include "game/core/game_session.h"
#include "game/core/wallet.h"
#include "game/data/deposit_data.h"
#include "game/data/ore_data.h"
#include "game/missions/mission_system.h"
#include "game/research/planetary.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"
#include "game/setup/game_assets.h"
#include "game/setup/game_systems.h"
#include "game/state/i_resource_item.h"
#include "game/state/ticks.h"
#include "game/state/tutorial_state.h"
#include "game/tutorial/i_tutorial_screens.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace
{
using Dravik::Core::Deposit;
using Dravik::Core::GameSystem;
using Dravik::Core::Wallet;
using Dravik::Data::Research::ResearchNode;
using Dravik::State::DepositState;
using Dravik::State::GameState;

constexpr double StepSeconds = 0.05; // the offline replay's step

// Stand-ins of the screens the tutorial points at, known to it by their class names.
namespace screens
{
class ResourcesMenu : public Halbrook::UI::Menu
{
};
class ResearchMenu : public Halbrook::UI::Menu
{
};
} // namespace screens

// What the player sees of the tutorial overlay: whether it asks for a tap, and where its hand points.
struct Overlay : Dravik::Tutorial::ITutorialScreens
{
    void ShowIntroduction(const std::string&, Dravik::Tutorial::TapToAdvance, const std::string&) override
    {
        tapAnywhere = false;
        ++texts;
    }
    void DeactiveTransmissionBox() override {}
    void ClearTransmissionText() override {}
    void ShowPressIndicator(Dravik::Tutorial::PressIndicatorType kind) override { pointing = kind; }
    void StopShowingPressIndicator() override { pointing.reset(); }
    void EnableTapAnywhere(bool enabled) override { tapAnywhere = enabled; }
    void ShowTutorialMenu() override {}
    void HideTutorialMenu() override {}
    void ShowTopAndBottomBars() override {}

    bool tapAnywhere = false;
    int texts = 0;
    std::optional<Dravik::Tutorial::PressIndicatorType> pointing;
};
constexpr double DecisionSeconds = 1.0;
constexpr double PlaySeconds = 6 * 3600.0;

struct Game
{
    engine::AssetDatabase database;
    Dravik::Data::GameConfig* config = nullptr;
    engine::ManualClock clock;
    engine::Random random{7};
    std::unique_ptr<Dravik::Core::GameSession> session;
    GameState* state = nullptr;
    Dravik::Core::MissionSystem* missions = nullptr;
    Overlay overlay;

    Game()
    {
        Corvane::Services::ServiceLocator::Reset();
        Dravik::Setup::GameAssets::Register(database);
        database.Load();
        config = &Dravik::Setup::GameAssets::Bind(database);

        const std::filesystem::path folder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "playthrough";
        std::filesystem::remove_all(folder);
        engine::LogCapture quiet; // placement points come with the world view; computed positions are logged
        engine::Log::SetEcho(false);
        session = std::make_unique<Dravik::Core::GameSession>(*config, folder, clock, random);
        state = &session->LoadState(nullptr);
        config->ApplyOreMultipliers(*state);
        config->ApplyAlloyMultipliers(*state);
        config->ApplyItemsMultipliers(*state);
        Dravik::Setup::GameSystems::Install(*session);
        session->SetSystemFactory(GameSystem::Offline, nullptr); // no time away in a headless run
        session->Play();
        Corvane::Services::ServiceLocator::Instance().RegisterInstance<Dravik::Tutorial::ITutorialScreens>(
            static_cast<Dravik::Tutorial::ITutorialScreens*>(&overlay));
        engine::Log::SetEcho(true);
        missions = Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::Core::MissionSystem>();
    }

    ~Game()
    {
        session.reset();
        Corvane::Services::ServiceLocator::Reset();
    }

    Dravik::Events::GameEvents& Events() const
    {
        return *Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::Events::GameEvents>();
    }

    void Step()
    {
        state->DeltaTime = static_cast<std::int64_t>(StepSeconds * Dravik::State::Ticks::PerSecond);
        session->Scheduler().Update();
        session->Scheduler().CatchUp();
    }
};

// What the greedy player does once a decision interval.
class GreedyPlayer
{
public:
    explicit GreedyPlayer(Game& game) : _game(game) {}

    void Act()
    {
        GameState& state = *_game.state;
        if (state.RankUp && _game.missions != nullptr)
        {
            _game.missions->RankUp(false);
        }
        if (FollowTutorial())
        {
            return; // the overlay takes the tap: nothing else is touched meanwhile
        }
        Research();
        Sell();
        Buy();
    }

    // Taps a typed text (true), and opens or sells what a hand points at, as the screens report it.
    bool FollowTutorial()
    {
        using Dravik::Tutorial::PressIndicatorType;
        Overlay& overlay = _game.overlay;
        Dravik::Events::GameEvents& events = _game.Events();
        if (overlay.tapAnywhere)
        {
            overlay.tapAnywhere = false;
            events.Tutorial.OnTapAnywhere();
            return true;
        }
        if (overlay.pointing == PressIndicatorType::MotherShip)
        {
            events.Tutorial.OnOpenMenu(&_resources);
        }
        else if (overlay.pointing == PressIndicatorType::ResearchMenu)
        {
            events.Tutorial.OnOpenMenu(&_research);
        }
        else if (overlay.pointing == PressIndicatorType::SellOreSelect ||
                 overlay.pointing == PressIndicatorType::SellOreSell)
        {
            for (const auto& entry : _game.state->Resources.Ores)
            {
                if (entry->Amount() >= 1.0)
                {
                    events.Resources.OnSelected(entry.get());
                    events.Resources.OnSell(entry.get());
                }
            }
        }
        return false;
    }

    int Owned() const
    {
        return static_cast<int>(std::count_if(_game.state->Deposits.begin(), _game.state->Deposits.end(),
                                              [](const auto& d) { return d->Active; }));
    }

private:
    // The nodes the player could work towards: enabled, not researched, prerequisites met, no planet travel
    // (it asks for a confirmation a headless player does not give).
    std::vector<ResearchNode*> Open() const
    {
        std::vector<ResearchNode*> open;
        for (Dravik::Data::Research::ResearchData* data : _game.config->Research())
        {
            ResearchNode* node = ResearchNode::Of(data);
            if (node != nullptr && node->Enabled() && typeid(*node) != typeid(Dravik::Data::Research::Planetary) &&
                !_game.state->Research.Contains(data) && node->PrerequisiteResearched(*_game.state))
            {
                open.push_back(node);
            }
        }
        return open;
    }

    void Research()
    {
        for (ResearchNode* node : Open())
        {
            if (node->CanExecute(*_game.state))
            {
                Dravik::Data::Research::ResearchTree::Unlock(*_game.state, node);
            }
        }
    }

    // Everything in stock beyond what the open research nodes still ask for is sold, as the resources screen
    // sells it.
    void Sell()
    {
        std::map<const Dravik::State::IResourceItem*, double> reserve;
        for (ResearchNode* node : Open())
        {
            for (const auto& cost : node->Cost())
            {
                if (auto* entry = cost.Ingredient() != nullptr ? cost.Ingredient()->GetResourceItem(false) : nullptr)
                {
                    reserve[entry] = std::max(reserve[entry], static_cast<double>(cost.Quantity()));
                }
            }
        }
        for (const auto& entry : _game.state->Resources.Ores)
        {
            const double surplus = entry->Amount() - reserve[entry.get()];
            if (surplus > 0.0 && Wallet::Gain(_game.state->Wallet, surplus * entry->Value()))
            {
                entry->SetAmount(entry->Amount() - surplus);
            }
        }
    }

    void Buy()
    {
        for (int purchases = 0; purchases < 100; ++purchases)
        {
            double cheapest = std::numeric_limits<double>::infinity();
            std::function<bool()> buy;
            for (const auto& owned : _game.state->Deposits)
            {
                DepositState* deposit = owned.get();
                if (!deposit->Active)
                {
                    Consider(cheapest, buy, deposit->Type->Cost(),
                             [this, deposit]
                             {
                                 _game.Events().Deposit.OnTapped(deposit);
                                 return deposit->Active;
                             });
                    continue;
                }
                // As the deposit screen does, a bought upgrade is reported to the tutorial.
                auto reported = [this](bool bought)
                {
                    if (bought)
                    {
                        _game.Events().Tutorial.OnUpgradeDeposit();
                    }
                    return bought;
                };
                Consider(cheapest, buy, Deposit::GetMineRateCost(*deposit),
                         [deposit, reported] { return reported(Deposit::UpgradeMineRate(*deposit)); });
                Consider(cheapest, buy, Deposit::GetShipSpeedCost(*deposit),
                         [deposit, reported] { return reported(Deposit::UpgradeShipSpeed(*deposit)); });
                Consider(cheapest, buy, Deposit::GetShipCargoCost(*deposit),
                         [deposit, reported] { return reported(Deposit::UpgradeShipCargo(*deposit)); });
            }
            if (!buy || !Wallet::CanSpend(_game.state->Wallet, cheapest) || !buy())
            {
                return;
            }
        }
    }

    static void Consider(double& cheapest, std::function<bool()>& buy, double cost, std::function<bool()> action)
    {
        if (cost < cheapest)
        {
            cheapest = cost;
            buy = std::move(action);
        }
    }

    Game& _game;
    screens::ResourcesMenu _resources;
    screens::ResearchMenu _research;
};
} // namespace

TEST(PlaythroughTest, AGreedyPlayerReachesRankFiveWithFiveDepositsAndTheSmelterInSixHours)
{
    Game game;
    ASSERT_NE(game.missions, nullptr);
    int lowestTier = std::numeric_limits<int>::max();
    for (const Dravik::Data::DepositData* deposit : game.config->Deposits())
    {
        lowestTier = std::min(lowestTier, deposit->Level());
    }
    ASSERT_FALSE(game.state->Deposits.empty())
        << "a new game places the deposits of explorer tier 0, but the lowest deposit level in the content is "
        << lowestTier;
    GreedyPlayer player(game);

    const int steps = static_cast<int>(PlaySeconds / StepSeconds);
    const int decisionEvery = static_cast<int>(DecisionSeconds / StepSeconds);
    const int reportEvery = static_cast<int>(1800.0 / StepSeconds);
    // Placement points come with the world view, so every placed deposit logs its computed position; any other
    // error or warning during the run is a fault.
    engine::LogCapture log;
    engine::Log::SetEcho(false);
    std::printf("%8s %5s %14s %9s %9s %8s %7s\n", "minutes", "rank", "cash", "deposits", "researched", "explorer",
                "smelter");
    for (int step = 1; step <= steps; ++step)
    {
        game.Step();
        if (step % decisionEvery == 0)
        {
            player.Act();
        }
        if (step % reportEvery == 0)
        {
            std::printf("%8.0f %5d %14.0f %9d %9zu %8d %7s\n", step * StepSeconds / 60.0, game.state->Rank,
                        game.state->Wallet.SoftCurrency, player.Owned(), game.state->Research.Researched().size(),
                        game.state->ExplorerTier, game.state->Smelter ? "yes" : "no");
        }
    }

    engine::Log::SetEcho(true);
    for (const engine::LogLine& line : log.Lines())
    {
        if (line.level != engine::LogLevel::Info)
        {
            EXPECT_EQ(line.text.rfind(DepositState::PositionNotFound, 0), 0u) << line.text;
        }
    }
    ASSERT_TRUE(game.state->Tutorials && game.state->Tutorials->size() >= 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        const Dravik::State::TutorialState& tutorial = *(*game.state->Tutorials)[i];
        EXPECT_TRUE(tutorial.IsComplete) << "tutorial " << i << " stopped at step " << tutorial.CurrentTutorialStep;
    }
    EXPECT_GT(game.overlay.texts, 8) << "the tutorial's texts were shown";
    EXPECT_GE(game.state->Rank, 5);
    EXPECT_GE(player.Owned(), 5);
    EXPECT_TRUE(game.state->Smelter);
    EXPECT_TRUE(std::isfinite(game.state->Wallet.SoftCurrency));
}
