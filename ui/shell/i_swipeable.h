// Marks a main screen that closes on a downward swipe. Put it on the screen's Menu component (or any component on
// the screen's object or an ancestor of the touched widget).
#pragma once

namespace Dravik::UI::Menus
{
class ISwipeable
{
public:
    virtual ~ISwipeable() = default;
};
} // namespace Dravik::UI::Menus
