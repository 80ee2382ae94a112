// The saved state of a package.
#pragma once

#include "game/data/store/package_product_data.h"
#include "game/state/referenced_product_state.h"

namespace Dravik::State
{
// Adds one saved flag to the product reference handled by the base class.
class PackageState : public ReferencedProductState<Data::Store::PackageProductData>
{
public:
    static constexpr const char* Key = "PPID";
    PackageState(Data::Store::PackageProductData* product, const Data::Store::SpecialOfferConfig& config)
        : ReferencedProductState(Key, product, config)
    {
    }
    explicit PackageState(std::string productPrefix) : ReferencedProductState(std::move(productPrefix))
    {
        // A virtual call made during construction goes no further than this class, so an override
        // in a class derived from it would not run here.
        OnAfterDeserialize();
    }

    int Amount() override { return 1; }
    bool IsPackageShownInStore() const { return _packageShownInStore; }
    void SetIsPackageShownInStore(bool shown) { _packageShownInStore = shown; }

protected:
    void WriteFields(Json& out) const override
    {
        // The reference goes out before the flag, which keeps the saved order of base fields
        // first.
        WritePrefix(out);
        out["_packageShownInStore"] = _packageShownInStore;
    }
    void ReadFields(const Json& in) override
    {
        ReadPrefix(in);
        // A save without this field leaves the flag as it was, false for a new record.
        JsonFields::Read(in, "_packageShownInStore", _packageShownInStore);
    }

private:
    bool _packageShownInStore = false;
};
} // namespace Dravik::State
