// Six hours of game time on the real content, played headless by a simple greedy player: claim missions, research
// what is affordable, sell what research does not need, and buy the cheapest affordable deposit or upgrade. It
// prints its progress every half hour so balancing is visible.
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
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
        Research();
        Sell();
        Buy();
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
                Consider(cheapest, buy, Deposit::GetMineRateCost(*deposit),
                         [deposit] { return Deposit::UpgradeMineRate(*deposit); });
                Consider(cheapest, buy, Deposit::GetShipSpeedCost(*deposit),
                         [deposit] { return Deposit::UpgradeShipSpeed(*deposit); });
                Consider(cheapest, buy, Deposit::GetShipCargoCost(*deposit),
                         [deposit] { return Deposit::UpgradeShipCargo(*deposit); });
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
    EXPECT_GE(game.state->Rank, 5);
    EXPECT_GE(player.Owned(), 5);
    EXPECT_TRUE(game.state->Smelter);
    EXPECT_TRUE(std::isfinite(game.state->Wallet.SoftCurrency));
}
