// Builds the production screen, its slot cards and purchase tiles, the two recipe popups with their tiles and the
// level popup, in the theme's look. Every node is named after the field it fills.
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class ProductionMenuPrefab
{
public:
    // "ProductionMenu", "ProductionSmeltingRecipesPopup", "ProductionCraftingRecipesPopup" and
    // "ProductionUpgradePopup".
    static void Register(engine::PrefabRegistry& prefabs);

    static engine::Node* BuildMenu(engine::Node& parent);
    static engine::Node* BuildSlotCard(engine::Node& grid);
    static engine::Node* BuildSlotPurchase(engine::Node& grid);
    // An ingredient row of `height` under a vertical container; with or without the resource's name.
    static engine::Node* BuildIngredientRow(engine::Node& container, bool withName, float height);
    static engine::Node* BuildRecipeTile(engine::Node& grid);
    static engine::Node* BuildRecipePurchaseTile(engine::Node& grid);
    static engine::Node* BuildSmeltingPopup(engine::Node& parent);
    static engine::Node* BuildCraftingPopup(engine::Node& parent);
    static engine::Node* BuildUpgradePopup(engine::Node& parent);
};
} // namespace Dravik::UI::Menus
