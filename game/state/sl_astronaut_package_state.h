// The saved state of a super-legendary astronaut package.
#pragma once

#include "game/data/store/sl_astronaut_package_data.h"
#include "game/state/referenced_product_state.h"

namespace Dravik::State
{
// Adds two saved display flags to the product reference. A new state gets its product and timing
// from the first constructor; a loaded one is built from its prefix and gets the flags back
// through ReadFields.
class SLAstronautPackageState : public ReferencedProductState<Data::Store::SLAstronautPackageData>
{
public:
    static constexpr const char* Key = "SLAPID";
    SLAstronautPackageState(Data::Store::SLAstronautPackageData* product, const Data::Store::SpecialOfferConfig& config)
        : ReferencedProductState(Key, product, config)
    {
    }
    explicit SLAstronautPackageState(std::string productPrefix) : ReferencedProductState(std::move(productPrefix))
    {
        // Links the product straight from the prefix, before any other field is read; an empty
        // prefix leaves it unlinked.
        OnAfterDeserialize();
    }

    // Fixed, so unlike the science-points amount it needs no linked product.
    int Amount() override { return 1; }
    bool IsPackageShownInStore() const { return _packageShownInStore; }
    void SetIsPackageShownInStore(bool shown) { _packageShownInStore = shown; }
    bool IsSpecialOfferShownOnce() const { return _isSpecialOfferShownOnce; }
    void SetIsSpecialOfferShownOnce(bool shown) { _isSpecialOfferShownOnce = shown; }

protected:
    void WriteFields(Json& out) const override
    {
        WritePrefix(out);
        out["_packageShownInStore"] = _packageShownInStore;
        out["_isSpecialOfferShownOnce"] = _isSpecialOfferShownOnce;
    }
    void ReadFields(const Json& in) override
    {
        // Reads only the text; turning it into a product is left to OnAfterDeserialize.
        ReadPrefix(in);
        JsonFields::Read(in, "_packageShownInStore", _packageShownInStore);
        JsonFields::Read(in, "_isSpecialOfferShownOnce", _isSpecialOfferShownOnce);
    }

private:
    // Saved together with the flag below, so both outlast a restart.
    bool _packageShownInStore = false;
    bool _isSpecialOfferShownOnce = false;
};
} // namespace Dravik::State
