/*
 * Draws the amounts shown on reward cards and pays a won card into the game state. The Draw
 * functions compute a value from their arguments and the random source and change no game state,
 * while the Claim functions write to the state or astronaut they are given. For ores, CardOre
 * chooses which ore a card stands for, and ClaimOres can then credit it even when the player has
 * no entry for it yet. The class holds no data, so the calls share nothing but what is passed in.
 */
#include "game/crates/crate_rewards.h"

#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "game/boosts/idle_time_boost.h"
#include "game/core/wallet.h"
#include "game/data/deposit_data.h"
#include "game/data/ore_data.h"
#include "game/data/resource_item_lookup.h"
#include "game/state/astronaut_state.h"
#include "game/state/boost_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "game/state/resource_ore_state.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace
{
// The upper bound itself is never drawn from a real range: 10 and 20 give 10 to 19, and so do 20
// and 10.
int WholeRange(int a, int b, engine::Random& random) { return random.Range(std::min(a, b), std::max(a, b)); }
} // namespace

int CrateRewards::DrawSciencePoints(const Dravik::Data::Crates::SciencePointsRange& range, bool highValue,
                                    engine::Random& random)
{
    return highValue ? WholeRange(range.minHigh, range.maxHigh, random)
                     : WholeRange(range.minLow, range.maxLow, random);
}

double CrateRewards::DrawCash(double planetValue, const Dravik::Data::Crates::CashRange& range, bool highValue,
                              engine::Random& random)
{
    const float percent =
        highValue ? random.Range(range.minHigh, range.maxHigh) : random.Range(range.minLow, range.maxLow);
    // With a planet value of 2000 and a drawn percent of 5 the card pays 100.
    return planetValue * static_cast<double>(percent) / 100.0;
}

int CrateRewards::DrawOres(const Dravik::Data::Crates::OresRange& range, engine::Random& random)
{
    return WholeRange(range.min, range.max, random);
}

int CrateRewards::DrawIndex(int count, engine::Random& random) { return count <= 0 ? -1 : random.Range(0, count); }

void CrateRewards::ClaimAstronaut(Dravik::State::AstronautState& astronaut) { astronaut.GainCards(1); }

void CrateRewards::ClaimSciencePoints(Dravik::State::GameState& state, Dravik::Events::GameEvents* events,
                                      int quantity)
{
    // The points are credited before the event goes out, so a listener that reads the wallet finds
    // them there.
    Dravik::Core::Wallet::GainSciencePoints(state.Wallet, quantity);
    if (events != nullptr)
    {
        events->Crate.OnClaimSciencePointsCard();
    }
}

bool CrateRewards::ClaimCash(Dravik::State::GameState& state, double quantity)
{
    return Dravik::Core::Wallet::Gain(state.Wallet, quantity);
}

Dravik::Data::OreData* CrateRewards::CardOre(const Dravik::State::GameState& state, Dravik::Data::OreData* own,
                                             int depth)
{
    const auto& owned = state.Resources.Ores;
    for (const auto& entry : owned)
    {
        // The null test on own keeps an entry without an ore from matching a card without one.
        if (entry != nullptr && entry->Ore == own && own != nullptr)
        {
            return own;
        }
    }
    if (!owned.empty())
    {
        // With three owned ores, depth 0 gives index 2, depth 1 gives index 1 and depth 5 stops at
        // 0; a negative depth counts as 0.
        const int index = std::max(0, static_cast<int>(owned.size()) - 1 - std::max(0, depth));
        return owned[static_cast<std::size_t>(index)]->Ore;
    }
    for (const auto& deposit : state.Deposits)
    {
        if (deposit != nullptr && deposit->Type != nullptr && !deposit->Type->Ores().empty() &&
            deposit->Type->Ores().front().Ore() != nullptr)
        {
            return deposit->Type->Ores().front().Ore();
        }
    }
    return own;
}

bool CrateRewards::ClaimOres(Dravik::State::GameState& state, Dravik::Data::OreData& ore, int quantity,
                             const std::vector<Dravik::Data::OreData*>& order)
{
    // The true asks for a missing entry to be created; the first lambda tells the lookup which ore
    // an entry holds, the second builds the new entry.
    Dravik::State::ResourceOreState* entry = Dravik::Data::FindOrCreateResourceItem(
        state.Resources.Ores, &ore, true, order,
        [](const Dravik::State::ResourceOreState& item) -> const Dravik::Data::OreData* { return item.Ore; },
        [&ore] { return std::make_unique<Dravik::State::ResourceOreState>(&ore); });
    // Without an entry nothing has been credited, and the caller learns it from false.
    if (entry == nullptr)
    {
        return false;
    }
    entry->SetAmount(entry->Amount() + quantity);
    return true;
}

bool CrateRewards::ClaimRelics(Dravik::State::GameState& state, int quantity)
{
    return Dravik::Core::Wallet::GainHC(state.Wallet, static_cast<float>(quantity));
}

bool CrateRewards::ClaimBoost(Dravik::State::GameState& state, const Dravik::Data::Crates::BoostsQuantities& boost)
{
    if (!state.Boosts || boost.boost.Get() == nullptr)
    {
        return false;
    }
    // Boosts are matched by definition pointer, and the loop ends at the first match, so a second
    // state of the same definition gains nothing.
    for (const auto& owned : *state.Boosts)
    {
        if (owned == nullptr || owned->Type != boost.boost.Get())
        {
            continue;
        }
        const Dravik::Data::Boosts::BoostData& type = *owned->Type;
        // The exact type is compared, which makes the cast below valid; a class derived from
        // IdleTimeBoost would gain charges instead.
        if (typeid(type) == typeid(Dravik::Data::Boosts::IdleTimeBoost))
        {
            const auto& idle = static_cast<const Dravik::Data::Boosts::IdleTimeBoost&>(type);
            // From an idle time of 5, a quantity of 3 and a maximum of 6 give 6; the surplus is
            // dropped and the claim still returns true.
            state.IdleTime = std::min(state.IdleTime + static_cast<float>(boost.quantity), idle.MaxIdleTime());
        }
        else
        {
            owned->Amount += boost.quantity;
        }
        return true;
    }
    return false;
}
