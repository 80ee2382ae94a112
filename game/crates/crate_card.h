// One reward card of a crate's deck, as the crate sees it; the card kinds themselves belong to the reveal popup.
#pragma once

class CrateCard
{
public:
    virtual ~CrateCard() = default;
    // Draws the card's content again.
    virtual void ReInit() = 0;
    virtual void Refresh() {}
};
