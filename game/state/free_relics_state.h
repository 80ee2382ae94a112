// The saved state of the free-relics gift: the amount is rolled once and kept (and saved) until it is granted.
#pragma once

#include "game/data/store/free_relics_product_data.h"
#include "game/state/referenced_product_state.h"

namespace engine
{
class Random;
} // namespace engine

namespace Dravik::State
{
class FreeRelicsState : public ReferencedProductState<Data::Store::FreeRelicsProductData>
{
public:
    static constexpr const char* Key = "FRPID";
    FreeRelicsState(Data::Store::FreeRelicsProductData* product, const Data::Store::SpecialOfferConfig& config)
        : ReferencedProductState(Key, product, config)
    {
    }
    explicit FreeRelicsState(std::string productPrefix) : ReferencedProductState(std::move(productPrefix))
    {
        OnAfterDeserialize();
    }

    // The kept amount; when there is none, one is rolled first.
    int Amount() override;
    void ResetFreeRelicsAmount() { _freeRelicsAmount = 0; }
    // A whole number from the product's minAmount to maxAmount, both included.
    void CalculateFreeRelicsAmount();
    void CalculateFreeRelicsAmount(engine::Random& random);

protected:
    void WriteFields(Json& out) const override
    {
        out["_freeRelicsAmount"] = _freeRelicsAmount;
        WritePrefix(out);
    }
    void ReadFields(const Json& in) override
    {
        JsonFields::Read(in, "_freeRelicsAmount", _freeRelicsAmount);
        ReadPrefix(in);
    }

private:
    int _freeRelicsAmount = 0;
};
} // namespace Dravik::State
