// The first planet on the real content, played headless by a player who plays as a person would: follow the
// tutorial (tap its texts, do what its hands point at), claim missions, keep the ore that research and the
// smelters will need within the next minutes and sell the rest, and spend cash on whatever pays back soonest: the
// bottleneck upgrade of a deposit, the next deposit, a production slot or the next recipe. Halfway through the
// player is away for two hours. The run prints its progress every half hour and the time of each milestone, and
// holds the milestones to the pacing the content is balanced for.
#include "engine/assets/asset_database.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/core/deposit.h"
#include "game/core/game_session.h"
#include "game/core/production.h"
#include "game/core/wallet.h"
#include "game/data/deposit_data.h"
#include "game/data/ingredient_data.h"
#include "game/data/ore_data.h"
#include "game/data/recipe_data.h"
#include "game/missions/mission_definition.h"
#include "game/missions/mission_state.h"
#include "game/missions/objectives/amount_objectives.h"
#include "game/missions/objectives/buy_deposit.h"
#include "game/missions/objectives/discover_resource.h"
#include "game/missions/objectives/research_node.h"
#include "game/missions/mission_system.h"
#include "game/missions/objectives/i_objective.h"
#include "game/offline/offline_system.h"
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
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Dravik::Core::Deposit;
using Dravik::Core::GameSystem;
using Dravik::Core::Production;
using Dravik::Core::Wallet;
using Dravik::Data::IngredientData;
using Dravik::Data::RecipeData;
using Dravik::Data::Research::ResearchNode;
using Dravik::State::DepositState;
using Dravik::State::GameState;
using Dravik::State::IResourceItem;
using Dravik::State::RecipeState;
using Json = nlohmann::ordered_json;

constexpr double StepSeconds = 0.05; // the offline replay's step
constexpr int StepsPerSecond = 20;
constexpr int DecisionSteps = StepsPerSecond; // the player looks once a second
constexpr double PlanningSeconds = 300.0;     // what the player keeps ore for
constexpr double SpareSeconds = 60.0;         // research may cost what this much play earns
constexpr double NearlyAsSoon = 2.0;          // an affordable buy this many times slower to pay back is bought
constexpr double BatchesKept = 2.0;           // ingredients kept per production slot
constexpr double MaxPlaySeconds = 12 * 3600.0;
constexpr double AwayAtSeconds = 2 * 3600.0;
constexpr std::int64_t AwayTicks = 2LL * 3600 * Dravik::State::Ticks::PerSecond;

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
    std::int64_t steps = 0;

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
        // The offline system measures time away on this clock (no server in a headless run).
        Corvane::Services::ServiceLocator::Instance().RegisterInstance<engine::IClock>(
            static_cast<engine::IClock*>(&clock));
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

    double Seconds() const { return static_cast<double>(steps) / StepsPerSecond; }

    void Step()
    {
        clock.AdvanceSeconds(StepSeconds);
        state->DeltaTime = static_cast<std::int64_t>(StepSeconds * Dravik::State::Ticks::PerSecond);
        session->Scheduler().Update();
        session->Scheduler().CatchUp();
        ++steps;
    }

    // The steps the offline system replays for an absence of `ticks`: whole steps of the capped time.
    std::int64_t ReplayedSteps(std::int64_t ticks) const
    {
        return std::min(ticks, OfflineSystem::MaxTicks(state->IdleTime)) / OfflineSystem::StepTicks;
    }

    // The application loses focus, the clock moves on, focus comes back: the offline system replays the absence.
    void GoAway(std::int64_t ticks)
    {
        Events().Application.OnFocus(false);
        clock.Advance(std::chrono::nanoseconds(ticks * 100));
        Events().Application.OnFocus(true);
        steps += ReplayedSteps(ticks);
    }

    // The saved form of the state without the stamps of the clock, which an absence moves by design.
    Json Snapshot() const
    {
        Json json = state->ToJson();
        for (const char* stamp : {"ServerStartTime", "DeviceStartTime", "DevicePlayTime", "DeltaTime"})
        {
            json.erase(stamp);
        }
        return json;
    }
};

