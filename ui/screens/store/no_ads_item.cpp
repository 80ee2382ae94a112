/*
 * Runs the store tile of a single product that is shown as free. Init stores the product and
 * store, draws the tile at once and draws it again when the store reports that it is initialized.
 * Clicks work only after AddListeners, which Init does not call; they go to the store, and a
 * refused purchase is passed to the refusal action.
 */
#include "ui/screens/store/no_ads_item.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/data/store/single_product_data.h"
#include "game/state/product_state.h"
#include "game/store/store_system.h"
#include "ui/screens/store/store_look.h"

namespace Dravik::UI::MenuElements::StoreMenu
{
void NoAdsItem::Init(State::ProductState* productState, Store::StoreSystem* store)
{
    _productState = productState;
    _store = store;
    // The events pointer doubles as the subscription guard, so calling Init again to change the
    // product redraws the tile without adding a second handler.
    if (_events == nullptr)
    {
        _events = Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>();
        if (_events != nullptr)
        {
            _events->Store.StoreInitialized.Subscribe<&NoAdsItem::OnStoreInitialized>(this);
        }
    }
    ControlOffer();
}

// A one-time refresh: after the first event the tile drops its subscription.
void NoAdsItem::OnStoreInitialized()
{
    ControlOffer();
    if (_events != nullptr)
    {
        _events->Store.StoreInitialized.Unsubscribe<&NoAdsItem::OnStoreInitialized>(this);
    }
}

void NoAdsItem::ControlOffer()
{
    // The price is hidden first, so if no product can be drawn it stays hidden instead of keeping
    // the previous state.
    ResetVisualElements();
    AddVisualsNormalOffer();
}

void NoAdsItem::ResetVisualElements()
{
    if (_parts.currentPrice != nullptr)
    {
        _parts.currentPrice->GetNode().SetActive(false);
    }
}

void NoAdsItem::AddVisualsNormalOffer()
{
    // The cast gives null for missing data as well as for another kind of product, and one check
    // covers both.
    auto* product = _productState != nullptr
                        ? dynamic_cast<Data::Store::SingleProductData*>(_productState->ProductData())
                        : nullptr;
    if (product == nullptr)
    {
        return;
    }
    if (_parts.title != nullptr)
    {
        StoreLook::BindName(*_parts.title, product->Name());
    }
    if (_parts.image != nullptr)
    {
        _parts.image->SetText(StoreLook::ProductGlyph(product->Sprite()));
    }
    if (_parts.currentPrice != nullptr)
    {
        StoreLook::BindFree(*_parts.currentPrice);
        _parts.currentPrice->GetNode().SetActive(true);
    }
}

void NoAdsItem::OnButtonClick()
{
    if (_store == nullptr || _productState == nullptr)
    {
        return;
    }
    // The refusal action is optional; without one, a failed purchase changes nothing on the tile.
    if (!_store->PurchaseProduct(*_productState) && _onRefused)
    {
        _onRefused(_store->LastError());
    }
}

void NoAdsItem::AddListeners()
{
    if (_parts.button != nullptr && !_bound)
    {
        _parts.button->OnClick().AddListener(this, &NoAdsItem::OnButtonClick);
        _bound = true;
    }
}

void NoAdsItem::RemoveListeners()
{
    if (_parts.button != nullptr)
    {
        _parts.button->OnClick().RemoveListener(this, &NoAdsItem::OnButtonClick);
    }
    _bound = false;
}

void NoAdsItem::OnDestroy()
{
    // The button and the event hub hold this object's address, so both links are cut before it
    // goes away.
    RemoveListeners();
    if (_events != nullptr)
    {
        _events->Store.StoreInitialized.Unsubscribe<&NoAdsItem::OnStoreInitialized>(this);
        _events = nullptr;
    }
}
} // namespace Dravik::UI::MenuElements::StoreMenu
