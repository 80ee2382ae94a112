// Weak reference to a started frame routine, for stopping it or asking whether it still runs.
#pragma once

#include "engine/core/handle.h"

#include <cstdint>

namespace engine
{
class Node;

class RoutineHandle
{
public:
    RoutineHandle() = default;

    // False once the routine has ended, was stopped, or its node is gone.
    bool IsRunning() const;
    // Stops the routine. Safe from inside the routine itself: it ends at its next co_await and nothing after
    // that runs. No effect on a routine that is not running.
    void Stop();

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b)
    {
        return a._node == b._node && a._id == b._id;
    }

private:
    friend class Node;
    RoutineHandle(Node& node, std::uint64_t id);

    Handle<Node> _node;
    std::uint64_t _id = 0;
};
} // namespace engine
