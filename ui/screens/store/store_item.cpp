/*
 * Dresses one store tile to match its product state and passes taps on to the store system. Init
 * keeps the borrowed pointers and calls ControlOffer, which blanks the optional visuals and then
 * picks one AddVisuals method by the class of the state or by whether its offer runs. After that
 * the menu drives the tile: it binds and unbinds the button, swaps the offer and normal looks, and
 * starts the countdown, a routine that writes the time left into a label. Parts that are null are
 * skipped.
 */
#include "ui/screens/store/store_item.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "game/store/store_system.h"
#include "ui/screens/astronauts/astronaut_look.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/store/store_look.h"

#include <string>

namespace Dravik::UI::MenuElements::StoreMenu
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void Show(engine::Node* node, bool shown)
{
    if (node != nullptr)
    {
        node->SetActive(shown);
    }
}

void Show(engine::Label* label, bool shown)
{
    if (label != nullptr)
    {
        label->GetNode().SetActive(shown);
    }
}

const Data::Store::SingleProductData* Single(State::ProductState* state)
{
    return state != nullptr ? dynamic_cast<const Data::Store::SingleProductData*>(state->ProductData()) : nullptr;
}
} // namespace

// The state and the store are borrowed, so both must outlive the tile; the config is copied. A
// second Init redraws but does not subscribe again, because a set _events marks the subscription
// as made. If GameEvents could not be resolved, a later Init tries again.
void StoreItem::Init(State::ProductState* productState, const Data::Store::SpecialOfferConfig& config,
                     Store::StoreSystem* store)
{
    _productState = productState;
    _config = config;
    _store = store;
    _specialOffersController = store != nullptr ? &store->SpecialOffersController() : nullptr;
    if (_events == nullptr)
    {
        _events = Services().Resolve<Events::GameEvents>();
        if (_events != nullptr)
        {
            _events->Store.StoreInitialized.Subscribe<&StoreItem::OnStoreInitialized>(this);
        }
    }
    ControlOffer();
}

void StoreItem::OnStoreInitialized()
{
    ControlOffer();
    if (_events != nullptr)
    {
        _events->Store.StoreInitialized.Unsubscribe<&StoreItem::OnStoreInitialized>(this);
    }
}

// The class tests come before the offer test, so a free gift whose window runs gets the gift look
// and not the special-offer one. A null state falls through to the normal look, where title, image
// and amount are left untouched.
void StoreItem::ControlOffer()
{
    ResetVisualElements();
    if (dynamic_cast<State::FreeRelicsState*>(_productState) != nullptr)
    {
        AddVisualsFreeOffer();
    }
    else if (dynamic_cast<State::SciencePointsState*>(_productState) != nullptr)
    {
        AddVisualsSciencePointsOffer();
    }
    else if (dynamic_cast<State::AstronautProductState*>(_productState) != nullptr)
    {
        AddVisualsAstronautOffer();
    }
    else if (_productState != nullptr && _specialOffersController != nullptr &&
             _specialOffersController->IsOfferActive(*_productState))
    {
        AddVisualsSpecialOfferData();
    }
    else
    {
        AddVisualsNormalOffer();
    }
}

void StoreItem::ShowPriceGroup(bool shown)
{
    if (_parts.currentPriceWithIcon != nullptr && _parts.currentPriceWithIcon->GetNode().Parent() != nullptr)
    {
        _parts.currentPriceWithIcon->GetNode().Parent()->SetActive(shown);
    }
}

// Leaves title, image, amount, countdown and _isSpecialOfferActive alone. The AddVisuals call that
// follows must set what it needs of those.
void StoreItem::ResetVisualElements()
{
    ShowPriceGroup(false);
    Show(_parts.currentPrice, false);
    Show(_parts.oldPrice, false);
    Show(_parts.newPrice, false);
    Show(_parts.discountObject, false);
    Show(_parts.specialOfferBackground, false);
}

void StoreItem::SetTitle(const std::string& key)
{
    if (_parts.title != nullptr)
    {
        StoreLook::BindName(*_parts.title, key);
    }
}

