/*
 * Runs tutorials one at a time, from trigger to last step. Initialize resolves the services,
 * matches the game state's entries to the configured tutorials and arms their triggers. A fired
 * trigger comes back as an event and schedules a StartTutorial routine, which waits for its turn
 * and activates the current step's objective. That objective raises StepComplete, on which the
 * system moves to the next step or closes the tutorial. _currentTutorialState is the gate that
 * keeps a second tutorial waiting.
 */
#include "game/tutorial/tutorial_system.h"

#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/main_thread.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/data/tutorial/tutorial_step.h"
#include "game/state/game_state.h"
#include "game/state/tutorial_state.h"
#include "game/tutorial/i_tutorial_analytics.h"
#include "game/tutorial/i_tutorial_screens.h"
#include "game/tutorial/triggers/first_init_tutorial_trigger.h"
#include "game/tutorial/tutorial_objective.h"
#include "game/tutorial/tutorial_trigger.h"

#include <typeinfo>

namespace Dravik::Tutorial
{
using State::TutorialState;

// The flag is shared with each scheduled StartTutorial routine, which may outlive this object and
// so tests the flag before touching a member.
TutorialSystem::TutorialSystem() : _alive(std::make_shared<bool>(true)) {}

TutorialSystem::~TutorialSystem() { *_alive = false; }

void TutorialSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    _events = services.Resolve<Events::GameEvents>();
    _tutorialEvents = _events != nullptr ? &_events->Tutorial : nullptr;
    _scheduler = services.Resolve<Corvane::Scheduling::IScheduler>();
    _gameState = services.Resolve<State::GameState>();
    _config = services.Resolve<Data::GameConfig>();
    _mainThread = services.Resolve<Core::MainThread>();
    // The main thread is not required, as CanStart accepts its absence. Screens and analytics are
    // looked up at each use, so they may be registered later.
    if (_tutorialEvents == nullptr || _scheduler == nullptr || _gameState == nullptr || _config == nullptr)
    {
        engine::Log::Error("TutorialSystem: the hubs, scheduler, state or configuration are not registered");
        return;
    }
    // The order matters: a first-init trigger fires while InitTutorials runs, so the listeners
    // must be in place, and arming needs the states that CheckTutorialStates prepares.
    AddListeners();
    CheckTutorialStates();
    InitTutorials();
}

void TutorialSystem::Dispose()
{
    RemoveListeners();
    *_alive = false;
    if (_tutorials != nullptr)
    {
        // Triggers and objectives hang on the tutorial data, not on this system, so their
        // subscriptions would stay behind if they were not deactivated here.
        for (const auto& entry : *_tutorials)
        {
            if (entry != nullptr && entry->Data != nullptr && entry->Data->Trigger() != nullptr)
            {
                entry->Data->Trigger()->Deactivate();
            }
        }
    }
    if (_currentTutorialState != nullptr && _currentTutorialState->Data != nullptr)
    {
        const auto& steps = _currentTutorialState->Data->TutorialSteps();
        // A negative step becomes a huge unsigned value and fails the range test below.
        const auto at = static_cast<std::size_t>(_currentTutorialState->CurrentTutorialStep);
        if (at < steps.size() && steps[at] && steps[at]->Objective() != nullptr)
        {
            steps[at]->Objective()->Deactivate();
        }
    }
    _currentTutorialState = nullptr;
}

void TutorialSystem::AddListeners()
{
    if (_tutorialEvents == nullptr || _subscribed)
    {
        return;
    }
    _tutorialEvents->TutorialTrigger.Subscribe<&TutorialSystem::OnTutorialTrigger>(this);
    _tutorialEvents->StepComplete.Subscribe<&TutorialSystem::TutorialStepComplete>(this);
    _subscribed = true;
}

void TutorialSystem::RemoveListeners()
{
    if (_tutorialEvents == nullptr || !_subscribed)
    {
        return;
    }
    // The hubs go before the registry's systems when the session ends: only unsubscribe from live ones.
    if (_services != nullptr && _services->Resolve<Events::GameEvents>() == _events)
    {
        _tutorialEvents->TutorialTrigger.Unsubscribe<&TutorialSystem::OnTutorialTrigger>(this);
        _tutorialEvents->StepComplete.Unsubscribe<&TutorialSystem::TutorialStepComplete>(this);
    }
    _subscribed = false;
}

void TutorialSystem::CheckTutorialStates()
{
    const std::vector<::TutorialData*>& configured = _config->TutorialData();
    const std::size_t n = configured.size();
    if (!_gameState->Tutorials)
    {
        _gameState->Tutorials.emplace();
    }
    std::vector<std::unique_ptr<TutorialState>>& tutorials = *_gameState->Tutorials;
    // The array only grows: with 2 states and 3 configured tutorials, a null third entry is added
    // here and filled below.
    if (tutorials.size() < n)
    {
        tutorials.resize(n);
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        std::unique_ptr<TutorialState>& entry = tutorials[i];
        // States and tutorials are paired by index. A completed entry stays even if its data
        // differs, so it is not played again; an unfinished one with other data starts over with a
        // new state.
        if (entry == nullptr || (entry->Data != configured[i] && !entry->IsComplete))
        {
            entry = std::make_unique<TutorialState>(configured[i]);
        }
    }
    // Borrowed from the game state, which must keep this vector alive while the system uses it.
    _tutorials = &tutorials;
}

