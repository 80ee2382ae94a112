// A crate: its relic price and the ranges its reward cards draw from. Every number but the boost and astronaut
// draws is overwritten from the remote values keyed by the crate asset's name.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/astronauts/rarity_type.h"
#include "game/data/boosts/boost_data.h"
#include "game/data/crates/rarity_type.h"

#include <vector>

namespace engine
{
class RemoteConfig;
} // namespace engine

namespace Dravik::Data::Crates
{
struct OresRange
{
    int min = 0;
    int max = 0;
};

// The high range serves the first card of its kind, the low range every other one.
struct SciencePointsRange
{
    int minLow = 0;
    int maxLow = 0;
    int minHigh = 0;
    int maxHigh = 0;
};

// Percent of the planet value.
struct CashRange
{
    float minLow = 0.0f;
    float maxLow = 0.0f;
    float minHigh = 0.0f;
    float maxHigh = 0.0f;
};

struct BoostsQuantities
{
    engine::AssetRef<Boosts::BoostData> boost;
    int quantity = 0;
};

struct AstronautRarities
{
    Astronauts::RarityType rarity = Astronauts::RarityType::Common;
    float chance = 0.0f;
};

class CrateData : public engine::Asset
{
public:
    RarityType Rarity() const { return _rarity; }
    void SetRarity(RarityType rarity) { _rarity = rarity; }
    int Cost() const { return _cost; }
    void SetCost(int cost) { _cost = cost; }
    int Relics() const { return _relics; }
    void SetRelics(int relics) { _relics = relics; }
    const OresRange& Ores() const { return _ores; }
    void SetOres(OresRange ores) { _ores = ores; }
    const SciencePointsRange& SciencePoints() const { return _sciencePoints; }
    void SetSciencePoints(SciencePointsRange range) { _sciencePoints = range; }
    const CashRange& Cash() const { return _cash; }
    void SetCash(CashRange range) { _cash = range; }
    const std::vector<BoostsQuantities>& Boosts() const { return _boosts; }
    void SetBoosts(std::vector<BoostsQuantities> boosts) { _boosts = std::move(boosts); }
    const std::vector<AstronautRarities>& Astronauts() const { return _astronanauts; }
    void SetAstronauts(std::vector<AstronautRarities> rarities) { _astronanauts = std::move(rarities); }

    // Name + "Cost", "Relics", "OresMin", "OresMax", "SPMaxHigh", "SPMaxLow", "SPMinHigh", "SPMinLow",
    // "CashMaxHigh", "CashMaxLow", "CashMinHigh", "CashMinLow", all read as whole numbers.
    void ApplyRemoteConfigValues(const engine::RemoteConfig& remote);

    void Read(const engine::FieldReader& in);

private:
    int _cost = 0;
    RarityType _rarity = RarityType::Common;
    int _relics = 0;
    OresRange _ores;
    SciencePointsRange _sciencePoints;
    CashRange _cash;
    std::vector<BoostsQuantities> _boosts;
    std::vector<AstronautRarities> _astronanauts;
};
} // namespace Dravik::Data::Crates
