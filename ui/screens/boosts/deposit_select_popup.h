// Waits for the player to tap a deposit for the deposit boost: the boosts screen closes so the planet can be
// tapped, the menu service hands every accepted deposit tap here first, and the chosen deposit triggers the
// boost again. Closing goes back to the boosts screen.
#pragma once

#include "framework/menus/menu.h"

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::State
{
class BoostState;
class DepositState;
} // namespace Dravik::State

namespace Dravik::UI::Popups
{
// What became of a deposit tap offered to the popup.
enum class DepositTapUse
{
    PassedOn, // not taken here: the deposit screen handles it as usual
    UsedUp,   // taken by the deposit choice (chosen, or refused with a sound)
};

class DepositSelectPopup : public Halbrook::UI::Menu
{
public:
    static constexpr const char* PrefabName = "DepositSelectPopup";

    // Remembers the boost and closes the boosts screen.
    void Initialize(State::BoostState* boostState);
    // Only a bought, active deposit is chosen; another one is refused with CannotPurchase and the popup keeps
    // waiting.
    DepositTapUse DepositTapped(State::DepositState* deposit);
    void ClosePopup();

    State::BoostState* WaitingBoost() const { return _boostState; }

private:
    State::BoostState* _boostState = nullptr;
};
} // namespace Dravik::UI::Popups
