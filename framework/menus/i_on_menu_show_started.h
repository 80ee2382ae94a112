// Implemented by a component on a menu's object to hear when a show starts.
#pragma once

namespace Halbrook::UI
{
class IOnMenuShowStarted
{
public:
    virtual ~IOnMenuShowStarted() = default;
    virtual void OnMenuShowStarted() = 0;
};
} // namespace Halbrook::UI
