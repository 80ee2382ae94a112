#include "view/world/deposit_cost.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/scene/world_sprite.h"
#include "engine/render/scene/world_text.h"
#include "framework/format/display_format.h"
#include "game/core/wallet.h"
#include "game/state/wallet_state.h"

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
    Update();
}

void DepositCost::Update()
{
    _available = _wallet != nullptr && Core::Wallet::CanSpend(*_wallet, _price);
    if (_background != nullptr)
    {
        _background->color = _available ? _availableColor : _unavailableColor;
    }
    engine::Engine* engine = GetEngine();
    _time += engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    float scale = _available ? 1.0f + pulse * std::sin(_time * 5.0f) : 1.0f;
    GetNode().SetLocalScale(glm::vec3(scale));
}
} // namespace Dravik::View