void StoreItem::WriteAmountAndImage()
{
    const Data::Store::SingleProductData* product = Single(_productState);
    if (product == nullptr)
    {
        return;
    }
    SetTitle(product->Name());
    RefreshItemAmountText();
    if (_parts.image != nullptr)
    {
        _parts.image->SetText(StoreLook::ProductGlyph(product->Sprite()));
        _parts.image->SetColor(StoreLook::ProductColor(product->Sprite()));
        _parts.image->GetNode().SetActive(true);
    }
    Show(_parts.amount, true);
}

void StoreItem::RefreshItemAmountText()
{
    if (_parts.amount != nullptr && _productState != nullptr)
    {
        _parts.amount->SetText(DisplayFormat::DisplayAmount(static_cast<double>(_productState->Amount())));
    }
}

void StoreItem::AddVisualsNormalOffer()
{
    WriteAmountAndImage();
    if (_parts.currentPrice != nullptr)
    {
        StoreLook::BindFree(*_parts.currentPrice);
        Show(_parts.currentPrice, true);
    }
    ShowPriceGroup(false);
    // StoreMenu compares this flag with the controller's answer and redraws a relic pack only when
    // the two differ, so it must change together with the visuals.
    _isSpecialOfferActive = false;
}

// Does not hide the current price itself, so callers run ResetVisualElements first; otherwise the
// normal price label would stay beside the old and new ones.
void StoreItem::AddVisualsSpecialOfferData()
{
    WriteAmountAndImage();
    // Nothing here has a price: the old-price place names the offer, the new price says "Free".
    if (_parts.oldPrice != nullptr)
    {
        StoreLook::BindFixed(*_parts.oldPrice, StoreLook::OfferKey);
    }
    if (_parts.newPrice != nullptr)
    {
        StoreLook::BindFree(*_parts.newPrice);
    }
    if (_parts.percentDiscount != nullptr)
    {
        _parts.percentDiscount->SetText("100%");
    }
    Show(_parts.specialOfferBackground, true);
    Show(_parts.oldPrice, true);
    Show(_parts.newPrice, true);
    Show(_parts.discountObject, true);
    _isSpecialOfferActive = true;
}

void StoreItem::AddVisualsFreeOffer()
{
    WriteAmountAndImage();
    if (_parts.currentPrice != nullptr)
    {
        StoreLook::BindFree(*_parts.currentPrice);
        Show(_parts.currentPrice, true);
    }
    ShowPriceGroup(false);
    Show(_parts.specialOfferBackground, true);
}

void StoreItem::AddVisualsSciencePointsOffer()
{
    WriteAmountAndImage();
    Show(_parts.currentPrice, false);
    ShowPriceGroup(true);
    if (_parts.currentPriceWithIcon != nullptr && _productState != nullptr)
    {
        if (auto* product = dynamic_cast<Data::Store::SciencePointsProductData*>(_productState->ProductData()))
        {
            _parts.currentPriceWithIcon->SetText(DisplayFormat::DisplayCost(static_cast<float>(product->Cost())));
        }
    }
}

// Turns the slot's number into an entry of GameState's list; the result is borrowed, not owned.
// Null covers a missing slot, a missing game state and a number out of range: with 12 astronauts,
// -1 and 12 give null and 11 gives the last entry.
State::AstronautState* StoreItem::GetAstronautState() const
{
    auto* slot = dynamic_cast<State::AstronautProductState*>(_productState);
    auto* game = Services().Resolve<State::GameState>();
    if (slot == nullptr || game == nullptr || slot->AstronautNumber() < 0 ||
        static_cast<std::size_t>(slot->AstronautNumber()) >= game->Astronauts.size())
    {
        return nullptr;
    }
    return game->Astronauts[static_cast<std::size_t>(slot->AstronautNumber())].get();
}

