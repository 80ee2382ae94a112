/*
 * Inspects the configured store products and returns what it finds as names or messages, without
 * changing the configuration. The three checks are independent: remote keys for currency packs,
 * package names numbered within their tier, and ids used more than once. An empty list means that
 * the check found nothing.
 */
#include "game/store/store_data_check.h"

#include "game/config/game_config.h"
#include "game/data/store/currency_product_data.h"
#include "game/data/store/no_ads_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/sl_astronaut_package_data.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <typeinfo>

namespace Dravik::Data::Store
{
std::vector<std::string> StoreDataCheck::MissingAmountKeys(const GameConfig& config,
                                                           const engine::RemoteConfigMap& keys)
{
    std::vector<std::string> missing;
    const auto check = [&](const StoreProductData* product)
    {
        // Packages can hold other kinds of product and references without one; both are passed
        // over.
        if (product == nullptr || typeid(*product) != typeid(CurrencyProductData))
        {
            return;
        }
        const std::string& name = product->AssetName();
        // The second search lists a name once even when the pack is sold alone and inside
        // packages, and a vector keeps the order of discovery.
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

namespace
{
const char* TierName(PackageProductData::Type type)
{
    switch (type)
    {
    case PackageProductData::Type::Starter:
        return "Starter";
    case PackageProductData::Type::Epic:
        return "Epic";
    case PackageProductData::Type::Legendary:
        return "Legendary";
    }
    return "";
}

// N of "<tier>_<N>", or none.
std::optional<int> NumberAfter(const std::string& name, const std::string& tier)
{
    const std::string prefix = tier + "_";
    // rfind from position 0 tests only the start of the name. "Epic_" with nothing behind it has
    // no number.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size())
    {
        return std::nullopt;
    }
    int number = 0;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    const auto [ptr, error] = std::from_chars(begin, end, number);
    // The whole rest must be a number that fits an int: "Epic_12" gives 12, while "Epic_2b" stops
    // at the b and gives none.
    if (error != std::errc() || ptr != end)
    {
        return std::nullopt;
    }
    return number;
}
} // namespace

std::vector<std::string> StoreDataCheck::PackageTierProblems(const GameConfig& config)
{
    std::vector<std::string> problems;
    std::map<std::string, std::vector<int>> numbers;
    bool legendary = false;
    bool epic = false;
    bool starter = false;
    for (const PackageProductData* package : config.PackagesProduct())
    {
        if (package == nullptr)
        {
            continue;
        }
        const std::string tier = TierName(package->ShipType());
        // The tier flags are set before the name is checked, so a badly named package still counts
        // as present in its tier.
        legendary = legendary || package->ShipType() == PackageProductData::Type::Legendary;
        epic = epic || package->ShipType() == PackageProductData::Type::Epic;
        starter = starter || package->ShipType() == PackageProductData::Type::Starter;
        const std::optional<int> number = NumberAfter(package->AssetName(), tier);
        if (!number.has_value())
        {
            problems.push_back("Package " + package->AssetName() + ": its name must be " + tier + "_<number>");
            // Without a number it can't join the sequence check, whose length counts only the
            // packages that were read.
            continue;
        }
        numbers[tier].push_back(*number);
    }
    for (auto& [tier, list] : numbers)
    {
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            // After sorting, position i must hold i + 1. Numbers 1, 2, 4 fail at the third place,
            // and 1, 1, 2 at the second; the first mismatch is enough for one message per tier.
            if (list[i] != static_cast<int>(i) + 1)
            {
                problems.push_back("Tier " + tier + ": the package numbers must run 1 to " +
                                   std::to_string(list.size()) + " without gap or repeat");
                break;
            }
        }
    }
    // Without a Legendary package nothing is shown, so a missing Epic one is reported only when
    // this first condition doesn't apply and there are Starter packages to hide.
    if (!legendary)
    {
        problems.push_back("No Legendary package: the store shows no package at all");
    }
    else if (starter && !epic)
    {
        problems.push_back("No Epic package: the Starter packages are never shown");
    }
    return problems;
}

std::vector<std::string> StoreDataCheck::DuplicateStoreIds(const GameConfig& config)
{
    std::map<std::string, int> holders;
    std::vector<std::string> order;
    const auto count = [&](const StoreProductData* product)
    {
        if (product == nullptr)
        {
            return;
        }
        // Both kinds of id share one count, so a product id that returns as another product's
        // offer id is a duplicate, as is one id in both fields of a single product.
        for (const std::string* id : {&product->ProductID(), &product->SpecialOfferId()})
        {
            // The empty test comes first to keep unset ids out of the map. The postfix increment
            // yields the old count, so only the first sighting adds the id to the order.
            if (!id->empty() && holders[*id]++ == 0)
            {
                order.push_back(*id);
            }
        }
    };
    for (const auto* product : config.CurrencyProduct())
    {
        count(product);
    }
    for (const auto* product : config.PackagesProduct())
    {
        count(product);
    }
    for (const auto* product : config.NoAdsProduct())
    {
        count(product);
    }
    for (const auto* product : config.SLAstronautProduct())
    {
        count(product);
    }
    std::vector<std::string> duplicates;
    // Walking the order list instead of the map reports each duplicate once, in the order of first
    // appearance rather than alphabetically.
    for (const std::string& id : order)
    {
        if (holders[id] > 1)
        {
            duplicates.push_back(id);
        }
    }
    return duplicates;
}
} // namespace Dravik::Data::Store
