// Balance changes; the spend and gain raisers also raise the matching change event (negated for spending).
#pragma once

#include "framework/events/event_table.h"

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_WALLET_EVENTS(X)                                                                                        \
    X(SoftCurrencyChanged, OnSoftCurrencyChanged, (double), (double delta), (delta), ())                               \
    X(HardCurrencyChanged, OnHardCurrencyChanged, (float), (float delta), (delta), ())                                 \
    X(SpendSoftCurrency, OnSpendSoftCurrency, (double), (double amount), (amount),                                     \
      (SoftCurrencyChanged.Raise(-amount)))                                                                            \
    X(SpendHardCurrency, OnSpendHardCurrency, (float), (float amount), (amount), (HardCurrencyChanged.Raise(-amount))) \
    X(GainSoftCurrency, OnGainSoftCurrency, (double), (double amount), (amount), (SoftCurrencyChanged.Raise(amount)))  \
    X(GainHardCurrency, OnGainHardCurrency, (float), (float amount), (amount), (HardCurrencyChanged.Raise(amount)))

namespace Dravik::Events
{
class WalletEvents
{
public:
    DRAVIK_WALLET_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
