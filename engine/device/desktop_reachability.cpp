/*
 * Turns the system's interface list into a reachability answer. Query reduces each entry to its
 * flags and address family, and Classify, which makes no system calls, looks for one entry that
 * meets all four conditions. A failed getifaddrs counts as not reachable.
 */
#include "engine/device/desktop_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <vector>

namespace engine
{
NetworkReachability DesktopReachability::Query() const
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
    {
        return NetworkReachability::NotReachable;
    }
    std::vector<Interface> interfaces;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        // An entry without an address has a null ifa_addr; AF_UNSPEC then leaves
        // hasInternetAddress false.
        int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        interfaces.push_back({(entry->ifa_flags & IFF_UP) != 0, (entry->ifa_flags & IFF_RUNNING) != 0,
                              (entry->ifa_flags & IFF_LOOPBACK) != 0, family == AF_INET || family == AF_INET6});
    }
    ::freeifaddrs(list);
    return Classify(interfaces);
}

NetworkReachability DesktopReachability::Classify(std::span<const Interface> interfaces)
{
    for (const Interface& interface : interfaces)
    {
        if (interface.up && interface.running && !interface.loopback && interface.hasInternetAddress)
        {
            return NetworkReachability::ReachableViaLocalArea;
        }
    }
    return NetworkReachability::NotReachable;
}
} // namespace engine
