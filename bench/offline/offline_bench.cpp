// The offline replay of a late-game state on the real game: the content of data/, a session and its systems, the
// state built as a player builds it (research, deposits bought and upgraded, slots and recipes bought, autosell,
// timed boosts started), saved and loaded again, so the routines are scheduled in the order a start gives them
// (all mining, all transport, production, boost timers, missions, the tutorial). OfflineSystem.AdvanceTime then
// replays the 2-hour allowance and 24 hours, once with waiting routines asleep and once stepping every routine
// every step; the two must end in the same saved state. Times are the replay's CPU time (best run); heap
// allocations are counted over each whole replay.
#include "allocation_counter.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_kind.h"
#include "game/boosts/boost_system.h"
#include "game/boosts/deposit_boost.h"
#include "game/core/deposit.h"
#include "game/core/game_session.h"
#include "game/core/production.h"
#include "game/core/wallet.h"
#include "game/data/recipe_data.h"
#include "game/offline/offline_system.h"
#include "game/research/planetary.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"
#include "game/setup/game_assets.h"
#include "game/setup/game_systems.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "game/state/recipe_state.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Dravik::Core::Deposit;
using Dravik::Core::Production;
using Dravik::Core::Wallet;
using Dravik::State::GameState;

constexpr int kDeposits = 40;
constexpr int kLowestLevel = 20; // deposit i is upgraded to 20 + i % 9 in mine rate, ship speed and cargo
constexpr std::size_t kBusySlots = 19;
constexpr double kStock = 1e12; // every slot's ingredients: enough for any replay here

// CPU time of the calling thread in milliseconds: runs compare work done, not time spent waiting for a core.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

// The designer data, read once for every session of the program.
struct Content
{
    engine::AssetDatabase database;
    Dravik::Data::GameConfig* config = nullptr;

    Content()
    {
        Dravik::Setup::GameAssets::Register(database);
        database.Load();
        config = &Dravik::Setup::GameAssets::Bind(database);
    }
};

// One session on a save folder, started as the game starts it: state loaded (or created), systems created in the
// game's order, the offline measurement finding no time away (the clock stands still).
class Game
{
public:
    Game(Content& content, const fs::path& folder) : _config(*content.config)
    {
        Corvane::Services::ServiceLocator::Reset();
        engine::Log::SetEcho(false);
        session = std::make_unique<Dravik::Core::GameSession>(_config, folder, _clock, _random);
        state = &session->LoadState(nullptr);
        _config.ApplyOreMultipliers(*state);
        _config.ApplyAlloyMultipliers(*state);
        _config.ApplyItemsMultipliers(*state);
        Dravik::Setup::GameSystems::Install(*session);
        Services().RegisterInstance<engine::IClock>(static_cast<engine::IClock*>(&_clock));
        session->Play();
        offline = Services().Resolve<OfflineSystem>();
    }

