// The refinery's recipe popup: the alloy recipes.
#pragma once

#include "ui/screens/production/production_generic_recipes_popup.h"

namespace Dravik::UI::Popups
{
class ProductionSmeltingRecipesPopup : public ProductionGenericRecipesPopup
{
public:
    void ClosePopup() override;
    void Populate() override;
    void RePopulate() override;
    void RecipePurchaseAttempt(bool enoughMoney) override;
    // The smelter's research also unlocks the first alloy recipe: its tile replaces the offer.
    void SmelterUnlocked();

protected:
    void OnDestroy() override;

private:
    bool Bind();
    bool _listeningSmelter = false;
};
} // namespace Dravik::UI::Popups
