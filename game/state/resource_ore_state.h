// The player's stock of one ore.
#pragma once

#include "game/state/i_resource_item.h"
#include "game/state/ore_state.h"

namespace Dravik::State
{
// Joins the saved ore stack to the resource interface, so code that works on IResourceItem can
// read and change an ore's amount without knowing its kind. Only the auto flag is added here; the
// amount lives in the base.
class ResourceOreState : public OreState, public IResourceItem
{
public:
    ResourceOreState() = default;
    explicit ResourceOreState(Data::OreData* ore) : OreState(ore) {}

    std::string Image() const override;
    engine::Color Tint() const override;
    std::string Name() const override;
    // The stack's amount (OreState::Amount, which this accessor hides).
    double Amount() const override { return OreState::Amount; }
    // The qualified name is needed, since plain Amount means the accessor here.
    void SetAmount(double amount) override { OreState::Amount = amount; }
    double Value() const override;
    bool Auto() const override { return _auto; }
    void SetAuto(bool automatic) override { _auto = automatic; }

    void Write(Json& out) const override;
    void Read(const Json& in) override;

    bool _auto = false;
};
} // namespace Dravik::State
