// The timing of a product family's special offers, in seconds; an available time of -1 never expires.
#pragma once

#include "engine/assets/field_reader.h"

namespace Dravik::Data::Store
{
// Holds three offer timings as a plain value: Read fills them from an asset record, the accessors
// hand them out, and two configs are equal when all three numbers match.
class SpecialOfferConfig
{
public:
    SpecialOfferConfig() = default;
    SpecialOfferConfig(int firstTriggerTime, int intervalBetweenOffers, int availableTime)
        : _firstTriggerTime(firstTriggerTime), _intervalBetweenOffers(intervalBetweenOffers),
          _availableTime(availableTime)
    {
    }

    int FirstTriggerTime() const { return _firstTriggerTime; }
    int IntervalBetweenOffers() const { return _intervalBetweenOffers; }
    int AvailableTime() const { return _availableTime; }

    void Read(const engine::FieldReader& in)
    {
        _firstTriggerTime = in.Optional<int>("_firstTriggerTime", 0);
        _intervalBetweenOffers = in.Optional<int>("_intervalBetweenOffers", 0);
        // A missing value becomes 0, not -1, so an offer that never expires has to write -1 in its
        // record.
        _availableTime = in.Optional<int>("_availableTime", 0);
    }

    friend bool operator==(const SpecialOfferConfig&, const SpecialOfferConfig&) = default;

private:
    int _firstTriggerTime = 0;
    int _intervalBetweenOffers = 0;
    int _availableTime = 0;
};
} // namespace Dravik::Data::Store
