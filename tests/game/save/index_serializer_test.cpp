/*
 * Checks how an asset pointer becomes a text of list key, hash mark and one-based position, and
 * how that text leads back to a pointer through the list registered under the key. The fixture
 * registers forty deposits and one ship before each test, so every test starts from the same two
 * lists. Position 0 stands for null or an unlisted asset and reads back as null, while an unknown
 * key or a malformed number throws with a fixed text. The last test swaps the list under a key to
 * show that a saved text names a position, not an asset.
 */
#include "engine/core/errors.h"
#include "game/save/index_serializer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Dravik::Data::Serializer::IndexSerializer;

struct Deposit
{
    int id;
};
struct Ship
{
    int id;
};

class IndexSerializerTest : public ::testing::Test
{
protected:
    // Ids run from 0 to 39 but positions from 1 to 40, so the deposit with id 2 is written as
    // DID#3.
    IndexSerializerTest()
    {
        for (int i = 0; i < 40; ++i)
        {
            deposits.push_back(std::make_unique<Deposit>(Deposit{i}));
        }
        serializer.Register<Deposit>("DID", deposits);
        serializer.Register<Ship>("SID", std::vector<Ship*>{&ship});
    }

    std::vector<std::unique_ptr<Deposit>> deposits;
    Ship ship{7};
    // Belongs to no registered list, so it must come out as position 0.
    Deposit stranger{99};
    // Declared last and so destroyed first, while the assets whose pointers it was given still
    // exist.
    IndexSerializer serializer;
};

TEST_F(IndexSerializerTest, SerializeGivesOneBasedPositionAndZeroForUnlisted)
{
    struct Case
    {
        const Deposit* asset;
        std::string expected;
    };
    const Case cases[] = {
        {deposits[0].get(), "DID#1"}, {deposits[2].get(), "DID#3"}, {deposits[39].get(), "DID#40"},
        {&stranger, "DID#0"},         {nullptr, "DID#0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(serializer.Serialize(c.asset, "DID"), c.expected);
    }
    // The key is put together at run time, so its characters lie at another address than the
    // registered literal; a lookup that compared pointers would miss it.
    EXPECT_EQ(serializer.Serialize(&ship, std::string("S") + "ID"), "SID#1") << "keys compare by value";
}

TEST_F(IndexSerializerTest, DeserializeResolvesInRangeAndGivesNothingOutside)
{
    struct Case
    {
        std::string text;
        const Deposit* expected;
    };
    // DID#41 is the first position past the forty deposits. A number that parses but lies out of
    // range, even -1, gives null; only text that is no number counts as a failure.
    const Case cases[] = {
        {"DID#1", deposits[0].get()},
        {"DID#3", deposits[2].get()},
        {"DID#40", deposits[39].get()},
        {"DID#0", nullptr},
        {"DID#41", nullptr},
        {"DID#999", nullptr},
        {"DID#-1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(serializer.Deserialize<Deposit>(c.text), c.expected);
    }
    EXPECT_EQ(serializer.Deserialize<Deposit>(serializer.Serialize(&stranger, "DID")), nullptr);
    EXPECT_EQ(serializer.Deserialize<Ship>("DID#1"), nullptr) << "a list of another type gives nothing";
}

TEST_F(IndexSerializerTest, FailuresCarryTheFixedTexts)
{
    try
    {
        serializer.Serialize(deposits[0].get(), "XID");
        ADD_FAILURE() << "an unregistered key must fail";
    }
    catch (const engine::MissingKeyError& e)
    {
        EXPECT_STREQ(e.what(), "Couldn't serialize key: XID, register the collection first!");
    }

    struct Case
    {
        std::string text;
        std::string message;
    };
    // The first three rows fail on the key, which is case-sensitive; the others have the known key
    // DID and fail on the number. The last number has twenty digits and exceeds what 64 bits can
    // hold, so unlike DID#999 it cannot be treated as merely out of range.
    const Case cases[] = {
        {"XID#1", "Couldn't deserialize: XID#1, register the collection first!"},
        {"did#1", "Couldn't deserialize: did#1, register the collection first!"},
        {"#1", "Couldn't deserialize: #1, register the collection first!"},
        {"DID#abc", "Couldn't deserialize: DID#abc, did the collection change?"},
        {"DID", "Couldn't deserialize: DID, did the collection change?"},
        {"DID#", "Couldn't deserialize: DID#, did the collection change?"},
        {"DID#3x", "Couldn't deserialize: DID#3x, did the collection change?"},
        {"DID# 3", "Couldn't deserialize: DID# 3, did the collection change?"},
        {"DID#1#2", "Couldn't deserialize: DID#1#2, did the collection change?"},
        {"DID#99999999999999999999", "Couldn't deserialize: DID#99999999999999999999, did the collection change?"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            serializer.Deserialize<Deposit>(c.text);
            ADD_FAILURE() << "expected a failure";
        }
        catch (const engine::DataError& e)
        {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(IndexSerializerTest, ReorderedListResolvesToTheAssetNowAtTheSavedPosition)
{
    // This is DID#1. In the reversed list position 1 holds the deposit with id 39.
    const std::string saved = serializer.Serialize(deposits[0].get(), "DID");
    std::vector<Deposit*> reversed;
    for (auto it = deposits.rbegin(); it != deposits.rend(); ++it)
    {
        reversed.push_back(it->get());
    }
    // Registering a key again replaces its list instead of adding to it.
    serializer.Register<Deposit>("DID", reversed);
    EXPECT_EQ(serializer.Deserialize<Deposit>(saved), deposits[39].get());

    serializer.Register<Deposit>("DID", std::vector<Deposit*>{});
    EXPECT_EQ(serializer.Deserialize<Deposit>(saved), nullptr) << "a list that shrank resolves to nothing";
}
} // namespace
