// The saved state of an astronaut-cards product; the store picks which astronaut the cards go to.
#pragma once

#include "game/data/store/astronaut_product_data.h"
#include "game/state/referenced_product_state.h"

namespace Dravik::State
{
// Adds one saved number, the chosen astronaut, to the product reference kept by the base class.
class AstronautProductState : public ReferencedProductState<Data::Store::AstronautProductData>
{
public:
    static constexpr const char* Key = "APID";
    AstronautProductState(Data::Store::AstronautProductData* product, const Data::Store::SpecialOfferConfig& config)
        : ReferencedProductState(Key, product, config)
    {
    }
    explicit AstronautProductState(std::string productPrefix) : ReferencedProductState(std::move(productPrefix))
    {
        OnAfterDeserialize();
    }

    // A missing product counts as 0 cards, so callers need no null test of their own.
    int Amount() override { return Product() != nullptr ? Product()->Amount() : 0; }
    // Index into GameState.Astronauts; -1: none chosen.
    int AstronautNumber() const { return _astronautNumber; }
    // Stored without a range check: the caller passes -1 or an index that is valid for the
    // astronaut list.
    void SetAstronautNumber(int number) { _astronautNumber = number; }

protected:
    void WriteFields(Json& out) const override
    {
        // The base class writes its own prefix here and reads it back in ReadFields. Keep the two
        // calls paired, and the field key the same in both methods.
        WritePrefix(out);
        out["_astronautNumber"] = _astronautNumber;
    }
    void ReadFields(const Json& in) override
    {
        ReadPrefix(in);
        JsonFields::Read(in, "_astronautNumber", _astronautNumber);
    }

private:
    int _astronautNumber = -1;
};
} // namespace Dravik::State
