// What the two offer popups share: the welcome-back test, the dim, sounds and the store they buy from.
#pragma once

namespace Halbrook::UI
{
class Menu;
class MenuManager;
} // namespace Halbrook::UI
namespace Dravik::Store
{
class StoreSystem;
} // namespace Dravik::Store
namespace Dravik::Events
{
class StoreEvents;
} // namespace Dravik::Events

namespace Dravik::UI::Popups::OfferPopupCommon
{
// The welcome-back popup is up: a new offer popup waits until it closes.
bool IsWelcomeBackShowing(Halbrook::UI::MenuManager* manager);
// The other offer popup is up: this one waits for a later refresh, which offers it again while its flag is clear.
bool IsOtherOfferShowing(const Halbrook::UI::Menu& self);
// Asks the welcome-back popup to open this family's popup after it closes.
void DeferPackage(Halbrook::UI::MenuManager* manager);
void DeferSLA(Halbrook::UI::MenuManager* manager);
void ShowTint(Halbrook::UI::Menu& popup);
void HideTint(Halbrook::UI::Menu& popup);
void Play(int sound);
Dravik::Store::StoreSystem* StoreService();
Dravik::Events::StoreEvents* StoreHub();
} // namespace Dravik::UI::Popups::OfferPopupCommon
