// A package view: the package's name, one content line per product, its price labels ("Free", products being
// granted when chosen), and during its offer a countdown. Used for each package of the store's package section,
// for the featured view of a running package offer and inside the package offer popup.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "engine/core/component.h"
#include "engine/core/frame_routine.h"
#include "engine/core/routine_handle.h"
#include "engine/math/color.h"
#include "framework/format/date_time_parser.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Label;
class LocalizedLabel;
class Node;
class UiImage;
} // namespace engine
namespace Dravik::Data::Store
{
class SingleProductData;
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
} // namespace Dravik::State
namespace Dravik::Store
{
class SpecialOffersController;
class StoreSystem;
} // namespace Dravik::Store

namespace Dravik::UI::MenuElements::StoreMenu
{
class PackageItem;

class PackageZone : public engine::Component
{
public:
    struct Parts
    {
        engine::Label* title = nullptr;
        engine::Label* normalOfferPrice = nullptr;
        engine::Label* specialOfferOldPrice = nullptr;
        engine::Label* specialOfferNewPrice = nullptr;
        engine::Label* timeRemaining = nullptr;
        engine::PrefabRegistry::Builder packageItemTemplate;
        engine::Button* buyButton = nullptr;
        engine::UiImage* buyButtonImage = nullptr;
        engine::Node* packageItemsContainer = nullptr;
        std::vector<engine::Label*> upgradesText;
        engine::Color timeRemainingColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::LocalizedLabel* localizeRTimeEvent = nullptr;
        engine::Node* oneTimeOfferText = nullptr; // the super-legendary view's one-time-offer marker
    };

    explicit PackageZone(Parts parts);
    ~PackageZone() override;
    const Parts& GetParts() const { return _parts; }

    void Init(State::PackageState* packageState, bool isFeatured, Store::StoreSystem* store);
    bool IsInitialized() const { return _store != nullptr; }
    void ChangeOffer(State::PackageState* packageState, bool isfeatured);
    // Makes the view featured over the popup's own content lines; the seconds left in the window (infinity for
    // a window that never ends).
    double InitOfferPopup(State::PackageState* packageState, Store::StoreSystem* store,
                          const std::vector<PackageItem*>& packageItems);
    virtual void ActivateCountdown(bool status);

    void OnBuyClick();
    // Binding twice still leaves one listener, so a tap grants once.
    void AddListeners();
    void RemoveListeners();
    bool IsBound() const { return _bound; }
    void SetRefusalAction(std::function<void(const std::string&)> action) { _onRefused = std::move(action); }

    State::ProductState* ProductState() const { return _packageState; }
    bool IsSpecialOfferActive() const { return _isSpecialOfferActive; }
    bool IsFeatured() const { return _isFeatured; }
    bool IsCountdownRunning() const { return _countdown.IsRunning(); }
    const std::string& SaleRemainingTime() const { return saleRemainingTime; }
    const std::vector<PackageItem*>& PackageItems() const { return _packageItems; }

    std::string upgradeLabel0;
    std::string upgradeLabel1;
    std::string upgradeLabel2;

protected:
    void OnDestroy() override;

    // The shared parts, over either kind of package state.
    void Attach(State::ProductState* state, bool isFeatured, Store::StoreSystem* store);
    void ChangeOfferOf(State::ProductState* state, bool isfeatured);
    void SetCommonDetails(const std::vector<const Data::Store::SingleProductData*>& products);
    void SetUpgradeDetails(const std::vector<std::string>& upgrades);
    void HidePrices();
    void WriteTitle();
    void StartCountdown();
    engine::FrameRoutine Countdown(Utils::DateTime activationTime);
    double SecondsLeft() const;
    virtual void SetDetailsNormalOffer();
    virtual void SetDetailsSpecialOffer();
    virtual void SetOfferPopupDetails();
    virtual const Data::Store::SpecialOfferConfig* Config() const;
    virtual bool CountsDays() const { return false; }
    virtual void OnStoreInitialized();
    void ListenForStoreInitialized();

    Parts _parts;
    std::string saleRemainingTime;
    Store::StoreSystem* _store = nullptr;
    Store::SpecialOffersController* _specialOffersController = nullptr;
    State::ProductState* _packageState = nullptr;
    std::vector<PackageItem*> _packageItems;
    bool _isSpecialOfferActive = false;
    bool _isFeatured = false;
    bool _bound = false;
    bool _popupDetails = false;
    engine::RoutineHandle _countdown;
    Events::GameEvents* _events = nullptr;
    std::function<void(const std::string&)> _onRefused;
};
} // namespace Dravik::UI::MenuElements::StoreMenu
