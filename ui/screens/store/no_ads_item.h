// The tile of the no-ads product: its name and "Free" where the price would be. The store hides the whole no-ads
// section once the product is owned.
#pragma once

#include "engine/core/component.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Label;
} // namespace engine
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class ProductState;
} // namespace Dravik::State
namespace Dravik::Store
{
class StoreSystem;
} // namespace Dravik::Store

namespace Dravik::UI::MenuElements::StoreMenu
{
class NoAdsItem : public engine::Component
{
public:
    struct Parts
    {
        engine::Button* button = nullptr;
        engine::Label* image = nullptr;
        engine::Label* title = nullptr;
        engine::Label* currentPrice = nullptr;
    };

    explicit NoAdsItem(Parts parts) : _parts(parts) {}
    const Parts& GetParts() const { return _parts; }

    void Init(State::ProductState* productState, Store::StoreSystem* store);
    void ControlOffer();
    void ChangeToNormalOffer() { ControlOffer(); }
    void ResetVisualElements();
    void AddVisualsNormalOffer();

    void OnButtonClick();
    // Binding twice still leaves one listener.
    void AddListeners();
    void RemoveListeners();
    bool IsBound() const { return _bound; }
    void SetRefusalAction(std::function<void(const std::string&)> action) { _onRefused = std::move(action); }

    State::ProductState* ProductState() const { return _productState; }
    bool IsSpecialOfferActive() const { return _isSpecialOfferActive; }

protected:
    void OnDestroy() override;

private:
    void OnStoreInitialized();

    Parts _parts;
    Store::StoreSystem* _store = nullptr;
    State::ProductState* _productState = nullptr;
    bool _isSpecialOfferActive = false;
    Events::GameEvents* _events = nullptr;
    bool _bound = false;
    std::function<void(const std::string&)> _onRefused;
};
} // namespace Dravik::UI::MenuElements::StoreMenu
