/*
 * Runs smelter and crafter slots as coroutines: Produce loops over the batches of one slot, taking
 * ingredients, counting ticks and adding the output, until the slot goes inactive or loses its
 * recipe. StartProduction prepares a slot and schedules that loop; ProductionUpdated either starts
 * it directly or goes through ChangeRecipe, which waits for the old loop to end. They share a
 * record per slot in _slots with the count of running routines, the pending recipe and the last
 * two progress fractions. Production_BoostUpdated uses those fractions to rescale the tick
 * counters when durations change.
 */
#include "game/core/production_system.h"

#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/i_scheduler.h"
#include "framework/services/service_locator.h"
#include "game/core/main_thread.h"
#include "game/core/step_search.h"
#include "game/data/ingredient_quantity_data.h"
#include "game/data/recipe_data.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "game/state/recipe_state.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Dravik::Core
{
namespace
{
// RecipeState::Progress for a counter of `ticks`.
float ProgressAt(const State::RecipeState& slot, std::int64_t ticks)
{
    const std::int64_t total = slot.TicksTotal();
    return total != 0 ? static_cast<float>(ticks) / static_cast<float>(total) : 0.0f;
}
} // namespace

void ProductionSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    _state = services.Resolve<State::GameState>();
    _events = services.Resolve<Events::GameEvents>();
    if (_state != nullptr)
    {
        for (auto* slots : {&_state->Production.Smelting, &_state->Production.Crafting})
        {
            for (const std::unique_ptr<State::RecipeState>& slot : *slots)
            {
                if (slot == nullptr)
                {
                    continue;
                }
                if (!slot->Active() || slot->Recipe() == nullptr)
                {
                    slot->Working = false;
                }
                else
                {
                    // A slot whose Working flag is already set resumes its batch from the stored
                    // Ticks without paying for ingredients again, because StartProduction resets
                    // neither.
                    StartProduction(slot.get());
                }
            }
        }
    }
    if (_events != nullptr)
    {
        _events->Production.Updated.Subscribe<&ProductionSystem::ProductionUpdated>(this);
        _events->Production.BoostUpdated.Subscribe<&ProductionSystem::Production_BoostUpdated>(this);
    }
}

void ProductionSystem::Dispose()
{
    if (_events != nullptr)
    {
        _events->Production.Updated.Unsubscribe<&ProductionSystem::ProductionUpdated>(this);
        _events->Production.BoostUpdated.Unsubscribe<&ProductionSystem::Production_BoostUpdated>(this);
    }
}

void ProductionSystem::StartProduction(State::RecipeState* slot)
{
    Data::RecipeData* recipe = slot != nullptr ? slot->Recipe() : nullptr;
    if (recipe == nullptr)
    {
        return;
    }
    slot->Item = recipe->GetResourceItem(true);
    slot->Ingredients.clear();
    // The list stays index-parallel to the recipe's ingredients. An unset ingredient keeps its
    // place as nullptr, and Produce then waits without starting a batch.
    for (const Data::IngredientQuantityData& ingredient : recipe->Ingredients())
    {
        slot->Ingredients.push_back(ingredient.Ingredient() != nullptr ? ingredient.Ingredient()->GetResourceItem(true)
                                                                       : nullptr);
    }
    if (auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr)
    {
        scheduler->Schedule(Produce(slot));
    }
}

bool ProductionSystem::RollDouble(float chance, engine::Random*& random) const
{
    if (random == nullptr && _services != nullptr)
    {
        random = _services->Resolve<engine::Random>();
    }
    // Value() may return exactly 1, which is below no chance of at most 1, as a draw from [0, 1) would be.
    return random != nullptr && random->Value() < chance;
}

bool ProductionSystem::OnMainThread(const MainThread*& mainThread) const
{
    if (mainThread == nullptr && _services != nullptr)
    {
        mainThread = _services->Resolve<MainThread>();
    }
    return mainThread == nullptr || mainThread->IsMainThread();
}

