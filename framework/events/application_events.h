// Focus, pause and quit of the application, raised by the scene root.
#pragma once

#include "framework/events/event_table.h"

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_APPLICATION_EVENTS(X)                                                                                   \
    X(Focus, OnFocus, (bool), (bool focus), (focus), ())                                                               \
    X(Quit, OnQuit, (), (), (), ())                                                                                    \
    X(Pause, OnPause, (bool), (bool paused), (paused), ())

namespace Dravik::Events
{
class ApplicationEvents
{
public:
    DRAVIK_APPLICATION_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
