// One production routine per smelter or crafter slot with a recipe: a batch takes its ingredients when all are in
// stock, runs for the recipe's duration and yields one unit, or two on a lucky roll of the session's generator.
// While the scheduler lets routines sleep, a running batch sleeps until the step that finishes it.
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"

#include <unordered_map>

namespace engine
{
class Random;
} // namespace engine

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class GameState;
class RecipeState;
} // namespace Dravik::State

namespace Dravik::Core
{
class MainThread;

class ProductionSystem : public Corvane::Services::IService
{
public:
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override;

    void StartProduction(State::RecipeState* slot);
    // A recipe chosen for a slot; a working slot is cancelled (refunded) first and restarts two steps later. A slot
    // has one routine at a time: a choice made while a change is under way replaces the recipe that change sets,
    // and a slot whose old routine has not ended yet changes the same way.
    void ProductionUpdated(State::RecipeState* slot, Data::RecipeData* recipe);
    // Recipe durations changed: running batches keep their fraction of progress.
    void Production_BoostUpdated();

    // The fraction of progress the slot's routine read last, and the one it read before (what a change of the
    // recipes' durations keeps); 0 for a slot whose routine never read one.
    float LastProgress(const State::RecipeState* slot) const;

private:
    Corvane::Scheduling::Routine Produce(State::RecipeState* slot);
    Corvane::Scheduling::Routine ChangeRecipe(State::RecipeState* slot);
    // Each routine keeps the generator and the main thread once it has found them, so a finished batch costs no
    // registry lookup; until they are registered every batch looks again, as before.
    bool RollDouble(float chance, engine::Random*& random) const;
    bool OnMainThread(const MainThread*& mainThread) const;

    struct Fractions
    {
        float last = 0.0f;
        float previous = 0.0f;
        void Read(float progress)
        {
            previous = last;
            last = progress;
        }
    };

    struct Slot
    {
        Fractions fractions;
        // Production routines of the slot still running: one, or none once a cleared slot's routine has ended.
        int routines = 0;
        // A recipe change under way, and the recipe it sets.
        bool changing = false;
        Data::RecipeData* next = nullptr;
    };

    // Per slot, for as long as the system lives (a slot keeps its record across recipe changes).
    std::unordered_map<const State::RecipeState*, Slot> _slots;
    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    Corvane::Services::ServiceLocator* _services = nullptr;
};
} // namespace Dravik::Core
