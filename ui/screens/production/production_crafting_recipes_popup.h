// The constructor's recipe popup: the item recipes; it grows by the first one when research unlocks the crafter.
#pragma once

#include "ui/screens/production/production_generic_recipes_popup.h"

namespace Dravik::UI::Popups
{
class ProductionCraftingRecipesPopup : public ProductionGenericRecipesPopup
{
public:
    void ClosePopup() override;
    void Populate() override;
    void RePopulate() override;
    void RecipePurchaseAttempt(bool enoughMoney) override;
    void CrafterUnlocked();

protected:
    void OnDestroy() override;

private:
    bool Bind();
    bool _listeningCrafter = false;
};
} // namespace Dravik::UI::Popups
