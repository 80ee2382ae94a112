// Reachability on a desktop: reachable over the local area when a non-loopback interface is up with an address.
#pragma once

#include "engine/device/reachability.h"

#include <span>

namespace engine
{
class DesktopReachability : public Reachability
{
public:
    // One entry of the system's interface list, reduced to what the decision needs.
    struct Interface
    {
        bool up = false;
        bool running = false;
        bool loopback = false;
        bool hasInternetAddress = false; // an IPv4 or IPv6 address (not a link-layer one)
    };

    NetworkReachability Query() const override;

    static NetworkReachability Classify(std::span<const Interface> interfaces);
};
} // namespace engine
