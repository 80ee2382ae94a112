// The store screen: six sections scrolled in one column (packages with the featured view of a running package
// offer, relics with the free gift, science points, astronaut slots, super-legendary packages, no-ads), one tile
// per product state. A refresh routine re-runs the offer passes every 10 s, every second while the store is open,
// switches tiles between their normal and offer looks and keeps the four offer slots the HUD reads (0 package,
// 1 relic pack, 2 free relics, 3 super-legendary package). Buy buttons are bound only while the store is shown.
// Registered as the prefab "StoreMenu", with the two offer popups.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "engine/core/handle.h"
#include "engine/core/routine_handle.h"
#include "framework/menus/i_on_menu_hide_ended.h"
#include "framework/menus/i_on_menu_show_ended.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "ui/screens/store/i_store_offers.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Label;
class Node;
class RectTransform;
} // namespace engine
namespace Dravik::Data::Store
{
class SpecialOfferConfig;
} // namespace Dravik::Data::Store
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class PackageState;
class ProductState;
class SLAstronautPackageState;
} // namespace Dravik::State
namespace Dravik::Store
{
class SpecialOffersController;
class StoreSystem;
} // namespace Dravik::Store
namespace Dravik::UI::MenuElements::StoreMenu
{
class NoAdsItem;
class PackageZone;
class SLAstronautPackage;
class StoreItem;
} // namespace Dravik::UI::MenuElements::StoreMenu

