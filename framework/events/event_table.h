// Turns a hub's event table into its members. Each row is
//   X(Event, Raiser, (argument types), (parameters), (arguments), (statement run after the raise))
// and gives the hub the member `Event` and the operation `Raiser`, so an event and its raiser cannot drift apart.
#pragma once

#include "framework/events/event.h"

#define DRAVIK_EVENTS_UNPAREN(...) __VA_ARGS__

#define DRAVIK_EVENTS_MEMBER(Name, Raiser, Types, Params, Args, Then)                                                  \
    ::Dravik::Events::Event<DRAVIK_EVENTS_UNPAREN Types> Name;                                                         \
    void Raiser(DRAVIK_EVENTS_UNPAREN Params)                                                                          \
    {                                                                                                                  \
        Name.Raise(DRAVIK_EVENTS_UNPAREN Args);                                                                        \
        DRAVIK_EVENTS_UNPAREN Then;                                                                                    \
    }
