// Base of the five astronaut kinds: a collectable card whose traits multiply a deposit's rates. Cost and trait
// strength come from the remote values keyed by the asset's name ("CostOf", "StrengthOf").
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"
#include "game/data/astronauts/rarity_type.h"
#include "game/data/astronauts/trait_data.h"

#include <string>
#include <vector>

namespace engine
{
class RemoteConfig;
} // namespace engine

namespace Dravik::Data::Astronauts
{
class AstronautData : public engine::Asset
{
public:
    // Trait strengths as the state reads them; 0 until UpdateAstronautData and for a trait the astronaut lacks.
    float MiningRate() const { return _miningRate; }
    float ShipSpeed() const { return _shipSpeed; }
    float CargoSize() const { return _cargoSize; }
    void SetMiningRate(float value) { _miningRate = value; }
    void SetShipSpeed(float value) { _shipSpeed = value; }
    void SetCargoSize(float value) { _cargoSize = value; }

    int Cost() const { return _cost; }
    // The display name; AssetName() is the asset's own, which the remote keys use.
    const std::string& Name() const { return _name; }
    const std::string& AssetName() const { return engine::Asset::Name(); }
    const std::string& Image() const { return _image; }
    const std::string& Silhouette() const { return _silhouette; }
    int DisplayOrderNo() const { return _displayOrderNo; }
    RarityType Rarity() const { return _rarity; }
    void SetRarity(RarityType rarity) { _rarity = rarity; }

    // Copies the trait strengths into the three stats (a later trait of the same kind wins) and sets the kind's
    // rarity.
    virtual void UpdateAstronautData() = 0;
    virtual std::vector<TraitData>& GetTraitData() = 0;
    // Cost from "CostOf<name>", one strength for every trait from "StrengthOf<name>", then UpdateAstronautData.
    virtual void ApplyRemoteConfigValues(const engine::RemoteConfig& remote) = 0;

protected:
    AstronautData() = default;
    void ReadAstronaut(const engine::FieldReader& in);
    void CopyTraits(const std::vector<TraitData>& traits);
    void ApplyRemote(const engine::RemoteConfig& remote, std::vector<TraitData>& traits);
    static void ValidateTraitSize(std::vector<TraitData>& traits, int size);
    // DataError naming "_traitData" when the record lists no trait.
    static void RequireTraits(const engine::FieldReader& in);

    std::string _name;
    std::string _image;
    std::string _silhouette;
    int _cost = 0;
    int _displayOrderNo = 0;
    RarityType _rarity = RarityType::Common;

private:
    float _miningRate = 0.0f;
    float _shipSpeed = 0.0f;
    float _cargoSize = 0.0f;
};

// The shape the five kinds share: a trait array of a fixed size and the rarity the kind stands for.
template <int Size, RarityType KindRarity> class AstronautOfKind : public AstronautData
{
public:
    static constexpr int TRAITS_SIZE = Size;

    AstronautOfKind() : _traitData(Size) {}

    std::vector<Astronauts::TraitData>& TraitData() { return _traitData; }
    const std::vector<Astronauts::TraitData>& TraitData() const { return _traitData; }

    void UpdateAstronautData() override
    {
        CopyTraits(_traitData);
        _rarity = KindRarity;
    }
    std::vector<Astronauts::TraitData>& GetTraitData() override { return _traitData; }
    void ApplyRemoteConfigValues(const engine::RemoteConfig& remote) override { ApplyRemote(remote, _traitData); }

    // A trait array of another length logs "Array size should not be altered" and is resized; an astronaut with
    // no traits at all is refused (DataError), since a resize would invent one.
    void Read(const engine::FieldReader& in)
    {
        ReadAstronaut(in);
        RequireTraits(in);
        in.OptionalList("_traitData", _traitData,
                        [](Astronauts::TraitData& trait, const engine::FieldReader& item) { trait.Read(item); });
        ValidateTraitSize(_traitData, Size);
    }

    // For astronauts built in code; the array is validated like one read from data.
    void SetTraits(std::vector<Astronauts::TraitData> traits)
    {
        _traitData = std::move(traits);
        ValidateTraitSize(_traitData, Size);
    }

private:
    std::vector<Astronauts::TraitData> _traitData;
};

} // namespace Dravik::Data::Astronauts
