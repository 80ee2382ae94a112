// The tile after a recipe popup's recipes that offers the next locked recipe for cash, its price red while the
// player cannot afford it. A click only asks: the shown popup buys.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Label;
} // namespace engine

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::State
{
class WalletState;
} // namespace Dravik::State

namespace Dravik::UI
{
class ProductionItemPurchase : public engine::Component
{
public:
    struct Parts
    {
        engine::Label* recipeImage = nullptr;
        engine::Label* temporalName = nullptr;
        engine::Label* priceToPurchase = nullptr;
    };
    explicit ProductionItemPurchase(Parts parts) : _parts(parts) {}

    void SetUp(Data::RecipeData* recipeData);
    Data::RecipeData* Recipe() const { return _recipeData; }
    void RecipeClicked();

protected:
    void Update() override;

private:
    bool Affordable() const;

    Parts _parts;
    State::WalletState* _walletState = nullptr;
    Data::RecipeData* _recipeData = nullptr;
};
} // namespace Dravik::UI
