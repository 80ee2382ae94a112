/*
 * Loads asset databases from a fixture folder and from files written on the spot, then checks
 * lookups, reference binding, error messages and refused calls. The order of use is the same
 * throughout: register types and families, set the root, load once, then look up. Cases that must
 * fail build a database of their own, because a load either succeeds as a whole or leaves nothing
 * behind.
 */
#include "engine/assets/asset_database.h"
#include "engine/device/temp_folder.h"
#include "test_assets.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace
{
using namespace testing_assets;
using testing_device::TempFolder;
using testing_device::WriteText;

std::filesystem::path GoodFixture() { return std::filesystem::path(OREBIT_FIXTURES_DIR) / "assets" / "good"; }

class AssetDatabaseTest : public ::testing::Test
{
protected:
    // Only the wiring is shared; each test sets the root and loads by itself, since some need the
    // database before loading.
    AssetDatabaseTest() { Wire(database); }
    engine::AssetDatabase database;
};

TEST_F(AssetDatabaseTest, LoadsFilesAndFoldersAndBindsReferencesAcrossFamilies)
{
    database.SetRoot(GoodFixture());
    database.Load();

    OreData& copper = database.Get<OreData>("Copper");
    OreData& tin = database.Get<OreData>("Tin"); // single record in ores/, named by its file
    AlloyData& bronze = database.Get<AlloyData>("Bronze");
    EXPECT_EQ(copper.price, 1.5);
    EXPECT_EQ(copper.tags, (std::vector<std::string>{"soft", "red"}));
    EXPECT_EQ(tin.price, 2.25);
    EXPECT_EQ(tin.Type(), "OreData");
    EXPECT_EQ(database.Get<OreData>("Iron").tier, 2);
    EXPECT_EQ(tin.tier, 1);

    // Copper refers forward to an alloy from a family read after it.
    EXPECT_EQ(copper.upgrade.Get(), &bronze);
    EXPECT_FALSE(database.Get<OreData>("Iron").upgrade) << "an absent optional reference stays empty";
    ASSERT_EQ(bronze.ingredients.size(), 2u);
    // References are compared by address: a bound reference leads to the very object the database
    // hands out, not to a copy.
    EXPECT_EQ(bronze.ingredients[0].ore.Get(), &copper);
    EXPECT_EQ(bronze.ingredients[1].ore.Get(), &tin);
    EXPECT_EQ(bronze.ingredients[1].amount, 1);
    EXPECT_EQ(bronze.best.Get(), &tin);
    ASSERT_EQ(bronze.sources.size(), 3u);
    EXPECT_EQ(bronze.sources[2].Get(), database.Find<OreData>("Iron"));

    std::vector<OreData*> ores = database.All<OreData>();
    ASSERT_EQ(ores.size(), 3u);
    EXPECT_EQ(ores[0]->Name(), "Copper");
    EXPECT_EQ(ores[1]->Name(), "Iron");
    EXPECT_EQ(ores[2], &tin) << "the single file comes after the family file";
    // Three ores, one alloy and two boosts.
    EXPECT_EQ(database.Count(), 6u);
}

TEST_F(AssetDatabaseTest, RecordsAreCreatedByTheirTypeTagAndLookedUpByType)
{
    database.SetRoot(GoodFixture());
    database.Load();

    std::vector<BoostData*> boosts = database.All<BoostData>();
    ASSERT_EQ(boosts.size(), 2u);
    EXPECT_EQ(boosts[0]->Type(), "SpeedBoost");
    // The result depends on the class created from the tag: this one multiplies, so 10 becoming 25
    // means a factor of 2.5. The price boost below adds, so 10 becoming 110 means a bonus of 100.
    EXPECT_EQ(boosts[0]->Execute(10), 25);
    EXPECT_EQ(boosts[1]->Type(), "PriceBoost");
    EXPECT_EQ(boosts[1]->Execute(10), 110);
    EXPECT_EQ(boosts[1]->duration, 60.5f);
    // An asset can be found through any of its base types, and the pointer is the same one that
    // All returned.
    EXPECT_EQ(database.Find<engine::Asset>("GoldenHour"), boosts[1]);

    // Find answers a wrong type or an unknown name with null, whereas Get throws for both, as the
    // cases below show.
    EXPECT_EQ(database.Find<SpeedBoost>("GoldenHour"), nullptr);
    EXPECT_EQ(database.Find("Nothing"), nullptr);
    struct Case
    {
        const char* what;
        // The lookup is wrapped so that it runs inside the try block of its own case.
        std::function<void()> lookup;
        std::string fragment;
    };
    const Case cases[] = {
        {"wrong type", [&] { database.Get<SpeedBoost>("GoldenHour"); },
         "'GoldenHour' is a PriceBoost, not a SpeedBoost"},
        {"unknown name", [&] { database.Get<OreData>("Gold"); }, "Gold"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            c.lookup();
            // Reached only when the lookup did not throw.
            ADD_FAILURE() << "no error";
        }
        catch (const engine::MissingKeyError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
}

TEST_F(AssetDatabaseTest, BadDataStopsLoadingWithOneMessageNamingFileAndField)
{
    // A minimal set that would load. Each case changes one file, so the error it gets can come
    // only from that change.
    const std::map<std::string, std::string> valid = {
        {"ores.json", R"([{"name": "Copper", "price": 1}])"},
        {"alloys.json", R"([{"name": "Bronze", "ingredients": [], "best": "Copper", "sources": []}])"},
        {"boosts.json", "[]"},
    };
    struct Case
    {
        const char* what;
        std::map<std::string, std::string> files; // replaces the valid file of the same name; "" removes it
        // All of these must occur in the one message that the load throws.
        std::vector<std::string> fragments;
    };
    // Paths in the messages count from zero and run from the record down to the value: in
    // '[0].ingredients[1].amount' the first alloy's second ingredient lacks its amount. Errors
    // about references name the field that holds the reference, not the asset it points to.
    const Case cases[] = {
        {"missing required field",
         {{"ores.json", R"([{"name": "Copper"}])"}},
         {"ores.json: field '[0].price' is missing", "'Copper'"}},
        {"wrong field type",
         {{"ores.json", R"([{"name": "Copper", "price": "cheap"}])"}},
         {"ores.json: field '[0].price' must be a number, got \"cheap\""}},
        {"whole number expected",
         {{"ores.json", R"([{"name": "Copper", "price": 1, "tier": 1.5}])"}},
         {"field '[0].tier' must be a whole number"}},
        {"integer out of range",
         {{"ores.json", R"([{"name": "Copper", "price": 1, "tier": 3000000000}])"}},
         {"field '[0].tier' is out of range"}},
        {"bad list element",
         {{"ores.json", R"([{"name": "Copper", "price": 1, "tags": ["a", 2]}])"}},
         {"field '[0].tags[1]' must be a text"}},
        {"field inside a nested list",
         {{"alloys.json",
           R"([{"name": "Bronze", "ingredients": [{"ore": "Copper", "amount": 1}, {"ore": "Copper"}], "best": "Copper", "sources": []}])"}},
         {"alloys.json: field '[0].ingredients[1].amount' is missing"}},
        {"unknown type",
         {{"boosts.json", R"([{"name": "Warp", "type": "WarpBoost"}])"}},
         {"boosts.json: field '[0].type' names unknown type 'WarpBoost'"}},
        {"type required without a default",
         {{"boosts.json", R"([{"name": "Warp", "duration": 1}])"}},
         {"boosts.json: field '[0].type' is missing"}},
        {"missing name", {{"ores.json", R"([{"price": 1}])"}}, {"ores.json: field '[0].name' is missing"}},
        {"duplicate name in a folder file",
         {{"ores/Copper.json", R"({"price": 2})"}},
         {"Copper.json: field 'name' repeats the asset name 'Copper', already used in", "ores.json"}},
        {"duplicate name across families",
         {{"boosts.json", R"([{"name": "Bronze", "type": "PriceBoost", "duration": 1, "bonus": 1}])"}},
         {"boosts.json: field '[0].name' repeats the asset name 'Bronze'"}},
        {"reference to nothing",
         {{"ores.json", R"([{"name": "Copper", "price": 1, "upgrade": "Steel"}])"}},
         {"ores.json: field '[0].upgrade' names asset 'Steel', which does not exist"}},
        {"reference to the wrong type",
         {{"alloys.json", R"([{"name": "Bronze", "ingredients": [], "best": "Bronze", "sources": []}])"}},
         {"alloys.json: field '[0].best' names asset 'Bronze' of type AlloyData, which is not a OreData"}},
        {"reference not a name",
         {{"alloys.json", R"([{"name": "Bronze", "ingredients": [], "best": 7, "sources": []}])"}},
         {"alloys.json: field '[0].best' must be an asset name, got 7"}},
        {"bad reference in a list",
         {{"alloys.json",
           R"([{"name": "Bronze", "ingredients": [], "best": "Copper", "sources": ["Copper", "Zinc"]}])"}},
         {"field '[0].sources[1]' names asset 'Zinc'"}},
        {"record not an object", {{"ores.json", "[5]"}}, {"ores.json: field '[0]' must be an object"}},
        {"not json", {{"ores.json", R"([{"name": "Copper",)"}}, {"ores.json: not valid JSON"}},
        {"neither record nor list", {{"ores.json", "\"Copper\""}}, {"ores.json: must hold a record or a list"}},
        {"family missing", {{"boosts.json", ""}}, {"boosts.json: missing", "asset family 'boosts'"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no file from the case before can be picked up.
        TempFolder folder;
        std::map<std::string, std::string> files = valid;
        for (const auto& [name, text] : c.files)
        {
            // Replaces a valid file or adds another: "ores/Copper.json" lands beside ores.json,
            // which still holds a Copper, and so creates the duplicate.
            files[name] = text;
        }
        for (const auto& [name, text] : files)
        {
            // An empty text means the file is not written, which is how the missing family case
            // removes boosts.json.
            if (!text.empty())
            {
                // Needed for names with a folder in them, such as ores/Copper.json.
                std::filesystem::create_directories((folder.Path() / name).parent_path());
                WriteText(folder.Path() / name, text);
            }
        }
        engine::AssetDatabase db;
        Wire(db);
        db.SetRoot(folder.Path());
        try
        {
            db.Load();
            ADD_FAILURE() << "loaded without an error";
        }
        catch (const engine::DataError& error)
        {
            for (const std::string& fragment : c.fragments)
            {
                EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
                    << "message: " << error.what() << "\nexpected: " << fragment;
            }
        }
        EXPECT_EQ(db.Count(), 0u) << "a failed load keeps nothing";
        // Copper is a sound record in many of these cases, for example when only boosts.json is
        // missing, and still must not be found.
        EXPECT_EQ(db.Find("Copper"), nullptr);
        EXPECT_FALSE(db.Loaded());
    }
}

// Readers often read a reference into a local and copy it into a growing list; the copies must be bound too.
TEST(AssetReferenceTest, CopiesMadeWhileReadingAreBound)
{
    struct Link : engine::Asset
    {
        std::vector<engine::AssetRef<Link>> next;
    };
    TempFolder folder;
    // The two records refer to each other, so whichever is read first names an asset that does not
    // exist yet.
    WriteText(folder.Path() / "links.json", R"([{"name": "A", "to": "B"}, {"name": "B", "to": "A"}])");
    engine::AssetDatabase db;
    db.Factory().Register<Link>("Link",
                                [](Link& link, const engine::FieldReader& in)
                                {
                                    engine::AssetRef<Link> to;
                                    // The local reference is gone once this reader returns, so
                                    // binding must reach the copies in the list and not only the
                                    // object passed here.
                                    in.Ref("to", to);
                                    for (int i = 0; i < 20; ++i) // enough to move the vector's storage
                                    {
                                        link.next.push_back(to);
                                    }
                                });
    db.AddFamily("links", "Link");
    db.SetRoot(folder.Path());
    db.Load();
    Link& a = db.Get<Link>("A");
    Link& b = db.Get<Link>("B");
    ASSERT_EQ(a.next.size(), 20u);
    // The first and last copies are both checked, because the early ones have been moved as the
    // vector grew and the last ones may not have been.
    EXPECT_EQ(a.next.front().Get(), &b);
    EXPECT_EQ(a.next.back().Get(), &b);
    EXPECT_EQ(b.next[7]->next[3].Get(), &b) << "B to A to B";
}

TEST_F(AssetDatabaseTest, MissingAssetFolderGivesAClearMessage)
{
    TempFolder folder;
    WriteText(folder.Path() / "file", "x");
    // Two ways to have no folder: nothing at the path, and a regular file in its place.
    for (const std::filesystem::path& root : {folder.Path() / "absent", folder.Path() / "file"})
    {
        SCOPED_TRACE(root.string());
        engine::AssetDatabase db;
        // No family is added, so the error must come from the root itself and not from a missing
        // family file.
        db.SetRoot(root);
        try
        {
            db.Load();
            ADD_FAILURE() << "loaded without an error";
        }
        catch (const engine::DataError& error)
        {
            EXPECT_NE(std::string(error.what()).find("asset folder '" + root.string() + "'"), std::string::npos)
                << error.what();
        }
    }
}

TEST(AssetDatabaseRootTest, EnvironmentOverridesTheRepositoryDataFolder)
{
    const char* saved = std::getenv("OREBIT_ASSETS_DIR");
    // Copied at once, because the text getenv points to may be changed by the setenv and unsetenv
    // calls below.
    std::string previous = saved != nullptr ? saved : "";
    struct Case
    {
        const char* value; // nullptr: unset
        std::filesystem::path expected;
    };
    // An empty variable counts as unset, so both of the last two cases fall back to the
    // repository's data folder.
    const Case cases[] = {
        {"/elsewhere/data", "/elsewhere/data"},
        {"", std::filesystem::path(OREBIT_SOURCE_DIR) / "data"},
        {nullptr, std::filesystem::path(OREBIT_SOURCE_DIR) / "data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        if (c.value != nullptr)
        {
            ::setenv("OREBIT_ASSETS_DIR", c.value, 1);
        }
        else
        {
            ::unsetenv("OREBIT_ASSETS_DIR");
        }
        // A new database for each case, so that its root reflects the environment as it is now.
        EXPECT_EQ(engine::AssetDatabase().Root(), c.expected);
    }
    // If the variable was unset at the start, nothing has to be done, because the last case leaves
    // it unset.
    if (saved != nullptr)
    {
        ::setenv("OREBIT_ASSETS_DIR", previous.c_str(), 1);
    }
}

TEST_F(AssetDatabaseTest, MisuseIsRefused)
{
    // The fixture has already registered this type and the family below, so both calls are
    // repeats.
    EXPECT_THROW(database.Factory().Register<OreData>("OreData"), engine::InvalidArgumentError);
    EXPECT_THROW(database.AddFamily("ores"), engine::InvalidArgumentError);

    engine::AssetDatabase unwired;
    unwired.SetRoot(GoodFixture());
    // A family may be added with an unregistered type; the mistake shows only on loading. It is
    // reported as an invalid operation and not as a data error, since the files are fine and the
    // wiring is not.
    unwired.AddFamily("ores", "NoSuchType");
    EXPECT_THROW(unwired.Load(), engine::InvalidOperationError);

    database.SetRoot(GoodFixture());
    database.Load();
    OreData* copper = database.Find<OreData>("Copper");
    // Once loaded, a database can neither load again nor change its root. Either would endanger
    // the pointers and references already handed out, so the refusal must also leave the present
    // assets in place.
    EXPECT_THROW(database.Load(), engine::InvalidOperationError);
    EXPECT_THROW(database.SetRoot("/tmp"), engine::InvalidOperationError);
    EXPECT_EQ(database.Find<OreData>("Copper"), copper) << "assets keep their address";
}
} // namespace
