// What the boost kinds ask of the screens (sounds, the deposit choice, the time-boost popup), answered through
// the menu manager that loaded the boosts screen. Registered as the game's IBoostScreens while that screen lives.
#pragma once

#include "game/boosts/i_boost_screens.h"

namespace Halbrook::UI
{
class MenuManager;
} // namespace Halbrook::UI

namespace Dravik::UI
{
class BoostScreens : public Data::Boosts::IBoostScreens
{
public:
    explicit BoostScreens(Halbrook::UI::MenuManager* manager) : _manager(manager) {}

    void PlaySound(UISoundType sound) override;
    void ShowDepositSelectPopup(State::BoostState& boost) override;
    void ShowTimeBoostPopup() override;
    void HideTimeBoostPopup() override;

private:
    Halbrook::UI::MenuManager* _manager;
};
} // namespace Dravik::UI