Corvane::Scheduling::Routine ProductionSystem::Produce(State::RecipeState* slot)
{
    engine::Random* random = nullptr;
    const MainThread* mainThread = nullptr;
    Corvane::Scheduling::IScheduler* scheduler =
        _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr;
    // These references are held across the co_yields below. That works because unordered_map keeps
    // references to its elements valid when it rehashes; erasing the record while a routine runs
    // would leave them dangling.
    Slot& record = _slots[slot];
    ++record.routines;
    Fractions& fractions = record.fractions;
    // The sleeping path's account of a running batch: the step it is current through and each step's ticks.
    bool planned = false;
    std::uint64_t accounted = 0;
    std::int64_t delta = 0;
    // The steps slept through, each of which added its ticks and read the progress.
    auto sleptThrough = [&](std::uint64_t steps)
    {
        // Reading again for zero steps would shift the last fraction into previous with no
        // progress made.
        if (steps == 0)
        {
            return;
        }
        slot->Ticks += static_cast<std::int64_t>(steps) * delta;
        // Read moves last into previous, so last must first hold the fraction one step before the
        // end. With delta 5, three steps from 10 ticks end at 25, and the fractions kept are those
        // of 20 and 25.
        if (steps >= 2)
        {
            fractions.last = ProgressAt(*slot, slot->Ticks - delta);
        }
        fractions.Read(slot->Progress());
    };
    while (true)
    {
        const bool sleeping = scheduler != nullptr && scheduler->Sleeping();
        // The current step adds its own ticks below, so only the steps before it are made up here.
        // Accounted through step 10 and woken at step 14, this adds 3 steps and the Working branch
        // adds the fourth.
        if (sleeping && planned && scheduler->Now() > accounted + 1)
        {
            sleptThrough(scheduler->Now() - 1 - accounted);
        }
        planned = false;
        Data::RecipeData* recipe = slot->Recipe();
        if (!slot->Active() || recipe == nullptr)
        {
            // Only a running batch has taken ingredients, so a slot that was still waiting has
            // nothing to refund.
            if (slot->Working && recipe != nullptr)
            {
                const auto& ingredients = recipe->Ingredients();
                for (std::size_t i = 0; i < ingredients.size() && i < slot->Ingredients.size(); ++i)
                {
                    if (State::IResourceItem* stock = slot->Ingredients[i])
                    {
                        stock->SetAmount(stock->Amount() + static_cast<double>(ingredients[i].Quantity()));
                    }
                }
            }
            slot->Working = false;
            if (_events != nullptr)
            {
                _events->Production.OnCanceled(slot);
            }
            --record.routines;
            co_return;
        }

        if (slot->Working)
        {
            slot->Ticks += _state->DeltaTime;
            fractions.Read(slot->Progress());
            // Ticks beyond the total are not carried over, since the next batch starts from 0: at
            // 30 a step, a total of 100 ends on the fourth step with 120.
            if (fractions.last >= 1.0f)
            {
                const double out = RollDouble(recipe->DoubleX, random) ? 2.0 : 1.0;
                if (slot->Item != nullptr)
                {
                    slot->Item->SetAmount(slot->Item->Amount() + out);
                }
                if (_events != nullptr)
                {
                    _events->Resources.OnProduced(slot->Item, out);
                }
                slot->Working = false;
                if (_events != nullptr)
                {
                    _events->Production.OnWorkingStateChanged(slot);
                    if (OnMainThread(mainThread))
                    {
                        _events->UI.OnProductionRecipeFinished();
                    }
                }
            }
        }
        else
        {
            const auto& ingredients = recipe->Ingredients();
            // Every entry is checked before any stock is taken, so a shortage of one ingredient
            // leaves the others untouched.
            bool enough = ingredients.size() == slot->Ingredients.size();
            for (std::size_t i = 0; enough && i < ingredients.size(); ++i)
            {
                State::IResourceItem* stock = slot->Ingredients[i];
                enough = stock != nullptr && stock->Amount() >= static_cast<double>(ingredients[i].Quantity());
            }
            if (enough)
            {
                for (std::size_t i = 0; i < ingredients.size(); ++i)
                {
                    State::IResourceItem* stock = slot->Ingredients[i];
                    stock->SetAmount(stock->Amount() - static_cast<double>(ingredients[i].Quantity()));
                }
                slot->Ticks = 0;
                slot->Working = true;
                if (_events != nullptr)
                {
                    _events->Production.OnWorkingStateChanged(slot);
                }
            }
        }
        // A total of 0 is stepped as well, because its progress stays 0 and gives no finishing
        // step to sleep until.
        if (!sleeping || !slot->Working || slot->TicksTotal() <= 0)
        {
            // Waiting for ingredients is stepped: any delivery or sale may change the stock it waits for.
            co_yield nullptr;
            continue;
        }
        accounted = scheduler->Now();
        delta = _state->DeltaTime;
        planned = true;
        // The search applies the finish test of the Working branch to future counters, so that
        // sleeping and stepping end a batch on the same step. From 0 ticks with a total of 100 and
        // delta 30 that is 4 steps. A result of 0 becomes an open-ended sleep.
        const std::uint64_t finish =
            StepSearch::First(slot->Ticks, delta, [slot](std::int64_t t) { return ProgressAt(*slot, t) >= 1.0f; });
        co_yield Corvane::Scheduling::Sleep{finish != 0 ? finish : Corvane::Scheduling::Sleep::Forever};
        // During a catch-up the routine only brings Ticks and the fractions forward and sleeps
        // again; no batch is completed here. Moving accounted along keeps the top of the loop from
        // adding the same steps twice.
        while (scheduler->CatchingUp())
        {
            if (const std::uint64_t through = scheduler->Through(); through > accounted)
            {
                sleptThrough(through - accounted);
                accounted = through;
            }
            co_yield Corvane::Scheduling::Sleep{Corvane::Scheduling::Sleep::Forever};
        }
    }
}

