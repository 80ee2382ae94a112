// Checks of the store content that the data can get wrong without any reference failing to bind.
#pragma once

#include "engine/device/remote_config.h"

#include <string>
#include <vector>

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Data::Store
{
class StoreDataCheck
{
public:
    // Names of the currency packs, on their own or inside packages, whose amount key (the asset's name) has no
    // remote value or default: their amount reads as 0 after the remote values are applied, so they grant
    // nothing. Each name once, in list order.
    static std::vector<std::string> MissingAmountKeys(const GameConfig& config, const engine::RemoteConfigMap& keys);
    // One line per fault of the package tiers: a package whose asset name is not "<tier>_<N>" (its own tier's
    // name and a whole number), the numbers of a tier not running 1, 2, ... without gap or repeat, a content
    // without any Legendary package (the store then shows no package at all) and starters without an Epic tier
    // (the selection reaches the starters only through an epic pick).
    static std::vector<std::string> PackageTierProblems(const GameConfig& config);
    // The store ids (product ids and offer ids of relic packs, packages, no-ads and super-legendary packages) that
    // more than one product carries: a grant by such an id goes to the first holder found. Each id once.
    static std::vector<std::string> DuplicateStoreIds(const GameConfig& config);
};
} // namespace Dravik::Data::Store
