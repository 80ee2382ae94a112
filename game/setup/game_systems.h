// The systems a session creates through factories because their modules stand above the session's own.
#pragma once

namespace Dravik::Core
{
class GameSession;
} // namespace Dravik::Core

namespace Dravik::Setup
{
class GameSystems
{
public:
    // Boosts, missions, the tutorial and notifications, and the research values re-applied at load. Call before LoadState.
    static void Install(Core::GameSession& session);
};
} // namespace Dravik::Setup
