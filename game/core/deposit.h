// Upgrade formulas and prices of a deposit: mine rate, ship speed and cargo from the levels, the configured factor
// tables, the research multipliers and a deployed astronaut; costs grow geometrically with the level.
#pragma once

#include <cstdint>
#include <vector>

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::Core
{
class Deposit
{
public:
    // Units per second per unit of yield.
    static float GetMineRate(const State::DepositState& deposit);
    static float GetShipSpeed(const State::DepositState& deposit);
    // Units per trip.
    static std::uint64_t GetShipCargo(const State::DepositState& deposit);
    // The same with the configuration and state given, for the routines' per-step path (no registry lookups).
    static float GetMineRate(const State::DepositState& deposit, const Data::GameConfig* config,
                             const State::GameState* state);
    static float GetShipSpeed(const State::DepositState& deposit, const Data::GameConfig* config,
                              const State::GameState* state);
    static std::uint64_t GetShipCargo(const State::DepositState& deposit, const Data::GameConfig* config,
                                      const State::GameState* state);

    static double GetUpgradeCost(const State::DepositState& deposit, int level, const std::vector<float>& factors);
    static double GetMineRateCost(const State::DepositState& deposit);
    static double GetShipSpeedCost(const State::DepositState& deposit);
    static double GetShipCargoCost(const State::DepositState& deposit);

    static bool UpgradeMineRate(State::DepositState& deposit);
    static bool UpgradeShipSpeed(State::DepositState& deposit);
    static bool UpgradeShipCargo(State::DepositState& deposit);
};
} // namespace Dravik::Core
