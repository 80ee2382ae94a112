// Implemented by a component on a menu's object to hear when its load ends (once).
#pragma once

namespace Halbrook::UI
{
class IOnMenuLoaded
{
public:
    virtual ~IOnMenuLoaded() = default;
    virtual void OnMenuLoaded() = 0;
};
} // namespace Halbrook::UI
