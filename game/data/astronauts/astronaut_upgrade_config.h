// One row of the astronaut promotion table, indexed by astronaut level (entry L-1 is level L's multiplier; entry L
// the price of reaching L+1).
#pragma once

#include "engine/assets/field_reader.h"

namespace Dravik::Data::Astronauts
{
class AstronautUpgradeConfig
{
public:
    AstronautUpgradeConfig() = default;
    AstronautUpgradeConfig(int traitMultiplier, int requiredCards, int requiredSciencePts)
        : _traitMultiplier(traitMultiplier), _requiredCards(requiredCards), _requiredSciencePts(requiredSciencePts)
    {
    }

    int TraitMultiplier() const { return _traitMultiplier; }
    int RequiredCards() const { return _requiredCards; }
    int RequiredSciencePts() const { return _requiredSciencePts; }

    void Read(const engine::FieldReader& in)
    {
        _traitMultiplier = in.Required<int>("_traitMultiplier");
        _requiredCards = in.Required<int>("_requiredCards");
        _requiredSciencePts = in.Required<int>("_requiredSciencePts");
    }

private:
    int _traitMultiplier = 0;
    int _requiredCards = 0;
    int _requiredSciencePts = 0;
};
} // namespace Dravik::Data::Astronauts