void ProductionSystem::ProductionUpdated(State::RecipeState* slot, Data::RecipeData* recipe)
{
    if (slot == nullptr)
    {
        return;
    }
    Slot& record = _slots[slot];
    if (record.changing)
    {
        // The slot shows no recipe until the change ends; starting it now would give it a second routine.
        record.next = recipe;
        return;
    }
    if (slot->Active() && slot->Recipe() == recipe && slot->Working)
    {
        return;
    }
    // With the slot inactive and its routine gone there is nothing to refund, so the new recipe
    // starts at once.
    if (!slot->Active() && record.routines == 0)
    {
        slot->SetRecipe(recipe);
        StartProduction(slot);
        return;
    }
    if (_events != nullptr)
    {
        _events->Production.OnWorkingStateChanged(slot);
    }
    if (auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr)
    {
        // Set before scheduling, so that a choice arriving before ChangeRecipe has finished only
        // replaces next. Choosing A and then B this way ends with B and a single routine.
        record.changing = true;
        record.next = recipe;
        scheduler->Schedule(ChangeRecipe(slot));
    }
}

Corvane::Scheduling::Routine ProductionSystem::ChangeRecipe(State::RecipeState* slot)
{
    // Three steps: clear now, let the old routine refund and end in the next step, start the new one after.
    slot->SetActive(false);
    co_yield nullptr;
    co_yield nullptr;
    Slot& record = _slots[slot];
    // The old routine refunds by slot->Recipe(), so the new recipe may only be set once that
    // routine has ended. Reading next after the wait lets the latest choice win.
    while (record.routines > 0)
    {
        co_yield nullptr;
    }
    record.changing = false;
    slot->SetRecipe(record.next);
    StartProduction(slot);
}

void ProductionSystem::Production_BoostUpdated()
{
    if (_state == nullptr)
    {
        return;
    }
    // The fractions read so far must be those of every step, and the batches' ends move.
    if (auto* scheduler = _services != nullptr ? _services->Resolve<Corvane::Scheduling::IScheduler>() : nullptr)
    {
        scheduler->WakeAll();
    }
    for (auto* slots : {&_state->Production.Smelting, &_state->Production.Crafting})
    {
        for (const std::unique_ptr<State::RecipeState>& slot : *slots)
        {
            const float previous = LastProgress(slot.get());
            if (slot != nullptr && slot->Active() && previous != 0.0f)
            {
                // With a kept fraction of 0.5 and a new total of 100, Ticks becomes 50, whatever
                // the old total was. The cast drops any part of a tick.
                slot->Ticks = static_cast<std::int64_t>(previous * static_cast<float>(slot->TicksTotal()));
            }
        }
    }
}

// Gives the older of the two kept fractions: after reads of 0.30 and 0.35 it returns 0.30. Using
// find means that asking about an unknown slot creates no record.
float ProductionSystem::LastProgress(const State::RecipeState* slot) const
{
    const auto found = _slots.find(slot);
    return found != _slots.end() ? found->second.fractions.previous : 0.0f;
}
} // namespace Dravik::Core