void StoreItem::AddVisualsAstronautOffer()
{
    auto* slot = dynamic_cast<State::AstronautProductState*>(_productState);
    if (slot == nullptr)
    {
        return;
    }
    // -1 marks a slot with no astronaut drawn yet. A number already set is kept, so redrawing the
    // tile shows the same astronaut; UpdateAstronautOffer puts -1 back to force a new draw.
    if (slot->AstronautNumber() == -1 && _store != nullptr)
    {
        slot->SetAstronautNumber(_store->GetRandomAstronautProductNumber());
    }
    State::AstronautState* astronaut = GetAstronautState();
    if (astronaut == nullptr || astronaut->Astronaut == nullptr)
    {
        return;
    }
    const Data::Astronauts::AstronautData& data = *astronaut->Astronaut;
    if (_parts.title != nullptr)
    {
        ScreenTexts::Bind(*_parts.title, AstronautLook::Table, AstronautLook::NameKey(data.Name()), data.Name());
    }
    if (_parts.background != nullptr)
    {
        _parts.background->SetText(AstronautLook::PortraitGlyph(data.Image()));
        _parts.background->SetColor(AstronautLook::RarityColor(data.Rarity()));
        _parts.background->GetNode().SetActive(true);
        if (engine::Node* rhombus = _parts.background->GetNode().FindChild("Rhombus"))
        {
            rhombus->SetActive(false);
        }
    }
    Show(_parts.image, false);
    Show(_parts.currentPrice, false);
    Show(_parts.amount, false);
    ShowPriceGroup(true);
    if (_parts.currentPriceWithIcon != nullptr)
    {
        _parts.currentPriceWithIcon->SetText(DisplayFormat::DisplayCost(static_cast<float>(data.Cost())));
    }
    _isSpecialOfferActive = true;
    UpdateVariableVisuals();
}

// Only the first trait counts, even when the astronaut has several; no astronaut or no traits
// gives 0.
float StoreItem::GetAstronautStrength() const
{
    State::AstronautState* astronaut = GetAstronautState();
    if (astronaut == nullptr || astronaut->Astronaut == nullptr || astronaut->Astronaut->GetTraitData().empty())
    {
        return 0.0f;
    }
    return astronaut->Astronaut->GetTraitData().front().TraitStrength();
}

void StoreItem::UpdateAstronautTraitIcons()
{
    // All icons go off first, because the slot may have held an astronaut with other traits.
    for (engine::Node* icon : _parts.astronautTraitIcons)
    {
        Show(icon, false);
    }
    State::AstronautState* astronaut = GetAstronautState();
    if (astronaut == nullptr || astronaut->Astronaut == nullptr)
    {
        return;
    }
    for (const auto& trait : astronaut->Astronaut->GetTraitData())
    {
        // The trait's numeric value is the icon index. With three icons, traits 0 and 2 light the
        // first and third, and a value of 3 or more has no icon and is passed over.
        const auto index = static_cast<std::size_t>(trait.Trait());
        if (index < _parts.astronautTraitIcons.size())
        {
            Show(_parts.astronautTraitIcons[index], true);
        }
    }
}

// StoreMenu calls this for every tile each time the store shows, so the strength follows the
// current TraitMultiplier without a full redraw. Tiles that are not astronaut slots get a null
// astronaut and return at once.
void StoreItem::UpdateVariableVisuals()
{
    State::AstronautState* astronaut = GetAstronautState();
    if (astronaut == nullptr)
    {
        return;
    }
    UpdateAstronautTraitIcons();
    if (_parts.astronautStrengthText != nullptr)
    {
        // A first-trait strength of 1.5 and a multiplier of 2 give 3, which is formatted and
        // written after an "x".
        _parts.astronautStrengthText->SetText(
            "x" + DisplayFormat::FormatNumberAstronautStrength(GetAstronautStrength() * astronaut->TraitMultiplier()));
        Show(_parts.astronautStrengthText, true);
    }
}

// Switches the countdown, not the tile. A true status is only a request: unless the tile is active
// in the hierarchy and its offer runs, the call falls through and hides the text.
void StoreItem::SetActive(bool status)
{
    if (status && GetNode().IsActiveInHierarchy() && _productState != nullptr && _specialOffersController != nullptr &&
        _specialOffersController->IsOfferActive(*_productState))
    {
        Show(_parts.countdownText, true);
        // The old routine is stopped before a new one starts, or two would write to the same
        // label. The restart also takes up a changed activation time.
        _countdown.Stop();
        _countdown = StartRoutine(InitCountdownAnimation(_productState->TimeOfActivation()));
        return;
    }
    Show(_parts.countdownText, false);
}

