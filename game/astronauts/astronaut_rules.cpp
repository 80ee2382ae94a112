/*
 * Applies the astronaut rules straight to the game state passed in and keeps nothing between
 * calls. Promotion runs through one check, CanPromote, before Promote changes the wallet and the
 * level. Placement links the two sides by list index, the deposit naming its astronaut and the
 * astronaut being told its deposit, with -1 for an empty deposit, so reordering either list would
 * break the links.
 */
#include "game/astronauts/astronaut_rules.h"

#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

namespace Dravik::Core
{
namespace
{
// The row at the current level's index prices the step to the next level. With 5 rows, level 4
// reads the last one and level 5 gets null, as does a negative level or a missing configuration.
const Data::Astronauts::AstronautUpgradeConfig* NextRow(const State::AstronautState& astronaut)
{
    const auto* config = Corvane::Services::ServiceLocator::Instance().Resolve<Data::GameConfig>();
    if (config == nullptr || astronaut.Level() < 0 ||
        static_cast<std::size_t>(astronaut.Level()) >= config->AstronautUpgradeConfig().size())
    {
        return nullptr;
    }
    return &config->AstronautUpgradeConfig()[static_cast<std::size_t>(astronaut.Level())];
}

float FirstTrait(const State::AstronautState& astronaut)
{
    if (astronaut.Astronaut == nullptr || astronaut.Astronaut->GetTraitData().empty())
    {
        return 0.0f;
    }
    return astronaut.Astronaut->GetTraitData().front().TraitStrength();
}
} // namespace

int AstronautRules::Collect(State::GameState& state) { return State::AstronautState::CollectAll(state); }

int AstronautRules::PromotionCost(const State::AstronautState& astronaut)
{
    const auto* row = NextRow(astronaut);
    // 0 also comes back when no configuration is registered, so a caller must not read it as proof
    // of the top level.
    return row != nullptr ? row->RequiredSciencePts() : 0;
}

AstronautRules::Promotion AstronautRules::CanPromote(const State::GameState& state,
                                                     const State::AstronautState& astronaut)
{
    // The order decides the reason given: an astronaut short of both cards and points reports the
    // cards.
    if (!astronaut.HasNextLevel())
    {
        return Promotion::TopLevel;
    }
    if (!astronaut.CanSpendCards())
    {
        return Promotion::TooFewCards;
    }
    if (!Wallet::CanSpendSciencePoints(state.Wallet, PromotionCost(astronaut)))
    {
        return Promotion::TooFewSciencePoints;
    }
    return Promotion::Promoted;
}

AstronautRules::Promotion AstronautRules::Promote(State::GameState& state, State::AstronautState& astronaut)
{
    const Promotion possible = CanPromote(state, astronaut);
    if (possible != Promotion::Promoted)
    {
        return possible;
    }
    // The price must be read before the level rises, because PromotionCost indexes the table by
    // the current level.
    Wallet::SpendSciencePoints(state.Wallet, PromotionCost(astronaut));
    astronaut.IncreaseLevel();
    return Promotion::Promoted;
}

float AstronautRules::ShownStrength(const State::AstronautState& astronaut)
{
    return FirstTrait(astronaut) * astronaut.TraitMultiplier();
}

float AstronautRules::NextShownStrength(const State::AstronautState& astronaut)
{
    return FirstTrait(astronaut) * astronaut.NextTraitMultiplier();
}

State::AstronautState* AstronautRules::At(State::GameState& state, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= state.Astronauts.size())
    {
        return nullptr;
    }
    return state.Astronauts[static_cast<std::size_t>(index)].get();
}

std::int32_t AstronautRules::DepositIndex(const State::GameState& state, const State::DepositState* deposit)
{
    // A null deposit ends the loop before its first pass; otherwise the match is by address, not
    // by content.
    for (std::size_t i = 0; deposit != nullptr && i < state.Deposits.size(); ++i)
    {
        if (state.Deposits[i].get() == deposit)
        {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

State::AstronautState* AstronautRules::DeployedOn(State::GameState& state, const State::DepositState& deposit)
{
    State::AstronautState* astronaut = At(state, deposit.DeployedAstronaut);
    return astronaut != nullptr && astronaut->Astronaut != nullptr ? astronaut : nullptr;
}

bool AstronautRules::Deploy(State::GameState& state, std::int32_t astronautIndex, State::DepositState* deposit)
{
    const std::int32_t depositIndex = DepositIndex(state, deposit);
    State::AstronautState* astronaut = At(state, astronautIndex);
    if (depositIndex < 0 || astronaut == nullptr || !astronaut->Collected())
    {
        return false;
    }
    // The former astronaut may be the very one being placed; it is then withdrawn first and
    // deployed again.
    if (State::AstronautState* former = At(state, deposit->DeployedAstronaut))
    {
        former->Withdraw();
    }
    deposit->DeployedAstronaut = -1;
    astronaut->Deploy(depositIndex);
    // Set last, so the link names this astronaut whatever the calls above did to the field.
    deposit->DeployedAstronaut = astronautIndex;
    return true;
}

bool AstronautRules::Withdraw(State::GameState& state, std::int32_t astronautIndex)
{
    State::AstronautState* astronaut = At(state, astronautIndex);
    if (astronaut == nullptr)
    {
        return false;
    }
    astronaut->Withdraw();
    return true;
}
} // namespace Dravik::Core
