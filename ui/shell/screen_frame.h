// The common frame of the main screens and popups: a rounded panel in the theme's look with a title, an icon and
// a close button, so screens built by different modules read as one game. Main screens slide along the theme's
// curves; the close button toggles the screen through the menu service (popups hide themselves).
#pragma once

#include <string_view>

namespace engine
{
class Node;
}
namespace Halbrook::UI
{
class Menu;
}

namespace Dravik::UI::Menus
{
class MenuWithCustomAnimation;

class ScreenFrame
{
public:
    // Above the bottom bar, up to just below the HUD's mission bar.
    static constexpr float ScreenHeight = 1200.0f;

    // A main screen's root under `parent`: anchored to the bottom, switched off, on "GameMenus", with Custom
    // show and hide along the theme's curves. The menu component must be added by the caller first: pass it.
    static engine::Node& MainRoot(engine::Node& parent);
    static void SetUpMainScreen(MenuWithCustomAnimation& menu, std::string_view title, std::string_view glyph);
    // A popup's root: a centred card on "Popups", shown and hidden at once.
    static engine::Node& PopupRoot(engine::Node& parent);
    static void SetUpPopup(Halbrook::UI::Menu& menu, std::string_view title, std::string_view glyph);
    // The node that holds a screen's own content (below the header).
    static engine::Node& Content(Halbrook::UI::Menu& menu);
    // A vertical list that scrolls inside `viewport`, clipped to it: a child named `name` whose rows are laid out
    // top down, `spacing` apart, each as wide as the viewport. Returns the child the rows go under.
    static engine::Node& ScrollingColumn(engine::Node& viewport, std::string_view name, float spacing);
    // What a screen shows until its own content is built: its icon, large and faint, over a short line.
    static void Placeholder(Halbrook::UI::Menu& menu, std::string_view glyph, std::string_view line);
};
} // namespace Dravik::UI::Menus
