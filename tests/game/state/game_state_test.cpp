/*
 * Checks the saved form of the whole game state: its starting values, the names and order of its
 * fields, and what loading gives back. Populated fills a state from the small definitions in
 * TinyGame, and three tests build on it: one loads its text unchanged, one loads it with no
 * definitions registered, and one damages it first. The definitions must outlive the states that
 * point at them, so each test creates its TinyGame before the state. The last test follows an old
 * planet value through loading, clearing and saving again.
 */
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Dravik::State;
using tiny::TinyGame;

TEST(GameStateTest, NewStateHasTheNewGameValues)
{
    GameState state;
    EXPECT_EQ(state.Version, 0);
    EXPECT_EQ(state.Rank, 1);
    // The loop variable is a float, so each of these is compared exactly with the neutral factor
    // one.
    for (float multiplier :
         {state.DepositMineRate, state.DepositShipCargo, state.DepositShipSpeed, state.SmelterTime, state.CrafterTime,
          state.OreValue, state.AlloyValue, state.ItemsValue, state.SmelterQuantity, state.CrafterQuantity})
    {
        EXPECT_EQ(multiplier, 1.0f);
    }
    // These two start at zero, unlike the factors above, so they can't join the loop.
    EXPECT_EQ(state.SmelterDouble, 0.0f);
    EXPECT_EQ(state.CrafterDouble, 0.0f);
    EXPECT_EQ(state.IdleTime, 2.0f);
    EXPECT_TRUE(state.ShowRateMe);
    EXPECT_TRUE(state.ShowIntroduction);
    EXPECT_TRUE(state.Deposits.empty());
    // An optional part that has no value is different from one that holds an empty list, and a new
    // state must have the first.
    EXPECT_FALSE(state.Boosts.has_value());
    EXPECT_TRUE(state.Missions.is_null());
    EXPECT_FALSE(state.Tutorials.has_value());
    EXPECT_FALSE(state.Fog.has_value());
    // Minus one means no claim has been made yet; zero would be a valid tick count.
    EXPECT_EQ(state.DailyReward.lastClaimTicks, -1);
    EXPECT_EQ(state.DailyReward.streak, 1);
}

TEST(GameStateTest, WritesEverySavedFieldByNameInOrder)
{
    TinyGame game;
    GameState state;
    // The order is part of the check, not only the names. A field that is added, renamed or moved
    // in the writer has to be changed here as well.
    const std::vector<std::string> expected = {"Version",
                                               "Planet",
                                               "Rank",
                                               "RankUp",
                                               "ExplorerTier",
                                               "DepositMineRate",
                                               "DepositShipCargo",
                                               "DepositShipSpeed",
                                               "Smelter",
                                               "Crafter",
                                               "Smelters",
                                               "Crafters",
                                               "SmelterTime",
                                               "SmeltersTime",
                                               "CrafterTime",
                                               "CraftersTime",
                                               "OreValue",
                                               "AlloyValue",
                                               "ItemsValue",
                                               "SmelterQuantity",
                                               "CrafterQuantity",
                                               "SmelterDouble",
                                               "CrafterDouble",
                                               "SmelterLevel",
                                               "SmeltersLevel",
                                               "CrafterLevel",
                                               "CraftersLevel",
                                               "CrafterModel",
                                               "SmelterModel",
                                               "IndustrialVacuumSealer",
                                               "SmelterPackager",
                                               "CrafterRecycler",
                                               "SmelterRecycler",
                                               "SmeltingSpecialist",
                                               "CraftingSpecialist",
                                               "Wallet",
                                               "Resources",
                                               "Production",
                                               "Deposits",
                                               "Astronauts",
                                               "Research",
                                               "Boosts",
                                               "Missions",
                                               "Store",
                                               "RewardedAd",
                                               "DailyReward",
                                               "CrateAd",
                                               "Tutorials",
                                               "ServerStartTime",
                                               "DeviceStartTime",
                                               "DevicePlayTime",
                                               "ServerPlayTime",
                                               "DeltaTime",
                                               "Mute",
                                               "ShowRateMe",
                                               "ShowIntroduction",
                                               "IdleTime",
                                               "FreeCommonCrates",
                                               "FreeEpicCrates",
                                               "FreeLegendaryCrates",
                                               "RemoveAds",
                                               "SelectedDeposit",
                                               "Fog",
                                               "fogOfWarRoot",
                                               "specialOffersCount",
                                               "_ship",
                                               "_planetValue",
                                               "_planetValueLarge"};
    std::vector<std::string> written;
    // The document needs a name of its own: items() refers back to it, and a temporary in the loop
    // header could be gone before the first step.
    const Json whole = state.ToJson();
    // This relies on Json keeping the order of insertion. With sorted keys "Astronauts" would come
    // before "Version" and the comparison would fail.
    for (const auto& [key, value] : whole.items())
    {
        written.push_back(key);
    }
    EXPECT_EQ(written, expected);

    // The list was empty above, so the fields of a deposit need one real entry to be seen. The id
    // comes first in it, and other parts of the save can refer to the deposit by that id.
    state.Deposits.push_back(std::make_unique<DepositState>(&game.far0, 90, state, glm::vec3(1, 2, 3)));
    const std::vector<std::string> depositFields = {"$id",
                                                    "Position",
                                                    "Angle",
                                                    "Purchased",
                                                    "Active",
                                                    "Transport",
                                                    "Ticks",
                                                    "Mined",
                                                    "MineRateLevel",
                                                    "ShipSpeedLevel",
                                                    "ShipCargoLevel",
                                                    "MineRateX",
                                                    "ShipSpeedX",
                                                    "ShipCargoX",
                                                    "DeployedAstronaut",
                                                    "overdriveEndTrigger",
                                                    "_deposit"};
    // The vector still holds the state's own field names and would otherwise put them in front of
    // the deposit's.
    written.clear();
    const Json withDeposit = state.ToJson();
    for (const auto& [key, value] : withDeposit["Deposits"][0].items())
    {
        written.push_back(key);
    }
    EXPECT_EQ(written, depositFields);
}

