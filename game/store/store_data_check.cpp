#include "game/store/store_data_check.h"

#include "game/config/game_config.h"
#include "game/data/store/currency_product_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/sl_astronaut_package_data.h"

#include <algorithm>
#include <typeinfo>

namespace Dravik::Data::Store
{
std::vector<std::string> StoreDataCheck::MissingAmountKeys(const GameConfig& config,
                                                           const engine::RemoteConfigMap& keys)
{
    std::vector<std::string> missing;
    const auto check = [&](const StoreProductData* product)
    {
        if (product == nullptr || typeid(*product) != typeid(CurrencyProductData))
        {
            return;
        }
        const std::string& name = product->AssetName();
        if (keys.find(name) == keys.end() && std::find(missing.begin(), missing.end(), name) == missing.end())
        {
            missing.push_back(name);
        }
    };
    for (const CurrencyProductData* pack : config.CurrencyProduct())
    {
        check(pack);
    }
    for (const PackageProductData* package : config.PackagesProduct())
    {
        for (const auto& product : package->Products())
        {
            check(product.Get());
        }
    }
    for (const SLAstronautPackageData* package : config.SLAstronautProduct())
    {
        for (const auto& product : package->Products())
        {
            check(product.Get());
        }
    }
    return missing;
}
} // namespace Dravik::Data::Store
