/*
 * Builds the store screen's tiles and keeps them in step with the running offers. OnMenuLoaded
 * waits for the store system; when it arrives, OnStoreSystem keeps it and LoadStoreSystem makes
 * the tiles and runs the first passes. Showing the menu binds the buttons and starts a refresh
 * loop that has the offers controller update and then matches the tiles to its answer; hiding
 * unbinds them. The passes share two arrays indexed by offer family (0 packages, 1 relic packs, 2
 * free relics, 3 SL astronaut packages): flags feed the offer count, and stored states feed the
 * remaining-time texts.
 */
#include "ui/screens/store/store_menu.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/online/online_services_controller.h"
#include "game/state/store_state.h"
#include "game/store/store_system.h"
#include "ui/screens/store/no_ads_item.h"
#include "ui/screens/store/offer_popups.h"
#include "ui/screens/store/package_zone.h"
#include "ui/screens/store/popup_package_offer.h"
#include "ui/screens/store/popup_sla_offer.h"
#include "ui/screens/store/sl_astronaut_package.h"
#include "ui/screens/store/store_item.h"
#include "ui/screens/store/store_look.h"

#include <cmath>

namespace Corvane::UI::Menus
{
namespace
{
namespace Look = Dravik::UI::StoreLook;
using Dravik::State::AstronautProductState;
using Dravik::State::CurrencyState;
using Dravik::State::FreeRelicsState;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

StoreMenu::StoreMenu() : _alive(std::make_shared<bool>(true)) {}

StoreMenu::~StoreMenu() { *_alive = false; }

void StoreMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    _offerPopups = std::make_unique<OfferPopups>(Manager());
    // Registered as the interface, not as OfferPopups, so others resolve IOfferPopups. This menu
    // owns the object, which is why OnDestroy takes the registration out again.
    Services().RegisterInstance<Dravik::UI::Popups::IOfferPopups>(
        static_cast<Dravik::UI::Popups::IOfferPopups*>(_offerPopups.get()));
    // The callback captures a plain this and may run late. It holds the flag weakly, so once the
    // menu is gone the lock fails and this is not touched.
    std::weak_ptr<bool> alive = _alive;
    // The session starts the store system after the menus may have loaded.
    Services().WaitForService<Dravik::Store::StoreSystem>(
        [alive, this](Dravik::Store::StoreSystem* store)
        {
            if (auto flag = alive.lock(); flag && *flag)
            {
                OnStoreSystem(store);
            }
        });
}

void StoreMenu::OnStoreSystem(Dravik::Store::StoreSystem* store)
{
    // Only the first real store is accepted. A second call would build every tile again and add a
    // second subscription.
    if (_storeSystem != nullptr || store == nullptr)
    {
        return;
    }
    _storeSystem = store;
    _specialOffersController = &store->SpecialOffersController();
    _events = Services().Resolve<Dravik::Events::GameEvents>();
    if (_events != nullptr)
    {
        _events->Store.AstronautOfferActivate.Subscribe<&StoreMenu::UpdateAstronautOffer>(this);
    }
    LoadStoreSystem();
}

void StoreMenu::OnDestroy()
{
    if (_events != nullptr)
    {
        _events->Store.AstronautOfferActivate.Unsubscribe<&StoreMenu::UpdateAstronautOffer>(this);
        _events = nullptr;
    }
    // Another IOfferPopups may have been registered since; only this menu's own is removed.
    if (_offerPopups != nullptr && Services().Resolve<Dravik::UI::Popups::IOfferPopups>() == _offerPopups.get())
    {
        Services().Remove<Dravik::UI::Popups::IOfferPopups>();
    }
    MenuWithCustomAnimation::OnDestroy();
}

// The load steps come first because the update passes walk the tiles they make. Gifts are built
// before relic packs, and both go under the same parent.
void StoreMenu::LoadStoreSystem()
{
    LoadPackages();
    LoadFreeRelics();
    LoadCurrencies();
    LoadSciencePoints();
    LoadAstronauts();
    LoadSLAstronauts();
    LoadNoAds();
    UpdateCurrencySpecialOfferStates();
    UpdateFreeRelicsState();
    // By now all four flags have been worked out: LoadPackages did 0, LoadSLAstronauts 3, and the
    // two passes above 1 and 2.
    UpdateSpecialOffersCount();
    UpdateAstronautSpecialOfferStates();
    UpdateSLAstronautSpecialOfferStates();
}

// Null means there was no template, no parent or no StoreItem on the built node. A made tile joins
// _storeItems, through which binding and the refresh passes reach it. It borrows the state, so the
// store system must keep that state alive as long as the tile.
StoreMenu::StoreItem* StoreMenu::MakeTile(const engine::PrefabRegistry::Builder& builder, engine::Node* parent,
                                          Dravik::State::ProductState* state,
                                          const Dravik::Data::Store::SpecialOfferConfig& config)
{
    if (!builder || parent == nullptr)
    {
        return nullptr;
    }
    engine::Node* node = builder(*parent);
    StoreItem* tile = node != nullptr ? node->GetComponent<StoreItem>() : nullptr;
    if (tile == nullptr)
    {
        return nullptr;
    }
    _storeItems.push_back(tile);
    tile->SetRefusalAction([this](const std::string& reason) { ShowRefusal(reason); });
    tile->Init(state, config, _storeSystem);
    // The store system can arrive while the menu is already open, after BindAll has run, so such a
    // tile has to bind itself here.
    if (_isStoreOpen)
    {
        tile->AddListeners();
    }
    return tile;
}

void StoreMenu::LoadFreeRelics()
{
    for (auto& state : _storeSystem->GetFreeRelics())
    {
        MakeTile(_parts.storeItemTemplate, _parts.currencyElementsParent, state.get(),
                 _specialOffersController->FreeRelicsConfig());
    }
}

void StoreMenu::LoadCurrencies()
{
    for (auto& state : _storeSystem->GetRelics())
    {
        MakeTile(_parts.storeItemTemplate, _parts.currencyElementsParent, state.get(),
                 _specialOffersController->CurrencyConfig());
    }
}

void StoreMenu::LoadSciencePoints()
{
    for (auto& state : _storeSystem->State().SciencePointsStates())
    {
        MakeTile(_parts.storeItemTemplate, _parts.sciencePointsElementsParent, state.get(),
                 _specialOffersController->SciencePointsConfig());
    }
}

void StoreMenu::LoadAstronauts()
{
    for (auto& state : _storeSystem->State().AstronautProductStates())
    {
        MakeTile(_parts.astronautItemTemplate, _parts.astronautsElementsParent, state.get(),
                 _specialOffersController->AstronautConfig());
    }
}

void StoreMenu::LoadNoAds()
{
    if (!_parts.noAdsTemplate || _parts.noAdsParent == nullptr)
    {
        return;
    }
    // The no-ads tile is not a StoreItem and stays out of _storeItems, so binding and refreshing
    // it take steps of their own through _noAdsItem.
    for (auto& state : _storeSystem->GetNoAds())
    {
        engine::Node* node = _parts.noAdsTemplate(*_parts.noAdsParent);
        NoAdsItem* tile = node != nullptr ? node->GetComponent<NoAdsItem>() : nullptr;
        if (tile == nullptr)
        {
            continue;
        }
        tile->SetRefusalAction([this](const std::string& reason) { ShowRefusal(reason); });
        tile->Init(state.get(), _storeSystem);
        _noAdsItem = tile;
    }
}

// ---- Showing and hiding ----

void StoreMenu::OnMenuShowStarted()
{
    _isStoreOpen = true;
    // An ended gift and an owned no-ads product must not be tappable for a moment before the first refresh.
    if (_storeSystem != nullptr)
    {
        UpdateFreeRelicsState();
        UpdateNoAdsState();
        UpdateSpecialOffersCount();
    }
    // Binding follows the passes above: an owned no-ads product has its parent hidden by then, and
    // BindAll skips it.
    BindAll();
    if (_parts.packageFeatured != nullptr && _parts.packageFeatured->IsInitialized())
    {
        _parts.packageFeatured->ActivateCountdown(isSpecialOfferActivated[0]);
    }
    // Hiding the menu does not stop the loop, so without this each opening would add another one.
    _refresh.Stop();
    _refresh = StartRoutine(RefreshSpecialOffers());
    if (auto* online = Services().Resolve<OnlineServicesController>())
    {
        online->LogShopOpened();
    }
}

void StoreMenu::OnMenuShowEnded()
{
    if (_shouldScrollToRelicSection)
    {
        ScrollToRelicsSection();
        // Cleared after the scroll and not before, because ScrollToRelicsSection raises the flag
        // itself; otherwise every later opening would scroll again.
        _shouldScrollToRelicSection = false;
    }
}

void StoreMenu::OnMenuHideEnded()
{
    _isStoreOpen = false;
    UnbindAll();
}

void StoreMenu::BindAll()
{
    for (StoreItem* tile : _storeItems)
    {
        tile->AddListeners();
        tile->UpdateVariableVisuals();
    }
    if (_parts.packageFeatured != nullptr)
    {
        _parts.packageFeatured->AddListeners();
    }
    for (PackageZone* view : _packageZones)
    {
        view->AddListeners();
    }
    for (SLAstronautPackage* view : _slAstronautPackages)
    {
        view->AddListeners();
    }
    // A hidden parent means the product is owned, as UpdateNoAdsState hides it then. A missing
    // parent cannot say so, and the tile is bound.
    if (_noAdsItem != nullptr && (_parts.noAdsParent == nullptr || _parts.noAdsParent->IsActiveSelf()))
    {
        ActivateNoAdsItem();
    }
}

void StoreMenu::UnbindAll()
{
    for (StoreItem* tile : _storeItems)
    {
        tile->RemoveListeners();
    }
    if (_parts.packageFeatured != nullptr)
    {
        _parts.packageFeatured->RemoveListeners();
    }
    for (PackageZone* view : _packageZones)
    {
        view->RemoveListeners();
    }
    for (SLAstronautPackage* view : _slAstronautPackages)
    {
        view->RemoveListeners();
    }
    DisableNoAdsItem();
}

void StoreMenu::ActivateNoAdsItem()
{
    if (_noAdsItem != nullptr)
    {
        _noAdsItem->AddListeners();
    }
}

void StoreMenu::DisableNoAdsItem()
{
    if (_noAdsItem != nullptr)
    {
        _noAdsItem->RemoveListeners();
    }
}

// Can be called before the store is on screen: it scrolls now and also raises the flag, so
// OnMenuShowEnded repeats the scroll once the menu has finished showing.
void StoreMenu::ScrollToRelicsSection()
{
    _shouldScrollToRelicSection = true;
    engine::RectTransform* content = _parts.verticalScrollRectContent;
    if (content == nullptr || _parts.currencyElementsParent == nullptr)
    {
        return;
    }
    // The content moves opposite to the section's own offset. With a snapping offset of 100 and
    // the section at y = -850 the target is 950; x is kept.
    const float target =
        relicsSectionSnappingOffset - engine::RequireRect(*_parts.currencyElementsParent).AnchoredPosition().y;
    const glm::vec2 at = content->AnchoredPosition();
    if (at.y != target)
    {
        content->SetAnchoredPosition({at.x, target});
    }
}

void StoreMenu::ShowRefusal(const std::string& reason)
{
    if (_parts.refusalText == nullptr)
    {
        return;
    }
    _parts.refusalText->SetText(reason);
    _parts.refusalText->GetNode().SetActive(true);
    if (engine::Node* strip = _parts.refusalText->GetNode().Parent())
    {
        strip->SetActive(true);
    }
    // Stopping the earlier timer gives a new reason its full RefusalSeconds; otherwise the first
    // timer would hide it early.
    _refusalRoutine.Stop();
    if (GetNode().IsActiveInHierarchy())
    {
        _refusalRoutine = StartRoutine(HideRefusal());
    }
}

engine::FrameRoutine StoreMenu::HideRefusal()
{
    co_await engine::WaitSeconds(RefusalSeconds);
    if (_parts.refusalText != nullptr && _parts.refusalText->GetNode().Parent() != nullptr)
    {
        _parts.refusalText->GetNode().Parent()->SetActive(false);
    }
}

// ---- Refresh ----

engine::FrameRoutine StoreMenu::RefreshSpecialOffers()
{
    // Has no exit of its own: OnMenuShowStarted stops it before starting another. The wait comes
    // first, so the passes that cannot wait are run by OnMenuShowStarted itself.
    while (true)
    {
        co_await engine::WaitRealSeconds(_isStoreOpen ? refreshTime : backgroundRefreshTime);
        if (_storeSystem == nullptr)
        {
            continue;
        }
        UpdatePackageSpecialOfferStates();
        UpdateCurrencySpecialOfferStates();
        UpdateFreeRelicsState();
        UpdateSpecialOffersCount();
        UpdateNoAdsState();
        UpdateAstronautSpecialOfferStates();
        UpdateSLAstronautSpecialOfferStates();
    }
}

bool StoreMenu::IsOfferActive(Dravik::State::ProductState* state) const
{
    return state != nullptr && _specialOffersController != nullptr && _specialOffersController->IsOfferActive(*state);
}

void StoreMenu::UpdateCurrencySpecialOfferStates()
{
    if (_specialOffersController == nullptr)
    {
        return;
    }
    // The controller updates the offers first and the tiles are then compared with its answer. In
    // the other order they would lag one pass behind.
    _specialOffersController->UpdateCurrencySpecialOfferStates();
    isSpecialOfferActivated[1] = false;
    for (StoreItem* tile : _storeItems)
    {
        auto* state = dynamic_cast<CurrencyState*>(tile->ProductState());
        if (state == nullptr || state->ProductData() == nullptr || state->ProductData()->SpecialOfferId().empty())
        {
            continue;
        }
        const bool active = IsOfferActive(state);
        // The first running pack takes the countdown and slot 1. If the second and fourth packs
        // both run, both get the offer look but only the second counts down and feeds the relics
        // time.
        if (active && !isSpecialOfferActivated[1])
        {
            isSpecialOfferActivated[1] = true;
            // Repeated on every pass: while the store is shut the tile is outside the hierarchy
            // and SetActive merely hides the text, so a pass after opening is what starts the
            // countdown.
            tile->SetActive(true);
            specialOffersProductStates[1] = state;
        }
        if (active && !tile->IsSpecialOfferActive())
        {
            tile->ResetVisualElements();
            tile->AddVisualsSpecialOfferData();
        }
        else if (!active && tile->IsSpecialOfferActive())
        {
            tile->ResetVisualElements();
            tile->AddVisualsNormalOffer();
            tile->SetActive(false);
        }
    }
}

void StoreMenu::UpdateFreeRelicsState()
{
    if (_specialOffersController == nullptr)
    {
        return;
    }
    _specialOffersController->UpdateFreeRelicsState();
    // Worked out afresh on each pass, so the flag falls when no gift is open. No state is stored
    // for slot 2, and the remaining-time queries do not use it.
    isSpecialOfferActivated[2] = false;
    for (StoreItem* tile : _storeItems)
    {
        if (dynamic_cast<FreeRelicsState*>(tile->ProductState()) == nullptr)
        {
            continue;
        }
        // Its own switch, not the hierarchy's: with the store shut every tile is out of the hierarchy, and an
        // ended gift must be switched off before the store shows.
        engine::Node& node = tile->GetNode();
        if (IsOfferActive(tile->ProductState()))
        {
            isSpecialOfferActivated[2] = true;
            if (!node.IsActiveSelf())
            {
                // The amount is renewed while the tile is still hidden, so an old figure is not
                // seen when it returns.
                tile->RefreshItemAmountText();
                node.SetActive(true);
            }
        }
        else if (node.IsActiveSelf())
        {
            node.SetActive(false);
        }
    }
}

// Counts families, not offers: flags true, false, true, true give 3, even if two packages run at
// once.
void StoreMenu::UpdateSpecialOffersCount()
{
    int count = 0;
    for (bool flag : isSpecialOfferActivated)
    {
        count += flag ? 1 : 0;
    }
    if (_countAction)
    {
        _countAction(count);
    }
}

void StoreMenu::UpdateNoAdsState()
{
    if (_noAdsItem == nullptr || _parts.noAdsParent == nullptr || !_parts.noAdsParent->IsActiveSelf())
    {
        return;
    }
    if (_noAdsItem->ProductState() != nullptr && _noAdsItem->ProductState()->IsPurchased())
    {
        _noAdsItem->RemoveListeners();
        _parts.noAdsParent->SetActive(false);
    }
}

void StoreMenu::UpdateAstronautSpecialOfferStates()
{
    if (_specialOffersController == nullptr)
    {
        return;
    }
    _specialOffersController->UpdateAstronautSpecialOfferStates();
    for (StoreItem* tile : _storeItems)
    {
        if (dynamic_cast<AstronautProductState*>(tile->ProductState()) != nullptr &&
            IsOfferActive(tile->ProductState()))
        {
            // The astronaut slots share one timer label, so the first slot with a running window
            // drives it and the search ends. Each pass restarts that slot's countdown.
            tile->ActivateAstronautsTimer(true, _parts.newAstronautsTimer);
            return;
        }
    }
    // No slot's window runs: the shared countdown would only show a stale time.
    if (_parts.newAstronautsTimer != nullptr)
    {
        _parts.newAstronautsTimer->GetNode().SetActive(false);
    }
}

// Answers AstronautOfferActivate: every slot with a running window draws a new astronaut. The flag
// is lowered first because the redraw raises it again.
void StoreMenu::UpdateAstronautOffer()
{
    for (StoreItem* tile : _storeItems)
    {
        if (dynamic_cast<AstronautProductState*>(tile->ProductState()) != nullptr &&
            IsOfferActive(tile->ProductState()))
        {
            tile->ChangeToNormalAstronautOffer();
            tile->UpdateAstronautOffer();
        }
    }
}

void StoreMenu::UpdateSLAstronautSpecialOfferStates()
{
    if (_specialOffersController == nullptr)
    {
        return;
    }
    _specialOffersController->UpdateSLAstronautPackageSpecialOfferStates();
    // Loading is made to be repeated: it reuses the views it has, so here it brings their looks
    // and flag 3 up to date.
    LoadSLAstronauts();
}

// ---- HUD queries ----

std::string StoreMenu::GetFormattedRemainingTime(int productStateIndex,
                                                 const Dravik::Data::Store::SpecialOfferConfig& config) const
{
    // The index is an offer family and is not range-checked; callers here pass 0, 1 and 3. The
    // passes lower a family's flag but leave this pointer, so an ended offer gets past this test
    // and is caught by the zero test below.
    Dravik::State::ProductState* state = specialOffersProductStates[static_cast<std::size_t>(productStateIndex)];
    if (state == nullptr)
    {
        return "00:00";
    }
    const double left = Look::SecondsLeft(state->TimeOfActivation(), Look::AvailableTime(*state, &config));
    if (std::isinf(left))
    {
        return Look::NoEndText;
    }
    // A 300-second window opened ten minutes ago has -300 left and reads "00:00"; a 3600-second
    // one still has 3000 to format.
    if (left <= 0.0)
    {
        return "00:00";
    }
    return Dravik::UI::DisplayFormat::DisplayTime(
        std::chrono::duration_cast<Dravik::UI::TimeSpan>(std::chrono::duration<double>(left)));
}

std::string StoreMenu::GetRemainingPackageOfferTime() const
{
    // Slot and config must name the same family, since the config supplies the window length when
    // the state has none. The next two queries pair 1 and 3 with theirs.
    return _specialOffersController != nullptr ? GetFormattedRemainingTime(0, _specialOffersController->PackageConfig())
                                               : std::string("00:00");
}

std::string StoreMenu::GetRemainingRelicsOfferTime() const
{
    return _specialOffersController != nullptr
               ? GetFormattedRemainingTime(1, _specialOffersController->CurrencyConfig())
               : std::string("00:00");
}

std::string StoreMenu::GetRemainingAstroPackOfferTime() const
{
    return _specialOffersController != nullptr
               ? GetFormattedRemainingTime(3, _specialOffersController->SLAstronautPackageConfig())
               : std::string("00:00");
}

// ---- Packages ----

void StoreMenu::LoadPackages()
{
    if (_storeSystem == nullptr)
    {
        return;
    }
    std::vector<Dravik::State::PackageState*>& packages = _storeSystem->GetPackages();
    isSpecialOfferActivated[0] = false;
    bool featuredInUse = false;
    // View i stands for package i. Existing views are given another package when needed, and new
    // ones are made only past the end of the list.
    for (std::size_t i = 0; i < packages.size(); ++i)
    {
        Dravik::State::PackageState* package = packages[i];
        if (package == nullptr || package->IsSpecialOfferPurchased())
        {
            continue;
        }
        if (i < _packageZones.size())
        {
            if (_packageZones[i]->ProductState() != package)
            {
                _packageZones[i]->ChangeOffer(package, false);
            }
        }
        else
        {
            InstantiateNewPackage(package);
        }
        if (i >= _packageZones.size())
        {
            continue;
        }
        PackageZone& view = *_packageZones[i];
        // Without a running offer the package shows in its own zone; with one, that zone is hidden
        // below and the featured zone takes over.
        if (!IsOfferActive(package))
        {
            view.GetNode().SetActive(true);
            continue;
        }
        isSpecialOfferActivated[0] = true;
        specialOffersProductStates[0] = package;
        if (PackageZone* featured = _parts.packageFeatured)
        {
            // The featured zone is a fixed part of the menu, not built from a template, so it gets
            // its first Init here; after that only its package is swapped.
            if (!featured->IsInitialized())
            {
                featured->SetRefusalAction([this](const std::string& reason) { ShowRefusal(reason); });
                featured->Init(package, true, _storeSystem);
            }
            else if (featured->ProductState() != package)
            {
                featured->ChangeOffer(package, true);
            }
            if (_isStoreOpen)
            {
                featured->AddListeners();
            }
        }
        view.GetNode().SetActive(false);
        ActivatePopup(package);
        featuredInUse = true;
    }
    DeactivatePackagesUnfilled(static_cast<int>(packages.size()));
    SetActivePackageFeatured(featuredInUse);
    // Runs after the zones have been switched, because it reads which of them are still on.
    SetPackagesLabelActive();
}

void StoreMenu::InstantiateNewPackage(Dravik::State::PackageState* package)
{
    if (!_parts.packageZoneTemplate || _parts.packageElementParent == nullptr)
    {
        return;
    }
    engine::Node* node = _parts.packageZoneTemplate(*_parts.packageElementParent);
    PackageZone* view = node != nullptr ? node->GetComponent<PackageZone>() : nullptr;
    if (view == nullptr)
    {
        return;
    }
    view->SetRefusalAction([this](const std::string& reason) { ShowRefusal(reason); });
    view->Init(package, false, _storeSystem);
    _packageZones.push_back(view);
    if (_isStoreOpen)
    {
        view->AddListeners();
    }
}

void StoreMenu::DeactivatePackagesUnfilled(int totalPackages)
{
    // With 5 zones and 3 packages, zones 3 and 4 are hidden. The clamp comes before the cast, as a
    // negative total would otherwise turn into a huge index and hide nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(totalPackages, 0)); i < _packageZones.size(); ++i)
    {
        _packageZones[i]->GetNode().SetActive(false);
    }
}

void StoreMenu::SetActivePackageFeatured(bool status)
{
    if (_parts.packageFeatured != nullptr)
    {
        _parts.packageFeatured->ActivateCountdown(status);
    }
}

void StoreMenu::SetPackagesLabelActive()
{
    if (_parts.packagesLabel == nullptr)
    {
        return;
    }
    bool anyShown = false;
    for (PackageZone* view : _packageZones)
    {
        anyShown = anyShown || view->GetNode().IsActiveSelf();
    }
    _parts.packagesLabel->SetActive(anyShown);
}

void StoreMenu::ActivatePopup(Dravik::State::PackageState* packageState)
{
    if (Manager() != nullptr && Manager()->Loader().IsMenuLoaded(typeid(Dravik::UI::Popups::PopupPackageOffer)))
    {
        Manager()->GetMenu<Dravik::UI::Popups::PopupPackageOffer>().Populate(packageState);
    }
}

void StoreMenu::LoadSLAstronauts()
{
    if (_storeSystem == nullptr)
    {
        return;
    }
    // View i is matched to state i as in LoadPackages, but a running offer stays in its own view
    // and only the flag given to ChangeOffer differs.
    auto& states = _storeSystem->GetSLAstronautPackages();
    isSpecialOfferActivated[3] = false;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        Dravik::State::SLAstronautPackageState* state = states[i].get();
        if (i < _slAstronautPackages.size())
        {
            if (_slAstronautPackages[i]->ProductState() != state)
            {
                _slAstronautPackages[i]->ChangeOffer(state, false);
            }
        }
        else
        {
            InstantiateNewSLAstronautPackage(state);
        }
        if (i >= _slAstronautPackages.size())
        {
            continue;
        }
        if (IsOfferActive(state))
        {
            isSpecialOfferActivated[3] = true;
            specialOffersProductStates[3] = state;
            _slAstronautPackages[i]->ChangeOffer(state, true);
            ActivateSLAstronautPopup(state);
        }
        else
        {
            _slAstronautPackages[i]->ChangeOffer(state, false);
        }
    }
}

