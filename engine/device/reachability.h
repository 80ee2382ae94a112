// Whether the device can reach a network at all, and over which kind of link.
#pragma once

namespace engine
{
enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrier,
    ReachableViaLocalArea,
};

class Reachability
{
public:
    virtual ~Reachability() = default;
    // A cheap local test of the device's links; it does not prove that a given server answers.
    virtual NetworkReachability Query() const = 0;
};
} // namespace engine