    ~Game()
    {
        session.reset();
        Corvane::Services::ServiceLocator::Reset();
        engine::Log::SetEcho(true);
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    static Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
    Dravik::Events::GameEvents& Events() const { return *Services().Resolve<Dravik::Events::GameEvents>(); }
    const Dravik::Data::GameConfig& Config() const { return _config; }

    // One frame-length logic step, as play runs it.
    void Step()
    {
        state->DeltaTime = 166'666;
        session->Scheduler().Update();
        session->Scheduler().CatchUp();
    }

    std::unique_ptr<Dravik::Core::GameSession> session;
    GameState* state = nullptr;
    OfflineSystem* offline = nullptr;

private:
    // Without the world view there are no placement points: each placed deposit logs its computed position.
    engine::LogCapture _quiet;
    Dravik::Data::GameConfig& _config;
    engine::ManualClock _clock;
    engine::Random _random{7};
};

// Cash for the next purchase, as earned: the wallet takes it through its own rules.
void Afford(GameState& state, double price)
{
    while (!Wallet::CanSpend(state.Wallet, price) && Wallet::Gain(state.Wallet, std::max(price, 1e6)))
    {
    }
}

// Every research node but planet travel, each once its prerequisites are researched; its costs put in stock first.
void ResearchEverything(Game& game)
{
    for (bool progress = true; progress;)
    {
        progress = false;
        for (Dravik::Data::Research::ResearchData* data : game.Config().Research())
        {
            auto* node = Dravik::Data::Research::ResearchNode::Of(data);
            if (node == nullptr || typeid(*node) == typeid(Dravik::Data::Research::Planetary) ||
                game.state->Research.Contains(data) || !node->PrerequisiteResearched(*game.state))
            {
                continue;
            }
            for (const auto& cost : node->Cost())
            {
                Dravik::State::IResourceItem* entry = cost.Ingredient()->GetResourceItem(true);
                entry->SetAmount(entry->Amount() + static_cast<double>(cost.Quantity()));
            }
            progress |= Dravik::Data::Research::ResearchTree::Unlock(*game.state, data);
        }
    }
}

// Buys every deposit (a tap on it, as on the planet) and its upgrades, levels 20 to 28.
void BuyDeposits(Game& game)
{
    int index = 0;
    for (const auto& owned : game.state->Deposits)
    {
        Dravik::State::DepositState& deposit = *owned;
        Afford(*game.state, static_cast<double>(deposit.Type->Cost()));
        game.Events().Deposit.OnTapped(&deposit);
        const int level = kLowestLevel + index++ % 9;
        while (deposit.MineRateLevel < level)
        {
            Afford(*game.state, Deposit::GetMineRateCost(deposit));
            if (!Deposit::UpgradeMineRate(deposit))
            {
                break;
            }
        }
        while (deposit.ShipSpeedLevel < level)
        {
            Afford(*game.state, Deposit::GetShipSpeedCost(deposit));
            if (!Deposit::UpgradeShipSpeed(deposit))
            {
                break;
            }
        }
        while (deposit.ShipCargoLevel < level)
        {
            Afford(*game.state, Deposit::GetShipCargoCost(deposit));
            if (!Deposit::UpgradeShipCargo(deposit))
            {
                break;
            }
        }
    }
}

// Sets every stock to sell itself, as a hold on its entry in the resources screen does.
void AutosellEverything(Game& game)
{
    Dravik::State::ResourcesState& resources = game.state->Resources;
    std::vector<Dravik::State::IResourceItem*> entries;
    for (const auto& entry : resources.Ores)
    {
        entries.push_back(entry.get());
    }
    for (const auto& entry : resources.Alloys)
    {
        entries.push_back(entry.get());
    }
    for (const auto& entry : resources.Items)
    {
        entries.push_back(entry.get());
    }
    for (Dravik::State::IResourceItem* entry : entries)
    {
        if (!entry->Auto())
        {
            entry->SetAuto(true);
            game.Events().Resources.OnAuto(entry);
        }
    }
}

// Buys slots (smelter first) and every recipe, and gives 19 slots a recipe through the recipe choosers' event,
// with their ingredients in stock.
void StartProduction(Game& game)
{
    Dravik::State::ProductionState& production = game.state->Production;
    auto total = [&] { return production.Smelting.size() + production.Crafting.size(); };
    while (total() < kBusySlots && Production::GetSmelterPrice(production) >= 0.0f)
    {
        Afford(*game.state, Production::GetSmelterPrice(production));
        if (!Production::PurchaseSmelter(production))
        {
            break;
        }
    }
    while (total() < kBusySlots && Production::GetCrafterPrice(production) >= 0.0f)
    {
        Afford(*game.state, Production::GetCrafterPrice(production));
        if (!Production::PurchaseCrafter(production))
        {
            break;
        }
    }
    Afford(*game.state, Production::GetAlloyPrice(production));
    Production::PurchaseFirstAlloyRecipe(production);
    while (Production::GetAlloyPrice(production) >= 0.0f)
    {
        Afford(*game.state, Production::GetAlloyPrice(production));
        if (!Production::PurchaseAlloyRecipe(production))
        {
            break;
        }
    }
    while (Production::GetItemPrice(production) >= 0.0f)
    {
        Afford(*game.state, Production::GetItemPrice(production));
        if (!Production::PurchaseItemRecipe(production))
        {
            break;
        }
    }
    auto assign = [&game](const std::vector<std::unique_ptr<Dravik::State::RecipeState>>& slots,
                          const std::vector<Dravik::Data::RecipeData*>& recipes, std::int32_t unlocked)
    {
        const auto count = std::min(recipes.size(), static_cast<std::size_t>(std::max(unlocked, 0)));
        for (std::size_t i = 0; i < slots.size() && count > 0; ++i)
        {
            Dravik::Data::RecipeData* recipe = recipes[i % count];
            for (const auto& ingredient : recipe->Ingredients())
            {
                ingredient.Ingredient()->GetResourceItem(true)->SetAmount(kStock);
            }
            game.Events().Production.OnUpdated(slots[i].get(), recipe);
        }
    };
    assign(production.Smelting, game.Config().Alloys(), production.UnlockedAlloys);
    assign(production.Crafting, game.Config().Items(), production.UnlockedItems);
}

// Every boost with a timer, from a charge gained; the overdrive on the first deposit, as its chooser sets it.
void StartTimedBoosts(Game& game)
{
    auto* boosts = Game::Services().Resolve<Dravik::Core::BoostSystem>();
    if (boosts == nullptr)
    {
        return;
    }
    for (const auto& boost : boosts->Boosts())
    {
        auto* kind = Dravik::Data::Boosts::BoostKind::Of(boost->Type);
        if (kind == nullptr || kind->Time() <= 0.0f)
        {
            continue;
        }
        if (typeid(*kind) == typeid(Dravik::Data::Boosts::DepositBoost))
        {
            game.state->SelectedDeposit = game.state->Deposits.front().get();
        }
        game.Events().Boosts.OnGained(boost->Type, 1);
        game.Events().UI.OnBoostTriggered(boost.get());
    }
}

struct LateGame
{
    int activeDeposits = 0;
    std::size_t busySlots = 0;
    int runningBoosts = 0;
};

LateGame Describe(const Game& game)
{
    LateGame late;
    for (const auto& deposit : game.state->Deposits)
    {
        late.activeDeposits += deposit->Active ? 1 : 0;
    }
    for (const auto* slots : {&game.state->Production.Smelting, &game.state->Production.Crafting})
    {
        for (const auto& slot : *slots)
        {
            late.busySlots += slot->Working ? 1 : 0;
        }
    }
    if (game.state->Boosts)
    {
        for (const auto& boost : *game.state->Boosts)
        {
            late.runningBoosts += boost->Active() ? 1 : 0;
        }
    }
    return late;
}

// The saved files of a folder, hashed: two replays that end in the same state save the same bytes.
std::uint64_t Digest(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    for (const fs::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
        {
            hash = (hash ^ static_cast<unsigned char>(*it)) * 1099511628211ull;
        }
    }
    return hash;
}

fs::path Folder(const char* name) { return fs::temp_directory_path() / "orebit_bench_offline" / name; }

// Builds the late-game save once per program.
struct LateGameSave
{
    Content content;
    fs::path folder = Folder("late_game");
    LateGame late;

