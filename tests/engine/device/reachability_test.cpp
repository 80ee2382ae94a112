#include "engine/device/desktop_reachability.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using engine::DesktopReachability;
using engine::NetworkReachability;

TEST(ReachabilityTest, DesktopNeedsAnUpRunningNonLoopbackInterfaceWithAnAddress)
{
    const DesktopReachability::Interface loopback{true, true, true, true};
    const DesktopReachability::Interface ethernet{true, true, false, true};
    const DesktopReachability::Interface down{false, false, false, true};
    const DesktopReachability::Interface noCarrier{true, false, false, true};
    const DesktopReachability::Interface linkLayerOnly{true, true, false, false};
    struct Case
    {
        const char* what;
        std::vector<DesktopReachability::Interface> interfaces;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {"no interfaces", {}, NetworkReachability::NotReachable},
        {"loopback only", {loopback}, NetworkReachability::NotReachable},
        {"ethernet down", {loopback, down}, NetworkReachability::NotReachable},
        {"cable unplugged", {noCarrier}, NetworkReachability::NotReachable},
        {"link-layer entry only", {linkLayerOnly}, NetworkReachability::NotReachable},
        {"ethernet up after others", {loopback, down, ethernet}, NetworkReachability::ReachableViaLocalArea},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DesktopReachability::Classify(c.interfaces), c.expected);
    }
}
} // namespace
