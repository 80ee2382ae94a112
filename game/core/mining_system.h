// Buys deposits when they are tapped and runs one mining routine per active deposit: each ore's tick counter pays
// out whole units at the deposit's rate and starts again from 0 (the fraction of a payout is dropped on purpose).
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::Core
{
class MiningSystem : public Corvane::Services::IService
{
public:
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override;

    // Buys an unbought deposit that the wallet can pay for and starts it.
    void DepositTapped(State::DepositState* deposit);
    void StartMining(State::DepositState* deposit);

private:
    Corvane::Scheduling::Routine Mine(State::DepositState* deposit);

    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    Corvane::Services::ServiceLocator* _services = nullptr;
};
} // namespace Dravik::Core
