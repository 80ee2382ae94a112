// Which packages the store shows: at most one per tier, the next one not bought, lower tiers only while nothing
// of a higher tier was bought; the order within a tier follows the number of the asset name, not the data order.
#include "store_world.h"

#include <gtest/gtest.h>

namespace
{
using namespace store_test;
using namespace Dravik::State;

// A store with nothing but packages, listed in the order given. No test here moves the clock, so
// what changes between two calls of Shown is the purchases.
class TierWorld : public StoreSystemWorld
{
public:
    explicit TierWorld(std::initializer_list<const char*> packages)
    {
        config.SetPackageConfig({600, 3600, 1800});
        config.SetPackagesProduct(ProductList<PackageProductData>(packages));
        Start();
    }
    // Only sets the offer-bought mark, which the selection takes as bought; nothing is granted.
    // The shown packages do not change until Shown is called again.
    void Bought(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            Of(name).SetIsSpecialOfferPurchased(true);
        }
    }
    // Finds by name because the tests shuffle the list, so an index would say nothing about the
    // package.
    PackageState& Of(const std::string& name)
    {
        for (auto& state : this->state.Store.PackageProductState())
        {
            if (state->Product()->AssetName() == name)
            {
                return *state;
            }
        }
        // A misspelt name ends the test with an error instead of leaving the purchase out
        // unnoticed.
        throw std::runtime_error("no package " + name);
    }
    // Not a mere query: GetPackages runs the selection anew and updates the shown mark of the
    // packages. The names come lowest tier first.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> names;
        for (PackageState* package : store->GetPackages())
        {
            names.push_back(package->Product()->AssetName());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST(PackageTiersTest, TheStoreShowsTheNextPackageOfEachTierFromTheHighestTierBought)
{
    struct Case
    {
        const char* name;
        std::initializer_list<const char*> bought;
        Names shown;
    };
    // The selection goes down from the legendary tier and stops below the first tier with a
    // purchase. With Epic_1 bought, Legendary_1 is shown, then Epic_2, and the starters are never
    // reached. Within a tier the next one is the one after the highest bought: Starter_2 alone
    // leads to Starter_3, not back to Starter_1.
    const Case cases[] = {
        {"nothing bought", {}, {"Starter_1", "Epic_1", "Legendary_1"}},
        {"two starters bought", {"Starter_1", "Starter_2"}, {"Starter_3", "Epic_1", "Legendary_1"}},
        {"every starter bought", {"Starter_1", "Starter_2", "Starter_3"}, {"Epic_1", "Legendary_1"}},
        {"an epic bought hides the starters", {"Epic_1"}, {"Epic_2", "Legendary_1"}},
        {"the first legendary bought", {"Legendary_1"}, {"Legendary_2"}},
        {"the last legendary bought", {"Legendary_2"}, {}},
        {"a package bought out of turn", {"Starter_2"}, {"Starter_3", "Epic_1", "Legendary_1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TierWorld world({"Starter_1", "Starter_2", "Starter_3", "Epic_1", "Epic_2", "Legendary_1", "Legendary_2"});
        world.Bought(c.bought);
        EXPECT_EQ(world.Shown(), c.shown);
        // Walks all packages and not just the shown ones, since a mark left on a hidden package
        // would let the offer pass pick it.
        for (auto& package : world.state.Store.PackageProductState())
        {
            const std::string name = package->Product()->AssetName();
            SCOPED_TRACE(name);
            EXPECT_EQ(package->IsPackageShownInStore(),
                      std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end())
                << "only the shown packages can get an offer";
        }
    }
}

TEST(PackageTiersTest, OrderWithinATierFollowsThePackageNumberWhateverTheDataOrder)
{
    const std::initializer_list<const char*> orders[] = {
        {"Starter_1", "Starter_2", "Starter_3", "Epic_1", "Legendary_1"},
        {"Starter_3", "Starter_2", "Starter_1", "Epic_1", "Legendary_1"},
        {"Starter_2", "Legendary_1", "Starter_3", "Epic_1", "Starter_1"},
        {"Epic_1", "Legendary_1", "Starter_3", "Starter_1", "Starter_2"},
    };
    for (const auto& order : orders)
    {
        std::string listed;
        for (const char* name : order)
        {
            listed += std::string(name) + " ";
        }
        SCOPED_TRACE(listed);
        // One world per order. The purchases below pile up in it, so each Shown builds on those
        // before.
        TierWorld world(order);
        EXPECT_EQ(world.Shown(), (Names{"Starter_1", "Epic_1", "Legendary_1"}));
        world.Bought({"Starter_1"});
        EXPECT_EQ(world.Shown(), (Names{"Starter_2", "Epic_1", "Legendary_1"}));
        world.Bought({"Starter_2"});
        EXPECT_EQ(world.Shown(), (Names{"Starter_3", "Epic_1", "Legendary_1"}));
        world.Bought({"Starter_3"});
        EXPECT_EQ(world.Shown(), (Names{"Epic_1", "Legendary_1"}));
    }
}

TEST(PackageTiersTest, APackageWithoutANumberComesLastInItsTier)
{
    // The package without a number stands first in the data, so keeping the data order or reading
    // its number as 0 would show it too early.
    TierWorld world({"Legendary_Extra", "Legendary_2", "Legendary_1"});
    EXPECT_EQ(world.Shown(), (Names{"Legendary_1"}));
    world.Bought({"Legendary_1", "Legendary_2"});
    EXPECT_EQ(world.Shown(), (Names{"Legendary_Extra"}));
}

TEST(PackageTiersTest, AnEmptyTierHidesTheTiersBelowIt)
{
    // With no legendary package the selection ends before it begins. In the next line the missing
    // epic tier stops it after Legendary_1 and the starter stays hidden, so content needs every
    // tier above its lowest one.
    EXPECT_EQ(TierWorld({"Starter_1", "Epic_1"}).Shown(), Names{}) << "the selection starts at the legendary tier";
    EXPECT_EQ(TierWorld({"Starter_1", "Legendary_1"}).Shown(), Names{"Legendary_1"});
}

TEST(PackageTiersTest, BuyingAShownPackageThroughTheStoreMovesTheTierOn)
{
    TierWorld world({"Starter_1", "Starter_2", "Epic_1", "Legendary_1"});
    // The front is Starter_1, as the lowest tier comes first. Unlike Bought, this takes the full
    // purchase path, so the grant itself must leave the mark that the selection reads.
    PackageState* first = world.store->GetPackages().front();
    ASSERT_TRUE(world.store->PurchaseProduct(*first));
    EXPECT_EQ(world.Shown(), (Names{"Starter_2", "Epic_1", "Legendary_1"}));
    EXPECT_EQ(world.purchases, 1);
}
} // namespace
