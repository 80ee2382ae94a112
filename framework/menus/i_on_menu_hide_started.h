// Implemented by a component on a menu's object to hear when a hide starts.
#pragma once

namespace Halbrook::UI
{
class IOnMenuHideStarted
{
public:
    virtual ~IOnMenuHideStarted() = default;
    virtual void OnMenuHideStarted() = 0;
};
} // namespace Halbrook::UI
