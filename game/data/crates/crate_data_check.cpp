/*
 * Compares a crate's boost and astronaut tables with the remote card counts and collects readable
 * messages instead of stopping at the first problem. The astronaut part replays the deck's walk
 * over the rows, marking those a draw could land on, and then reports the unmarked ones.
 */
#include "game/data/crates/crate_data_check.h"

#include "engine/device/remote_config.h"
#include "game/data/crates/crate_data.h"

#include <algorithm>

namespace Dravik::Data::Crates
{
std::vector<std::string> CrateDataCheck::Problems(const CrateData& crate, const engine::RemoteConfig& remote)
{
    std::vector<std::string> problems;
    const std::string& name = crate.Name();
    const bool dealsBoosts =
        remote.GetInt(name + "BoostCards") > 0 || remote.GetFloat(name + "BoostCardChance") > 0.0f;
    if (dealsBoosts && crate.Boosts().empty())
    {
        problems.push_back(name + ": can deal a boost card but lists no boosts");
    }
    for (std::size_t i = 0; i < crate.Boosts().size(); ++i)
    {
        const BoostsQuantities& row = crate.Boosts()[i];
        if (row.boost.Get() == nullptr || row.quantity <= 0)
        {
            problems.push_back(name + ": boost " + std::to_string(i) + " gives nothing");
        }
    }

    // The deck's walk: a chance of exactly 1 serves one card and moves on, above 1 serves every card, below 1
    // draws between the row and the one after it. The ninth card can add one astronaut card.
    const auto& rows = crate.Astronauts();
    // A negative count is treated as 0 before the extra card is added, so a remote value of 2
    // gives 3 steps and -1 gives 1.
    const int cards = std::max(0, remote.GetInt(name + "AstronautCards")) + 1;
    std::vector<bool> reached(rows.size(), false);
    std::size_t j = 0;
    for (int n = 0; n < cards && j < rows.size(); ++n)
    {
        reached[j] = true;
        if (rows[j].chance == 1.0f)
        {
            ++j;
        }
        else if (rows[j].chance < 1.0f)
        {
            // The walk stays on this row, so later cards mark the same pair again. With chances 1,
            // 0.5, 0.2, 1 and 3 cards, rows 0, 1 and 2 are marked and row 3 is reported.
            if (j + 1 < rows.size())
            {
                reached[j + 1] = true;
            }
            else
            {
                problems.push_back(name + ": astronaut row " + std::to_string(j) +
                                   " has a chance below 1 and no row after it");
                break;
            }
        }
    }
    // More than 1 means the remote count itself is positive; the possible extra card alone does
    // not demand rows.
    if (rows.empty() && cards > 1)
    {
        problems.push_back(name + ": deals astronaut cards but has no astronaut rarity rows");
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (!reached[i])
        {
            problems.push_back(name + ": astronaut row " + std::to_string(i) + " can never be drawn");
        }
    }
    return problems;
}
} // namespace Dravik::Data::Crates
