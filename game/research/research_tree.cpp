/*
 * Maintains the state's researched set and what follows from it. Unlock goes from the cost check
 * through the node's virtual Execute to the record and the event, while Lock rebuilds the set
 * without one node. SetValues replays the recorded nodes onto multipliers that must have been
 * reset beforehand. Check compares the configured list with the planet-change rank and the deposit
 * levels and returns its findings as text.
 */
#include "game/research/research_tree.h"

#include "engine/assets/asset_database.h"
#include "framework/events/game_events.h"
#include "game/config/game_config.h"
#include "game/research/crafter.h"
#include "game/research/crafter_double.h"
#include "game/research/crafter_quantity.h"
#include "game/research/crafter_time.h"
#include "game/research/crafter_value.h"
#include "game/research/deposit_mine_rate.h"
#include "game/research/deposit_ship_cargo.h"
#include "game/research/deposit_ship_speed.h"
#include "game/research/explorer.h"
#include "game/research/planetary.h"
#include "game/research/research_effects.h"
#include "game/research/smelter.h"
#include "game/research/smelter_double.h"
#include "game/research/smelter_quantity.h"
#include "game/research/smelter_time.h"
#include "game/research/smelter_value.h"
#include "game/state/game_state.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

namespace Dravik::Data::Research
{
bool ResearchTree::Unlock(State::GameState& state, ResearchData* data)
{
    ResearchNode* node = ResearchNode::Of(data);
    // A recorded node is refused before any cost is taken; kinds that scale a multiplier would
    // otherwise apply their factor a second time.
    if (node == nullptr || state.Research.Contains(data))
    {
        return false;
    }
    if (!node->ConsumeCost(state))
    {
        return false;
    }
    // The costs are already consumed here. When Execute answers false the node stays unrecorded
    // and no event is raised, yet the result is still true.
    if (node->Execute(state))
    {
        // Recorded before the event, so that a handler asking the state already finds the node in
        // the set.
        state.Research.AddToResearchedData(data);
        if (Events::GameEvents* events = Hubs())
        {
            events->Research.OnResearched(data);
        }
    }
    return true;
}

void ResearchTree::Lock(State::GameState& state, ResearchData* node)
{
    if (!state.Research.Contains(node))
    {
        return;
    }
    // The set only grows in place; the rest is kept in its order.
    State::ResearchState kept;
    for (ResearchData* researched : state.Research.Researched())
    {
        if (researched != node)
        {
            kept.AddToResearchedData(researched);
        }
    }
    // Assigned after the loop, because the loop reads the list that this replaces. Multipliers
    // that the node has applied are not taken back here.
    state.Research = std::move(kept);
    if (Events::GameEvents* events = Hubs())
    {
        events->Research.OnLocked(node);
    }
}

void ResearchTree::SetValues(State::GameState& state, const GameConfig& config)
{
    // The effects build on the current values: a SmelterTime factor of 0.5 turns 1 into 0.5, but a
    // second run without a reset would make it 0.25.
    for (ResearchData* researched : state.Research.Researched())
    {
        if (const ResearchNode* node = ResearchNode::Of(researched))
        {
            node->SetValues(state);
        }
    }
    for (ResearchData* data : config.Research())
    {
        const ResearchNode* node = ResearchNode::Of(data);
        // The null test must come first, as typeid on a dereferenced null pointer throws. The
        // comparison matches Planetary itself and no class derived from it.
        if (node != nullptr && typeid(*node) == typeid(Planetary))
        {
            node->SetValues(state);
        }
    }
}

void ResearchTree::RegisterTypes(engine::AssetFactory& factory)
{
    // The strings are what the data records name, so renaming a class must leave its tag alone
    // unless the records change too.
    factory.Register<Smelter>("Smelter");
    factory.Register<SmelterTime>("SmelterTime");
    factory.Register<SmelterValue>("SmelterValue");
    factory.Register<SmelterQuantity>("SmelterQuantity");
    factory.Register<SmelterDouble>("SmelterDouble");
    factory.Register<Crafter>("Crafter");
    factory.Register<CrafterTime>("CrafterTime");
    factory.Register<CrafterValue>("CrafterValue");
    factory.Register<CrafterQuantity>("CrafterQuantity");
    factory.Register<CrafterDouble>("CrafterDouble");
    factory.Register<DepositMineRate>("DepositMineRate");
    factory.Register<DepositShipSpeed>("DepositShipSpeed");
    factory.Register<DepositShipCargo>("DepositShipCargo");
    factory.Register<Explorer>("Explorer");
    factory.Register<Planetary>("Planetary");
}

void ResearchTree::AddFamilies(engine::AssetDatabase& database) { database.AddFamily("research"); }

std::vector<std::string> ResearchTree::Check(const GameConfig& config)
{
    std::vector<std::string> problems;
    const auto& nodes = config.Research();
    std::size_t explorers = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const ResearchNode* node = ResearchNode::Of(nodes[i]);
        if (node == nullptr)
        {
            // The entry is skipped but keeps its index, so the positions reported below are those
            // of the configured list.
            problems.push_back("research entry " + std::to_string(i) + " is not a research node");
            continue;
        }
        const bool explorer = typeid(*node) == typeid(Explorer);
        if (explorer)
        {
            ++explorers;
            // The counter was just raised and so equals the expected index. Explorers at 1 and 3
            // give one problem: the second has index 3 where 2 is due.
            if (i != explorers)
            {
                problems.push_back("explorer node '" + node->AssetName() + "' is at position " + std::to_string(i) +
                                   "; the explorer nodes must be the entries 1, 2, ... of the list");
            }
        }
        // Unlike the typeid test above, this cast also accepts classes derived from Planetary.
        if (const auto* planetary = dynamic_cast<const Planetary*>(node))
        {
            if (planetary->Amount() != config.PlanetChangeRank())
            {
                problems.push_back("planetary node '" + node->AssetName() + "' needs rank " +
                                   std::to_string(planetary->Amount()) + " per planet, the planet-change rank is " +
                                   std::to_string(config.PlanetChangeRank()));
            }
        }
    }
    // The limits start crossed, so the first deposit sets both. With no deposit they stay crossed,
    // and the test below gives 0 tiers without a subtraction that would overflow.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (const DepositData* deposit : config.Deposits())
    {
        if (deposit != nullptr)
        {
            lowest = std::min(lowest, deposit->Level());
            highest = std::max(highest, deposit->Level());
        }
    }
    // Levels 1 to 5 give 4 tiers, so four explorers are due. The span counts, not the number of
    // deposits: levels 1 and 4 alone give 3.
    const std::size_t tiers = highest >= lowest ? static_cast<std::size_t>(highest - lowest) : 0;
    if (explorers != tiers)
    {
        problems.push_back("the tree has " + std::to_string(explorers) + " explorer nodes for " +
                           std::to_string(tiers) + " deposit tiers beyond the first");
    }
    return problems;
}
} // namespace Dravik::Data::Research
