// One transport routine per active deposit: the ship flies out, loads the most valuable ore first at the turning
// point, and delivers to the player's stock at the first step past the round trip (time beyond it is dropped).
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"

#include <cstddef>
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

namespace Dravik::Core
{
class TransportSystem : public Corvane::Services::IService
{
public:
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override;

    void StartTransporting(State::DepositState* deposit);

    // Positions 0..n-1 ordered by value, highest first, ties ordered as the platform's array sort leaves them
    // (a compare-and-swap network for three, insertion sort up to sixteen).
    static std::vector<std::size_t> LoadingPriority(const std::vector<double>& values);

private:
    Corvane::Scheduling::Routine Transport(State::DepositState* deposit);

    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    Corvane::Services::ServiceLocator* _services = nullptr;
};
} // namespace Dravik::Core
