// Stock entries selected, created, sold, delivered and produced, and the resources screen opening and closing.
#pragma once

#include "framework/events/event_table.h"

namespace Dravik::State
{
// Only pointers to these types pass through the events, so this header does not need their
// definitions.
class IResourceItem;
class DepositState;
} // namespace Dravik::State

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_RESOURCES_EVENTS(X)                                                                                     \
    X(Selected, OnSelected, (Dravik::State::IResourceItem*), (Dravik::State::IResourceItem * item), (item), ())        \
    X(Created, OnCreated, (Dravik::State::IResourceItem*), (Dravik::State::IResourceItem * item), (item), ())          \
    X(Auto, OnAuto, (Dravik::State::IResourceItem*), (Dravik::State::IResourceItem * item), (item), ())                \
    X(Sell, OnSell, (Dravik::State::IResourceItem*), (Dravik::State::IResourceItem * item), (item), ())                \
    X(Delivered, OnDelivered, (Dravik::State::IResourceItem*, double, Dravik::State::DepositState*),                   \
      (Dravik::State::IResourceItem * item, double amount, Dravik::State::DepositState* deposit),                      \
      (item, amount, deposit), ())                                                                                     \
    X(Produced, OnProduced, (Dravik::State::IResourceItem*, double),                                                   \
      (Dravik::State::IResourceItem * item, double amount), (item, amount), ())                                        \
    X(MenuOpened, OnMenuOpened, (), (), (), ())                                                                        \
    X(MenuClosed, OnMenuClosed, (), (), (), ())

namespace Dravik::Events
{
// Pointers go to the handlers as given, without a null check, and the hub keeps none of them after
// the raise. Delivered names the deposit along with the item and amount, whereas Produced has only
// the item and amount.
class ResourcesEvents
{
public:
    // Delivered shows why the table's columns are in parentheses: its three argument types contain
    // commas, and the parentheses keep them one macro argument until they are stripped.
    // OnDelivered(item, 5.0, deposit) then calls each handler with those three values, in
    // subscription order.
    DRAVIK_RESOURCES_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
