/*
 * Works out what a deposit mines, how fast its ship flies and how much it carries, and sells the
 * next level of each. The short overloads look up configuration and state in the registry and hand
 * them to the full ones, which multiply a level curve, the deposit's own multiplier and the
 * strength of a deployed astronaut. A missing configuration reads as zero factors and a missing
 * astronaut as strength 1. Upgrades price the current level, pay from the wallet and only then
 * raise the level.
 */
#include "game/core/deposit.h"

#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/data/deposit_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

#include <cmath>
#include <cstddef>

namespace Dravik::Core
{
namespace
{
const Data::GameConfig* Config() { return Corvane::Services::ServiceLocator::Instance().Resolve<Data::GameConfig>(); }

State::GameState* Game() { return Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>(); }

// A remote table shorter than the formula needs reads its missing entries as 0 instead of past its end.
float Factor(const std::vector<float>& factors, std::size_t i) { return i < factors.size() ? factors[i] : 0.0f; }

const std::vector<float>& Factors(const Data::GameConfig* config,
                                  const std::vector<float>& (Data::GameConfig::*table)() const)
{
    // Static, because the function returns a reference and the empty table has to outlive the
    // call.
    static const std::vector<float> none;
    return config != nullptr ? (config->*table)() : none;
}

const std::vector<float>& Factors(const std::vector<float>& (Data::GameConfig::*table)() const)
{
    return Factors(Config(), table);
}

const State::AstronautState* DeployedAstronaut(const State::DepositState& deposit, const State::GameState* state)
{
    // Covers -1 for nobody, an index past the list and a missing state; the callers then use
    // strength 1.
    if (deposit.DeployedAstronaut < 0 || state == nullptr ||
        static_cast<std::size_t>(deposit.DeployedAstronaut) >= state->Astronauts.size())
    {
        return nullptr;
    }
    const State::AstronautState* astronaut =
        state->Astronauts[static_cast<std::size_t>(deposit.DeployedAstronaut)].get();
    // An astronaut state whose definition is missing counts as nobody deployed.
    return astronaut != nullptr && astronaut->Astronaut != nullptr ? astronaut : nullptr;
}

// Level 1 gives a alone, as l is then 0. With a = 2, b = 0.5, c = 0.1 and level 3, l is 2 and the
// result is 2 + 1 + 0.4 = 3.4.
float Quadratic(float a, float b, float c, int level)
{
    const float l = static_cast<float>(level - 1);
    return (a + b * l) + (c * l) * l;
}

// Shared by the three upgrades; the caller picks the level by reference, and a refused payment or
// a missing state leaves it untouched.
bool Upgrade(State::DepositState& deposit, Corvane::Scheduling::Watched<std::int32_t>& level)
{
    State::GameState* state = Game();
    if (state == nullptr)
    {
        return false;
    }
    const double cost = Deposit::GetUpgradeCost(deposit, level, Factors(&Data::GameConfig::UpgradeCostFactors));
    if (!Wallet::Spend(state->Wallet, cost))
    {
        return false;
    }
    // Raised after the payment, since the price is that of the old level.
    ++level;
    return true;
}
} // namespace

float Deposit::GetMineRate(const State::DepositState& deposit)
{
    // Without a deployed astronaut the state is not needed, so its lookup is skipped.
    return GetMineRate(deposit, Config(), deposit.DeployedAstronaut == -1 ? nullptr : Game());
}

float Deposit::GetShipSpeed(const State::DepositState& deposit)
{
    return GetShipSpeed(deposit, Config(), deposit.DeployedAstronaut == -1 ? nullptr : Game());
}

std::uint64_t Deposit::GetShipCargo(const State::DepositState& deposit)
{
    return GetShipCargo(deposit, Config(), deposit.DeployedAstronaut == -1 ? nullptr : Game());
}

float Deposit::GetMineRate(const State::DepositState& deposit, const Data::GameConfig* config,
                           const State::GameState* state)
{
    const std::vector<float>& m = Factors(config, &Data::GameConfig::MineRateFactors);
    // The base comes from the deposit's type, so the table supplies just two factors here, against
    // three for speed and cargo.
    const float base = deposit.Type != nullptr ? deposit.Type->BaseMineRate() : 0.0f;
    const State::AstronautState* astronaut = DeployedAstronaut(deposit, state);
    const float strength = astronaut != nullptr ? astronaut->MiningStrength() : 1.0f;
    return deposit.MineRateX * Quadratic(base, Factor(m, 0), Factor(m, 1), deposit.MineRateLevel) * strength;
}

float Deposit::GetShipSpeed(const State::DepositState& deposit, const Data::GameConfig* config,
                            const State::GameState* state)
{
    const std::vector<float>& s = Factors(config, &Data::GameConfig::ShipSpeedFactors);
    const State::AstronautState* astronaut = DeployedAstronaut(deposit, state);
    const float strength = astronaut != nullptr ? astronaut->SpeedStrength() : 1.0f;
    return deposit.ShipSpeedX * Quadratic(Factor(s, 0), Factor(s, 1), Factor(s, 2), deposit.ShipSpeedLevel) * strength;
}

std::uint64_t Deposit::GetShipCargo(const State::DepositState& deposit, const Data::GameConfig* config,
                                    const State::GameState* state)
{
    const std::vector<float>& c = Factors(config, &Data::GameConfig::ShipCargoFactors);
    const State::AstronautState* astronaut = DeployedAstronaut(deposit, state);
    const float strength = astronaut != nullptr ? astronaut->CargoStrength() : 1.0f;
    const float cargo =
        Quadratic(Factor(c, 0), Factor(c, 1), Factor(c, 2), deposit.ShipCargoLevel) * deposit.ShipCargoX * strength;
    // A negative or NaN cargo carries nothing rather than wrapping around.
    if (!(cargo > 0.0f))
    {
        return 0;
    }
    // As a float this bound rounds to 2^64, one past the largest result; converting such a value
    // would be undefined, so it is capped.
    if (cargo >= 18446744073709551615.0f)
    {
        return UINT64_MAX;
    }
    return static_cast<std::uint64_t>(cargo);
}

double Deposit::GetUpgradeCost(const State::DepositState& deposit, int level, const std::vector<float>& factors)
{
    const double cost = deposit.Type != nullptr ? static_cast<double>(deposit.Type->Cost()) : 0.0;
    const double u0 = Factor(factors, 0);
    const double u1 = Factor(factors, 1);
    // Level 1 costs cost / u0, and each further level multiplies by u1: cost 100, u0 = 20, u1 =
    // 1.5 and level 3 give 5 * 2.25 = 11.25.
    return cost / u0 * std::pow(u1, static_cast<double>(level - 1));
}

double Deposit::GetMineRateCost(const State::DepositState& deposit)
{
    return GetUpgradeCost(deposit, deposit.MineRateLevel, Factors(&Data::GameConfig::UpgradeCostFactors));
}

double Deposit::GetShipSpeedCost(const State::DepositState& deposit)
{
    return GetUpgradeCost(deposit, deposit.ShipSpeedLevel, Factors(&Data::GameConfig::UpgradeCostFactors));
}

double Deposit::GetShipCargoCost(const State::DepositState& deposit)
{
    return GetUpgradeCost(deposit, deposit.ShipCargoLevel, Factors(&Data::GameConfig::UpgradeCostFactors));
}

bool Deposit::UpgradeMineRate(State::DepositState& deposit) { return Upgrade(deposit, deposit.MineRateLevel); }

bool Deposit::UpgradeShipSpeed(State::DepositState& deposit) { return Upgrade(deposit, deposit.ShipSpeedLevel); }

bool Deposit::UpgradeShipCargo(State::DepositState& deposit) { return Upgrade(deposit, deposit.ShipCargoLevel); }
} // namespace Dravik::Core
