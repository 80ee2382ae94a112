/*
 * Switches a building's effects to match whether a recipe of its kind is working. Start reads the
 * state once and then subscribes to production events, which either switch the effects directly or
 * lead to a full rescan in RefreshEffects. An event from another thread only raises an atomic
 * flag, which Update turns into a rescan on its next run. Subclasses choose the recipe slots and
 * what switching means.
 */
#include "view/world/building_effects.h"

#include "engine/core/node.h"
#include "engine/render/scene/particle_emitter.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/core/main_thread.h"
#include "game/state/game_state.h"

namespace Dravik::View
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void BuildingEffects::Start()
{
    _mainThread = Registry().Resolve<Core::MainThread>();
    _state = Registry().Resolve<State::GameState>();
    _events = Registry().Resolve<Events::GameEvents>();
    // Recipes already working at this point have raised their event before the subscription, so
    // the state is read directly.
    RefreshEffects();
    if (_events != nullptr)
    {
        _events->Production.WorkingStateChanged.Subscribe<&BuildingEffects::Production_MachineWorkingChange>(this);
        _events->Production.Canceled.Subscribe<&BuildingEffects::Production_Canceled>(this);
    }
}

void BuildingEffects::OnDestroy()
{
    // Compared with the registry first: if the events object has been removed or replaced, the
    // stored pointer may be dangling and must not be used.
    if (_events != nullptr && Registry().Resolve<Events::GameEvents>() == _events)
    {
        _events->Production.WorkingStateChanged.Unsubscribe<&BuildingEffects::Production_MachineWorkingChange>(this);
        _events->Production.Canceled.Unsubscribe<&BuildingEffects::Production_Canceled>(this);
    }
    _events = nullptr;
}

void BuildingEffects::Update()
{
    // Reads and clears in one step before the rescan, so an event that arrives during it raises
    // the flag again for the next frame.
    if (_isNonMainThreadEvent.exchange(false))
    {
        RefreshEffects();
    }
}

void BuildingEffects::RefreshEffects()
{
    bool working = false;
    if (_state != nullptr)
    {
        const auto& slots = WorksOnSmelting() ? _state->Production.Smelting : _state->Production.Crafting;
        for (const auto& recipe : slots)
        {
            // Slots may be null; one working recipe is enough.
            working = working || (recipe != nullptr && recipe->Working);
        }
    }
    _isActive = working;
    ActivateEffects(working);
}

void BuildingEffects::ActivateObjects(bool on)
{
    for (const engine::Handle<engine::Node>& object : objectsToToggle)
    {
        if (engine::Node* node = object.Get())
        {
            node->SetActive(on);
        }
    }
}

bool BuildingEffects::IsCorrectReceiptType(const State::RecipeState& recipe) const
{
    return recipe.Type() == _recipeType;
}

bool BuildingEffects::IsMainThreadEvent()
{
    bool elsewhere = _mainThread != nullptr && !_mainThread->IsMainThread();
    if (elsewhere)
    {
        _isNonMainThreadEvent.store(true);
    }
    return elsewhere;
}

void BuildingEffects::Production_MachineWorkingChange(State::RecipeState* recipe)
{
    // The thread test comes first, so off the main thread the recipe is not even read.
    if (IsMainThreadEvent() || recipe == nullptr || !IsCorrectReceiptType(*recipe))
    {
        return;
    }
    if (!_isActive && recipe->Working)
    {
        _isActive = true;
        ActivateEffects(true);
    }
    else if (_isActive && !recipe->Working)
    {
        // One recipe stopping does not settle it: with two at work and one finished, the rescan
        // finds the other and the effects stay on.
        RefreshEffects();
    }
}

void BuildingEffects::Production_Canceled(State::RecipeState* recipe)
{
    if (IsMainThreadEvent() || recipe == nullptr || !IsCorrectReceiptType(*recipe))
    {
        return;
    }
    if (_isActive && !recipe->Working)
    {
        RefreshEffects();
    }
}

void SmelterBuildingEffects::ActivateParticles(bool on)
{
    if (smokeParticleSystem == nullptr)
    {
        return;
    }
    // A rescan can switch on effects that are already on, so smoke that is being emitted is not
    // started again.
    if (on && !smokeParticleSystem->IsEmitting())
    {
        smokeParticleSystem->Play();
    }
    else if (!on)
    {
        smokeParticleSystem->Stop();
    }
}

void SmelterBuildingEffects::ActivateEffects(bool on)
{
    ActivateParticles(on);
    ActivateObjects(on);
}
} // namespace Dravik::View
