// Keeps one TutorialState per configured tutorial in the player state, arms the triggers of the unfinished ones,
// runs one tutorial at a time and walks its steps: each step shows its text on the overlay and activates its
// objective, whose completion starts the next step. Only completion is saved, with the game.
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"

#include <memory>
#include <vector>

namespace Corvane::Scheduling
{
class IScheduler;
} // namespace Corvane::Scheduling
namespace Dravik::Core
{
class MainThread;
} // namespace Dravik::Core
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::Events
{
class GameEvents;
class TutorialEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
class TutorialState;
} // namespace Dravik::State

namespace Dravik::Tutorial
{
class ITutorialScreens;

class TutorialSystem : public Corvane::Services::IService
{
public:
    TutorialSystem();
    ~TutorialSystem() override;

    void Initialize(Corvane::Services::ServiceLocator& services) override;
    // Unsubscribes, disarms the triggers and ends the running step's objective.
    void Dispose() override;

    void AddListeners();
    void RemoveListeners();
    // Repairs GameState.Tutorials against the configured list: grown to its length, entries of other tutorials
    // reset unless complete, longer arrays kept.
    void CheckTutorialStates();
    // Arms the trigger of every incomplete entry that has data, in order.
    void InitTutorials();
    void OnTutorialTrigger(State::TutorialState* state);
    // Waits while another tutorial runs, the overlay is not up yet, or an offline replay steps the game (a
    // trigger raised during a replay starts on the next frame); then shows the overlay and starts the step.
    Corvane::Scheduling::Routine StartTutorial(State::TutorialState* state, std::shared_ptr<bool> alive);
    void StartTutorialStep(State::TutorialState* state, int position);
    // Acts on the running tutorial only: a stale or foreign completion changes nothing.
    void TutorialStepComplete(State::TutorialState* state);

    State::TutorialState* CurrentTutorialState() const { return _currentTutorialState; }
    // Start routines that wait for their turn.
    int WaitingTutorials() const { return _waiting; }
    const std::vector<std::unique_ptr<State::TutorialState>>* Tutorials() const { return _tutorials; }

private:
    bool CanStart() const;
    ITutorialScreens* Screens() const;

    Corvane::Services::ServiceLocator* _services = nullptr;
    Corvane::Scheduling::IScheduler* _scheduler = nullptr;
    Events::GameEvents* _events = nullptr;
    Events::TutorialEvents* _tutorialEvents = nullptr;
    State::GameState* _gameState = nullptr;
    Data::GameConfig* _config = nullptr;
    const Core::MainThread* _mainThread = nullptr;
    std::vector<std::unique_ptr<State::TutorialState>>* _tutorials = nullptr;
    State::TutorialState* _currentTutorialState = nullptr;
    std::shared_ptr<bool> _alive;
    int _waiting = 0;
    bool _subscribed = false;
};
} // namespace Dravik::Tutorial
