// The card-reveal popup as a crate opens it: shown animated, then given the deck to reveal (it grants one card).
#pragma once

#include "game/data/crates/rarity_type.h"

#include <vector>

class CrateCard;

class ICrateOpenPopup
{
public:
    virtual ~ICrateOpenPopup() = default;
    virtual void ShowAndPopulate(const std::vector<CrateCard*>& deck, Dravik::Data::Crates::RarityType rarity,
                                 int cost) = 0;
};
