// The tile of a free-relics gift, a relic pack, a science-points product or an astronaut offer slot. Its look
// follows its state's class (free, science points, astronaut) or, for a relic pack, whether its offer runs; the
// buy button is bound only while the store is shown, and at most one countdown runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_routine.h"
#include "engine/core/routine_handle.h"
#include "framework/format/date_time_parser.h"
#include "game/data/store/offer_config.h"

#include <array>
#include <functional>
#include <string>

namespace engine
{
class Button;
class Label;
class LocalizedLabel;
class Node;
class UiImage;
} // namespace engine
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class AstronautState;
class ProductState;
} // namespace Dravik::State
namespace Dravik::Store
{
class SpecialOffersController;
class StoreSystem;
} // namespace Dravik::Store

namespace Dravik::UI::MenuElements::StoreMenu
{
class StoreItem : public engine::Component
{
public:
    struct Parts
    {
        engine::Button* button = nullptr;
        engine::Label* image = nullptr;      // the product's glyph
        engine::Label* background = nullptr; // the astronaut's portrait; its child "Rhombus" goes with it
        engine::Label* title = nullptr;
        engine::Label* amount = nullptr;
        engine::Label* currentPrice = nullptr;
        engine::Label* currentPriceWithIcon = nullptr; // shown and hidden with its parent, the icon price group
        engine::Label* priceIcon = nullptr;
        engine::Node* specialOfferBackground = nullptr;
        engine::Label* oldPrice = nullptr;
        engine::Label* newPrice = nullptr;
        engine::Label* percentDiscount = nullptr;
        engine::Node* discountObject = nullptr;
        engine::Label* countdownText = nullptr;
        std::array<engine::Node*, 3> astronautTraitIcons{};
        engine::Label* astronautStrengthText = nullptr;
    };

    explicit StoreItem(Parts parts) : _parts(parts) {}
    const Parts& GetParts() const { return _parts; }

    void Init(State::ProductState* productState, const Data::Store::SpecialOfferConfig& config,
              Store::StoreSystem* store);
    void ControlOffer();
    void ResetVisualElements();
    void AddVisualsNormalOffer();
    void AddVisualsSpecialOfferData();
    void AddVisualsFreeOffer();
    void AddVisualsSciencePointsOffer();
    void AddVisualsAstronautOffer();
    void UpdateVariableVisuals();
    void RefreshItemAmountText();
    void SetActive(bool status);
    void ActivateAstronautsTimer(bool status, engine::Label* label);
    void UpdateAstronautOffer();
    void ChangeToSpecialOffer();
    void ChangeToNormalOffer();
    void ChangeToNormalAstronautOffer() { _isSpecialOfferActive = false; }

    void OnButtonClick();
    // Binding twice still leaves one listener, so a tap grants once however often the store was opened.
    void AddListeners();
    void RemoveListeners();
    bool IsBound() const { return _bound; }

    State::ProductState* ProductState() const { return _productState; }
    bool IsSpecialOfferActive() const { return _isSpecialOfferActive; }
    bool IsCountdownRunning() const { return _countdown.IsRunning(); }
    // Told the reason when a tap's grant is refused.
    void SetRefusalAction(std::function<void(const std::string&)> action) { _onRefused = std::move(action); }

protected:
    void OnDestroy() override;

private:
    engine::FrameRoutine InitCountdownAnimation(Utils::DateTime activationTime);
    void OnStoreInitialized();
    void SetTitle(const std::string& key);
    void WriteAmountAndImage();
    State::AstronautState* GetAstronautState() const;
    float GetAstronautStrength() const;
    void UpdateAstronautTraitIcons();
    void ShowPriceGroup(bool shown);

    Parts _parts;
    Store::StoreSystem* _store = nullptr;
    Store::SpecialOffersController* _specialOffersController = nullptr;
    Data::Store::SpecialOfferConfig _config;
    State::ProductState* _productState = nullptr;
    bool _isSpecialOfferActive = false;
    Events::GameEvents* _events = nullptr;
    bool _bound = false;
    engine::RoutineHandle _countdown;
    std::function<void(const std::string&)> _onRefused;
};
} // namespace Dravik::UI::MenuElements::StoreMenu
