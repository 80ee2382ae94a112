// One stock entry as screens and systems see it: an ore, alloy or item of the player's resources.
#pragma once

#include "engine/math/color.h"

#include <string>

namespace Dravik::State
{
class IResourceItem
{
public:
    virtual ~IResourceItem() = default;
    virtual std::string Image() const = 0;
    virtual engine::Color Tint() const = 0;
    virtual std::string Name() const = 0;
    virtual double Amount() const = 0;
    virtual void SetAmount(double amount) = 0;
    // Value of one unit.
    virtual double Value() const = 0;
    // Sold automatically.
    virtual bool Auto() const = 0;
    virtual void SetAuto(bool automatic) = 0;
};
} // namespace Dravik::State
