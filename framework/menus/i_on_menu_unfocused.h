// Implemented by a component on a menu's object to hear when the menu loses focus.
#pragma once

namespace Halbrook::UI
{
class IOnMenuUnfocused
{
public:
    virtual ~IOnMenuUnfocused() = default;
    virtual void OnMenuUnfocused() = 0;
};
} // namespace Halbrook::UI