// The first place where two JSON values differ, as a path, or empty when they are equal.
std::string FirstDifference(const Json& a, const Json& b, const std::string& path = "")
{
    if (a.type() != b.type())
    {
        return path + " (type)";
    }
    if (a.is_object())
    {
        for (auto it = a.begin(); it != a.end(); ++it)
        {
            if (!b.contains(it.key()))
            {
                return path + "/" + it.key() + " (missing)";
            }
            if (std::string d = FirstDifference(it.value(), b.at(it.key()), path + "/" + it.key()); !d.empty())
            {
                return d;
            }
        }
        return a.size() == b.size() ? "" : path + " (extra keys)";
    }
    if (a.is_array())
    {
        if (a.size() != b.size())
        {
            return path + " (size)";
        }
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            if (std::string d = FirstDifference(a[i], b[i], path + "/" + std::to_string(i)); !d.empty())
            {
                return d;
            }
        }
        return "";
    }
    return a == b ? "" : path + ": " + a.dump() + " vs " + b.dump();
}

struct Milestone
{
    const char* name;
    double limitMinutes;  // reached no later than this
    double earliestMinutes = 0.0;
    std::optional<double> reachedSeconds;
};

// The player. It looks once a second, as a person glancing at the screen would.
class Player
{
public:
    explicit Player(Game& game) : _game(game) {}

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
        Rates();
        Research();
        Produce();
        Sell();
        Buy();
    }

    int Owned() const
    {
        return static_cast<int>(std::count_if(_game.state->Deposits.begin(), _game.state->Deposits.end(),
                                              [](const auto& d) { return d->Active; }));
    }

    bool SoldAlloy() const { return _soldAlloy; }
    bool Travelled() const { return _game.state->Planet > 0; }

