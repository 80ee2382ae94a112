// Reachability that tests set by hand.
#pragma once

#include "engine/device/reachability.h"

namespace engine
{
// Hands back whatever state was last set and counts how often it was asked. The counter is mutable
// because Query is const, and Set leaves the count alone.
class FakeReachability : public Reachability
{
public:
    explicit FakeReachability(NetworkReachability state = NetworkReachability::ReachableViaLocalArea) : _state(state) {}

    NetworkReachability Query() const override
    {
        ++_queries;
        return _state;
    }
    void Set(NetworkReachability state) { _state = state; }
    int Queries() const { return _queries; }

private:
    NetworkReachability _state;
    mutable int _queries = 0;
};
} // namespace engine
