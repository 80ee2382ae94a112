// One production routine per smelter or crafter slot with a recipe: a batch takes its ingredients when all are in
// stock, runs for the recipe's duration and yields one unit, or two on a lucky roll of the session's generator.
#pragma once

#include "framework/scheduling/routine.h"
#include "framework/services/i_service.h"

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
    // A recipe chosen for a slot; a working slot is cancelled (refunded) first and restarts two steps later.
    void ProductionUpdated(State::RecipeState* slot, Data::RecipeData* recipe);
    // Recipe durations changed: running batches keep their fraction of progress.
    void Production_BoostUpdated();

private:
    Corvane::Scheduling::Routine Produce(State::RecipeState* slot);
    Corvane::Scheduling::Routine ChangeRecipe(State::RecipeState* slot, Data::RecipeData* recipe);
    // Each routine keeps the generator and the main thread once it has found them, so a finished batch costs no
    // registry lookup; until they are registered every batch looks again, as before.
    bool RollDouble(float chance, engine::Random*& random) const;
    bool OnMainThread(const MainThread*& mainThread) const;

    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    Corvane::Services::ServiceLocator* _services = nullptr;
};
} // namespace Dravik::Core
