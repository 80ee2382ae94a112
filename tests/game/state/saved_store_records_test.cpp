// The store and ad records inside a whole save: a save with store, ad and crate-ad content from before these
// records were typed (tests/fixtures/game/store_save.json) loads to its values and is written back as it was read;
// a damaged record costs that record only.
#include "engine/core/log.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/save/index_serializer.h"
#include "game/state/game_state.h"
#include "game/state/store_products.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{
using namespace store_test;
using namespace Dravik::State;

// The bytes are taken as they are, since the round trip below is checked against this exact text.
// An unreadable file shows up as an empty result, not as an exception from here.
std::string FixtureSave()
{
    std::ifstream in(std::string(OREBIT_FIXTURES_DIR) + "/game/store_save.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The products in the lists the fixture's references were written against.
class SavedStoreRecordsTest : public ::testing::Test
{
protected:
    // Clears the registry first, then fills the config lists, and only then hands those lists to
    // the serializer, so each key is registered with its products already in place. The order
    // inside a list matters too: a saved reference is a key and a position counted from one, so
    // CPID#2 means CashPack and swapping the two currency products would make the fixture load the
    // wrong ones.
    SavedStoreRecordsTest()
    {
        Corvane::Services::ServiceLocator::Reset();
        config.SetShips({&ship});
        config.SetCurrencyProduct(
            {&Product<CurrencyProductData>("RelicPack"), &Product<CurrencyProductData>("CashPack")});
        config.SetPackagesProduct(
            {&Product<PackageProductData>("StarterPackage"), &Product<PackageProductData>("EpicPackage")});
        config.SetFreeRelicsProduct({&Product<FreeRelicsProductData>("FreeRelics")});
        config.SetSciencePointsProduct({&Product<SciencePointsProductData>("SciencePack")});
        config.SetAstronautProduct({&Product<AstronautProductData>("AstronautCards")});
        config.SetSLAstronautProduct({&Product<SLAstronautPackageData>("SLPackage")});
        config.SetNoAdsProduct({&Product<NoAdsData>("NoAds")});
        // The keys are part of the save format. Each must match the prefix used in the fixture, or
        // the references of that family no longer resolve.
        serializer.Register<Dravik::Data::ShipData>("SID", config.Ships());
        serializer.Register<CurrencyProductData>("CPID", config.CurrencyProduct());
        serializer.Register<PackageProductData>("PPID", config.PackagesProduct());
        serializer.Register<FreeRelicsProductData>("FRPID", config.FreeRelicsProduct());
        serializer.Register<SciencePointsProductData>("SPPID", config.SciencePointsProduct());
        serializer.Register<AstronautProductData>("APID", config.AstronautProduct());
        serializer.Register<SLAstronautPackageData>("SLAPID", config.SLAstronautProduct());
        serializer.Register<NoAdsData>("NADID", config.NoAdsProduct());
        // Registered under the interface type with a pointer to a member of this fixture, so the
        // registry doesn't own it and must not outlive the test with it.
        Corvane::Services::ServiceLocator::Instance().RegisterInstance<Dravik::Data::Serializer::ISerializer>(
            &serializer);
    }
    // The destructor body runs before the members are destroyed, so the registry has let go of the
    // serializer by the time it dies.
    ~SavedStoreRecordsTest() override { Corvane::Services::ServiceLocator::Reset(); }

    // A reference into the product database shared by the whole program, which is why the load can
    // be checked by comparing addresses. Member initializers run before the constructor body, so
    // it is ready when the ship list is set.
    Dravik::Data::ShipData& ship = Products().Get<Dravik::Data::ShipData>("FastShipData");
    Dravik::Data::GameConfig config;
    Dravik::Data::Serializer::IndexSerializer serializer;
};

TEST_F(SavedStoreRecordsTest, SaveFromBeforeTheTypedRecordsLoadsToItsValuesAndIsWrittenBackUnchanged)
{
    const std::string text = FixtureSave();
    ASSERT_FALSE(text.empty()) << "tests/fixtures/game/store_save.json is missing";
    // Needs the serializer registered by the fixture, because product and ship references are
    // resolved during the load.
    std::unique_ptr<GameState> state = GameState::FromSaveText(text);

    // Not const, since the re-link at the end of the test changes this same store inside the
    // state.
    StoreState& store = state->Store;
    EXPECT_EQ(store.firstLogin, "03/14/2026 09:30:00");
    ASSERT_EQ(store.CurrencyProductStates().size(), 2u);
    // Compares addresses, not contents: the state has to point at the shared product itself, not
    // at an equal one.
    EXPECT_EQ(store.CurrencyProductStates()[1]->Product(), &Product<CurrencyProductData>("CashPack"));
    EXPECT_TRUE(store.CurrencyProductStates()[1]->IsSpecialOfferPurchased());
    EXPECT_EQ(store.CurrencyProductStates()[1]->LastTimeSpecialOfferActiveText(), "03/14/2026 08:15:00");
    // A product that was not activated reads back as the zero date, not as the time of the load.
    EXPECT_EQ(store.CurrencyProductStates()[0]->TimeOfActivation(), ProductState::ZeroDateTime());
    ASSERT_EQ(store.PackageProductState().size(), 2u);
    EXPECT_EQ(store.PackageProductState()[0]->Product(), &Product<PackageProductData>("StarterPackage"));
    EXPECT_TRUE(store.PackageProductState()[0]->IsPurchased());
    // The two packages carry opposite values here, so flags that were swapped between records or
    // filled with one default would be noticed.
    EXPECT_FALSE(store.PackageProductState()[0]->IsPackageShownInStore());
    EXPECT_TRUE(store.PackageProductState()[1]->IsPackageShownInStore());
    EXPECT_FALSE(store.PackageProductState()[1]->HasPopupShown());
    EXPECT_EQ(store.PackageProductState()[1]->TimeOfActivationText(), "03/14/2026 09:00:00");
    ASSERT_EQ(store.FreeRelicsStates().size(), 1u);
    EXPECT_EQ(store.FreeRelicsStates()[0]->Amount(), 5) << "the rolled amount is kept, not rolled again";
    // The offer timing comes back from the save as three numbers and is compared as one value.
    EXPECT_EQ(store.FreeRelicsStates()[0]->SpecialOfferConfig(), SpecialOfferConfig(60, 3600, 600));
    ASSERT_EQ(store.SciencePointsStates().size(), 1u);
    EXPECT_EQ(store.SciencePointsStates()[0]->Product(), &Product<SciencePointsProductData>("SciencePack"));
    ASSERT_EQ(store.AstronautProductStates().size(), 1u);
    EXPECT_EQ(store.AstronautProductStates()[0]->AstronautNumber(), 1);
    ASSERT_EQ(store.SLAstronautPackageStates().size(), 1u);
    EXPECT_EQ(store.SLAstronautPackageStates()[0]->Product(), &Product<SLAstronautPackageData>("SLPackage"));
    EXPECT_TRUE(store.SLAstronautPackageStates()[0]->IsPackageShownInStore());
    EXPECT_TRUE(store.SLAstronautPackageStates()[0]->IsSpecialOfferShownOnce());
    ASSERT_EQ(store.NoAdsProductState().size(), 1u);
    EXPECT_TRUE(store.NoAdsProductState()[0]->IsPurchased());
    EXPECT_EQ(store.NoAdsProductState()[0]->Product(), nullptr) << "no-ads is re-linked by ReInitStore only";
    EXPECT_EQ(state->RewardedAd.lastAdSeen, "03/14/2026 09:55:00");
    EXPECT_EQ(state->RewardedAd.noOfAdsShownInADay, 2);
    EXPECT_EQ(state->CrateAd.lastAdSeen, "03/14/2026 10:05:00");
    EXPECT_EQ(state->Rank, 3);
    EXPECT_EQ(state->Ship, &ship);

    // Checked before ReInitStore, so the text shows the effect of loading alone, with the no-ads
    // product still unlinked.
    EXPECT_EQ(state->ToSaveText(), text) << "written back byte for byte";

    // Links the states to the products of the config. The no-ads pointer goes from null to its
    // product here, while the purchased flag read from the save has to stay.
    store.ReInitStore(config);
    EXPECT_EQ(store.NoAdsProductState()[0]->Product(), &Product<NoAdsData>("NoAds"));
    EXPECT_TRUE(store.PackageProductState()[0]->IsPurchased()) << "the re-link keeps the saved flags";
}

TEST_F(SavedStoreRecordsTest, RecordsNoSystemHasTouchedAreSavedAsEmptyObjectsAndLoadQuietly)
{
    // No InitStore and no ad calls, so the three records still hold what their constructors gave
    // them.
    GameState fresh;
    const Json written = fresh.ToJson();
    for (const char* name : {"Store", "RewardedAd", "CrateAd"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(written[name], Json::object());
    }
    engine::LogCapture log;
    std::unique_ptr<GameState> loaded = GameState::FromSaveText(written.dump());
    // Counts warnings from the entire load, so this also fails if some other part of a new state
    // can't read back what it wrote.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "an empty record is a new one, not a damaged one";
    // Saving the loaded state must give the same text again, so an empty object stays an empty
    // object over repeated saves.
    EXPECT_EQ(loaded->ToSaveText(), written.dump());

    // One stamp is enough for the whole record to be written.
    loaded->CrateAd.lastAdSeen = "03/14/2026 10:05:00";
    EXPECT_EQ(loaded->ToJson()["CrateAd"], Json({{"lastAdSeen", "03/14/2026 10:05:00"}}));
    loaded->Store.firstLogin = "03/14/2026 09:30:00";
    // Once the first login is set, the state no longer shortens the store to an empty object but
    // writes what the store itself produces, empty product lists included.
    EXPECT_EQ(loaded->ToJson()["Store"], loaded->Store.ToJson());
}

// The record is the unit of loss. One bad value deep inside the store, such as the text "yes" for
// a purchased flag, drops the whole store and not just that product, while the two ad records come
// through untouched.
TEST_F(SavedStoreRecordsTest, DamagedRecordLoadsAsANewOneAndTheRestOfTheSaveSurvives)
{
    const Json good = Json::parse(FixtureSave());
    struct Case
    {
        const char* name;
        // Serves twice: as the name expected in the warning and as the key expected to be written
        // back empty.
        const char* record; // the record that is lost
        // Changes a parsed copy of the good save, which is then turned back into text, so the
        // damage is always in the values and not in the JSON syntax.
        std::function<void(Json&)> damage;
    };
    const Case cases[] = {
        {"missing store", "Store", [](Json& j) { j.erase("Store"); }},
        {"store that is a number", "Store", [](Json& j) { j["Store"] = 5; }},
        {"store that is a list", "Store", [](Json& j) { j["Store"] = Json::array(); }},
        {"product list that is a text", "Store", [](Json& j) { j["Store"]["currencyProductStates"] = "none"; }},
        {"product state that is a number", "Store", [](Json& j) { j["Store"]["packageProductState"][0] = 3; }},
        {"text for a flag", "Store", [](Json& j) { j["Store"]["packageProductState"][0]["_isPurchased"] = "yes"; }},
        {"text for the rolled amount", "Store",
         [](Json& j) { j["Store"]["freeRelicsStates"][0]["_freeRelicsAmount"] = "five"; }},
        {"offer timing that is a list", "Store",
         [](Json& j) { j["Store"]["sciencePointsStates"][0]["_specialOfferConfig"] = Json::array(); }},
        {"product reference of an unknown family", "Store",
         [](Json& j) { j["Store"]["currencyProductStates"][0]["_productPrefix"] = "XID#1"; }},
        {"product reference with an unreadable index", "Store",
         [](Json& j) { j["Store"]["currencyProductStates"][0]["_productPrefix"] = "CPID#one"; }},
        {"number for the first login", "Store", [](Json& j) { j["Store"]["firstLogin"] = 20260314; }},
        {"missing rewarded-ad record", "RewardedAd", [](Json& j) { j.erase("RewardedAd"); }},
        {"rewarded-ad record that is a text", "RewardedAd", [](Json& j) { j["RewardedAd"] = "seen"; }},
        {"fraction for the ad count", "RewardedAd", [](Json& j) { j["RewardedAd"]["noOfAdsShownInADay"] = 1.5; }},
        {"crate-ad record that is a list", "CrateAd", [](Json& j) { j["CrateAd"] = Json::array({1}); }},
        {"number for the crate-ad stamp", "CrateAd", [](Json& j) { j["CrateAd"]["lastAdSeen"] = 7; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new copy per case, so exactly one record is damaged each time.
        Json damaged = good;
        c.damage(damaged);
        // Has to be alive during the load to see its warnings.
        engine::LogCapture log;
        // Kept outside the macro, whose statement has its own scope, so the checks below can use
        // the loaded state.
        std::unique_ptr<GameState> state;
        ASSERT_NO_THROW(state = GameState::FromSaveText(damaged.dump()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.record)) << "the lost record is named in the log";

        const Json written = state->ToJson();
        // Goes over the three records in each case, so damage that spreads from one record to
        // another is caught as well as a record that wasn't reset.
        for (const char* record : {"Store", "RewardedAd", "CrateAd"})
        {
            SCOPED_TRACE(record);
            // One side is turned into a std::string because comparing two char pointers would
            // compare addresses. For a case that damages CrateAd, this expects an empty object
            // there and the fixture's own values for Store and RewardedAd.
            const Json expected = std::string(record) == c.record ? Json::object() : good[record];
            EXPECT_EQ(written[record], expected);
        }
        // These three values lie outside the damaged records and come from the fixture, so a load
        // that gave up and started a new game would fail here.
        EXPECT_EQ(state->Rank, 3) << "the rest of the save is kept";
        EXPECT_EQ(state->Wallet.HardCurrency, 65.0f);
        EXPECT_TRUE(state->RemoveAds);
    }
}
} // namespace
