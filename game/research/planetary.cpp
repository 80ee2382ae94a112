#include "game/research/planetary.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/research/i_research_screens.h"
#include "game/research/research_effects.h"
#include "game/research/research_tree.h"
#include "game/state/game_state.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Dravik::Data::Research
{
namespace
{
using Corvane::Services::ServiceLocator;

// The records travel removes. Routines of the old run still hold pointers into them (a deposit's mining and
// transport, a slot's production with its refund into the stock); they end at their next step, when they find
// them inactive, so the records must outlive that step.
struct Retired
{
    std::vector<std::unique_ptr<State::DepositState>> deposits;
    std::vector<std::unique_ptr<State::ResourceOreState>> ores;
    std::vector<std::unique_ptr<State::ResourceRecipeState>> alloys;
    std::vector<std::unique_ptr<State::ResourceRecipeState>> items;
    std::vector<std::unique_ptr<State::RecipeState>> smelting;
    std::vector<std::unique_ptr<State::RecipeState>> crafting;
};

// Every run's retired records, kept for the rest of the scene. Counting a few steps is not enough: a routine of
// the old run may be parked (nested, or waiting) and look at its record only later, so nothing it can still read
// is freed while the scene lives. A run's records are small, and travels are rare.
class RetiredRecords
{
public:
    std::vector<std::unique_ptr<Retired>> runs;
};

void Retire(std::unique_ptr<Retired> retired)
{
    ServiceLocator& registry = ServiceLocator::Instance();
    RetiredRecords* records = registry.Resolve<RetiredRecords>();
    if (records == nullptr)
    {
        registry.Register<RetiredRecords>();
        records = registry.Resolve<RetiredRecords>();
    }
    if (records != nullptr)
    {
        records->runs.push_back(std::move(retired));
    }
}

void ShowOnlyFirstFogLayer(const State::GameState& state)
{
    if (engine::Node* root = state.fogOfWarRoot.Get())
    {
        for (std::size_t i = 0; i < root->ChildCount(); ++i)
        {
            root->Child(i).SetActive(i == 0);
        }
    }
}
} // namespace

int Planetary::RequiredRank(const State::GameState& state) const { return _amount * (state.Planet + 1); }

bool Planetary::IsRankRequired(const State::GameState& state) const { return ResearchNode::CanExecute(state); }

bool Planetary::CanExecute(const State::GameState& state) const
{
    return ResearchNode::CanExecute(state) && state.Rank >= RequiredRank(state);
}

bool Planetary::ConsumeCost(State::GameState& state) { return CanExecute(state); }

std::string Planetary::GetPrequisiteString(const State::GameState& state) const
{
    if (ResearchNode::CanExecute(state))
    {
        return RankText;
    }
    return ResearchNode::GetPrequisiteString(state);
}

void Planetary::SetValues(State::GameState& state) const
{
    const GameConfig* config = Config();
    const PlanetData* planet = config != nullptr ? config->PlanetAt(state.Planet) : nullptr;
    if (planet == nullptr)
    {
        return;
    }
    const float value = std::pow(static_cast<float>(planet->ResourcesMultiplier()), static_cast<float>(state.Planet));
    state.OreValue = value;
    state.AlloyValue = value;
    state.ItemsValue = value;
}

bool Planetary::Execute(State::GameState&)
{
    if (auto* screens = ServiceLocator::Instance().Resolve<IResearchScreens>())
    {
        screens->ShowPlanetaryPopup(*this);
    }
    return false;
}

void Planetary::ConfirmExecute()
{
    ServiceLocator& services = ServiceLocator::Instance();
    auto* state = services.Resolve<State::GameState>();
    auto* config = services.Resolve<GameConfig>();
    if (state == nullptr || config == nullptr)
    {
        engine::Log::Error("Planet travel needs the game state and the configuration");
        return;
    }
    Travel(*this, *state, *config);
    if (auto* screens = services.Resolve<IResearchScreens>())
    {
        screens->UpdateQuests();
        screens->ReInitCrates();
    }
    CloseOpenMenus();
}

void Planetary::CloseOpenMenus()
{
    if (auto* screens = ServiceLocator::Instance().Resolve<IResearchScreens>())
    {
        screens->CloseOpenMenus();
    }
}

void Planetary::Travel(const Planetary& node, State::GameState& state, GameConfig& config)
{
    ServiceLocator& services = ServiceLocator::Instance();
    auto* analytics = services.Resolve<IResearchAnalytics>();

    state.Planet += 1;
    if (analytics != nullptr)
    {
        analytics->LogPlayerPlanet(state.Planet);
    }
    const PlanetData* planet = config.PlanetAt(state.Planet);
    node.SetValues(state);

    auto retired = std::make_unique<Retired>();
    for (auto& deposit : state.Deposits)
    {
        const std::int32_t astronaut = deposit->DeployedAstronaut;
        if (astronaut >= 0 && static_cast<std::size_t>(astronaut) < state.Astronauts.size())
        {
            state.Astronauts[static_cast<std::size_t>(astronaut)]->Withdraw();
        }
        deposit->DeployedAstronaut = -1;
        deposit->Active = false;
        deposit->Initialize(); // empty stacks and a new ship, one per ore of the definition
    }
    retired->deposits = std::move(state.Deposits);
    state.Deposits.clear();
    state.SelectedDeposit = nullptr;
    retired->ores = std::move(state.Resources.Ores);
    retired->alloys = std::move(state.Resources.Alloys);
    retired->items = std::move(state.Resources.Items);
    state.Resources.Ores.clear();
    state.Resources.Alloys.clear();
    state.Resources.Items.clear();
    state.SetPlanetValue(0.0f);
    state.SetPlanetValueLarge(0.0);
    state.Smelter = false;
    state.Crafter = false;
    state.IndustrialVacuumSealer = false;
    state.SmelterPackager = false;
    state.CrafterRecycler = false;
    state.SmelterRecycler = false;
    state.CrafterModel = 0;
    state.SmelterModel = 0;

    // The slots stop in the model: their routines see them inactive, give back what a running batch took and end.
    for (auto* slots : {&state.Production.Smelting, &state.Production.Crafting})
    {
        for (auto& slot : *slots)
        {
            slot->SetActive(false);
        }
    }
    retired->smelting = std::move(state.Production.Smelting);
    retired->crafting = std::move(state.Production.Crafting);
    state.Production.Smelting.clear();
    state.Production.Crafting.clear();
    state.Production.UnlockedAlloys = 1;
    state.Production.UnlockedItems = 0;
    Retire(std::move(retired));
    if (auto* screens = services.Resolve<IResearchScreens>())
    {
        screens->RePopulateSlots();
    }

    for (ResearchData* researched : config.Research())
    {
        ResearchTree::Lock(state, researched);
    }
    state.ExplorerTier = 0;
    ShowOnlyFirstFogLayer(state);

    config.ApplyOreMultipliers(state);
    config.ApplyAlloyMultipliers(state);
    config.ApplyItemsMultipliers(state);

    // Exactly the start amount afterwards, whether the player held less or more.
    const double start = static_cast<double>(config.StartSoftCurrency());
    if (!Core::Wallet::CanSpend(state.Wallet, start))
    {
        Core::Wallet::Gain(state.Wallet, start - state.Wallet.SoftCurrency);
    }
    else if (state.Wallet.SoftCurrency > start)
    {
        const double excess = state.Wallet.SoftCurrency - start;
        state.Wallet.SoftCurrency = start;
        if (Events::GameEvents* events = Hubs())
        {
            events->Wallet.OnSoftCurrencyChanged(-excess);
        }
    }

    const float relics = planet != nullptr ? static_cast<float>(planet->Relics()) : 0.0f;
    Core::Wallet::GainHC(state.Wallet, relics);
    if (analytics != nullptr)
    {
        analytics->LogEarnHC(RewardType, relics);
    }

    if (Events::GameEvents* events = Hubs())
    {
        events->Research.OnPlanetaryTravel();
    }
    if (auto* missions = services.Resolve<IPlanetaryMissions>())
    {
        missions->InitializeMissionsOnPlanetary();
    }
}

void Planetary::Read(const engine::FieldReader& in)
{
    ReadNode(in);
    _amount = in.Optional<int>("_amount", 20);
}
} // namespace Dravik::Data::Research
