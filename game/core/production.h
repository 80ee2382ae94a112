// Purchases of production: smelter and crafter slots from the configured price lists, and alloy and item recipes
// strictly in the configuration's order.
#pragma once

namespace Dravik::State
{
class ProductionState;
} // namespace Dravik::State

namespace Dravik::Core
{
class Production
{
public:
    // Price of the next slot, or -1 when every slot is bought.
    static float GetSmelterPrice(const State::ProductionState& production);
    static float GetCrafterPrice(const State::ProductionState& production);
    // Append a slot without recipe ("AID" / "IID") and raise ProductionEvents.Created.
    static bool PurchaseSmelter(State::ProductionState& production);
    static bool PurchaseCrafter(State::ProductionState& production);

    // Price of the next recipe, or -1 when all are unlocked.
    static float GetAlloyPrice(const State::ProductionState& production);
    static float GetItemPrice(const State::ProductionState& production);
    static bool PurchaseAlloyRecipe(State::ProductionState& production);
    // Only while no alloy recipe is unlocked.
    static bool PurchaseFirstAlloyRecipe(State::ProductionState& production);
    static bool PurchaseItemRecipe(State::ProductionState& production);
};
} // namespace Dravik::Core
