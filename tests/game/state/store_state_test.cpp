/*
 * Checks the store and ad records on their own, outside a whole save. The store tests build a
 * StoreState from a config, send it through JSON and link it to a config again, and their fixture
 * first puts a serializer in the service registry because saved product references are resolved
 * through it. The ad tests need no registry: they set a manual clock and look at how the daily
 * count and the time stamp react. Products come from a shared database, so a link is checked by
 * comparing addresses.
 */
#include "engine/core/manual_clock.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/save/index_serializer.h"
#include "game/state/crate_ad_state.h"
#include "game/state/rewarded_ad_state.h"
#include "game/state/store_products.h"
#include "game/state/store_state.h"

#include <gtest/gtest.h>

namespace
{
using namespace store_test;
using namespace Dravik::State;
using namespace std::chrono_literals;

// Only the currency list varies between callers; the other lists hold one fixed product each, so a
// test can grow one list and use the rest to see that nothing else changes. The config holds
// pointers to products in the shared database, so it can be returned and copied freely.
Dravik::Data::GameConfig ConfigWith(std::vector<CurrencyProductData*> currency)
{
    Dravik::Data::GameConfig config;
    config.SetCurrencyProduct(std::move(currency));
    config.SetPackagesProduct({&Product<PackageProductData>("StarterPackage")});
    config.SetFreeRelicsProduct({&Product<FreeRelicsProductData>("FreeRelics")});
    config.SetSciencePointsProduct({&Product<SciencePointsProductData>("SciencePack")});
    config.SetAstronautProduct({&Product<AstronautProductData>("AstronautCards")});
    config.SetSLAstronautProduct({&Product<SLAstronautPackageData>("SLPackage")});
    config.SetNoAdsProduct({&Product<NoAdsData>("NoAds")});
    return config;
}

// The saved references go through the process-wide registry, as in the game.
class StoreStateTest : public ::testing::Test
{
protected:
    // The config and the serializer are members with initializers, so both are ready before this
    // body runs. The registry is emptied first, so a service left by an earlier test can't answer
    // in place of this one.
    StoreStateTest()
    {
        Corvane::Services::ServiceLocator::Reset();
        auto& c = config;
        serializer.Register<CurrencyProductData>("CPID", c.CurrencyProduct());
        serializer.Register<PackageProductData>("PPID", c.PackagesProduct());
        serializer.Register<FreeRelicsProductData>("FRPID", c.FreeRelicsProduct());
        serializer.Register<SciencePointsProductData>("SPPID", c.SciencePointsProduct());
        serializer.Register<AstronautProductData>("APID", c.AstronautProduct());
        serializer.Register<SLAstronautPackageData>("SLAPID", c.SLAstronautProduct());
        serializer.Register<NoAdsData>("NADID", c.NoAdsProduct());
        Corvane::Services::ServiceLocator::Instance().RegisterInstance<Dravik::Data::Serializer::ISerializer>(
            &serializer);
    }
    // Empties the registry while the serializer it points to still exists, since members are
    // destroyed after this body.
    ~StoreStateTest() override { Corvane::Services::ServiceLocator::Reset(); }

