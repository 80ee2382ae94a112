// Both production tabs with busy slots on the real data, drawn on the offscreen GL driver at 720 x 1280 and saved
// beside the test program for a person to look at. The checks are what such a picture shows wrong at once: a text
// wider or taller than its box, and cards that cover one another.
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/recipe_data.h"
#include "real_game.h"
#include "ui/fixtures/offscreen_shots.h"
#include "ui/screens/production/production_crafting_recipes_popup.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/production/production_recipe_state_view.h"

#include <string>

namespace
{
using Dravik::UI::ProductionRecipeStateView;
using Dravik::UI::Menus::ProductionMenu;

class ProductionScreenshotTest : public ScreenshotTests::OffscreenShots<ScreenTests::RealGame, 720, 1280>
{
protected:
    engine::Image Draw(const std::string& name)
    {
        driver.Step();
        return Shoot(driver, name);
    }

    // No two cards of a grid share a pixel.
    static void ExpectCardsApart(const std::vector<ProductionRecipeStateView*>& cards)
    {
        for (std::size_t i = 0; i < cards.size(); ++i)
        {
            for (std::size_t j = i + 1; j < cards.size(); ++j)
            {
                const engine::Rect a = engine::RequireRect(cards[i]->GetNode()).ScreenRect();
                const engine::Rect b = engine::RequireRect(cards[j]->GetNode()).ScreenRect();
                const bool apart =
                    a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << "cards " << i << " and " << j << " overlap";
            }
        }
    }

    // Slots with recipes and stock for many batches, running for a while.
    void BusyProduction()
    {
        Unlock("Smelter");
        Unlock("Crafter");
        state->Wallet.SoftCurrency = 1e30;
        state->Production.UnlockedAlloys = static_cast<std::int32_t>(config->Alloys().size());
        state->Production.UnlockedItems = static_cast<std::int32_t>(config->Items().size());
        ProductionMenu& menu = service->GetMenu<ProductionMenu>();
        for (int i = 0; i < 3; ++i)
        {
            state->Production.Smelting.push_back(std::make_unique<Dravik::State::RecipeState>("AID"));
            events->Research.OnSmelterUnlocked(); // the screen catches up with the new record
            state->Production.Crafting.push_back(std::make_unique<Dravik::State::RecipeState>("IID"));
            events->Research.OnCrafterUnlocked();
        }
        const auto assign = [this](const std::vector<ProductionRecipeStateView*>& cards,
                                   const std::vector<Dravik::Data::RecipeData*>& recipes)
        {
            for (std::size_t i = 0; i < cards.size(); ++i)
            {
                Dravik::Data::RecipeData* recipe = recipes[i % recipes.size()];
                for (const auto& ingredient : recipe->Ingredients())
                {
                    ingredient.Ingredient()->GetResourceItem(true)->SetAmount(1234567.0);
                }
                events->Production.OnUpdated(cards[i]->RecipeState(), recipe);
                cards[i]->RecipeState()->Item = recipe->GetResourceItem(true);
                cards[i]->RecipeState()->Item->SetAmount(static_cast<double>(37 * (i + 1)));
                cards[i]->FillSlotInformation(recipe);
            }
        };
        assign(menu.SmeltingSlots(), config->Alloys());
        assign(menu.CraftingSlots(), config->Items());
        driver.Advance(7.0);
    }
};

TEST_F(ProductionScreenshotTest, BothTabsWithBusySlots)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    Boot();
    engine::UiSystem::For(driver.GetEngine()).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
    BusyProduction();
    ProductionMenu& menu = service->GetMenu<ProductionMenu>();
    ASSERT_EQ(menu.SmeltingSlots().size(), 4u);
    ASSERT_EQ(menu.CraftingSlots().size(), 4u);
    service->ToggleProductionMenu(0);
    driver.Advance(1.5);
    Draw("production_refinery");
    ExpectTextsFit(driver, menu.GetNode());
    ExpectCardsApart(menu.SmeltingSlots());
    service->ToggleProductionMenu(1);
    driver.Advance(1.0);
    Draw("production_constructor");
    ExpectTextsFit(driver, menu.GetNode());
    ExpectCardsApart(menu.CraftingSlots());

    engine::Node& card = menu.CraftingSlots().front()->GetNode();
    engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
    TapOn(card);
    driver.Advance(0.5);
    Draw("production_constructor_recipes");
    ExpectTextsFit(driver, service->GetMenu<Dravik::UI::Popups::ProductionCraftingRecipesPopup>().GetNode());
}
} // namespace