    LateGameSave()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Game game(content, folder);
        ResearchEverything(game);
        BuyDeposits(game);
        AutosellEverything(game);
        StartProduction(game);
        for (int i = 0; i < 10; ++i)
        {
            game.Step(); // the slots take their ingredients
        }
        StartTimedBoosts(game);
        late = Describe(game);
        game.session->SaveState();
    }

    static LateGameSave& Instance()
    {
        static LateGameSave save;
        return save;
    }
};

struct Replay
{
    double ms = 0.0;
    long long allocations = 0;
    std::uint64_t digest = 0;
    std::size_t routines = 0;
};

// A start on a copy of the late-game save, then one replay of `ticks`.
Replay Run(std::int64_t ticks, bool sleeping)
{
    LateGameSave& save = LateGameSave::Instance();
    const fs::path folder = Folder("replay");
    fs::remove_all(folder);
    fs::copy(save.folder, folder, fs::copy_options::recursive);
    Replay replay;
    {
        Game game(save.content, folder);
        // Off: every routine is stepped on every step, the path the sleeping replay must match.
        game.session->Scheduler().SetSleeping(sleeping);
        replay.routines = game.session->Scheduler().Count();
        const long long before = bench::Allocations();
        const double start = ThreadMilliseconds();
        game.offline->AdvanceTime(ticks);
        replay.ms = ThreadMilliseconds() - start;
        replay.allocations = bench::Allocations() - before;
        game.session->SaveState();
    }
    replay.digest = Digest(folder);
    return replay;
}

std::int64_t AllowanceTicks(int hours)
{
    return hours == 2 ? OfflineSystem::MaxTicks(2.0f) : static_cast<std::int64_t>(hours) * 3600 * 10'000'000;
}

// A replay's own setup allocates a few blocks (its job and completion); more than this is work per step.
constexpr long long kReplaySetupAllocations = 64;

void BM_OfflineReplay(benchmark::State& state)
{
    const int hours = static_cast<int>(state.range(0));
    const std::int64_t ticks = AllowanceTicks(hours);
    const LateGame& late = LateGameSave::Instance().late;
    Replay sleeping;
    Replay stepped;
    long long allocations = 0;
    bool same = true;
    for (auto _ : state)
    {
        const Replay a = Run(ticks, true);
        const Replay b = Run(ticks, false);
        sleeping = sleeping.ms == 0.0 || a.ms < sleeping.ms ? a : sleeping;
        stepped = stepped.ms == 0.0 || b.ms < stepped.ms ? b : stepped;
        allocations = std::max({allocations, a.allocations, b.allocations});
        same = same && a.digest == b.digest;
        state.SetIterationTime(a.ms / 1000.0);
    }
    const auto steps = ticks / OfflineSystem::StepTicks;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["routines"] = static_cast<double>(sleeping.routines);
    state.counters["deposits"] = late.activeDeposits;
    state.counters["busy_slots"] = static_cast<double>(late.busySlots);
    state.counters["timed_boosts"] = late.runningBoosts;
    state.counters["sleeping_ms"] = sleeping.ms;
    state.counters["stepped_ms"] = stepped.ms;
    state.counters["sleeping_to_stepped"] = sleeping.ms / stepped.ms;
    state.counters["heap_allocations_per_replay"] = static_cast<double>(allocations);
    state.counters["heap_allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    if (late.activeDeposits != kDeposits || late.busySlots != kBusySlots)
    {
        state.SkipWithError("the late-game state was not built: see the deposits and busy_slots counters");
    }
    else if (!same)
    {
        state.SkipWithError("the sleeping and the stepped replay ended in different states");
    }
    else if (allocations > kReplaySetupAllocations)
    {
        state.SkipWithError("the replay allocates per step");
    }
}
BENCHMARK(BM_OfflineReplay)->Arg(2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfflineReplay)->Arg(24)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
