// Keeps one boost record per configured boost in GameState.Boosts, handles the trigger requests of the boost
// screens and runs the timer of every running boost on the game scheduler, writing the records directly.
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"
#include "game/state/boost_state.h"

#include <memory>
#include <vector>

namespace Dravik::Data::Boosts
{
class BoostData;
} // namespace Dravik::Data::Boosts
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::Core
{
class BoostSystem : public Corvane::Services::IService
{
public:
    static constexpr const char* Remapped = "Saved boosts no longer match the configuration; they were re-mapped";

    ~BoostSystem() override;

    // Re-maps the saved records by their reference (charges survive a changed list; a record whose boost is gone
    // is dropped), re-applies the effect of every running boost, resumes their timers and subscribes.
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override;
    // Puts the share of every running boost back on multipliers that were just rebuilt without it (at start, and
    // after planet travel), then stamps the production times.
    static void UpdateRunningBoosts(State::GameState& state);

    // The first and second button of a boost. Refused (CannotPurchase, nothing changes) while it runs, while an
    // offline or time-boost replay runs, when its checks fail or when it cannot be paid.
    void BoostTriggered(State::BoostState* boost);
    void BoostTriggeredSecondButton(State::BoostState* boost);
    // Adds charges to the boost's record.
    void BoostGained(Data::Boosts::BoostData* boost, int amount);

    // The timer routine of one running boost, in game time.
    Corvane::Scheduling::Routine Reset(State::BoostState* boost);
    void LogAnalyticsEvents(State::BoostState* boost);

    // GameState.Boosts, in the configuration's order; empty before Initialize.
    const std::vector<std::unique_ptr<State::BoostState>>& Boosts() const;
    State::BoostState* StateOf(const Data::Boosts::BoostData* boost) const;

private:
    void Trigger(State::BoostState* boost, bool secondButton);
    void Finish(State::BoostState& boost);
    bool ReplayRunning() const;
    void Refuse() const;
    void Confirm() const;
    bool Owns(const State::BoostState& boost) const;

    Corvane::Services::ServiceLocator* _services = nullptr;
    State::GameState* _state = nullptr;
    Events::GameEvents* _events = nullptr;
    bool _subscribed = false;
};
} // namespace Dravik::Core
