// An ore: mined on deposits, sold for its value times the planet's ore multiplier.
#pragma once

#include "game/data/ingredient_data.h"

namespace Dravik::Data
{
class OreData : public IngredientData
{
public:
    // Stamped from GameState.OreValue by GameConfig.ApplyOreMultipliers.
    double ValueX = 1.0;

    // ValueX × base value, in double precision.
    double Value() const { return ValueX * static_cast<double>(_value); }
    float BaseValue() const { return _value; }

    State::IResourceItem* GetResourceItem(bool create) override;

    void UpdateValue(float value) { _value = value; }
    void UpdateName(std::string name) { _name = std::move(name); }

    void Read(const engine::FieldReader& in);

private:
    float _value = 0.0f;
};
} // namespace Dravik::Data
