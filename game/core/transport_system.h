// One transport routine per active deposit: the ship flies out, loads the most valuable ore first at the turning
// point, and delivers to the player's stock at the first step past the round trip (time beyond it is dropped).
// While the scheduler lets routines sleep, it sleeps from one of these two events to the next (the step on which
// the per-step test would first pass), and writes the ship's position only when it is brought up to date.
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

    // Where the ship is for `seconds` into its trip of legs of `leg` seconds: 0 at the deposit, 1 at the turning
    // point, back to 0 at the base.
    static float Position(float seconds, float leg) { return seconds <= leg ? seconds / leg : 2.0f - seconds / leg; }

private:
    Corvane::Scheduling::Routine Transport(State::DepositState* deposit);

    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    Corvane::Services::ServiceLocator* _services = nullptr;
};
} // namespace Dravik::Core
