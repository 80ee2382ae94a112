/*
 * Sells production slots and recipes: a price is looked up in the game configuration, the wallet
 * is charged, and only a successful payment changes the ProductionState. A new slot is appended to
 * its list and announced with an event, whereas a recipe just moves an unlock counter forward. A
 * missing configuration acts like an empty list and gives the price -1, which stops the purchase
 * at payment.
 */
#include "game/core/production.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/data/recipe_data.h"
#include "game/state/game_state.h"
#include "game/state/production_state.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Dravik::Core
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// The number owned is the index of the next price: with prices {10, 25} and one slot owned this
// gives 25, with two owned -1.
float SlotPrice(const std::vector<float>& prices, std::size_t owned)
{
    return owned < prices.size() ? prices[owned] : -1.0f;
}

// A null entry also gives -1, and since a purchase moves the counter only after payment, buying
// cannot get past that entry.
float RecipePrice(const std::vector<Data::RecipeData*>& recipes, std::int32_t unlocked)
{
    if (unlocked < 0 || static_cast<std::size_t>(unlocked) >= recipes.size() || recipes[unlocked] == nullptr)
    {
        return -1.0f;
    }
    return recipes[static_cast<std::size_t>(unlocked)]->Cost();
}

bool Pay(float price)
{
    State::GameState* state = Services().Resolve<State::GameState>();
    // -1 marks "nothing left to buy"; Spend refuses it as a negative amount.
    return state != nullptr && Wallet::Spend(state->Wallet, static_cast<double>(price));
}

// Payment comes first, so a refused price leaves the list untouched. Listeners get a pointer to
// the RecipeState itself, which stays put when the vector later grows, because the vector holds
// only the unique_ptr.
bool PurchaseSlot(std::vector<std::unique_ptr<State::RecipeState>>& slots, float price, const char* type)
{
    if (!Pay(price))
    {
        return false;
    }
    slots.push_back(std::make_unique<State::RecipeState>(type));
    if (Events::GameEvents* events = Services().Resolve<Events::GameEvents>())
    {
        events->Production.OnCreated(slots.back().get());
    }
    return true;
}

const std::vector<Data::RecipeData*>& Alloys()
{
    // Returned by reference, so the empty fallback has to outlive the call.
    static const std::vector<Data::RecipeData*> none;
    const Data::GameConfig* config = Services().Resolve<Data::GameConfig>();
    return config != nullptr ? config->Alloys() : none;
}

const std::vector<Data::RecipeData*>& Items()
{
    static const std::vector<Data::RecipeData*> none;
    const Data::GameConfig* config = Services().Resolve<Data::GameConfig>();
    return config != nullptr ? config->Items() : none;
}

const std::vector<float>& Prices(const std::vector<float>& (Data::GameConfig::*list)() const)
{
    static const std::vector<float> none;
    const Data::GameConfig* config = Services().Resolve<Data::GameConfig>();
    return config != nullptr ? (config->*list)() : none;
}
} // namespace

float Production::GetSmelterPrice(const State::ProductionState& production)
{
    return SlotPrice(Prices(&Data::GameConfig::Smelting), production.Smelting.size());
}

float Production::GetCrafterPrice(const State::ProductionState& production)
{
    return SlotPrice(Prices(&Data::GameConfig::Crafting), production.Crafting.size());
}

bool Production::PurchaseSmelter(State::ProductionState& production)
{
    return PurchaseSlot(production.Smelting, GetSmelterPrice(production), "AID");
}

bool Production::PurchaseCrafter(State::ProductionState& production)
{
    return PurchaseSlot(production.Crafting, GetCrafterPrice(production), "IID");
}

float Production::GetAlloyPrice(const State::ProductionState& production)
{
    return RecipePrice(Alloys(), production.UnlockedAlloys);
}

float Production::GetItemPrice(const State::ProductionState& production)
{
    return RecipePrice(Items(), production.UnlockedItems);
}

bool Production::PurchaseAlloyRecipe(State::ProductionState& production)
{
    // The price must be read before the counter moves; afterwards it would be that of the
    // following recipe.
    if (!Pay(GetAlloyPrice(production)))
    {
        return false;
    }
    ++production.UnlockedAlloys;
    return true;
}

// The counter is tested before the purchase, so a call after the first unlock charges nothing.
bool Production::PurchaseFirstAlloyRecipe(State::ProductionState& production)
{
    return production.UnlockedAlloys == 0 && PurchaseAlloyRecipe(production);
}

bool Production::PurchaseItemRecipe(State::ProductionState& production)
{
    if (!Pay(GetItemPrice(production)))
    {
        return false;
    }
    ++production.UnlockedItems;
    return true;
}
} // namespace Dravik::Core
