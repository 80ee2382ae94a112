// Makes the card objects of a deck from the screen's templates and places them among the crate's cards.
#pragma once

#include "game/crates/crate_card_setup.h"

class CrateCard;

class ICrateCardFactory
{
public:
    virtual ~ICrateCardFactory() = default;
    // A new card from template `wanted.kind` under the crate's container; the scene owns it.
    virtual CrateCard* Create(const CrateCardSetup& wanted) = 0;
    // Moves the card to this display position among its siblings.
    virtual void SetDisplayPosition(CrateCard* card, int position) = 0;
};