void TutorialSystem::InitTutorials()
{
    // By index: a first-init trigger starts its tutorial inside this loop, and nothing here may change the array.
    for (std::size_t i = 0; i < _tutorials->size(); ++i)
    {
        TutorialState* entry = (*_tutorials)[i].get();
        if (entry != nullptr && !entry->IsComplete && entry->Data != nullptr && entry->Data->Trigger() != nullptr)
        {
            entry->Data->Trigger()->Activate(entry);
        }
    }
}

void TutorialSystem::OnTutorialTrigger(TutorialState* state)
{
    if (state == nullptr || _scheduler == nullptr)
    {
        return;
    }
    ++_waiting;
    _scheduler->Schedule(StartTutorial(state, _alive));
}

bool TutorialSystem::CanStart() const
{
    // The registry lookup last: a tutorial waits here on every step of a replay.
    return _currentTutorialState == nullptr && (_mainThread == nullptr || _mainThread->IsMainThread()) &&
           Screens() != nullptr;
}

Corvane::Scheduling::Routine TutorialSystem::StartTutorial(TutorialState* state, std::shared_ptr<bool> alive)
{
    // Waiting and starting in one step, so two waiting tutorials can never both become the current one.
    while (*alive && !CanStart())
    {
        // Gives way until the scheduler resumes the routine. The loop tests the flag before
        // CanStart, which reads members that are gone once the system is destroyed.
        co_yield nullptr;
    }
    if (!*alive)
    {
        co_return;
    }
    --_waiting;
    // One tutorial can be triggered twice and wait twice; the later routine finds it complete and
    // stops here.
    if (state->IsComplete)
    {
        co_return;
    }
    // Needs no null test, since CanStart has just found the screens and the routine has not
    // yielded since.
    ITutorialScreens* screens = Screens();
    screens->DeactiveTransmissionBox();
    screens->ClearTransmissionText();
    screens->ShowTutorialMenu();
    // Set before the step starts, because TutorialStepComplete ignores a state that is not
    // current, and an objective might complete at once.
    _currentTutorialState = state;
    StartTutorialStep(state, state->CurrentTutorialStep);
}

void TutorialSystem::StartTutorialStep(TutorialState* state, int position)
{
    if (state == nullptr || state->Data == nullptr)
    {
        return;
    }
    const auto& steps = state->Data->TutorialSteps();
    if (position < 0 || static_cast<std::size_t>(position) >= steps.size() || !steps[position])
    {
        return;
    }
    TutorialStep& step = *steps[position];
    step.SetRun(this, state);
    if (ITutorialScreens* screens = Screens())
    {
        screens->ShowIntroduction(step.Text(), TapToAdvance::Other, step.Name());
    }
    if (step.Objective() != nullptr)
    {
        step.Objective()->Activate(state);
    }
}

void TutorialSystem::TutorialStepComplete(TutorialState* state)
{
    // Drops completions from a tutorial that is not running, including a late one after the last
    // step has cleared the current state.
    if (state == nullptr || state != _currentTutorialState || state->Data == nullptr)
    {
        return;
    }
    const auto& steps = state->Data->TutorialSteps();
    const int i = state->CurrentTutorialStep;
    if (static_cast<std::size_t>(i) < steps.size() && steps[i] && steps[i]->Objective() != nullptr)
    {
        // Needed for objectives that do not deactivate themselves, such as the tap-anywhere one.
        // Others call Deactivate again after raising the completion, so RemoveListeners must bear
        // a second call.
        steps[i]->Objective()->Deactivate();
    }
    auto* analytics = _services != nullptr ? _services->Resolve<ITutorialAnalytics>() : nullptr;
    // With 3 steps, index 1 gives 2 and goes on, while index 2 gives 3 and ends the tutorial.
    // Adding on the left avoids size() - 1, which would wrap for an empty list.
    if (static_cast<std::size_t>(i) + 1 >= steps.size())
    {
        const TutorialTriggers::TutorialTrigger* trigger = state->Data->Trigger();
        // Compares the exact dynamic type. A tutorial begun by the first-init trigger leaves the
        // tutorial menu up when it ends.
        const bool firstInit =
            trigger != nullptr && typeid(*trigger) == typeid(TutorialTriggers::FirstInitTutorialTrigger);
        if (!firstInit)
        {
            if (ITutorialScreens* screens = Screens())
            {
                screens->HideTutorialMenu();
            }
        }
        state->IsComplete = true;
        _currentTutorialState = nullptr;
        if (analytics != nullptr)
        {
            analytics->LogTutorialcompleted(state->Data->Name());
        }
    }
    else
    {
        // Stored before the step starts, so an objective that completes at once advances from the
        // new index.
        state->CurrentTutorialStep = i + 1;
        StartTutorialStep(state, i + 1);
    }
    if (analytics != nullptr)
    {
        // Reads the index after the move: finishing step 0 of 3 logs 1. The last step leaves the
        // index where it was.
        analytics->LogTutorialStepComplete(state->Data->Name(), state->CurrentTutorialStep);
    }
}

ITutorialScreens* TutorialSystem::Screens() const
{
    return _services != nullptr ? _services->Resolve<ITutorialScreens>() : nullptr;
}
} // namespace Dravik::Tutorial
