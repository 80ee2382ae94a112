// The working look of the two production buildings: effects on while any recipe of the building's kind works.
// Production events may come from a replay step (not the main thread): then only a flag is set, and the next
// frame recomputes the effects from the state.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <atomic>
#include <string_view>
#include <vector>

namespace engine
{
class Animation;
class Node;
class ParticleEmitter;
} // namespace engine
namespace Dravik::Core
{
class MainThread;
} // namespace Dravik::Core
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
class RecipeState;
} // namespace Dravik::State

namespace Dravik::View
{
class BuildingEffects : public engine::Component
{
public:
    void RefreshEffects();
    virtual void ActivateEffects(bool on) = 0;
    void ActivateObjects(bool on);
    bool IsCorrectReceiptType(const State::RecipeState& recipe) const;
    // Flags the event for the next frame when it comes from another thread; true then.
    bool IsMainThreadEvent();
    void Production_MachineWorkingChange(State::RecipeState* recipe);
    void Production_Canceled(State::RecipeState* recipe);
    bool IsActive() const { return _isActive; }

    std::vector<engine::Handle<engine::Node>> objectsToToggle;

protected:
    explicit BuildingEffects(std::string_view recipeType) : _recipeType(recipeType) {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual bool WorksOnSmelting() const = 0;

private:
    std::string_view _recipeType;
    Core::MainThread* _mainThread = nullptr;
    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    bool _isActive = false;
    // Written by the replay's thread, read and cleared by the frame: only ever set from off the main thread, so
    // a main-thread event of the other building cannot wipe a pending refresh.
    std::atomic<bool> _isNonMainThreadEvent = false;
};

// Plays the crafter's animation and shows its extra objects while any item recipe ("IID") works.
class CrafterBuildingEffects : public BuildingEffects
{
public:
    CrafterBuildingEffects() : BuildingEffects("IID") {}
    void ActivateEffects(bool on) override;
    engine::Animation* _animation = nullptr;
    std::string_view clip = "work";

protected:
    bool WorksOnSmelting() const override { return false; }
};

// Emits the smelter's smoke and shows its extra objects while any alloy recipe ("AID") works.
class SmelterBuildingEffects : public BuildingEffects
{
public:
    SmelterBuildingEffects() : BuildingEffects("AID") {}
    void ActivateEffects(bool on) override;
    void ActivateParticles(bool on);
    engine::ParticleEmitter* smokeParticleSystem = nullptr;

protected:
    bool WorksOnSmelting() const override { return true; }
};
} // namespace Dravik::View
