/*
 * Grants store products in a small game world and checks what lands in the wallet, on the
 * astronauts and on the product's own state. The granting tests build a state by hand, pass it to
 * Buy together with the product data and then read the world; a refused grant returns false and
 * adds nothing. The state carries what the data cannot know, such as the chosen astronaut or the
 * rolled amount, so it has to be filled in before Buy. The remaining tests cover the save round
 * trip and two helpers that only read.
 */
#include "engine/core/random.h"
#include "game/state/store_state.h"
#include "game/store/i_store_analytics.h"
#include "store_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace
{
using namespace store_test;
using namespace Dravik::State;

// Three different values, so that two fields swapped in the save round trip would be noticed.
const SpecialOfferConfig kOffer{60, 120, 30};

TEST(ProductStateTest, NewStateHoldsTheZeroTimesAndSurvivesASaveRoundTrip)
{
    PackageState fresh(&Product<PackageProductData>("StarterPackage"), kOffer);
    EXPECT_FALSE(fresh.IsPurchased());
    EXPECT_FALSE(fresh.IsSpecialOfferPurchased());
    // True from the start: there is no popup to show until a window opens and sets it to false.
    EXPECT_TRUE(fresh.HasPopupShown());
    EXPECT_EQ(fresh.TimeOfActivationText(), "01/01/0001 00:00:00");
    EXPECT_EQ(fresh.TimeOfActivation(), ProductState::ZeroDateTime());
    EXPECT_EQ(fresh.LastTimeSpecialOfferActive(), ProductState::ZeroDateTime());

    // A whole hour has no fraction of a second, so the stamp comes back from its text form
    // exactly.
    const auto noon = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{12};
    fresh.SetTimeOfActivation(noon);
    fresh.SetIsPackageShownInStore(true);
    // Differs from the value of a new state, so the loaded false can only come from the JSON.
    fresh.SetHasPopupShown(false);
    const auto json = fresh.ToJson();
    // Built without kOffer, so the timing compared at the end must have been read from the save.
    PackageState loaded("");
    loaded.ReadJson(json);
    EXPECT_EQ(loaded.TimeOfActivation(), noon);
    EXPECT_TRUE(loaded.IsPackageShownInStore());
    EXPECT_FALSE(loaded.HasPopupShown());
    EXPECT_EQ(loaded.SpecialOfferConfig(), kOffer);
}

TEST(ProductGrantsTest, SingleProductsGrantWhatTheyName)
{
    struct Case
    {
        const char* name;
        // A factory and not a finished state, because each case needs a fresh one and the state
        // types differ.
        std::function<std::unique_ptr<ProductState>()> makeHolder;
        // The lambdas in the table spell out the reference as return type; without it they would
        // return the product by value, which does not fit this signature.
        std::function<StoreProductData&()> product;
        double cash;
        float relics;
        float science;
        // Indexed like the astronauts of the world, so cards given to the wrong one are noticed
        // too.
        int astronautCards[2];
        bool removeAds;
        // Stands for two effects that go together: the state is marked as offer-bought and its
        // activation time returns to zero. Astronaut cards have neither, so a slot's window runs
        // on after a purchase.
        bool offerBought;
    };
    const Case cases[] = {
        {"relic pack",
         [] { return std::make_unique<CurrencyState>(&Product<CurrencyProductData>("RelicPack"), kOffer); },
         []() -> StoreProductData& { return Product<CurrencyProductData>("RelicPack"); },
         0,
         50,
         0,
         {0, 0},
         false,
         true},
        {"cash pack",
         [] { return std::make_unique<CurrencyState>(&Product<CurrencyProductData>("CashPack"), kOffer); },
         []() -> StoreProductData& { return Product<CurrencyProductData>("CashPack"); },
         1000,
         0,
         0,
         {0, 0},
         false,
         true},
        {"science points",
         [] { return std::make_unique<SciencePointsState>(&Product<SciencePointsProductData>("SciencePack"), kOffer); },
         []() -> StoreProductData& { return Product<SciencePointsProductData>("SciencePack"); },
         0,
         0,
         25,
         {0, 0},
         false,
         true},
        {"astronaut cards to the chosen astronaut",
         []
         {
             auto s = std::make_unique<AstronautProductState>(&Product<AstronautProductData>("AstronautCards"), kOffer);
             // The number counts from 0, so 1 means the second astronaut, who gets the 3 cards. It
             // must be set before Buy, or the grant has nobody to give them to.
             s->SetAstronautNumber(1);
             return s;
         },
         []() -> StoreProductData& { return Product<AstronautProductData>("AstronautCards"); },
         0,
         0,
         0,
         {0, 3},
         false,
         false},
        {"no ads",
         [] { return std::make_unique<NoAdsState>(&Product<NoAdsData>("NoAds")); },
         []() -> StoreProductData& { return Product<NoAdsData>("NoAds"); },
         0,
         0,
         0,
         {0, 0},
         true,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        auto holder = c.makeHolder();
        // Opens a window before the grant; with the stamp still at zero, the last check could not
        // tell whether the grant had ended anything. The floor brings the clock's time to the
        // precision that the state works with.
        holder->SetTimeOfActivation(std::chrono::floor<Dravik::Utils::DateTime::duration>(world.clock.UtcNow()));
        EXPECT_TRUE(world.Buy(c.product(), holder.get()));
        // Every row compares all the balances, so a product that credits a second currency by
        // mistake fails as well.
        EXPECT_EQ(world.state.Wallet.SoftCurrency, c.cash);
        EXPECT_EQ(world.state.Wallet.HardCurrency, c.relics);
        EXPECT_EQ(world.state.Wallet.SciencePoints, c.science);
        EXPECT_EQ(world.state.Astronauts[0]->CardsOwned(), c.astronautCards[0]);
        EXPECT_EQ(world.state.Astronauts[1]->CardsOwned(), c.astronautCards[1]);
        EXPECT_EQ(world.state.RemoveAds, c.removeAds);
        EXPECT_EQ(holder->IsSpecialOfferPurchased(), c.offerBought);
        EXPECT_EQ(holder->TimeOfActivation() == ProductState::ZeroDateTime(), c.offerBought)
            << "the base grant ends a running offer window";
    }
}

TEST(ProductGrantsTest, AstronautCardsWithoutAValidAstronautAreRefused)
{
    // The two numbers just outside the valid range: the world's astronauts are 0 and 1.
    for (int number : {-1, 2})
    {
        SCOPED_TRACE(number);
        StoreWorld world;
        AstronautProductState slot(&Product<AstronautProductData>("AstronautCards"), kOffer);
        slot.SetAstronautNumber(number);
        EXPECT_FALSE(world.Buy(Product<AstronautProductData>("AstronautCards"), &slot));
        EXPECT_EQ(world.state.Astronauts[0]->CardsOwned() + world.state.Astronauts[1]->CardsOwned(), 0);
    }
}

TEST(ProductGrantsTest, PackageGrantsItsContentsOnceThroughItsOwnState)
{
    StoreWorld world;
    int shipsBought = 0;
    int noAdsEvents = 0;
    auto ship = world.events.Store.ShipBought.Connect([&](Dravik::Data::ShipData*) { ++shipsBought; });
    auto noAds = world.events.Store.RemoveAdsPurchased.Connect([&] { ++noAdsEvents; });
    auto& package = Product<PackageProductData>("StarterPackage");
    // The package and the products inside it are granted through this one state. That is why the
    // no-ads product leaves its purchase mark here, and why one state is enough to refuse the
    // second grant as a whole.
    PackageState state(&package, kOffer);
    state.SetIsPackageShownInStore(true);

    EXPECT_TRUE(world.Buy(package, &state));
    EXPECT_EQ(world.state.Wallet.HardCurrency, 50.0f) << "the relic pack inside credits once";
    EXPECT_TRUE(world.state.RemoveAds);
    EXPECT_TRUE(state.IsPurchased()) << "the no-ads product inside marks the package";
    EXPECT_TRUE(state.IsSpecialOfferPurchased());
    // The grant takes the package off display by itself, so an offer pass that runs before the
    // next tier selection cannot pick it.
    EXPECT_FALSE(state.IsPackageShownInStore());
    EXPECT_EQ(shipsBought, 1);
    EXPECT_EQ(noAdsEvents, 1);

    EXPECT_FALSE(world.Buy(package, &state)) << "a package is granted at most once";
    EXPECT_EQ(world.state.Wallet.HardCurrency, 50.0f);
    EXPECT_EQ(shipsBought, 1);
    EXPECT_EQ(noAdsEvents, 1);
}

TEST(ProductGrantsTest, SuperLegendaryPackageGivesCardsToItsAstronaut)
{
    StoreWorld world;
    auto& package = Product<SLAstronautPackageData>("SLPackage");
    SLAstronautPackageState state(&package, kOffer);
    // No astronaut number is set on the state: here the product data names who gets the cards,
    // unlike the card slots above.
    EXPECT_TRUE(world.Buy(package, &state));
    EXPECT_EQ(world.state.Astronauts[1]->CardsOwned(), 7);
    EXPECT_EQ(world.state.Wallet.HardCurrency, 50.0f);
    EXPECT_TRUE(state.IsPurchased());
    EXPECT_TRUE(state.IsSpecialOfferPurchased());
}

TEST(ProductGrantsTest, FreeRelicsAmountIsRolledOnceKeptAndRolledAgainAfterTheGrant)
{
    StoreWorld world;
    RecordingAnalytics analytics;
    // The context keeps only the address, so the recorder has to live until Buy is done.
    world.context.analytics = &analytics;
    auto& gift = Product<FreeRelicsProductData>("FreeRelics");
    FreeRelicsState state(&gift, kOffer);
    // A fixed seed gives the same rolls on every run, so the count of distinct amounts below
    // cannot fail by chance.
    engine::Random random(7);
    std::set<int> seen;
    for (int round = 0; round < 40; ++round)
    {
        state.ResetFreeRelicsAmount();
        state.CalculateFreeRelicsAmount(random);
        const int amount = state.Amount();
        ASSERT_GE(amount, 5);
        ASSERT_LE(amount, 10);
        ASSERT_EQ(state.Amount(), amount) << "asking again keeps the amount";
        seen.insert(amount);
    }
    // The range from 5 to 10 includes both ends, which makes six amounts; five would mean that one
    // bound, or a value between, never came out in the 40 rolls.
    EXPECT_EQ(seen.size(), 6u) << "both bounds can come out";

    // The amount of the last round is still held by the state, and it is exactly what the grant
    // must pay out and report.
    const int amount = state.Amount();
    EXPECT_TRUE(world.Buy(gift, &state));
    EXPECT_EQ(world.state.Wallet.HardCurrency, static_cast<float>(amount));
    // 0 lies below the smallest roll of 5, so a spent amount cannot be taken for one that still
    // waits to be collected.
    EXPECT_EQ(state.ToJson()["_freeRelicsAmount"], 0);
    // The interval before the next gift counts from this stamp, so it has to be the time of the
    // grant and not the planned end of the window.
    EXPECT_EQ(state.LastTimeSpecialOfferActive(), world.clock.UtcNow());
    ASSERT_EQ(analytics.earned.size(), 1u);
    EXPECT_EQ(analytics.earned[0], std::make_pair(std::string("FreeRelics"), static_cast<float>(amount)));
    EXPECT_EQ(analytics.collected, 1);
}

TEST(ProductGrantsTest, ShipListsTheFactorsThatImprove)
{
    // Whether a factor improves depends on its kind: a time gets better below 1, so 0.8 is listed
    // and 3 is not, while 1 changes nothing. The numbers are printed without trailing zeros, hence
    // "2".
    EXPECT_EQ(ProductGrants::GetUpgradeStringList(Product<ShipProductData>("FastShip")),
              (std::vector<std::string>{"1.5", "2", "0.8"}))
        << "mine 1 and a slower smelt time 3 are no improvement; craft time 0.8 is";
}

TEST(ProductGrantsTest, BetterPackageIsOneLaterInTheList)
{
    StoreState store;
    // The list is filled directly, and its order alone decides what is better: the epic package
    // counts as better because it is added second.
    store.packageProductState.push_back(
        std::make_unique<PackageState>(&Product<PackageProductData>("StarterPackage"), kOffer));
    store.packageProductState.push_back(
        std::make_unique<PackageState>(&Product<PackageProductData>("EpicPackage"), kOffer));
    auto& starter = Product<PackageProductData>("StarterPackage");
    auto& epic = Product<PackageProductData>("EpicPackage");
    EXPECT_FALSE(ProductGrants::IsABetterProductAlreadyPurchased(starter, store));
    store.packageProductState[0]->SetIsPurchased(true);
    EXPECT_FALSE(ProductGrants::IsABetterProductAlreadyPurchased(starter, store)) << "its own purchase is not better";
    // The offer mark on the later package is enough, without its plain purchase mark. The starter,
    // at index 0, now finds a bought package at index 1; the epic one has nothing after it to
    // find.
    store.packageProductState[1]->SetIsSpecialOfferPurchased(true);
    EXPECT_TRUE(ProductGrants::IsABetterProductAlreadyPurchased(starter, store));
    EXPECT_FALSE(ProductGrants::IsABetterProductAlreadyPurchased(epic, store)) << "the last one has none after it";
}
} // namespace
