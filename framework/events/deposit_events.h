// Deposit states set up, bought, tapped, and the deposit screen's circle and closing.
#pragma once

#include "framework/events/event_table.h"

namespace Dravik::State
{
class DepositState;
} // namespace Dravik::State

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_DEPOSIT_EVENTS(X)                                                                                       \
    X(Created, OnCreated, (Dravik::State::DepositState*), (Dravik::State::DepositState * state), (state), ())          \
    X(Activated, OnActivated, (Dravik::State::DepositState*), (Dravik::State::DepositState * state), (state), ())      \
    X(Tapped, OnTapped, (Dravik::State::DepositState*), (Dravik::State::DepositState * state), (state), ())            \
    X(DepositMenuClosed, OnDepositMenuClosed, (Dravik::State::DepositState*), (Dravik::State::DepositState * state),   \
      (state), ())                                                                                                     \
    X(ActivateDepositCircle, OnActivateDepositCircle, (), (), (), ())                                                  \
    X(DeactivateDepositCircle, OnDeactivateDepositCircle, (), (), (), ())

namespace Dravik::Events
{
class DepositEvents
{
public:
    DRAVIK_DEPOSIT_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
