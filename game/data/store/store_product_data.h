// Base of every store product definition. Granting (BuyProduct) comes with the store system.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <string>

namespace engine
{
class RemoteConfig;
} // namespace engine

namespace Dravik::Data::Store
{
class StoreProductData : public engine::Asset
{
public:
    const std::string& ProductID() const { return _productID; }
    // The display name, also the key of its localized title; AssetName() is the asset's own.
    const std::string& Name() const { return _name; }
    const std::string& AssetName() const { return engine::Asset::Name(); }
    // Empty: the product never gets a special offer.
    const std::string& SpecialOfferId() const { return _specialOfferID; }

    // The base has no effect of its own.
    virtual void ApplyRemoteConfigValues(const engine::RemoteConfig& remote);

protected:
    StoreProductData() = default;
    void ReadProduct(const engine::FieldReader& in);

    std::string _productID;
    std::string _name;
    std::string _specialOfferID;
};
} // namespace Dravik::Data::Store
