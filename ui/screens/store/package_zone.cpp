/*
 * Fills the widgets of a package view from a product state and drives its offer countdown. Init
 * and ChangeOffer both end in ChangeOfferOf, which stores the state, fills the content lines and
 * then picks the normal or the offer look through virtual steps that a derived view can extend.
 * InitOfferPopup is a separate entry that works on lines handed in by a popup. The countdown is a
 * coroutine that reads the state and the offer config, so the state and controller must be set
 * before it is started. Store initialization triggers one refresh of what is shown.
 */
#include "ui/screens/store/package_zone.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/data/store/currency_product_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/ship_product_data.h"
#include "game/data/store/sl_astronaut_package_data.h"
#include "game/state/package_state.h"
#include "game/store/product_grants.h"
#include "game/store/store_system.h"
#include "ui/screens/store/package_item.h"
#include "ui/screens/store/store_look.h"

#include <cmath>
#include <cstdio>

namespace Dravik::UI::MenuElements::StoreMenu
{
namespace
{
// Tolerates a null label, so callers can pass optional parts straight from Parts without checking
// them first.
void Show(engine::Label* label, bool shown)
{
    if (label != nullptr)
    {
        label->GetNode().SetActive(shown);
    }
}

// Gives the six hex digits a rich-text color tag needs; alpha is dropped. Channels are clamped to
// 0..1 first, which keeps each one at two digits and the text within the buffer. For example (1.0,
// 0.5, 0.0) scales to 255, 127.5 and 0, rounds to 255, 128 and 0, and gives "FF8000".
std::string HexOf(const engine::Color& color)
{
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}
} // namespace

PackageZone::PackageZone(Parts parts) : _parts(std::move(parts)) {}

PackageZone::~PackageZone() = default;

void PackageZone::Init(State::PackageState* packageState, bool isFeatured, Store::StoreSystem* store)
{
    Attach(packageState, isFeatured, store);
}

void PackageZone::Attach(State::ProductState* state, bool isFeatured, Store::StoreSystem* store)
{
    _store = store;
    // A null store leaves the controller null too; Config() then returns null and SecondsLeft()
    // returns 0.
    _specialOffersController = store != nullptr ? &store->SpecialOffersController() : nullptr;
    _isFeatured = isFeatured;
    ListenForStoreInitialized();
    ChangeOfferOf(state, isFeatured);
}

void PackageZone::ListenForStoreInitialized()
{
    // A non-null hub means the subscription was already made, so repeated Attach or InitOfferPopup
    // calls do not stack handlers. If the hub could not be resolved, the next call tries again.
    if (_events != nullptr)
    {
        return;
    }
    _events = Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>();
    if (_events != nullptr)
    {
        _events->Store.StoreInitialized.Subscribe<&PackageZone::OnStoreInitialized>(this);
    }
}

void PackageZone::OnStoreInitialized()
{
    // A view set up by InitOfferPopup gets its title and price labels rewritten and keeps its
    // lines; other views are rebuilt from the stored state.
    if (_popupDetails)
    {
        SetOfferPopupDetails();
    }
    else
    {
        ChangeOfferOf(_packageState, _isFeatured);
    }
    // The refresh is needed once, so the handler drops itself. _events stays set, which also stops
    // ListenForStoreInitialized from subscribing again later.
    if (_events != nullptr)
    {
        _events->Store.StoreInitialized.Unsubscribe<&PackageZone::OnStoreInitialized>(this);
    }
}

void PackageZone::ChangeOffer(State::PackageState* packageState, bool isfeatured)
{
    ChangeOfferOf(packageState, isfeatured);
}

namespace
{
// Both package data classes keep their own product list, so the concrete type is probed to find
// it. A null state or another data type gives an empty list. Unset references are skipped, so
// positions in the result are contiguous and may differ from those in the asset: {A, unset, B}
// becomes {A, B}.
std::vector<const Data::Store::SingleProductData*> ProductsOf(const State::ProductState* state)
{
    std::vector<const Data::Store::SingleProductData*> products;
    if (state == nullptr)
    {
        return products;
    }
    const std::vector<engine::AssetRef<Data::Store::SingleProductData>>* refs = nullptr;
    if (auto* package = dynamic_cast<const Data::Store::PackageProductData*>(state->ProductData()))
    {
        refs = &package->Products();
    }
    else if (auto* astro = dynamic_cast<const Data::Store::SLAstronautPackageData*>(state->ProductData()))
    {
        refs = &astro->Products();
    }
    if (refs != nullptr)
    {
        for (const auto& ref : *refs)
        {
            if (ref.Get() != nullptr)
            {
                products.push_back(ref.Get());
            }
        }
    }
    return products;
}
} // namespace

// The state is stored first because the title and the countdown started by the later steps read it
// from the member, not from an argument.
void PackageZone::ChangeOfferOf(State::ProductState* state, bool isfeatured)
{
    _packageState = state;
    _isFeatured = isfeatured;
    SetCommonDetails(ProductsOf(state));
    HidePrices();
    if (isfeatured)
    {
        SetDetailsSpecialOffer();
    }
    else
    {
        SetDetailsNormalOffer();
    }
}

void PackageZone::SetCommonDetails(const std::vector<const Data::Store::SingleProductData*>& products)
{
    // Upgrade texts are hidden up front because a package without a ship never reaches
    // SetUpgradeDetails and would otherwise keep those of the previous one.
    for (engine::Label* upgrade : _parts.upgradesText)
    {
        Show(upgrade, false);
    }
    for (std::size_t i = 0; i < products.size(); ++i)
    {
        if (_packageItems.size() <= i && _parts.packageItemTemplate && _parts.packageItemsContainer != nullptr)
        {
            engine::Node* line = _parts.packageItemTemplate(*_parts.packageItemsContainer);
            if (line != nullptr && line->GetComponent<PackageItem>() != nullptr)
            {
                _packageItems.push_back(line->GetComponent<PackageItem>());
            }
        }
        // Reached when there is no template or container, or the built node has no PackageItem.
        // The remaining products get no line, and the lines already filled stay shown.
        if (i >= _packageItems.size())
        {
            break;
        }
        const Data::Store::SingleProductData& product = *products[i];
        const auto* currency = dynamic_cast<const Data::Store::CurrencyProductData*>(&product);
        _packageItems[i]->GetNode().SetActive(true);
        // Currency products carry their own amount; everything else counts as one.
        _packageItems[i]->InitVisuals(product, currency != nullptr ? currency->Amount() : 1);
        if (const auto* ship = dynamic_cast<const Data::Store::ShipProductData*>(&product))
        {
            SetUpgradeDetails(Data::Store::ProductGrants::GetUpgradeStringList(*ship));
        }
    }
    // A view re-pointed at a smaller package must not go on showing the lines of the one before.
    for (std::size_t i = products.size(); i < _packageItems.size(); ++i)
    {
        _packageItems[i]->GetNode().SetActive(false);
    }
}

void PackageZone::SetUpgradeDetails(const std::vector<std::string>& upgrades)
{
    // The three public strings are rewritten on each call, with missing entries cleared. Two
    // upgrades therefore leave upgradeLabel2 empty instead of holding a value from an earlier
    // ship.
    std::string* labels[] = {&upgradeLabel0, &upgradeLabel1, &upgradeLabel2};
    for (std::size_t i = 0; i < 3; ++i)
    {
        *labels[i] = i < upgrades.size() ? upgrades[i] : std::string();
    }
    // Bounded by both lists, so surplus labels stay hidden and surplus upgrades are not shown.
    for (std::size_t i = 0; i < _parts.upgradesText.size() && i < upgrades.size(); ++i)
    {
        engine::Label* label = _parts.upgradesText[i];
        if (label == nullptr)
        {
            continue;
        }
        const std::string& value = i < 3 ? *labels[i] : upgrades[i];
        // A localized label receives the bare value as its argument and supplies the wording
        // itself. A plain label has no such text, so "5" is written as "x5".
        if (auto* binding = label->GetNode().GetComponent<engine::LocalizedLabel>())
        {
            binding->SetArguments({value});
            binding->RefreshString();
        }
        else
        {
            label->SetText("x" + value);
        }
        Show(label, true);
    }
}

void PackageZone::HidePrices()
{
    Show(_parts.normalOfferPrice, false);
    Show(_parts.specialOfferOldPrice, false);
    Show(_parts.specialOfferNewPrice, false);
}

// With no state or product data the title keeps its previous text.
void PackageZone::WriteTitle()
{
    if (_parts.title != nullptr && _packageState != nullptr && _packageState->ProductData() != nullptr)
    {
        _parts.title->SetText(_packageState->ProductData()->Name());
    }
}

void PackageZone::SetDetailsNormalOffer()
{
    HidePrices();
    _isSpecialOfferActive = false;
    WriteTitle();
    if (_parts.normalOfferPrice != nullptr)
    {
        StoreLook::BindFree(*_parts.normalOfferPrice);
        Show(_parts.normalOfferPrice, true);
    }
}

void PackageZone::SetDetailsSpecialOffer()
{
    HidePrices();
    _isSpecialOfferActive = true;
    WriteTitle();
    // A virtual call, so a derived view can change the price labels in both the featured look and
    // the popup.
    SetOfferPopupDetails();
}

void PackageZone::SetOfferPopupDetails()
{
    WriteTitle();
    // No price to cross out: the old-price place names the offer, the new price says "Free".
    if (_parts.specialOfferOldPrice != nullptr)
    {
        StoreLook::BindFixed(*_parts.specialOfferOldPrice, StoreLook::OfferKey);
        Show(_parts.specialOfferOldPrice, true);
    }
    if (_parts.specialOfferNewPrice != nullptr)
    {
        StoreLook::BindFree(*_parts.specialOfferNewPrice);
        Show(_parts.specialOfferNewPrice, true);
    }
}

double PackageZone::InitOfferPopup(State::PackageState* packageState, Store::StoreSystem* store,
                                   const std::vector<PackageItem*>& packageItems)
{
    _isFeatured = true;
    _store = store;
    _specialOffersController = store != nullptr ? &store->SpecialOffersController() : nullptr;
    _packageState = packageState;
    // The popup's lines must replace the held ones before SetCommonDetails runs, since that call
    // fills whatever _packageItems contains. This path does not start the countdown; the caller
    // does so with ActivateCountdown.
    _packageItems = packageItems;
    SetCommonDetails(ProductsOf(packageState));
    _isSpecialOfferActive = true;
    HidePrices();
    SetOfferPopupDetails();
    // Tells OnStoreInitialized to refresh the labels alone.
    _popupDetails = true;
    ListenForStoreInitialized();
    return SecondsLeft();
}

const Data::Store::SpecialOfferConfig* PackageZone::Config() const
{
    return _specialOffersController != nullptr ? &_specialOffersController->PackageConfig() : nullptr;
}

double PackageZone::SecondsLeft() const
{
    const Data::Store::SpecialOfferConfig* config = Config();
    if (_packageState == nullptr || config == nullptr)
    {
        // Zero reads as an ended window, which makes the popups close on the next frame.
        return 0.0;
    }
    return StoreLook::SecondsLeft(_packageState->TimeOfActivation(), StoreLook::AvailableTime(*_packageState, config));
}

void PackageZone::ActivateCountdown(bool status)
{
    // The node is switched first so that the hierarchy test below sees the new state. An inactive
    // parent still prevents the countdown from starting.
    GetNode().SetActive(status);
    if (status && GetNode().IsActiveInHierarchy() && _packageState != nullptr && _specialOffersController != nullptr &&
        _specialOffersController->IsOfferActive(*_packageState))
    {
        StartCountdown();
    }
}

// Requires a non-null _packageState, which the ActivateCountdown implementations check. The old
// routine is stopped first so that two of them do not write the same label.
void PackageZone::StartCountdown()
{
    _countdown.Stop();
    _countdown = StartRoutine(Countdown(_packageState->TimeOfActivation()));
}

// The activation time and window length are fixed when the routine starts; showing another offer's
// time needs a restart through StartCountdown.
engine::FrameRoutine PackageZone::Countdown(Utils::DateTime activationTime)
{
    const int available = _packageState != nullptr ? StoreLook::AvailableTime(*_packageState, Config()) : 0;
    double left = StoreLook::SecondsLeft(activationTime, available);
    Show(_parts.timeRemaining, true);
    auto write = [this](const std::string& time)
    {
        saleRemainingTime = "<b><color=#" + HexOf(_parts.timeRemainingColor) + ">" + time + "</color></b>";
        if (_parts.localizeRTimeEvent != nullptr)
        {
            _parts.localizeRTimeEvent->SetArguments({saleRemainingTime});
            _parts.localizeRTimeEvent->RefreshString();
        }
        else if (_parts.timeRemaining != nullptr)
        {
            _parts.timeRemaining->SetText(saleRemainingTime);
        }
    };
    if (StoreLook::NeverEnds(available))
    {
        write(StoreLook::NoEndText);
        co_return;
    }
    // The time left is recomputed from the activation time on each pass instead of subtracting
    // 0.5, so late frames do not add up to an error. With 0.3 seconds left, that time is written,
    // and after the wait one more pass writes the ended time before the loop exits. A window
    // already over at the start writes nothing.
    while (left > 0.0)
    {
        left = StoreLook::SecondsLeft(activationTime, available);
        write(StoreLook::Countdown(left, CountsDays()));
        co_await engine::WaitSeconds(0.5);
    }
}

void PackageZone::OnBuyClick()
{
    if (_store == nullptr || _packageState == nullptr)
    {
        return;
    }
    // The purchase is attempted whether or not a refusal action is set; that action only receives
    // the store's error text.
    if (!_store->PurchaseProduct(*_packageState) && _onRefused)
    {
        _onRefused(_store->LastError());
    }
}

void PackageZone::AddListeners()
{
    if (_parts.buyButton != nullptr && !_bound)
    {
        _parts.buyButton->OnClick().AddListener(this, &PackageZone::OnBuyClick);
        _bound = true;
    }
}

// Clearing the flag even without a button lets a later AddListeners bind again.
void PackageZone::RemoveListeners()
{
    if (_parts.buyButton != nullptr)
    {
        _parts.buyButton->OnClick().RemoveListener(this, &PackageZone::OnBuyClick);
    }
    _bound = false;
}

void PackageZone::OnDestroy()
{
    RemoveListeners();
    if (_events != nullptr)
    {
        // The hub holds a pointer to this view, so the subscription must not outlive it.
        _events->Store.StoreInitialized.Unsubscribe<&PackageZone::OnStoreInitialized>(this);
        _events = nullptr;
    }
}
} // namespace Dravik::UI::MenuElements::StoreMenu
