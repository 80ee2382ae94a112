// How many cards of each kind a crate's deck has, with the remote keys that override the defaults (the crate
// asset's name followed by the suffix).
#pragma once

#include <string>

namespace engine
{
class RemoteConfig;
class Random;
} // namespace engine

struct CrateCardCounts
{
    int AstronautCards = 3;
    int CashCards = 2;
    int SciencePointsCards = 2;
    int OresCards = 1;
    int RelicCards = 0;
    int BoostCards = 0;
    float ExtraBoostCardChance = 0.5f;
    float ExtraRelicCardChance = 0.0f;

    // Reads the eight keys; counts below 0 become 0 and chances are kept within [0, 1], since a remote typo must
    // not make a deck without end or without cards.
    void ApplyRemote(const engine::RemoteConfig& remote, const std::string& crateName);

    // Adds the ninth card: a boost card by chance, else a relic card by chance, else one of astronaut, cash,
    // science points or ore, evenly.
    void SelectNinethCard(engine::Random& random);

    int Total() const { return AstronautCards + CashCards + SciencePointsCards + OresCards + RelicCards + BoostCards; }
};
