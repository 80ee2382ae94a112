// Checks of a crate definition that the data can get wrong without any reference failing to bind: a boost card
// with nothing to give, and rows of the astronaut rarity table that the deck's walk can never reach.
#pragma once

#include <string>
#include <vector>

namespace engine
{
class RemoteConfig;
} // namespace engine

namespace Dravik::Data::Crates
{
class CrateData;

class CrateDataCheck
{
public:
    // One line per fault, each naming the crate; empty when the crate is sound. The card counts and chances are
    // read from `remote` (the crate's name followed by "BoostCards", "BoostCardChance", "AstronautCards").
    static std::vector<std::string> Problems(const CrateData& crate, const engine::RemoteConfig& remote);
};
} // namespace Dravik::Data::Crates