// A state with something in every part, for the round trip.
std::unique_ptr<GameState> Populated(TinyGame& game)
{
    auto state = std::make_unique<GameState>();
    GameState& s = *state;
    s.Version = 5;
    s.Planet = 2;
    s.Rank = 7;
    s.ExplorerTier = 1;
    // 0.1 has no exact binary form, so this value shows whether the written decimal text leads
    // back to the same float.
    s.SmelterTime = 0.1f;
    s.SmeltersTime = {5.0f};
    s.Ship = &game.second;
    // This needs a double: a float has steps of 8 at this size and would turn it into 123456792.
    s.Wallet.SoftCurrency = 123456789.25;
    s.Wallet.HardCurrency = 12.5f;
    auto ore = std::make_unique<ResourceOreState>(&game.gold);
    // Amount and the auto flag both differ from their starting values, so a reader that skips
    // either one is noticed.
    ore->SetAmount(42.0);
    ore->SetAuto(true);
    s.Resources.Ores.push_back(std::move(ore));
    s.Resources.Alloys.push_back(std::make_unique<ResourceRecipeState>(&game.steel, "AID"));
    s.Resources.Items.push_back(std::make_unique<ResourceRecipeState>(&game.gear, "IID"));
    s.Resources.Items.back()->SetAmount(3.0);
    // This slot is saved in the middle of a batch, with a recipe, a tick count and the working
    // flag; the crafting slot further down has no recipe and covers the idle case.
    auto slot = std::make_unique<RecipeState>("AID");
    slot->SetRecipe(&game.bronze);
    slot->Ticks = 1234;
    slot->Working = true;
    s.Production.Smelting.push_back(std::move(slot));
    s.Production.Crafting.push_back(std::make_unique<RecipeState>("IID"));
    s.Production.UnlockedAlloys = 2;
    // Deposits are created with the state itself as an argument, so Ship and the factors are set
    // before this line.
    s.Deposits.push_back(std::make_unique<DepositState>(&game.near0, 10, s, glm::vec3(1, 0, 2)));
    s.Deposits.push_back(std::make_unique<DepositState>(&game.far0, 200, s, glm::vec3(-3, 0, 4)));
    // The second ore is used on purpose: a reader that mixes up the order of the stacks would put
    // the amount on the wrong ore. This needs a deposit type with at least two ores.
    s.Deposits[1]->Mined[1].Amount = 9.5;
    s.Deposits[1]->Transport.Ores[0].Amount = 1.5;
    s.Deposits[1]->Transport.Position = 0.25f;
    s.Deposits[1]->MineRateLevel = 4;
    s.Deposits[1]->DeployedAstronaut = 1;
    // The selection is a plain pointer to an object the list owns. Taking the second deposit shows
    // that the reference is followed, since falling back to the first would give a different
    // object.
    s.SelectedDeposit = s.Deposits[1].get();
    for (auto* a : game.Astronauts())
    {
        s.Astronauts.push_back(std::make_unique<AstronautState>(a));
    }
    // Astronaut 1 goes to deposit 1, which agrees with the DeployedAstronaut set on that deposit
    // above; both sides are filled by hand.
    s.Astronauts[1]->Deploy(1);
    s.Astronauts[1]->GainCards(4);
    s.Research.AddToResearchedData(&game.explorer1);
    s.Store.firstLogin = "12/27/2026 10:00:00";
    // The offer settings are passed in with the product and saved with the state, so all three
    // numbers have to come back.
    s.Store.currencyProductStates.push_back(
        std::make_unique<CurrencyState>(&game.relics, Dravik::Data::Store::SpecialOfferConfig(60, 3600, 600)));
    s.Store.currencyProductStates.back()->SetIsSpecialOfferPurchased(true);
    s.Store.noAdsProductState.push_back(std::make_unique<NoAdsState>(&game.noAds));
    s.Store.noAdsProductState.back()->SetIsPurchased(true);
    s.RewardedAd.lastAdSeen = "12/27/2026 11:00:00";
    s.RewardedAd.noOfAdsShownInADay = 4;
    s.CrateAd.lastAdSeen = "12/27/2026 11:30:00";
    // The list has no value until emplace, so it must be created before anything is added to it.
    s.Boosts.emplace();
    s.Boosts->push_back(std::make_unique<BoostState>(&game.hour));
    s.Boosts->back()->Reset = true;
    s.Boosts->back()->Ticks = 123'456'789;
    s.Boosts->push_back(std::make_unique<BoostState>(&game.minute));
    // The two boosts carry different fields, Reset and Ticks on the first and Amount on the
    // second, so swapped entries can't pass.
    s.Boosts->back()->Amount = 3;
    s.Tutorials.emplace();
    s.Tutorials->push_back(std::make_unique<TutorialState>(&game.intro));
    s.Tutorials->back()->IsComplete = true;
    // The flags alternate, so a shifted or reversed list differs from the original only if its
    // length or pattern changes; the round trip compares the text for that.
    s.Fog = std::vector<bool>{true, false, true};
    // A negative value checks that the sign survives.
    s.DeltaTime = -200000;
    s.SetPlanetValueLarge(98765.5);
    return state;
}