void StoreMenu::InstantiateNewSLAstronautPackage(Dravik::State::SLAstronautPackageState* package)
{
    if (!_parts.superLegendaryStoreItemTemplate || _parts.superLegendaryAstronautsParent == nullptr)
    {
        return;
    }
    engine::Node* node = _parts.superLegendaryStoreItemTemplate(*_parts.superLegendaryAstronautsParent);
    auto* view = node != nullptr ? node->GetComponent<SLAstronautPackage>() : nullptr;
    if (view == nullptr)
    {
        return;
    }
    view->SetRefusalAction([this](const std::string& reason) { ShowRefusal(reason); });
    view->Init(package, false, _storeSystem);
    _slAstronautPackages.push_back(view);
    // This can run from the refresh loop with the store open, long after BindAll, so the new view
    // binds itself.
    if (_isStoreOpen)
    {
        view->AddListeners();
    }
}

void StoreMenu::ActivateSLAstronautPopup(Dravik::State::SLAstronautPackageState* packageState)
{
    // Reached on every pass while the offer is active, so a popup loaded later gets its package at
    // the next pass.
    if (Manager() != nullptr && Manager()->Loader().IsMenuLoaded(typeid(Dravik::UI::Popups::PopupSLAOffer)))
    {
        Manager()->GetMenu<Dravik::UI::Popups::PopupSLAOffer>().Populate(packageState);
    }
}
} // namespace Corvane::UI::Menus
