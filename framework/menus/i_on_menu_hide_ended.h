// Implemented by a component on a menu's object to hear when a hide ends without being interrupted, after the menu is
// switched off.
#pragma once

namespace Halbrook::UI
{
class IOnMenuHideEnded
{
public:
    virtual ~IOnMenuHideEnded() = default;
    virtual void OnMenuHideEnded() = 0;
};
} // namespace Halbrook::UI
