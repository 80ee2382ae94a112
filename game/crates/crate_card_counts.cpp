/*
 * Settles how many cards of each kind a deck gets. ApplyRemote assigns every count and chance, so
 * it has to run before SelectNinethCard, whose extra card it would otherwise overwrite. Each
 * SelectNinethCard call adds exactly one card, so a second call on the same counts makes the deck
 * one longer.
 */
#include "game/crates/crate_card_counts.h"

#include "engine/core/random.h"
#include "engine/device/remote_config.h"

#include <algorithm>

void CrateCardCounts::ApplyRemote(const engine::RemoteConfig& remote, const std::string& crateName)
{
    const auto count = [&](const char* suffix) { return std::max(0, remote.GetInt(crateName + suffix)); };
    const auto chance = [&](const char* suffix) { return std::clamp(remote.GetFloat(crateName + suffix), 0.0f, 1.0f); };
    AstronautCards = count("AstronautCards");
    CashCards = count("CashCards");
    SciencePointsCards = count("SciencePointsCards");
    OresCards = count("OresCards");
    RelicCards = count("RelicCards");
    BoostCards = count("BoostCards");
    ExtraBoostCardChance = chance("BoostCardChance");
    ExtraRelicCardChance = chance("RelicCardChance");
}

void CrateCardCounts::SelectNinethCard(engine::Random& random)
{
    // The strict lower bound keeps a chance of 0 from winning on a draw of exactly 0; with 0.5, a
    // draw of 0.3 gives a boost card.
    float v = random.Value();
    if (v > 0.0f && v <= ExtraBoostCardChance)
    {
        ++BoostCards;
        return;
    }
    v = random.Value();
    if (v > 0.0f && v <= ExtraRelicCardChance)
    {
        ++RelicCards;
        return;
    }
    switch (random.Range(0, 4))
    {
    case 0:
        ++AstronautCards;
        break;
    case 1:
        ++CashCards;
        break;
    case 2:
        ++SciencePointsCards;
        break;
    default:
        ++OresCards;
        break;
    }
}
