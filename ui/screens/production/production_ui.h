// What the production screen's parts share: the registry's state, hubs and configuration, the one-shot interface
// sound, the price colours and the remaining-time text of slot cards and recipe tiles.
#pragma once

#include "engine/math/color.h"
#include "framework/menus/menu_loader.h"
#include "framework/menus/menu_manager.h"
#include "framework/sound/ui_sound_type.h"

#include <string>

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::ProductionUi
{
inline const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color Short{1.0f, 0x52 / 255.0f, 0x52 / 255.0f, 1.0f};

State::GameState* GameState();
Events::GameEvents* Hubs();
Data::GameConfig* Config();
// Once, without loop, stopped on scene change, at its default volume; nothing without a sound player.
void Play(UISoundType sound);

// The menu when its group is loaded (popups load after the main screens), else nothing.
template <class T> T* LoadedMenu(Halbrook::UI::MenuManager* manager)
{
    if (manager == nullptr || !manager->Loader().IsMenuLoaded(typeid(T)))
    {
        return nullptr;
    }
    return &manager->GetMenu<T>();
}

// The dim behind the popups' layer while a popup of this screen is up.
void ShowTint(Halbrook::UI::MenuManager* manager);
void HideTint(Halbrook::UI::MenuManager* manager);

// Seconds as a whole number for a text: a negative, NaN or infinite value gives 0, a huge one the int's top.
int WholeSeconds(double seconds);
// The card's rule: above 3600 s the hours and "h ", then above 60 s the minutes and "m ", then above 0 the
// seconds and "s". So 3600 reads "60m ", 60 reads "60s" and 0 leaves the text empty. Written into `out`.
void TimeText(int seconds, std::string& out);
} // namespace Dravik::UI::ProductionUi
