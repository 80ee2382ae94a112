/*
 * Colours a deposit's price tag by whether the wallet covers the price, pulses it while affordable
 * and shakes it after a refused tap.
 */
#include "view/world/deposit_cost.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/scene/world_sprite.h"
#include "engine/render/scene/world_text.h"
#include "framework/format/display_format.h"
#include "game/core/wallet.h"
#include "game/state/wallet_state.h"

#include <algorithm>
#include <cmath>

namespace Dravik::View
{
void DepositCost::Initialize(float price, State::WalletState* wallet, Events::WalletEvents* events)
{
    _price = price;
    _wallet = wallet;
    _events = events;
    if (_cost != nullptr)
    {
        _cost->text = UI::DisplayFormat::DisplayCost(price);
    }
    // Sets colour and scale at once, without waiting for the next frame.
    Update();
}

void DepositCost::Refuse()
{
    // The resting place is taken only when no shake is running; a second tap mid-shake would
    // otherwise store a displaced position as rest.
    if (_refuseLeft <= 0.0f)
    {
        _restPosition = GetNode().LocalPosition();
    }
    _refuseLeft = RefuseSeconds;
}

void DepositCost::Update()
{
    _available = _wallet != nullptr && Core::Wallet::CanSpend(*_wallet, _price);
    engine::Engine* engine = GetEngine();
    const float dt = engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    if (_refuseLeft > 0.0f)
    {
        _refuseLeft = std::max(0.0f, _refuseLeft - dt);
        // A side-to-side shake that dies out, back at rest when it ends.
        const float fade = _refuseLeft / RefuseSeconds;
        // Half way through the 0.6 seconds the fade is 0.5, so the swing is 0.45 * 0.5 *
        // sin(13.5), about 0.18 units.
        const float swing = shakeWidth * fade * std::sin((RefuseSeconds - _refuseLeft) * 45.0f);
        GetNode().SetLocalPosition(_restPosition + glm::vec3(swing, 0.0f, 0.0f));
    }
    if (_background != nullptr)
    {
        // A running refusal wins over both wallet colours.
        _background->color = _refuseLeft > 0.0f ? _refusedColor : _available ? _availableColor : _unavailableColor;
    }
    _time += dt;
    float scale = _available ? 1.0f + pulse * std::sin(_time * 5.0f) : 1.0f;
    GetNode().SetLocalScale(glm::vec3(scale));
}
} // namespace Dravik::View