// Points the tile at a label handed in by StoreMenu, which the astronaut slots share. The label's
// visibility follows status alone, so the caller checks first that the offer runs.
void StoreItem::ActivateAstronautsTimer(bool status, engine::Label* label)
{
    _parts.countdownText = label;
    Show(_parts.countdownText, status);
    if (status && GetNode().IsActiveInHierarchy() && _productState != nullptr && _specialOffersController != nullptr &&
        _specialOffersController->IsOfferActive(*_productState))
    {
        _countdown.Stop();
        _countdown = StartRoutine(InitCountdownAnimation(_productState->TimeOfActivation()));
    }
}

// activationTime is taken by value because the routine lives on after the caller returns. The
// window length is read once, so a changed length shows only after a restart.
engine::FrameRoutine StoreItem::InitCountdownAnimation(Utils::DateTime activationTime)
{
    const int available = _productState != nullptr ? StoreLook::AvailableTime(*_productState, &_config) : 0;
    double left = StoreLook::SecondsLeft(activationTime, available);
    // An endless window has infinity left, so the loop below would never finish; one write of the
    // sign is enough.
    if (StoreLook::NeverEnds(available))
    {
        if (_parts.countdownText != nullptr)
        {
            _parts.countdownText->SetText(StoreLook::NoEndText);
        }
        co_return;
    }
    // The time left is worked out from the clock on every turn rather than reduced by 0.5, so late
    // frames add no drift. A 90-second window opened at 12:00:00 reads 00:00:30 at 12:01:00. When
    // nothing is left the routine ends and the last text stays until something hides it.
    while (left > 0.0)
    {
        if (_parts.countdownText != nullptr)
        {
            _parts.countdownText->SetText(StoreLook::Countdown(left, false));
        }
        co_await engine::WaitSeconds(0.5);
        left = StoreLook::SecondsLeft(activationTime, available);
    }
}

void StoreItem::UpdateAstronautOffer()
{
    if (auto* slot = dynamic_cast<State::AstronautProductState*>(_productState))
    {
        slot->SetAstronautNumber(-1);
        AddVisualsAstronautOffer();
    }
}

void StoreItem::ChangeToSpecialOffer()
{
    ResetVisualElements();
    AddVisualsSpecialOfferData();
}

void StoreItem::ChangeToNormalOffer()
{
    ResetVisualElements();
    AddVisualsNormalOffer();
}

void StoreItem::OnButtonClick()
{
    if (_store == nullptr || _productState == nullptr)
    {
        return;
    }
    if (!_store->PurchaseProduct(*_productState))
    {
        if (_onRefused)
        {
            _onRefused(_store->LastError());
        }
        return;
    }
    // A collected gift goes at once: its window is over, so it must not be tapped again.
    if (dynamic_cast<State::FreeRelicsState*>(_productState) != nullptr)
    {
        GetNode().SetActive(false);
    }
}

void StoreItem::AddListeners()
{
    if (_parts.button != nullptr && !_bound)
    {
        _parts.button->OnClick().AddListener(this, &StoreItem::OnButtonClick);
        _bound = true;
    }
}

void StoreItem::RemoveListeners()
{
    if (_parts.button != nullptr)
    {
        _parts.button->OnClick().RemoveListener(this, &StoreItem::OnButtonClick);
    }
    _bound = false;
}

// Both the button and the event hold this tile's address, so both links must go before it does.
// The event is unsubscribed even if OnStoreInitialized already did so, since nothing records that.
void StoreItem::OnDestroy()
{
    RemoveListeners();
    if (_events != nullptr)
    {
        _events->Store.StoreInitialized.Unsubscribe<&StoreItem::OnStoreInitialized>(this);
        _events = nullptr;
    }
}
} // namespace Dravik::UI::MenuElements::StoreMenu