private:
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

    // ---- what the player reads off the screens ----

    // What a deposit brings to the base as the deposit screen shows it: per ore units a second, limited by the mine
    // and by the ship.
    static std::vector<double> Delivery(const DepositState& deposit)
    {
        const auto& ores = deposit.Type->Ores();
        const double rate = Deposit::GetMineRate(deposit);
        std::vector<double> mined;
        double total = 0.0;
        for (const auto& ore : ores)
        {
            mined.push_back(rate * ore.Yield());
            total += mined.back();
        }
        const double leg = deposit.Type->Distance() / std::max(1e-6f, Deposit::GetShipSpeed(deposit));
        const double trip = (std::ceil(2.0 * leg / StepSeconds) + 1.0) * StepSeconds;
        const double ship = static_cast<double>(Deposit::GetShipCargo(deposit)) / trip;
        if (total > ship)
        {
            for (double& m : mined)
            {
                m *= ship / total;
            }
        }
        return mined;
    }

    static double Income(const DepositState& deposit)
    {
        const std::vector<double> delivered = Delivery(deposit);
        double income = 0.0;
        for (std::size_t i = 0; i < delivered.size(); ++i)
        {
            income += delivered[i] * deposit.Type->Ores()[i].Ore()->Value();
        }
        return income;
    }

    // Units a second of every resource coming in: ores from the ships, alloys and items from the slots.
    void Rates()
    {
        _rate.clear();
        for (const auto& deposit : _game.state->Deposits)
        {
            if (deposit->Active)
            {
                const std::vector<double> delivered = Delivery(*deposit);
                for (std::size_t i = 0; i < delivered.size(); ++i)
                {
                    _rate[deposit->Type->Ores()[i].Ore()] += delivered[i];
                }
            }
        }
        for (auto* slots : {&_game.state->Production.Smelting, &_game.state->Production.Crafting})
        {
            for (const auto& slot : *slots)
            {
                if (RecipeData* recipe = slot->Active() ? slot->Recipe() : nullptr)
                {
                    _rate[recipe] += 1.0 / recipe->Time();
                }
            }
        }
    }

    double Stock(IngredientData* resource) const
    {
        const IResourceItem* entry = resource->GetResourceItem(false);
        return entry != nullptr ? entry->Amount() : 0.0;
    }

    static double UnitValue(IngredientData* resource)
    {
        if (auto* ore = dynamic_cast<Dravik::Data::OreData*>(resource))
        {
            return ore->Value();
        }
        auto* recipe = dynamic_cast<RecipeData*>(resource);
        return recipe != nullptr ? recipe->Value() : 0.0;
    }

    // ---- research ----

    // The nodes the player could work towards: enabled, not researched, prerequisites met.
    std::vector<ResearchNode*> Open() const
    {
        std::vector<ResearchNode*> open;
        for (Dravik::Data::Research::ResearchData* data : _game.config->Research())
        {
            ResearchNode* node = ResearchNode::Of(data);
            if (node != nullptr && node->Enabled() && !_game.state->Research.Contains(data) &&
                node->PrerequisiteResearched(*_game.state))
            {
                open.push_back(node);
            }
        }
        return open;
    }

    // Seconds until the stock covers the node's costs at the current rates (infinite when something never comes).
    double SecondsTo(const ResearchNode& node) const
    {
        double seconds = 0.0;
        for (const auto& cost : node.Cost())
        {
            const double missing = static_cast<double>(cost.Quantity()) - Stock(cost.Ingredient());
            if (missing > 0.0)
            {
                const auto rate = _rate.find(cost.Ingredient());
                if (rate == _rate.end() || rate->second <= 0.0)
                {
                    return std::numeric_limits<double>::infinity();
                }
                seconds = std::max(seconds, missing / rate->second);
            }
        }
        return seconds;
    }

    // Cash a second from the ships and the slots.
    double Earnings() const
    {
        double earnings = 0.0;
        for (const auto& deposit : _game.state->Deposits)
        {
            earnings += deposit->Active ? Income(*deposit) : 0.0;
        }
        for (auto* slots : {&_game.state->Production.Smelting, &_game.state->Production.Crafting})
        {
            for (const auto& slot : *slots)
            {
                if (RecipeData* recipe = slot->Active() ? slot->Recipe() : nullptr)
                {
                    earnings += recipe->Value() / recipe->Time();
                }
            }
        }
        return earnings;
    }

    // What a node's costs would sell for.
    static double Worth(const ResearchNode& node)
    {
        double worth = 0.0;
        for (const auto& cost : node.Cost())
        {
            worth += static_cast<double>(cost.Quantity()) * UnitValue(cost.Ingredient());
        }
        return worth;
    }

    // Research the player works towards: what a mission asks for, and what comes within the next minutes for
    // what the player earns in one.
    void Research()
    {
        _reserve.clear();
        const double spare = Earnings() * SpareSeconds;
        for (ResearchNode* node : Open())
        {
            // What the smelters and crafters must make first is planned further ahead.
            bool made = false;
            for (const auto& cost : node->Cost())
            {
                made = made || dynamic_cast<RecipeData*>(cost.Ingredient()) != nullptr;
            }
            const double planning = made ? 4.0 * PlanningSeconds : PlanningSeconds;
            if (!MissionWants(node) && (SecondsTo(*node) > planning || Worth(*node) > spare))
            {
                continue; // too far off, or too dear, to keep ore for
            }
            if (node->CanExecute(*_game.state))
            {
                Dravik::Data::Research::ResearchTree::Unlock(*_game.state, node);
                if (auto* travel = dynamic_cast<Dravik::Data::Research::Planetary*>(node))
                {
                    travel->ConfirmExecute(); // the travel popup's yes
                    return;
                }
                continue;
            }
            for (const auto& cost : node->Cost())
            {
                _reserve[cost.Ingredient()] += static_cast<double>(cost.Quantity());
            }
        }
    }

    // Alloys and items that research worth its price asks for and no slot makes: the player makes them.
    std::vector<RecipeData*> Wanted() const
    {
        std::vector<RecipeData*> wanted;
        const double spare = Earnings() * SpareSeconds;
        for (ResearchNode* node : Open())
        {
            if (!MissionWants(node) && Worth(*node) > spare)
            {
                continue;
            }
            for (const auto& cost : node->Cost())
            {
                auto* recipe = dynamic_cast<RecipeData*>(cost.Ingredient());
                const auto rate = _rate.find(cost.Ingredient());
                if (recipe != nullptr && Stock(recipe) < static_cast<double>(cost.Quantity()) &&
                    (rate == _rate.end() || rate->second <= 0.0))
                {
                    wanted.push_back(recipe);
                }
            }
        }
        return wanted;
    }

    // ---- production ----

    // Cash a second a slot earns with a recipe: its value over its time, less what its ingredients would sell
    // for, scaled down when the ingredients come in slower than the slot takes them (`spare` is what is left of
    // each rate after the other slots).
    double Earning(const RecipeData& recipe, const std::map<IngredientData*, double>& spare) const
    {
        double fraction = 1.0;
        double cost = 0.0;
        for (const auto& row : recipe.Ingredients())
        {
            const double need = static_cast<double>(row.Quantity()) / recipe.Time();
            const auto it = spare.find(row.Ingredient());
            const double have = it != spare.end() ? std::max(0.0, it->second) : 0.0;
            fraction = std::min(fraction, have / need);
            cost += static_cast<double>(row.Quantity()) * UnitValue(row.Ingredient());
        }
        return fraction * std::max(0.0, recipe.Value() - cost) / recipe.Time();
    }

    // The rates left over when every slot but `except` takes its ingredients.
    std::map<IngredientData*, double> Spare(const RecipeState* except) const
    {
        std::map<IngredientData*, double> spare = _rate;
        for (auto* slots : {&_game.state->Production.Smelting, &_game.state->Production.Crafting})
        {
            for (const auto& slot : *slots)
            {
                RecipeData* recipe = slot->Active() ? slot->Recipe() : nullptr;
                if (recipe == nullptr || slot.get() == except)
                {
                    continue;
                }
                for (const auto& row : recipe->Ingredients())
                {
                    spare[row.Ingredient()] -= static_cast<double>(row.Quantity()) / recipe->Time();
                }
            }
        }
        return spare;
    }

    // The unlocked recipes of one kind, in the configuration's order.
    std::vector<RecipeData*> Unlocked(bool alloys) const
    {
        const auto& all = alloys ? _game.config->Alloys() : _game.config->Items();
        const auto count = static_cast<std::size_t>(
            std::max(0, alloys ? _game.state->Production.UnlockedAlloys : _game.state->Production.UnlockedItems));
        return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()))};
    }

    // Best recipe for a slot and its earning, given the other slots.
    std::pair<RecipeData*, double> Best(const std::vector<RecipeData*>& recipes,
                                        const std::map<IngredientData*, double>& spare) const
    {
        std::pair<RecipeData*, double> best{nullptr, 0.0};
        for (RecipeData* recipe : recipes)
        {
            const double earning = Earning(*recipe, spare);
            if (earning > best.second)
            {
                best = {recipe, earning};
            }
        }
        return best;
    }

    // Gives every idle slot the recipe that earns most, and moves a slot to a clearly better one.
    void Produce()
    {
        for (bool alloys : {true, false})
        {
            auto& slots = alloys ? _game.state->Production.Smelting : _game.state->Production.Crafting;
            const std::vector<RecipeData*> recipes = Unlocked(alloys);
            const std::vector<RecipeData*> wanted = Wanted();
            for (RecipeData* recipe : wanted)
            {
                // The slot that earns least makes what research waits for.
                RecipeState* least = nullptr;
                double leastEarning = std::numeric_limits<double>::infinity();
                for (const auto& slot : slots)
                {
                    RecipeData* current = slot->Active() ? slot->Recipe() : nullptr;
                    const double earning = current != nullptr ? Earning(*current, Spare(slot.get())) : 0.0;
                    if (std::find(recipes.begin(), recipes.end(), recipe) != recipes.end() && earning < leastEarning &&
                        std::find(wanted.begin(), wanted.end(), current) == wanted.end())
                    {
                        least = slot.get();
                        leastEarning = earning;
                    }
                }
                if (least != nullptr)
                {
                    _game.Events().Production.OnUpdated(least, recipe);
                }
            }
            for (const auto& slot : slots)
            {
                if (RecipeData* current = slot->Active() ? slot->Recipe() : nullptr;
                    std::find(wanted.begin(), wanted.end(), current) != wanted.end())
                {
                    continue; // kept on what research waits for
                }
                const std::map<IngredientData*, double> spare = Spare(slot.get());
                const auto [recipe, earning] = Best(recipes, spare);
                RecipeData* current = slot->Active() ? slot->Recipe() : nullptr;
                if (recipe == nullptr || recipe == current)
                {
                    continue;
                }
                if (current == nullptr || earning > 1.5 * Earning(*current, spare))
                {
                    _game.Events().Production.OnUpdated(slot.get(), recipe);
                }
            }
            for (const auto& slot : slots)
            {
                if (RecipeData* recipe = slot->Active() ? slot->Recipe() : nullptr)
                {
                    for (const auto& row : recipe->Ingredients())
                    {
                        _reserve[row.Ingredient()] += BatchesKept * static_cast<double>(row.Quantity());
                    }
                }
            }
        }
    }

    // ---- selling ----

    // Everything in stock beyond what is kept for research and production is sold, as the resources screen sells.
    void Sell()
    {
        auto sell = [this](auto& entries, bool alloys)
        {
            for (const auto& entry : entries)
            {
                IngredientData* resource = nullptr;
                for (const auto& [kept, amount] : _reserve)
                {
                    if (kept->GetResourceItem(false) == entry.get())
                    {
                        resource = kept;
                    }
                }
                const double surplus = std::floor(entry->Amount() - (resource != nullptr ? _reserve[resource] : 0.0));
                if (surplus >= 1.0)
                {
                    Wallet::Gain(_game.state->Wallet, surplus * entry->Value());
                    entry->SetAmount(entry->Amount() - surplus);
                    _soldAlloy = _soldAlloy || alloys;
                }
            }
        };
        sell(_game.state->Resources.Ores, false);
        sell(_game.state->Resources.Alloys, true);
        sell(_game.state->Resources.Items, false);
    }

    // ---- buying ----

    struct Offer
    {
        double cost = std::numeric_limits<double>::infinity();
        double gain = 0.0; // cash a second
        std::function<bool()> buy;
    };

    // An upgrade's gain: the deposit's income with the level raised, less its income now.
    template <typename Upgrade>
    static Offer Upgraded(DepositState& deposit, Corvane::Scheduling::Watched<std::int32_t> DepositState::*level,
                          double cost, Upgrade upgrade)
    {
        const double before = Income(deposit);
        ++(deposit.*level);
        const double after = Income(deposit);
        --(deposit.*level);
        return {cost, after - before, upgrade};
    }

    // The objectives of the open missions.
    std::vector<const Dravik::Data::Missions::Objectives::ObjectiveData*> Asked() const
    {
        std::vector<const Dravik::Data::Missions::Objectives::ObjectiveData*> asked;
        if (_game.missions != nullptr)
        {
            for (const auto& mission : _game.missions->Missions())
            {
                auto* definition = mission != nullptr && mission->Active()
                                       ? dynamic_cast<Dravik::Data::Missions::MissionDefinition*>(mission->Mission)
                                       : nullptr;
                if (definition != nullptr && definition->Objective() != nullptr)
                {
                    asked.push_back(definition->Objective());
                }
            }
        }
        return asked;
    }

    template <typename Objective>
    std::vector<const Objective*> Asked() const
    {
        std::vector<const Objective*> asked;
        for (const auto* objective : Asked())
        {
            if (const auto* wanted = dynamic_cast<const Objective*>(objective))
            {
                asked.push_back(wanted);
            }
        }
        return asked;
    }

    bool MissionWants(const ResearchNode* node) const
    {
        for (const auto* objective : Asked<Dravik::Data::Missions::Objectives::ResearchNodeData>())
        {
            if (objective->Research() == node)
            {
                return true;
            }
        }
        return false;
    }

    // A have-cash mission that is the last one open: the player saves for it.
    bool SavingForMission() const
    {
        const auto asked = Asked();
        return asked.size() == 1 &&
               dynamic_cast<const Dravik::Data::Missions::Objectives::HaveSoftCurrencyData*>(asked[0]) != nullptr;
    }

    // The deposit a mission asks to buy: the named one, the cheapest with the ore to discover, or the cheapest.
    DepositState* MissionDeposit() const
    {
        DepositState* wanted = nullptr;
        auto consider = [&wanted](DepositState* deposit)
        {
            if (!deposit->Active && (wanted == nullptr || deposit->Type->Cost() < wanted->Type->Cost()))
            {
                wanted = deposit;
            }
        };
        for (const auto* objective : Asked<Dravik::Data::Missions::Objectives::BuyDepositData>())
        {
            for (const auto& deposit : _game.state->Deposits)
            {
                if (objective->Deposit() == nullptr || objective->Deposit() == deposit->Type)
                {
                    consider(deposit.get());
                }
            }
        }
        for (const auto* objective : Asked<Dravik::Data::Missions::Objectives::DiscoverResourceData>())
        {
            for (const auto& deposit : _game.state->Deposits)
            {
                for (const auto& ore : deposit->Type->Ores())
                {
                    if (ore.Ore() == objective->Resource())
                    {
                        consider(deposit.get());
                    }
                }
            }
        }
        return wanted;
    }

    std::vector<Offer> Offers()
    {
        GameState& state = *_game.state;
        std::vector<Offer> offers;
        std::map<Dravik::Data::OreData*, bool> mined;
        for (const auto& deposit : state.Deposits)
        {
            for (const auto& ore : deposit->Type->Ores())
            {
                mined[ore.Ore()] = mined[ore.Ore()] || deposit->Active;
            }
        }
        for (const auto& owned : state.Deposits)
        {
            DepositState* deposit = owned.get();
            if (!deposit->Active)
            {
                // A deposit of an ore the player has none of yet opens research and recipes: worth twice its ore.
                bool fresh = false;
                for (const auto& ore : deposit->Type->Ores())
                {
                    fresh = fresh || !mined[ore.Ore()];
                }
                offers.push_back({deposit->Type->Cost(), Income(*deposit) * (fresh ? 2.0 : 1.0),
                                  [this, deposit]
                                  {
                                      _game.Events().Deposit.OnTapped(deposit);
                                      return deposit->Active;
                                  }});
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
            offers.push_back(Upgraded(*deposit, &DepositState::MineRateLevel, Deposit::GetMineRateCost(*deposit),
                                      [deposit, reported] { return reported(Deposit::UpgradeMineRate(*deposit)); }));
            offers.push_back(Upgraded(*deposit, &DepositState::ShipSpeedLevel, Deposit::GetShipSpeedCost(*deposit),
                                      [deposit, reported] { return reported(Deposit::UpgradeShipSpeed(*deposit)); }));
            offers.push_back(Upgraded(*deposit, &DepositState::ShipCargoLevel, Deposit::GetShipCargoCost(*deposit),
                                      [deposit, reported] { return reported(Deposit::UpgradeShipCargo(*deposit)); }));
        }
        // A production slot earns what the best unlocked recipe earns on the ingredients left over.
        auto slot = [&](bool alloys)
        {
            const bool built = alloys ? state.Smelter : state.Crafter;
            const float price = alloys ? Production::GetSmelterPrice(state.Production)
                                       : Production::GetCrafterPrice(state.Production);
            if (!built || price < 0.0f)
            {
                return;
            }
            offers.push_back({price, Best(Unlocked(alloys), Spare(nullptr)).second,
                              [&state, alloys]
                              {
                                  return alloys ? Production::PurchaseSmelter(state.Production)
                                                : Production::PurchaseCrafter(state.Production);
                              }});
        };
        slot(true);
        slot(false);
        // The next recipe earns what it would earn over the worst slot it would replace.
        auto recipe = [&](bool alloys)
        {
            const bool built = alloys ? state.Smelter : state.Crafter;
            const float price =
                alloys ? Production::GetAlloyPrice(state.Production) : Production::GetItemPrice(state.Production);
            const auto& all = alloys ? _game.config->Alloys() : _game.config->Items();
            const auto next = static_cast<std::size_t>(alloys ? state.Production.UnlockedAlloys
                                                              : state.Production.UnlockedItems);
            if (!built || price < 0.0f || next >= all.size())
            {
                return;
            }
            const auto& slots = alloys ? state.Production.Smelting : state.Production.Crafting;
            double gain = 0.0;
            for (const auto& s : slots)
            {
                const std::map<IngredientData*, double> spare = Spare(s.get());
                RecipeData* current = s->Active() ? s->Recipe() : nullptr;
                gain = std::max(gain, Earning(*all[next], spare) - (current ? Earning(*current, spare) : 0.0));
            }
            offers.push_back({price, gain,
                              [&state, alloys]
                              {
                                  return alloys ? Production::PurchaseAlloyRecipe(state.Production)
                                                : Production::PurchaseItemRecipe(state.Production);
                              }});
        };
        recipe(true);
        recipe(false);
        return offers;
    }

    void Buy()
    {
        GameState& state = *_game.state;
        // What the missions ask for comes first: one level on the ship that is cheapest to raise, the deposit.
        for (const auto* objective : Asked<Dravik::Data::Missions::Objectives::UpgradeShipSpeedData>())
        {
            DepositState* cheapest = nullptr;
            for (const auto& deposit : state.Deposits)
            {
                if (deposit->Active && deposit->ShipSpeedLevel < objective->Level() &&
                    (cheapest == nullptr || Deposit::GetShipSpeedCost(*deposit) < Deposit::GetShipSpeedCost(*cheapest)))
                {
                    cheapest = deposit.get();
                }
            }
            if (cheapest != nullptr && Deposit::UpgradeShipSpeed(*cheapest))
            {
                _game.Events().Tutorial.OnUpgradeDeposit();
            }
        }
        if (DepositState* deposit = MissionDeposit())
        {
            if (!Wallet::CanSpend(state.Wallet, deposit->Type->Cost()))
            {
                return; // saving up for it
            }
            _game.Events().Deposit.OnTapped(deposit);
            Rates();
        }
        if (SavingForMission())
        {
            return;
        }
        for (int purchases = 0; purchases < 100; ++purchases)
        {
            std::vector<Offer> offers = Offers();
            // Soonest paid back first, what gains nothing never; something affordable that pays back nearly as
            // soon is bought rather than saved past.
            auto payback = [](const Offer& offer) { return offer.gain > 0.0 ? offer.cost / offer.gain : 1e300; };
            double soonest = 1e300;
            const Offer* buy = nullptr;
            for (const Offer& offer : offers)
            {
                soonest = std::min(soonest, payback(offer));
            }
            for (const Offer& offer : offers)
            {
                if (payback(offer) <= NearlyAsSoon * soonest && Wallet::CanSpend(state.Wallet, offer.cost) &&
                    (buy == nullptr || payback(offer) < payback(*buy)))
                {
                    buy = &offer;
                }
            }
            if (buy == nullptr || soonest >= 1e300 || !buy->buy())
            {
                return; // saving up
            }
            Rates();
        }
    }

    Game& _game;
    screens::ResourcesMenu _resources;
    screens::ResearchMenu _research;
    std::map<IngredientData*, double> _rate;
    std::map<IngredientData*, double> _reserve;
    bool _soldAlloy = false;
};

