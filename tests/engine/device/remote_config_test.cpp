/*
 * Checks how a config value converts to text, whole number, real and switch, and how an in-memory
 * config lays fetched values over defaults. A fetched table waits until Activate puts it to use.
 * From then on a getter takes the activated value of a key if there is one, else the default, else
 * zero or empty. The fixture sets the same four defaults before each of its tests, so expected
 * counts and sources build on them.
 */
#include "engine/device/remote_config_memory.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using engine::RemoteConfigMemory;
using engine::RemoteConfigSource;
using engine::RemoteConfigValue;

TEST(RemoteConfigValueTest, EveryViewConvertsFromEveryKind)
{
    struct Case
    {
        const char* name;
        RemoteConfigValue value;
        std::string text;
        std::int64_t whole;
        double real;
        bool on;
    };
    // Numbers read as on when they are not zero, but text goes by its wording: "42" gives the
    // whole number 42 and still reads off, while "1" and "TRUE" read on. 5e19 lies beyond the
    // largest 64-bit integer, about 9.22e18, so the whole view stops at that maximum.
    const Case cases[] = {
        {"missing", RemoteConfigValue(), "", 0, 0.0, false},
        {"integer", RemoteConfigValue(std::int32_t{1800}), "1800", 1800, 1800.0, true},
        {"negative integer", RemoteConfigValue(std::int32_t{-1}), "-1", -1, -1.0, true},
        {"zero integer", RemoteConfigValue(std::int32_t{0}), "0", 0, 0.0, false},
        {"real truncates toward zero", RemoteConfigValue(-2.75), "-2.75", -2, -2.75, true},
        {"large real keeps its digits", RemoteConfigValue(2.5e17), "2.5e+17", 250000000000000000, 2.5e17, true},
        {"real beyond 64 bits saturates", RemoteConfigValue(5e19), "5e+19", std::numeric_limits<std::int64_t>::max(),
         5e19, true},
        {"integer text", RemoteConfigValue("42"), "42", 42, 42.0, false},
        {"real text", RemoteConfigValue("0.0165"), "0.0165", 0, 0.0165, false},
        {"real text above one truncates", RemoteConfigValue("1800.9"), "1800.9", 1800, 1800.9, false},
        {"padded text", RemoteConfigValue(" 7 "), " 7 ", 7, 7.0, false},
        {"word text is not a number", RemoteConfigValue("ten"), "ten", 0, 0.0, false},
        {"number with a tail is not a number", RemoteConfigValue("12abc"), "12abc", 0, 0.0, false},
        {"switch text", RemoteConfigValue("TRUE"), "TRUE", 0, 0.0, true},
        {"switch text one", RemoteConfigValue("1"), "1", 1, 1.0, true},
        {"switch", RemoteConfigValue(true), "true", 1, 1.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.AsString(), c.text);
        EXPECT_EQ(c.value.AsLong(), c.whole);
        EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.real);
        EXPECT_EQ(c.value.AsBool(), c.on);
    }
}

TEST(RemoteConfigValueTest, IntegerViewCutTo32BitsWraps)
{
    RemoteConfigMemory remote;
    // 4294967296 is 2 to the power of 32, so the low 32 bits of "big" hold just 5. "max" is the
    // largest 32-bit integer and survives the cut unchanged.
    remote.SetDefaults({{"big", RemoteConfigValue(std::int64_t{4294967296 + 5})}, {"max", std::int32_t{2147483647}}});
    EXPECT_EQ(remote.GetInt("big"), 5);
    EXPECT_EQ(remote.GetInt("max"), 2147483647);
    // A float cannot hold 2147483647 exactly. Both sides round to 2147483648, so they still match.
    EXPECT_FLOAT_EQ(remote.GetFloat("max"), 2147483647.0f);
}

class RemoteConfigMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three keys share the prefix "Price" and one does not, which the prefix tests count on.
        remote.SetDefaults({{"Price0", 1.5}, {"Price1", 2.5}, {"PriceTag", "x"}, {"Start", std::int32_t{160}}});
    }
    RemoteConfigMemory remote;
};

TEST_F(RemoteConfigMemoryTest, KeyWithNeitherFetchedValueNorDefaultReadsZeroAndEmpty)
{
    // The source tells an absent key from one that stores zero or an empty text, which the typed
    // getters cannot.
    EXPECT_EQ(remote.GetValue("Nowhere").Source(), RemoteConfigSource::None);
    EXPECT_EQ(remote.GetString("Nowhere"), "");
    EXPECT_EQ(remote.GetLong("Nowhere"), 0);
    EXPECT_EQ(remote.GetInt("Nowhere"), 0);
    EXPECT_EQ(remote.GetDouble("Nowhere"), 0.0);
    EXPECT_FALSE(remote.GetBool("Nowhere"));
    EXPECT_TRUE(remote.GetKeysByPrefix("Nowhere").empty());
}

TEST_F(RemoteConfigMemoryTest, FetchedValuesServeOnlyAfterActivationAndOverrideKeyByKey)
{
    remote.SetFetched({{"Start", std::int32_t{500}}, {"Price2", "3.5"}});
    EXPECT_TRUE(remote.HasPendingFetch());
    EXPECT_EQ(remote.GetInt("Start"), 160) << "a fetch changes nothing before activation";
    // Price0, Price1 and PriceTag; the fetched Price2 is not listed yet.
    EXPECT_EQ(remote.GetKeysByPrefix("Price").size(), 3u);

    EXPECT_TRUE(remote.Activate());
    EXPECT_EQ(remote.GetInt("Start"), 500);
    EXPECT_EQ(remote.GetValue("Start").Source(), RemoteConfigSource::Remote);
    EXPECT_DOUBLE_EQ(remote.GetDouble("Price0"), 1.5);
    EXPECT_EQ(remote.GetValue("Price0").Source(), RemoteConfigSource::Default);
    EXPECT_DOUBLE_EQ(remote.GetDouble("Price2"), 3.5);

    EXPECT_FALSE(remote.Activate()) << "nothing new to activate";
    // Here a fetch is pending, unlike in the call before, yet Activate still answers false because
    // its result tells whether values changed.
    remote.SetFetched({{"Start", std::int32_t{500}}, {"Price2", "3.5"}});
    EXPECT_FALSE(remote.Activate()) << "the same values change nothing";
}

TEST_F(RemoteConfigMemoryTest, PrefixListingJoinsDefaultsAndActivatedKeysOnceInOrder)
{
    // "Price1" is in both tables and must be listed once; "Pric" is shorter than the prefix and
    // must not match it.
    remote.SetFetched({{"Price1", 9.0}, {"Price10", 4.0}, {"Pric", 1.0}});
    remote.Activate();
    std::vector<std::string> expected = {"Price0", "Price1", "Price10", "PriceTag"};
    EXPECT_EQ(remote.GetKeysByPrefix("Price"), expected);
    // Four defaults plus Price10 and Pric; Price1 counts once.
    EXPECT_EQ(remote.GetKeysByPrefix("").size(), 6u) << "the empty prefix lists every key";
}

TEST_F(RemoteConfigMemoryTest, NewDefaultsReplaceTheOldTableButNotActivatedValues)
{
    remote.SetFetched({{"Start", std::int32_t{7}}});
    remote.Activate();
    // The new table has neither Start nor Price0: Start lives on through its activated value,
    // Price0 falls back to zero.
    remote.SetDefaults({{"Other", std::int32_t{1}}});
    EXPECT_EQ(remote.GetInt("Start"), 7);
    EXPECT_EQ(remote.GetDouble("Price0"), 0.0);
    EXPECT_EQ(remote.GetInt("Other"), 1);
}
} // namespace
