// Implemented by a component on a menu's object to hear when a show ends without being interrupted.
#pragma once

namespace Halbrook::UI
{
class IOnMenuShowEnded
{
public:
    virtual ~IOnMenuShowEnded() = default;
    virtual void OnMenuShowEnded() = 0;
};
} // namespace Halbrook::UI