std::string Clock(double seconds)
{
    char text[32];
    const int total = static_cast<int>(seconds);
    std::snprintf(text, sizeof text, "%d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void PrintRow(const Game& game, const Player& player)
{
    std::printf("%8.0f %5d %14.4g %9d %10zu %8d %7s %12.4g\n", game.Seconds() / 60.0, game.state->Rank,
                game.state->Wallet.SoftCurrency, player.Owned(), game.state->Research.Researched().size(),
                game.state->ExplorerTier, game.state->Smelter ? "yes" : "no", game.state->PlanetValueLarge());
}
} // namespace

TEST(PlaythroughTest, APersonReachesTheMilestonesInTimeAndTimeAwayEqualsIdlePlay)
{
    auto run = std::make_unique<Game>();
    Game& game = *run;
    ASSERT_NE(game.missions, nullptr);
    ASSERT_FALSE(game.state->Deposits.empty()) << "a new game places the deposits of explorer tier 0";
    Player player(game);

    std::vector<Milestone> milestones = {
        {"second deposit", 3, 0, {}}, {"first rank-up", 5, 0, {}}, {"smelter", 15, 0, {}},
        {"first alloy sold", 20, 0, {}}, {"ten deposits", 60, 0, {}}, {"crafter", 90, 0, {}},
        {"planet travel", 12 * 60, 6 * 60, {}},
    };
    auto reached = [&](std::size_t i, bool now)
    {
        if (now && !milestones[i].reachedSeconds)
        {
            milestones[i].reachedSeconds = game.Seconds();
        }
    };
    auto check = [&]
    {
        reached(0, player.Owned() >= 2);
        reached(1, game.state->Rank >= 2);
        reached(2, game.state->Smelter);
        reached(3, player.SoldAlloy());
        reached(4, player.Owned() >= 10);
        reached(5, game.state->Crafter);
        reached(6, player.Travelled());
    };

    // Placement points come with the world view, so every placed deposit logs its computed position; any other
    // error or warning during the run is a fault.
    engine::LogCapture log;
    engine::Log::SetEcho(false);
    std::printf("%8s %5s %14s %9s %10s %8s %7s %12s\n", "minutes", "rank", "cash", "deposits", "researched",
                "explorer", "smelter", "planet value");
    Json beforeAway;
    Json afterAway;
    std::int64_t awaySteps = 0;
    const auto awayAt = static_cast<std::int64_t>(AwayAtSeconds * StepsPerSecond);
    const auto lastStep = static_cast<std::int64_t>(MaxPlaySeconds * StepsPerSecond);
    const auto reportEvery = static_cast<std::int64_t>(1800 * StepsPerSecond);
    while (game.steps < lastStep && !player.Travelled())
    {
        if (game.steps == awayAt)
        {
            beforeAway = game.Snapshot();
            awaySteps = game.ReplayedSteps(AwayTicks);
            game.GoAway(AwayTicks);
            afterAway = game.Snapshot();
            PrintRow(game, player);
        }
        game.Step();
        if (game.steps % DecisionSteps == 0)
        {
            player.Act();
            check();
        }
        if (game.steps % reportEvery == 0)
        {
            PrintRow(game, player);
        }
    }
    engine::Log::SetEcho(true);

    std::printf("\n%-18s %10s %10s\n", "milestone", "reached", "limit");
    for (const Milestone& m : milestones)
    {
        std::printf("%-18s %10s %10s\n", m.name, m.reachedSeconds ? Clock(*m.reachedSeconds).c_str() : "never",
                    Clock(m.limitMinutes * 60).c_str());
    }
    for (const Milestone& m : milestones)
    {
        SCOPED_TRACE(m.name);
        if (!m.reachedSeconds)
        {
            ADD_FAILURE() << "not reached in " << Clock(MaxPlaySeconds);
            continue;
        }
        EXPECT_LE(*m.reachedSeconds, m.limitMinutes * 60.0);
        EXPECT_GE(*m.reachedSeconds, m.earliestMinutes * 60.0);
    }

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
    EXPECT_TRUE(std::isfinite(game.state->Wallet.SoftCurrency));

    // The same game again up to the absence, where the player now stays and does nothing for as long as the
    // offline system replayed. This run steps every routine on every step, so it also shows that routines
    // sleeping through their waits, live and in the replay, change nothing.
    ASSERT_GT(awaySteps, 0);
    ASSERT_NE(FirstDifference(beforeAway, afterAway), "") << "the absence changed nothing";
    run.reset();
    Game again;
    again.session->Scheduler().SetSleeping(false);
    Player same(again);
    while (again.steps < awayAt)
    {
        again.Step();
        if (again.steps % DecisionSteps == 0)
        {
            same.Act();
        }
    }
    ASSERT_EQ(FirstDifference(beforeAway, again.Snapshot()), "") << "the second run is not the same game";
    for (std::int64_t i = 0; i < awaySteps; ++i)
    {
        again.Step();
    }
    EXPECT_EQ(FirstDifference(afterAway, again.Snapshot()), "");
}
