// A product state that names its product by saved reference ("KEY#n") and finds it again after loading.
#pragma once

#include "game/state/json_fields.h"
#include "game/state/product_state.h"
#include "game/state/saved_reference.h"

#include <string>

namespace Dravik::State
{
template <class TData> class ReferencedProductState : public ProductState
{
public:
    TData* Product() const { return static_cast<TData*>(_product); }
    const std::string& ProductPrefix() const { return _productPrefix; }

    void OnAfterDeserialize() override
    {
        if (!_productPrefix.empty())
        {
            _product = SavedReference::Resolve<TData>(_productPrefix);
        }
    }

    // The re-link at start (ReInitStore): the current product and the family's current timing.
    void Relink(TData* product, const Data::Store::SpecialOfferConfig& config)
    {
        _product = product;
        SetSpecialOfferConfig(config);
    }

protected:
    ReferencedProductState(const char* key, TData* product, const Data::Store::SpecialOfferConfig& config)
    {
        _product = product;
        SetSpecialOfferConfig(config);
        _productPrefix = SavedReference::Write<TData>(product, key);
    }
    explicit ReferencedProductState(std::string productPrefix) : _productPrefix(std::move(productPrefix)) {}

    void WritePrefix(Json& out) const { out["_productPrefix"] = _productPrefix; }
    void ReadPrefix(const Json& in) { JsonFields::Read(in, "_productPrefix", _productPrefix); }

    std::string _productPrefix;
};
} // namespace Dravik::State