// Equal text alone would miss a field that the writer leaves out both times, so the values are
// also checked one by one. In return the text covers fields that have no check of their own here.
TEST(GameStateTest, PopulatedStateSurvivesARoundTripWithSharedReferencesKept)
{
    TinyGame game;
    std::unique_ptr<GameState> original = Populated(game);
    const std::string text = original->ToSaveText();
    std::unique_ptr<GameState> loaded = GameState::FromSaveText(text);

    // A field the reader ignores falls back to its starting value and shows up here, provided
    // Populated gave it another one.
    EXPECT_EQ(loaded->ToSaveText(), text) << "a loaded state writes back the same text";
    ASSERT_EQ(loaded->Deposits.size(), 2u);
    // The addresses are compared, not the contents. A second deposit with equal values would take
    // changes that the list, and so the next save, never sees.
    EXPECT_EQ(loaded->SelectedDeposit, loaded->Deposits[1].get()) << "the selection is the list's object";
    // Definitions aren't rebuilt by loading: the saved key has to lead back to the very object the
    // fixture owns.
    EXPECT_EQ(loaded->Ship, &game.second);
    EXPECT_EQ(loaded->Deposits[0]->Type, &game.near0);
    EXPECT_EQ(loaded->Deposits[1]->Mined[1].Ore, &game.gold);
    EXPECT_EQ(loaded->Deposits[1]->Mined[1].Amount, 9.5);
    EXPECT_EQ(loaded->Deposits[1]->Transport.Ores[0].Ore, &game.iron);
    EXPECT_EQ(loaded->Deposits[1]->Position, glm::vec3(-3, 0, 4));
    EXPECT_EQ(loaded->Resources.Ores[0]->Ore, &game.gold);
    EXPECT_TRUE(loaded->Resources.Ores[0]->Auto());
    EXPECT_EQ(loaded->Resources.Alloys[0]->Recipe, &game.steel);
    EXPECT_EQ(loaded->Resources.Items[0]->Amount(), 3.0);
    EXPECT_EQ(loaded->Production.Smelting[0]->Recipe(), &game.bronze);
    // The slot saved without a recipe must come back idle and not pick up the smelting slot's
    // recipe.
    EXPECT_FALSE(loaded->Production.Crafting[0]->Active());
    EXPECT_EQ(loaded->Astronauts[1]->Astronaut, &game.pilot);
    EXPECT_EQ(loaded->Astronauts[1]->AssociatedDepositNumber(), 1);
    EXPECT_EQ(loaded->Astronauts[1]->CardsOwned(), 4);
    EXPECT_TRUE(loaded->Research.Contains(&game.explorer1));
    // The negative check makes sure that Contains doesn't simply accept every node.
    EXPECT_FALSE(loaded->Research.Contains(&game.root));
    EXPECT_EQ(loaded->Tutorials->at(0)->Data, &game.intro);
    ASSERT_EQ(loaded->Store.CurrencyProductStates().size(), 1u);
    EXPECT_EQ(loaded->Store.CurrencyProductStates()[0]->Product(), &game.relics);
    EXPECT_TRUE(loaded->Store.CurrencyProductStates()[0]->IsSpecialOfferPurchased());
    // This compares the values of the settings, since the loaded state holds its own.
    EXPECT_EQ(loaded->Store.CurrencyProductStates()[0]->SpecialOfferConfig(),
              Dravik::Data::Store::SpecialOfferConfig(60, 3600, 600));
    EXPECT_TRUE(loaded->Store.NoAdsProductState()[0]->IsPurchased());
    EXPECT_EQ(loaded->Store.firstLogin, "12/27/2026 10:00:00");
    EXPECT_EQ(loaded->RewardedAd.noOfAdsShownInADay, 4);
    EXPECT_EQ(loaded->RewardedAd.lastAdSeen, "12/27/2026 11:00:00");
    EXPECT_EQ(loaded->CrateAd.lastAdSeen, "12/27/2026 11:30:00");
    ASSERT_TRUE(loaded->Boosts.has_value());
    ASSERT_EQ(loaded->Boosts->size(), 2u);
    EXPECT_EQ(loaded->Boosts->at(0)->Type, &game.hour);
    EXPECT_TRUE(loaded->Boosts->at(0)->Reset);
    EXPECT_EQ(loaded->Boosts->at(0)->Ticks, 123'456'789);
    EXPECT_EQ(loaded->Boosts->at(1)->Type, &game.minute);
    EXPECT_EQ(loaded->Boosts->at(1)->Amount, 3);
    EXPECT_EQ(loaded->Wallet.SoftCurrency, 123456789.25);
    // An exact comparison is meant here; one with a tolerance would hide lost digits.
    EXPECT_EQ(loaded->SmelterTime, 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(loaded->DeltaTime, -200000);
    EXPECT_EQ(loaded->PlanetValueLarge(), 98765.5);
}

// Missing definitions are not treated as damage: the load succeeds, the pointers are null and the
// saved keys stay as text.
TEST(GameStateTest, RecordsReadWithoutASerializerLeaveTheirReferencesEmpty)
{
    std::string text;
    {
        TinyGame game;
        text = Populated(game)->ToSaveText();
    }
    TinyGame unregistered(false);
    std::unique_ptr<GameState> loaded = GameState::FromSaveText(text);
    EXPECT_EQ(loaded->Ship, nullptr);
    EXPECT_EQ(loaded->Deposits[0]->Type, nullptr);
    EXPECT_EQ(loaded->Astronauts[0]->Astronaut, nullptr);
    // If the key were dropped along with the pointer, saving once in this condition would lose the
    // deposit's type for good.
    EXPECT_EQ(loaded->Deposits[0]->_deposit, "DID#1") << "the text is kept for the next save";
    EXPECT_EQ(loaded->Store.CurrencyProductStates()[0]->Product(), nullptr);
    EXPECT_EQ(loaded->Store.CurrencyProductStates()[0]->ProductPrefix(), "CPID#1");
}

// Each case changes one thing in a save that is otherwise good, so a failure to load can be put
// down to that change.
TEST(GameStateTest, DamagedTextsFailInsteadOfLoadingWrongValues)
{
    TinyGame game;
    const Json good = Populated(game)->ToJson();
    struct Case
    {
        const char* name;
        std::function<void(Json&)> damage;
    };
    // The first cases are values that a plain conversion would accept and change: 1.5 would become
    // planet 1, and 1e300 fits neither a 32-bit integer, which ends at 2147483647, nor a float,
    // which ends near 3.4e38. The flag case holds the number 1, which in JSON is not the same as
    // true.
    const Case cases[] = {
        {"text where a number belongs", [](Json& j) { j["Rank"] = "seven"; }},
        {"number beyond 32 bits", [](Json& j) { j["Rank"] = 1e300; }},
        {"fraction for a whole number", [](Json& j) { j["Planet"] = 1.5; }},
        {"float beyond single precision", [](Json& j) { j["IdleTime"] = 1e300; }},
        {"number for a flag", [](Json& j) { j["RankUp"] = 1; }},
        {"selection naming no saved object",
         [](Json& j) {
             // The reference is well formed but leads nowhere. The case counts on the populated
             // state not using the id 99.
             j["SelectedDeposit"] = Json{{"$ref", "99"}};
         }},
        {"selection naming an astronaut",
         [](Json& j) {
             // The id exists, but its object is of another type. Taking it as a deposit would read
             // an astronaut's memory through the wrong type, so finding the id isn't enough.
             j["SelectedDeposit"] = Json{{"$ref", j["Astronauts"][0]["$id"]}};
         }},
        {"a deposit listed twice",
         [](Json& j) {
             // The list owns its deposits one by one. Two entries for the same object would give
             // it two owners and delete it twice.
             j["Deposits"].push_back(Json{{"$ref", j["Deposits"][0]["$id"]}});
         }},
        {"an id used twice", [](Json& j) { j["Astronauts"][0]["$id"] = j["Deposits"][0]["$id"]; }},
        {"unknown reference key", [](Json& j) { j["_ship"] = "XID#1"; }},
        {"unreadable reference index", [](Json& j) { j["Deposits"][0]["_deposit"] = "DID#one"; }},
        {"record that is not an object", [](Json& j) { j["Wallet"] = 5; }},
        {"list that is not a list", [](Json& j) { j["Deposits"] = "none"; }},
        {"ore stack that is not an object", [](Json& j) { j["Deposits"][0]["Mined"][0] = 3; }},
        {"not an object at all", [](Json& j) { j = Json::array(); }},
        {"nesting far deeper than any record",
         [](Json& j)
         {
             // The loop wraps the empty array 100 times, which gives 101 arrays inside one
             // another.
             Json deep = Json::array();
             for (int i = 0; i < 100; ++i)
             {
                 // Json::array makes the wrapping explicit; plain braces around a single Json
                 // value may be taken as a copy, and the depth would then not grow.
                 deep = Json::array({deep});
             }
             j["Store"] = deep;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the damage of earlier cases out of later ones.
        Json damaged = good;
        c.damage(damaged);
        // The damaged document goes through text again, so the parser and the reader both take
        // part, and an exception from either counts. A case that loads is reported by its trace
        // name and the remaining ones still run.
        EXPECT_ANY_THROW(GameState::FromSaveText(damaged.dump()));
    }
    // The first 100 characters end inside the outermost object, so its closing brace is missing.
    EXPECT_ANY_THROW(GameState::FromSaveText(good.dump().substr(0, 100))) << "cut-off JSON";
}

TEST(GameStateTest, LegacyPlanetValueMovesOverOnceAndStaysClearedAfterTravel)
{
    struct Case
    {
        float legacy;
        double large;
        double expected;
    };
    // With 1234.5 in the old field and 0 in the new one, the old value is taken. With 77 in the
    // new one, that wins and the old value is ignored. With both at 0 the result stays 0. The
    // number 1234.5 is exact as a float, so it equals its double.
    const Case cases[] = {{1234.5f, 0.0, 1234.5}, {1234.5f, 77.0, 77.0}, {0.0f, 0.0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.legacy) + " / " + std::to_string(c.large));
        GameState saved;
        // Both fields are written directly, because this pair has to reach the save exactly as an
        // old game would have left it.
        saved._planetValue = c.legacy;
        saved._planetValueLarge = c.large;
        auto loaded = GameState::FromSaveText(saved.ToSaveText());
        EXPECT_EQ(loaded->PlanetValueLarge(), c.expected);
        // After this the new field is 0 again, the same condition in which the first case took
        // over the old value. The old field must therefore be empty by now.
        loaded->SetPlanetValueLarge(0.0); // planet travel
        EXPECT_EQ(loaded->PlanetValueLarge(), 0.0) << "the old value never comes back";
        // Saving and loading once more gives the takeover a second chance to run, and it must find
        // nothing to move.
        EXPECT_EQ(GameState::FromSaveText(loaded->ToSaveText())->PlanetValueLarge(), 0.0);
    }
}
} // namespace
