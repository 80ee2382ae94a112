// Outcomes of rewarded video ads.
#pragma once

#include "framework/events/event_table.h"

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_REWARDED_AD_EVENTS(X)                                                                                   \
    X(AdReady, OnAdReady, (), (), (), ())                                                                              \
    X(AdFinished, OnAdFinished, (), (), (), ())                                                                        \
    X(AdSkipped, OnAdSkipped, (), (), (), ())                                                                          \
    X(AdFinishFailed, OnAdFinishFailed, (), (), (), ())

namespace Dravik::Events
{
class RewardedAdEvents
{
public:
    DRAVIK_REWARDED_AD_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
