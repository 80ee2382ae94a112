// Choosing every kind of product through the store system: what is granted, what is paid, the sounds, the
// purchase event the game saves on, the restarted interval clocks and the refusals.
#include "engine/core/log.h"
#include "store_world.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace
{
using namespace store_test;
using namespace Dravik::State;

// Drives StoreSystem through PurchaseProduct and TryToPurchaseOnline and compares the wallet, the
// owned state, sounds, purchase events, analytics and offer clocks with what is expected.
// ShopWorld fills the configuration, starts the system and moves the clock to where offers may
// open. The table tests build a new ShopWorld for each row, so a grant in one row cannot affect
// the next. The times here are seconds, counted from the first login when passed to At.
constexpr int kFirst = 600;
constexpr int kInterval = 3600;
// Length of an offer window. One opened at 600 + 1 = 601 lasts until 2401, so the refusal rows
// move the clock to 2402, one second past its end.
constexpr int kAvailable = 1800;

// Shop with a few products of each kind and one timing shared by the timed families, so tests can
// reckon with the same three constants whichever product they choose.
class ShopWorld : public StoreSystemWorld
{
public:
    ShopWorld()
    {
        const SpecialOfferConfig timing{kFirst, kInterval, kAvailable};
        config.SetPackageConfig(timing);
        config.SetCurrencyConfig(timing);
        config.SetFreeRelicsConfig(timing);
        config.SetAstronautConfig(timing);
        config.SetSLAstronautConfig(timing);
        config.SetCurrencyProduct(ProductList<CurrencyProductData>({"Relic_A", "Relic_B"}));
        // Tests pick products by position, so the order matters: the search for "epic.1" is
        // checked at index 1.
        config.SetPackagesProduct(ProductList<PackageProductData>({"Starter_1", "Epic_1", "Legendary_1"}));
        config.SetSLAstronautProduct(ProductList<SLAstronautPackageData>({"Astro_1"}));
        config.SetNoAdsProduct(ProductList<NoAdsData>({"StoreNoAds"}));
        config.SetFreeRelicsProduct(ProductList<FreeRelicsProductData>({"FreeRelics"}));
        config.SetSciencePointsProduct(ProductList<SciencePointsProductData>({"SciencePack"}));
        // Two entries make two slots, which lets the draw test fill one while the other is still
        // looking for an astronaut.
        config.SetAstronautProduct(ProductList<AstronautProductData>({"AstronautSlot", "AstronautSlot"}));
        // Positions count here too: the slot rows set astronaut number 2, which is Crew3, and the
        // last entry, Star, is the super-legendary one the draw skips.
        config.SetAstronauts(
            ProductList<Dravik::Data::Astronauts::AstronautData>({"Crew1", "Crew2", "Crew3", "Crew4", "Star"}));
        // Start builds the store state and the astronaut records from the configuration, so the
        // setters above have to run before it.
        Start();
        // One second past the first offer delay, so an offer asked for from here on can open.
        At(kFirst + 1);
    }
    StoreState& Store() { return state.Store; }
    WalletState& Wallet() { return state.Wallet; }
};

TEST(StoreSystemTest, EveryProductKindIsGrantedThroughTheSystem)
{
    struct Case
    {
        const char* name;
        // Prepares the world where the kind needs it (an opened window, an astronaut in the slot)
        // and returns the state to buy, leaving the purchase to the shared loop.
        std::function<ProductState&(ShopWorld&)> choose;
        float relicsBefore;
        std::function<void(ShopWorld&)> check;
        // True for the four kinds bought by store id, false for free relics and for the two kinds
        // paid in relics.
        bool purchaseEvent;
    };
    // The lambdas spell out their reference return type because a deduced one would return a copy,
    // and the purchase would then not act on the store's own state.
    const Case cases[] = {
        {"relic pack", [](ShopWorld& w) -> ProductState& { return *w.Store().CurrencyProductStates()[1]; }, 0,
         [](ShopWorld& w) { EXPECT_FLOAT_EQ(w.Wallet().HardCurrency, 200); }, true},
        {"package", [](ShopWorld& w) -> ProductState& { return *w.Store().PackageProductState()[0]; }, 0,
         [](ShopWorld& w)
         {
             // A package records its purchase in the special-offer flag, whereas the
             // super-legendary row reads IsPurchased.
             EXPECT_DOUBLE_EQ(w.Wallet().SoftCurrency, 1000);
             EXPECT_TRUE(w.Store().PackageProductState()[0]->IsSpecialOfferPurchased());
         },
         true},
        {"super-legendary package",
         [](ShopWorld& w) -> ProductState& { return *w.Store().SLAstronautPackageStates()[0]; }, 0,
         [](ShopWorld& w)
         {
             // Index 1 is the record of the second configured astronaut, Crew2.
             EXPECT_EQ(w.state.Astronauts[1]->CardsOwned(), 7) << "the package's cards go to its astronaut";
             EXPECT_TRUE(w.Store().SLAstronautPackageStates()[0]->IsPurchased());
         },
         true},
        {"no ads", [](ShopWorld& w) -> ProductState& { return *w.Store().NoAdsProductState()[0]; }, 0,
         [](ShopWorld& w) { EXPECT_TRUE(w.state.RemoveAds); }, true},
        {"free relics while their offer runs",
         [](ShopWorld& w) -> ProductState&
         {
             // Opens the free relics window at 601, so the purchase that follows at the same
             // moment falls inside it.
             w.store->GetFreeRelics();
             return *w.Store().FreeRelicsStates()[0];
         },
         0,
         [](ShopWorld& w)
         {
             // The granted amount is not one fixed number, so both ends of its range, 5 and 10,
             // are checked.
             EXPECT_GE(w.Wallet().HardCurrency, 5);
             EXPECT_LE(w.Wallet().HardCurrency, 10);
         },
         false},
        {"science points for exactly their cost",
         [](ShopWorld& w) -> ProductState& { return *w.Store().SciencePointsStates()[0]; }, 10,
         [](ShopWorld& w)
         {
             // A balance equal to the cost is enough: 10 - 10 = 0. The refusal table holds the
             // other side of this limit, with 9 relics.
             EXPECT_FLOAT_EQ(w.Wallet().HardCurrency, 0);
             EXPECT_FLOAT_EQ(w.Wallet().SciencePoints, 25);
             EXPECT_EQ(w.analytics.spent, (std::vector<std::pair<std::string, int>>{{"SciencePack", 10}}));
             EXPECT_EQ(w.analytics.sciencePackages, std::vector<int>{0});
         },
         false},
        {"astronaut slot for the astronaut's own cost",
         [](ShopWorld& w) -> ProductState&
         {
             auto& slot = *w.Store().AstronautProductStates()[0];
             // The astronaut goes in before the update, so that the update meets a filled slot. A
             // refusal row shows that updating an empty slot leaves nothing to sell.
             slot.SetAstronautNumber(2);
             w.Offers().UpdateAstronautSpecialOfferStates();
             return slot;
         },
         35,
         [](ShopWorld& w)
         {
             // 35 - 30 = 5, so the charge comes from the astronaut in the slot.
             EXPECT_FLOAT_EQ(w.Wallet().HardCurrency, 5) << "Crew3 costs 30; the product's 999 is not charged";
             EXPECT_EQ(w.state.Astronauts[2]->CardsOwned(), 2);
             // The spending entry carries "Crew 3" with a space, neither the configuration name
             // Crew3 nor the product name AstronautSlot.
             EXPECT_EQ(w.analytics.spent, (std::vector<std::pair<std::string, int>>{{"Crew 3", 30}}));
             EXPECT_EQ(w.analytics.astronauts, std::vector<int>{2});
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShopWorld world;
        world.Wallet().HardCurrency = c.relicsBefore;
        ProductState& product = c.choose(world);
        EXPECT_TRUE(world.store->PurchaseProduct(product));
        EXPECT_TRUE(world.store->LastError().empty()) << world.store->LastError();
        c.check(world);
        // The whole list is compared, so an extra sound fails the row as surely as a missing one.
        EXPECT_EQ(world.TakeSounds(), std::vector<UISoundType>{UISoundType::StorePurchaseSuccess});
        EXPECT_EQ(world.purchases, c.purchaseEvent ? 1 : 0) << "only grants by store id raise the saving event";
    }
}

TEST(StoreSystemTest, ARelicPackChosenDuringItsOfferGoesByTheOfferIdAndRestartsEveryRelicPackClock)
{
    ShopWorld world;
    // Opens the relic pack offers at 601, before the log capture starts.
    world.store->GetRelics();
    auto& packs = world.Store().CurrencyProductStates();
    ASSERT_TRUE(world.Offers().IsOfferActive(*packs[0]));
    engine::LogCapture log;
    // Moves on from 601 to 650, still inside the window. Without this step a restarted clock would
    // show the same time as the opening, and the loop below could not tell the two apart.
    world.At(kFirst + 50);
    ASSERT_TRUE(world.store->PurchaseProduct(*packs[0]));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Trying to Purchase Online relic.a.offer"));
    EXPECT_TRUE(packs[0]->IsSpecialOfferPurchased());
    EXPECT_FALSE(world.Offers().IsOfferActive(*packs[0])) << "the grant ended the window";
    // The loop includes packs[1], which was not bought: its clock has to move as well.
    for (auto& pack : packs)
    {
        EXPECT_EQ(pack->LastTimeSpecialOfferActive(), world.Offers().Now()) << "every relic pack's interval restarts";
    }

    // Later, with no offer running, the same pack goes by its product id and grants again.
    log.Clear();
    // Ten seconds after the restart at 650, far short of the 3600-second interval, so no new offer
    // is due.
    world.At(kFirst + 60);
    ASSERT_TRUE(world.store->PurchaseProduct(*packs[0]));
    // This text is also the beginning of the offer message, so it proves little alone; the next
    // check is what rules out the offer id.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Trying to Purchase Online relic.a"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "relic.a.offer"));
    // The wallet total covers both purchases, as does the event count below.
    EXPECT_FLOAT_EQ(world.Wallet().HardCurrency, 200);
    EXPECT_EQ(world.purchases, 2);
}

TEST(StoreSystemTest, PackageAndSuperLegendaryGrantsRestartTheRegularPackagesClocksOnly)
{
    struct Case
    {
        const char* name;
        std::function<ProductState&(ShopWorld&)> choose;
    };
    const Case cases[] = {
        {"package", [](ShopWorld& w) -> ProductState& { return *w.Store().PackageProductState()[1]; }},
        {"super-legendary", [](ShopWorld& w) -> ProductState& { return *w.Store().SLAstronautPackageStates()[0]; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShopWorld world;
        ASSERT_TRUE(world.store->PurchaseProduct(c.choose(world)));
        // The purchase happens at 601 and the clock stands still, so a restarted package shows
        // exactly Now. The loop covers the packages that were not chosen too.
        for (auto& package : world.Store().PackageProductState())
        {
            EXPECT_EQ(package->LastTimeSpecialOfferActive(), world.Offers().Now());
        }
        // ZeroDateTime marks a clock that was not restarted. This holds even in the row where the
        // super-legendary package is the one bought: it restarts the regular packages but not
        // itself.
        EXPECT_EQ(world.Store().SLAstronautPackageStates()[0]->LastTimeSpecialOfferActive(),
                  ProductState::ZeroDateTime());
        EXPECT_EQ(world.Store().CurrencyProductStates()[0]->LastTimeSpecialOfferActive(), ProductState::ZeroDateTime());
    }
}

TEST(StoreSystemTest, ARefusedChoiceGrantsNothingRaisesNothingAndSaysWhy)
{
    struct Case
    {
        const char* name;
        // Unlike the first table, the row makes the purchase itself and returns the result,
        // because some rows need an earlier purchase, a clock change or a search by id.
        std::function<bool(ShopWorld&)> choose;
        // Refusals differ in sound: an unknown id plays SelectRecipe, while an empty slot and
        // expired free relics expect silence.
        std::vector<UISoundType> sounds;
        const char* error;
        // Rows that fill the wallet repeat the same amount here, since a refusal may not take
        // anything.
        float relicsAfter;
    };
    const Case cases[] = {
        {"a package chosen a second time",
         [](ShopWorld& w)
         {
             auto& package = *w.Store().PackageProductState()[0];
             EXPECT_TRUE(w.store->PurchaseProduct(package));
             // The first purchase is meant to succeed. Its sound and its event are dropped so that
             // the shared checks below see the second attempt alone.
             w.TakeSounds();
             w.purchases = 0;
             return w.store->PurchaseProduct(package);
         },
         {UISoundType::CannotPurchase},
         "Already owned",
         0},
        {"a relic pack the wallet cannot hold",
         [](ShopWorld& w)
         {
             // An infinite balance cannot grow, which reaches the wallet's refusal without the
             // test having to know a limit in figures.
             w.Wallet().HardCurrency = std::numeric_limits<float>::infinity();
             return w.store->PurchaseProduct(*w.Store().CurrencyProductStates()[0]);
         },
         {UISoundType::CannotPurchase},
         "The wallet cannot hold that much more",
         std::numeric_limits<float>::infinity()},
        {"an id no family holds",
         [](ShopWorld& w) { return w.store->TryToPurchaseOnline("nobody.sells.this"); },
         {UISoundType::SelectRecipe},
         "Product with id nobody.sells.this doesn't found. Purchase cancelled",
         0},
        {"science points one relic short",
         [](ShopWorld& w)
         {
             // One below the cost of 10.
             w.Wallet().HardCurrency = 9;
             return w.store->PurchaseProduct(*w.Store().SciencePointsStates()[0]);
         },
         {UISoundType::CannotPurchase},
         "Not enough relics",
         9},
        {"an astronaut slot short of relics",
         [](ShopWorld& w)
         {
             // One below the 30 that Crew3 costs.
             w.Wallet().HardCurrency = 29;
             w.Store().AstronautProductStates()[0]->SetAstronautNumber(2);
             w.Offers().UpdateAstronautSpecialOfferStates();
             return w.store->PurchaseProduct(*w.Store().AstronautProductStates()[0]);
         },
         {UISoundType::CannotPurchase},
         "Not enough relics",
         29},
        {"an astronaut slot whose window has ended",
         [](ShopWorld& w)
         {
             // Far more than the 30 needed, so the ended window is the reason left for refusing.
             w.Wallet().HardCurrency = 1000;
             w.Store().AstronautProductStates()[0]->SetAstronautNumber(2);
             w.Offers().UpdateAstronautSpecialOfferStates();
             w.At(kFirst + 1 + kAvailable + 1);
             return w.store->PurchaseProduct(*w.Store().AstronautProductStates()[0]);
         },
         {UISoundType::CannotPurchase},
         "The offer has ended",
         1000},
        {"an astronaut slot without an astronaut",
         [](ShopWorld& w)
         {
             // The slot number is left as the store created it, and the offers are updated as in
             // the rows above, so the missing astronaut is the difference.
             w.Wallet().HardCurrency = 1000;
             w.Offers().UpdateAstronautSpecialOfferStates();
             return w.store->PurchaseProduct(*w.Store().AstronautProductStates()[0]);
         },
         {},
         "No astronaut on offer",
         1000},
        {"free relics after their window",
         [](ShopWorld& w)
         {
             w.store->GetFreeRelics();
             w.At(kFirst + 1 + kAvailable + 1);
             return w.store->PurchaseProduct(*w.Store().FreeRelicsStates()[0]);
         },
         {},
         "The offer has ended",
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShopWorld world;
        // Index 2 is Crew3, the astronaut the slot rows try to buy. The count is read first so the
        // check does not depend on what a new record starts with.
        const auto before = world.state.Astronauts[2]->CardsOwned();
        EXPECT_FALSE(c.choose(world));
        EXPECT_EQ(world.store->LastError(), c.error);
        EXPECT_EQ(world.TakeSounds(), c.sounds);
        EXPECT_EQ(world.purchases, 0) << "no purchase event, so no save";
        EXPECT_EQ(world.state.Astronauts[2]->CardsOwned(), before);
        EXPECT_TRUE(world.analytics.spent.empty());
        EXPECT_FLOAT_EQ(world.Wallet().HardCurrency, c.relicsAfter) << "nothing charged";
    }
}

TEST(StoreSystemTest, TheSearchByIdGoesRelicPacksPackagesNoAdsSuperLegendaryAndMatchesOfferIds)
{
    struct Case
    {
        const char* id;
        std::function<bool(ShopWorld&)> granted;
    };
    // Two rows use offer ids and two use product ids, and no row opens an offer first, so an offer
    // id has to match even while its offer is not running.
    const Case cases[] = {
        {"relic.b.offer", [](ShopWorld& w) { return w.Wallet().HardCurrency == 200; }},
        {"epic.1", [](ShopWorld& w) { return w.Store().PackageProductState()[1]->IsSpecialOfferPurchased(); }},
        {"noads", [](ShopWorld& w) { return w.state.RemoveAds; }},
        {"astro.1.offer", [](ShopWorld& w) { return w.Store().SLAstronautPackageStates()[0]->IsPurchased(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ShopWorld world;
        // Must exist before the call, because the messages checked below are written during the
        // search.
        engine::LogCapture log;
        EXPECT_TRUE(world.store->TryToPurchaseOnline(c.id));
        EXPECT_TRUE(c.granted(world));
        EXPECT_EQ(world.purchases, 1);
        // The relic packs are searched first: any other family's id is first reported missing there.
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, std::string("Currency with id ") + c.id + " doesn't found"),
                  std::string(c.id) != "relic.b.offer");
    }
}

TEST(StoreSystemTest, TheAstronautDrawSkipsSuperLegendaryAndHeldAstronautsEvenly)
{
    ShopWorld world;
    auto& slots = world.Store().AstronautProductStates();
    // Puts Crew2 in the second slot, which leaves indexes 0, 2 and 3 for the draw.
    slots[1]->SetAstronautNumber(1);
    std::map<int, int> drawn;
    for (int i = 0; i < 3000; ++i)
    {
        ++drawn[world.store->GetRandomAstronautProductNumber()];
    }
    // Checked before the loop because drawn[index] would insert a zero for a missing astronaut and
    // change the size.
    ASSERT_EQ(drawn.size(), 3u) << "Crew2 is held by the other slot and Star is super-legendary";
    for (int index : {0, 2, 3})
    {
        SCOPED_TRACE(index);
        // 3000 draws over three candidates give 1000 each on average. The standard deviation is
        // about 26, so a margin of 150 lets ordinary chance pass while an uneven draw fails.
        EXPECT_NEAR(drawn[index], 1000, 150);
    }

    ShopWorld full;
    full.Store().AstronautProductStates()[0]->SetAstronautNumber(0);
    full.Store().AstronautProductStates()[1]->SetAstronautNumber(1);
    // Replaces the list after Start, so the draw has to read the configuration when it is called.
    // Of the three names, two are held by the slots and Star is skipped, which leaves none.
    full.config.SetAstronauts(ProductList<Dravik::Data::Astronauts::AstronautData>({"Crew1", "Crew2", "Star"}));
    EXPECT_EQ(full.store->GetRandomAstronautProductNumber(), -1) << "no astronaut left to offer";
}
} // namespace
