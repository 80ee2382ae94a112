// Implemented by a component on a menu's object to hear when the menu gains focus.
#pragma once

namespace Halbrook::UI
{
class IOnMenuFocused
{
public:
    virtual ~IOnMenuFocused() = default;
    virtual void OnMenuFocused() = 0;
};
} // namespace Halbrook::UI