namespace Corvane::UI::Menus
{
class OfferPopups;

// The prefab builder adds this component first and hands over its parts last. In between, the
// pointers in _parts are null and the templates are empty, so a method that uses _parts must not
// run before SetParts.
class StoreMenu : public Dravik::UI::Menus::MenuWithCustomAnimation,
                  public Halbrook::UI::IOnMenuShowStarted,
                  public Halbrook::UI::IOnMenuShowEnded,
                  public Halbrook::UI::IOnMenuHideEnded,
                  public IStoreOffers
{
public:
    using StoreItem = Dravik::UI::MenuElements::StoreMenu::StoreItem;
    using NoAdsItem = Dravik::UI::MenuElements::StoreMenu::NoAdsItem;
    using PackageZone = Dravik::UI::MenuElements::StoreMenu::PackageZone;
    using SLAstronautPackage = Dravik::UI::MenuElements::StoreMenu::SLAstronautPackage;

    // Serves twice, as the key the builder is registered under and as the name of the root node,
    // so changing it changes both the lookup and the node path.
    static constexpr const char* PrefabName = "StoreMenu";
    static constexpr float RefusalSeconds = 2.5f;
    static void Register(engine::PrefabRegistry& prefabs);
    // Makes the same screen as the registered builder but passes no registry on, so the package
    // lines in it get a null effects pointer.
    static engine::Node* Build(engine::Node& parent);

    // Links from the logic to the built nodes. The pointers own nothing, since the nodes belong to
    // the scene tree; the templates are callables that make a new view under the given parent on
    // each call.
    struct Parts
    {
        // This and astronautItemTemplate run one build function with a different flag: both make a
        // StoreItem, and they differ in the node's name and the colour of the buy button.
        engine::PrefabRegistry::Builder storeItemTemplate;
        engine::PrefabRegistry::Builder astronautItemTemplate;
        engine::PrefabRegistry::Builder packageZoneTemplate;
        // One fixed view, built inactive together with the screen, unlike the views
        // packageZoneTemplate makes on demand.
        PackageZone* packageFeatured = nullptr;
        engine::Node* currencyElementsParent = nullptr;
        engine::Node* sciencePointsElementsParent = nullptr;
        engine::Node* astronautsElementsParent = nullptr;
        // Holds the section's heading from the start, so it has one child before a tile is added,
        // and switching it off takes the heading along.
        engine::Node* noAdsParent = nullptr;
        engine::PrefabRegistry::Builder noAdsTemplate;
        engine::Node* packageElementParent = nullptr;
        // The whole heading row with icon and text, not an engine::Label as the name suggests.
        engine::Node* packagesLabel = nullptr;
        engine::Node* superLegendaryAstronautsParent = nullptr;
        engine::PrefabRegistry::Builder superLegendaryStoreItemTemplate;
        engine::RectTransform* verticalScrollRectContent = nullptr;
        // Lies inside the astronauts heading and starts inactive, so setting its text shows
        // nothing until its node is switched on.
        engine::Label* newAstronautsTimer = nullptr;
        // Where a refused grant says why.
        engine::Label* refusalText = nullptr;
    };

    // Constructor and destructor are just declared here because _offerPopups points to a type this
    // header does not define. unique_ptr needs the full type to destroy it, so both must be
    // defined where OfferPopups is complete.
    StoreMenu();
    ~StoreMenu() override;
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    float backgroundRefreshTime = 10.0f;
    float refreshTime = 1.0f;
    float relicsSectionSnappingOffset = -100.0f;

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    void OnMenuShowEnded() override;
    void OnMenuHideEnded() override;
    void LoadStoreSystem();
    void ActivateNoAdsItem();
    void DisableNoAdsItem();

    // ---- What the HUD reads ----
    bool IsFreeRelicsOfferActivated() const override { return isSpecialOfferActivated[2]; }
    // Like its siblings it reads a stored flag and works nothing out, so the HUD sees the slot as
    // it was last written, not as the clock stands now.
    bool IsAstroPackOfferActivated() const override { return isSpecialOfferActivated[3]; }
    // Slots 0, 1 and 3 have such a text; slot 2, the free relics, has just its flag.
    std::string GetRemainingAstroPackOfferTime() const override;
    bool IsPackageOfferActivated() const override { return isSpecialOfferActivated[0]; }
    std::string GetRemainingPackageOfferTime() const override;
    bool IsRelicsOfferActivated() const override { return isSpecialOfferActivated[1]; }
    std::string GetRemainingRelicsOfferTime() const override;
    void ScrollToRelicsSection() override;
    engine::FrameRoutine RefreshSpecialOffers() override;
    std::string GetFormattedRemainingTime(int productStateIndex,
                                          const Dravik::Data::Store::SpecialOfferConfig& specialOffersConfig) const;
    // The HUD's badge: told the count of running offers at every refresh.
    void SetSpecialOffersCountAction(std::function<void(int)> action) { _countAction = std::move(action); }

    // ---- Refresh steps ----
    void UpdatePackageSpecialOfferStates() { LoadPackages(); }
    // The package step above has no body of its own: it runs LoadPackages again, so loading
    // packages has to stand being repeated.
    void UpdateCurrencySpecialOfferStates();
    void UpdateFreeRelicsState();
    void UpdateSpecialOffersCount();
    void UpdateNoAdsState();
    void UpdateAstronautSpecialOfferStates();
    void UpdateSLAstronautSpecialOfferStates();
    void UpdateAstronautOffer();

    // ---- Package and super-legendary sections ----
    void LoadPackages();
    void InstantiateNewPackage(Dravik::State::PackageState* package);
    void DeactivatePackagesUnfilled(int totalPackages);
    void SetActivePackageFeatured(bool status);
    void SetPackagesLabelActive();
    void ActivatePopup(Dravik::State::PackageState* packageState);
    void LoadSLAstronauts();
    void InstantiateNewSLAstronautPackage(Dravik::State::SLAstronautPackageState* package);
    void ActivateSLAstronautPopup(Dravik::State::SLAstronautPackageState* packageState);

    // ---- State, for tests ----
    const std::vector<StoreItem*>& StoreItems() const { return _storeItems; }
    const std::vector<PackageZone*>& PackageZones() const { return _packageZones; }
    const std::vector<SLAstronautPackage*>& SLAstronautPackages() const { return _slAstronautPackages; }
    NoAdsItem* GetNoAdsItem() const { return _noAdsItem; }
    bool IsStoreOpen() const { return _isStoreOpen; }
    // There is no range check: slot must be 0 to 3, since operator[] of std::array does not test
    // it. A slot that was never filled gives null.
    Dravik::State::ProductState* OfferSlotState(int slot) const { return specialOffersProductStates[slot]; }
    void ShowRefusal(const std::string& reason);

protected:
    void OnDestroy() override;

private:
    void OnStoreSystem(Dravik::Store::StoreSystem* store);
    void LoadFreeRelics();
    void LoadCurrencies();
    void LoadSciencePoints();
    void LoadAstronauts();
    void LoadNoAds();
    // The builder must make a node that carries a StoreItem, as storeItemTemplate and
    // astronautItemTemplate do; the package and no-ads templates do not.
    StoreItem* MakeTile(const engine::PrefabRegistry::Builder& builder, engine::Node* parent,
                        Dravik::State::ProductState* state, const Dravik::Data::Store::SpecialOfferConfig& config);
    void BindAll();
    void UnbindAll();
    bool IsOfferActive(Dravik::State::ProductState* state) const;
    engine::FrameRoutine HideRefusal();

    Parts _parts;
    // Raw pointers to components that their nodes own, so a tile's node must not be destroyed
    // while its entry stays here.
    std::vector<StoreItem*> _storeItems;
    std::vector<PackageZone*> _packageZones;
    std::vector<SLAstronautPackage*> _slAstronautPackages;
    NoAdsItem* _noAdsItem = nullptr;
    Dravik::Store::StoreSystem* _storeSystem = nullptr;
    Dravik::Store::SpecialOffersController* _specialOffersController = nullptr;
    bool _isStoreOpen = false;
    bool _shouldScrollToRelicSection = false;
    // Runs parallel to specialOffersProductStates: one index means the same offer in both, so a
    // slot's flag and state have to change together.
    std::array<bool, 4> isSpecialOfferActivated{};
    std::array<Dravik::State::ProductState*, 4> specialOffersProductStates{};
    Dravik::Events::GameEvents* _events = nullptr;
    std::unique_ptr<OfferPopups> _offerPopups;
    // Empty until SetSpecialOffersCountAction is called. Calling an empty std::function throws, so
    // it has to be tested first.
    std::function<void(int)> _countAction;
    engine::RoutineHandle _refresh;
    engine::RoutineHandle _refusalRoutine;
    std::shared_ptr<bool> _alive;
};
} // namespace Corvane::UI::Menus
