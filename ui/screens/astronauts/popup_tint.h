// The dim behind the astronaut popups, when the shell's tint menu is loaded.
#pragma once

namespace Halbrook::UI
{
class Menu;
class MenuManager;
} // namespace Halbrook::UI

namespace Dravik::UI::PopupTint
{
void ShowBehind(Halbrook::UI::MenuManager& manager, const Halbrook::UI::Menu& popup);
void Hide(Halbrook::UI::MenuManager& manager);
} // namespace Dravik::UI::PopupTint