    // The order decides the saved references: RelicPack becomes CPID#1 and CashPack CPID#2.
    Dravik::Data::GameConfig config =
        ConfigWith({&Product<CurrencyProductData>("RelicPack"), &Product<CurrencyProductData>("CashPack")});
    Dravik::Data::Serializer::IndexSerializer serializer;
};

TEST_F(StoreStateTest, NewStoreSavesAndLoadsWithItsProducts)
{
    engine::ManualClock clock;
    StoreState store;
    // Takes the first login from the clock, and a manual clock that hasn't been set starts at the
    // date expected below.
    store.InitStore(config, &clock);
    EXPECT_EQ(store.firstLogin, "01/01/2024 00:00:00");
    ASSERT_EQ(store.CurrencyProductStates().size(), 2u);
    // The index is 1 but the reference says 2, because saved positions count from one.
    EXPECT_EQ(store.CurrencyProductStates()[1]->ProductPrefix(), "CPID#2");
    EXPECT_EQ(store.NoAdsProductState()[0]->ProductPrefix(), "NADID#1");
    // Changed by hand so that the round trip has to carry a value set after InitStore.
    store.FreeRelicsStates()[0]->SetIsSpecialOfferPurchased(true);

    // The JSON holds references, not pointers, so the products are found again through the
    // serializer the fixture registered.
    StoreState loaded = StoreState::FromJson(store.ToJson());
    ASSERT_EQ(loaded.CurrencyProductStates().size(), 2u);
    EXPECT_EQ(loaded.CurrencyProductStates()[1]->ProductData(), &Product<CurrencyProductData>("CashPack"));
    EXPECT_EQ(loaded.PackageProductState()[0]->ProductData(), &Product<PackageProductData>("StarterPackage"));
    EXPECT_TRUE(loaded.FreeRelicsStates()[0]->IsSpecialOfferPurchased());
    EXPECT_EQ(loaded.NoAdsProductState()[0]->ProductData(), nullptr) << "no-ads is re-linked by ReInitStore only";
    loaded.ReInitStore(config);
    EXPECT_EQ(loaded.NoAdsProductState()[0]->ProductData(), &Product<NoAdsData>("NoAds"));
}

TEST_F(StoreStateTest, ReInitAppendsNewProductsAndKeepsTheSavedFlags)
{
    StoreState store;
    // This config is a temporary that is gone after the statement. The store can still use the
    // product, which belongs to the shared database.
    store.InitStore(ConfigWith({&Product<CurrencyProductData>("RelicPack")}));
    store.CurrencyProductStates()[0]->SetIsSpecialOfferPurchased(true);
    // The two flags get opposite values, so a re-link that resets both to the same value fails
    // whichever one it picks.
    store.CurrencyProductStates()[0]->SetHasPopupShown(false);

    // Holds RelicPack in its old place with CashPack after it, so the existing state should keep
    // index 0 and the new one should be added at index 1.
    Dravik::Data::GameConfig grown = config;
    store.ReInitStore(grown);
    ASSERT_EQ(store.CurrencyProductStates().size(), 2u);
    EXPECT_TRUE(store.CurrencyProductStates()[0]->IsSpecialOfferPurchased());
    EXPECT_FALSE(store.CurrencyProductStates()[0]->HasPopupShown());
    EXPECT_FALSE(store.CurrencyProductStates()[1]->IsSpecialOfferPurchased());
    EXPECT_EQ(store.CurrencyProductStates()[1]->ProductData(), &Product<CurrencyProductData>("CashPack"));
    EXPECT_EQ(store.PackageProductState().size(), 1u) << "a re-link never duplicates";
}

// Midnight UTC on 31 January 2026. One day later is the 1st, so the day number falls from 31 to 1
// while the date moves forward, which a check for a larger day number would miss.
const std::chrono::system_clock::time_point kDay = std::chrono::sys_days{std::chrono::year{2026} / 1 / 31};

// The day changes at local midnight, not at UTC midnight. With an offset of 2 hours, 20:00 and
// 23:00 UTC become 22:00 and 01:00 the next day, so the count is 0. With -5 hours, 23:00 and 02:00
// UTC become 18:00 and 21:00 of the same day, so the 3 ads still count.
TEST(AdStateTest, DailyCountRestartsWithTheLocalDate)
{
    struct Case
    {
        const char* name;
        std::chrono::system_clock::time_point lastAd; // UTC
        std::chrono::system_clock::time_point now;    // UTC
        std::chrono::seconds localOffset;
        int count;
    };
    const Case cases[] = {
        {"31st to the 1st of the next month", kDay + 20h, kDay + 24h + 10h, 0s, 0},
        {"23:59 to 00:01 local", kDay + 23h + 59min, kDay + 24h + 1min, 0s, 0},
        {"earlier today", kDay + 1h, kDay + 22h, 0s, 3},
        {"same UTC day, but midnight passed locally", kDay + 20h, kDay + 23h, 2h, 0},
        {"different UTC days, same local day", kDay + 23h, kDay + 24h + 2h, -5h, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::ManualClock clock;
        clock.SetLocalOffset(c.localOffset);
        RewardedAdState ads;
        ads.noOfAdsShownInADay = 3;
        // The stamp is stored as UTC text, and the offset matters only when the count is asked
        // for.
        ads.lastAdSeen = Dravik::Utils::DateTimeParser::GetDateTimeString(c.lastAd);
        clock.SetUtcNow(c.now);
        EXPECT_EQ(ads.GetNoOfAdsShown(&clock), c.count);
    }
}

TEST(AdStateTest, StartRepairsStampsInTheFutureOrTooOld)
{
    struct Case
    {
        const char* name;
        std::string stamp;
        bool repaired;
    };
    // Ten minutes in seconds, so the limit of two intervals is 20 minutes: a stamp 21 minutes old
    // is replaced and one 19 minutes old is kept.
    const float interval = 600.0f;
    const Case cases[] = {
        {"missing", "", true},
        {"an hour in the future", Dravik::Utils::DateTimeParser::GetDateTimeString(kDay + 1h), true},
        {"older than two intervals", Dravik::Utils::DateTimeParser::GetDateTimeString(kDay - 21min), true},
        {"within two intervals", Dravik::Utils::DateTimeParser::GetDateTimeString(kDay - 19min), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::ManualClock clock;
        clock.SetUtcNow(kDay);
        RewardedAdState ads;
        ads.lastAdSeen = c.stamp;
        ads.SetFirstTimeLogin(interval, &clock);
        // The crate ad gets the same stamp, interval and clock, which holds both records to one
        // rule.
        CrateAdState crate;
        crate.lastAdSeen = c.stamp;
        crate.SetFirstTimeLogin(interval, &clock);
        // A repaired stamp lands one interval before the clock's time, here 23:50 on the 30th.
        const auto expected = c.repaired ? kDay - 10min : Dravik::Utils::DateTimeParser::Parse(ads.lastAdSeen);
        EXPECT_EQ(ads.GetLastAdSeen(), expected);
        EXPECT_EQ(crate.GetLastAdSeen(), expected);
    }
}

TEST(AdStateTest, SeeingAnAdCountsAndStamps)
{
    engine::ManualClock clock;
    clock.SetUtcNow(kDay + 8h);
    RewardedAdState ads;
    // Gives the record a valid stamp before any ad is seen: one minute before 08:00, on the same
    // day, so the count isn't restarted by a change of date.
    ads.SetFirstTimeLogin(60.0f, &clock);
    ads.SetLastAdSeen(&clock);
    // The clock hasn't moved, so two ads at the same moment must still count as two.
    ads.SetLastAdSeen(&clock);
    EXPECT_EQ(ads.GetNoOfAdsShown(&clock), 2);
    EXPECT_EQ(ads.GetLastAdSeen(), kDay + 8h);
    const RewardedAdState loaded = RewardedAdState::FromJson(ads.ToJson());
    EXPECT_EQ(loaded.noOfAdsShownInADay, 2);
    EXPECT_EQ(loaded.lastAdSeen, ads.lastAdSeen);
}
} // namespace
