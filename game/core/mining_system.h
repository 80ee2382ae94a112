// Buys deposits when they are tapped and runs one mining routine per active deposit: each ore's tick counter pays
// out whole units at the deposit's rate and starts again from 0 (the fraction of a payout is dropped on purpose).
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Core
{
// While the scheduler lets routines sleep, a deposit's mining routine sleeps until an input changes and pays out
// the whole cycles of each ore when it is brought up to date: by itself when it wakes, by the deposit's ship
// before it loads, and by the scheduler's catch-up.
class MiningSystem : public Corvane::Services::IService
{
public:
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override;

    // Buys an unbought deposit that the wallet can pay for and starts it.
    void DepositTapped(State::DepositState* deposit);
    void StartMining(State::DepositState* deposit);
    // Brings the stock and tick counters of a sleeping mining routine's deposit up to date through step
    // `through` (nothing for a deposit whose routine does not sleep).
    void Settle(const State::DepositState* deposit, std::uint64_t through);

    // Whole units one ore pays for `ticks` on its counter at `rateYield` (mine rate × yield), 0 when none: the
    // per-step test of the routine, one expression for stepping and for sleeping.
    static float Units(std::int64_t ticks, float rateYield);

private:
    struct OrePace
    {
        float rateYield = 0.0f;
        // Steps from a counter of 0 to a payout, and the units it pays; 0 steps: it never pays.
        std::uint64_t cycle = 0;
        double units = 0.0;
    };
    // How a sleeping routine's deposit mines with the inputs of its last wake.
    struct Pace
    {
        State::DepositState* deposit = nullptr;
        // Set while the routine sleeps: its state is current through `accounted`.
        bool planned = false;
        std::uint64_t accounted = 0;
        std::int64_t delta = 0;
        std::vector<OrePace> ores;
    };
    using Paces = std::vector<Pace*>;

    Corvane::Scheduling::Routine Mine(State::DepositState* deposit);
    void Plan(Pace& pace, const Data::GameConfig* config) const;
    static void Advance(Pace& pace, std::uint64_t steps);

    // The paces of the sleeping routines, shared with them, so that either may go first.
    std::shared_ptr<Paces> _paces = std::make_shared<Paces>();

    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    Corvane::Services::ServiceLocator* _services = nullptr;
};
} // namespace Dravik::Core
