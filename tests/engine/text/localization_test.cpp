/*
 * Checks text lookup by table and key in the selected locale, and what is built on it.
 * Localization loads a folder of tables per locale, falls back to the key with a warning when an
 * entry is missing, and notifies subscribers when the locale changes. Placeholders in an entry are
 * filled from a list or a named source, which a binding reads anew on each request. Pending texts
 * and locale variants are tested on their own, and the last tests load malformed, absent and
 * shipped folders.
 */
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/text/locale_variants.h"
#include "engine/text/localization.h"
#include "engine/text/localized_string.h"
#include "engine/text/text_argument_source.h"
#include "engine/text/text_format.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
using engine::LogLevel;

// The fixture directory is a macro that the build has to define.
const std::filesystem::path kLocales = std::filesystem::path(OREBIT_FIXTURES_DIR) / "text" / "locales";

class LocalizationTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    // Echo is a global setting. Restoring it here also works when an ASSERT leaves a test early,
    // since TearDown still runs.
    void TearDown() override { engine::Log::SetEcho(true); }

    // Declared before the localization so that it also records what loading the tables logs.
    engine::LogCapture capture;
    engine::Localization localization{kLocales};
};

TEST_F(LocalizationTest, ListsLocaleFoldersAndStartsInEnglish)
{
    EXPECT_EQ(localization.Locales(), (std::vector<std::string>{"de", "en", "fr"}));
    // English is not the first name in the list, so the selection does not simply take the first
    // folder.
    EXPECT_EQ(localization.SelectedLocale(), "en");
    EXPECT_EQ(localization.GetEntry("UI", "Rank Up"), "Rank up!");
    EXPECT_EQ(localization.GetEntry("ResearchTexts", "Drill"), "Drill");
    EXPECT_TRUE(localization.HasEntry("UI", "Rank"));
    EXPECT_FALSE(localization.HasEntry("UI", "Drill")) << "tables are separate";
}

TEST_F(LocalizationTest, MissingEntryGivesTheKeyAndOneWarningPerKey)
{
    struct Case
    {
        const char* table;
        const char* key;
    };
    // A missing key, a missing table and an empty key all behave alike: the key comes back, even
    // when it is empty.
    const Case cases[] = {{"UI", "Nope"}, {"NoSuchTable", "Rank"}, {"UI", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.table) + "/" + c.key);
        // With the log emptied for each case, the two lookups below must leave exactly one warning
        // between them.
        capture.Clear();
        EXPECT_EQ(localization.GetEntry(c.table, c.key), c.key);
        EXPECT_EQ(localization.GetEntry(c.table, c.key), c.key);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.table));
    }
    capture.Clear();
    localization.GetEntry("UI", "Other");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "another key warns on its own";

    // Present in English, missing in French: the French lookup falls back to the key too.
    ASSERT_TRUE(localization.SetSelectedLocale("fr"));
    // The English text is "Rank up!", so the capital U shows that the key was returned and not the
    // English entry.
    EXPECT_EQ(localization.GetEntry("UI", "Rank Up"), "Rank Up");
}

TEST_F(LocalizationTest, LocaleSwitchNotifiesSubscribersOnlyOnRealChange)
{
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference. It holds the real id by
    // the time a locale change calls that handler.
    engine::Localization::SubscriptionId second = 0;
    const auto first = localization.SubscribeLocaleChanged(
        [&](const std::string& locale)
        {
            seen.push_back("first:" + locale);
            // Unsubscribing a later handler during the change does not skip it this time.
            localization.UnsubscribeLocaleChanged(second);
        });
    // This handler looks up a text while it is being notified. Getting "Rang" proves that the new
    // locale is already in effect when handlers run.
    second = localization.SubscribeLocaleChanged(
        [&](const std::string& locale)
        { seen.push_back("second:" + locale + ":" + localization.GetEntry("UI", "Rank")); });

    EXPECT_TRUE(localization.SetSelectedLocale("fr"));
    EXPECT_EQ(seen, (std::vector<std::string>{"first:fr", "second:fr:Rang"}));

    seen.clear();
    // Selecting the current locale succeeds without notifying. An unknown one returns false, logs
    // its name and leaves French selected.
    EXPECT_TRUE(localization.SetSelectedLocale("fr"));
    EXPECT_FALSE(localization.SetSelectedLocale("xx"));
    EXPECT_TRUE(seen.empty()) << "no change, no notification";
    EXPECT_EQ(localization.SelectedLocale(), "fr");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "xx"));

    // The first handler unsubscribes the second again here, so removing an id that is already gone
    // must be harmless.
    localization.SetSelectedLocale("de");
    EXPECT_EQ(seen, (std::vector<std::string>{"first:de"})) << "the second handler was unsubscribed";

    seen.clear();
    localization.UnsubscribeLocaleChanged(first);
    localization.SetSelectedLocale("en");
    EXPECT_TRUE(seen.empty());
}

TEST_F(LocalizationTest, PlaceholdersAreFilledFromListAndNamedSource)
{
    engine::FieldArguments fields;
    fields.Add("player", [] { return std::string("Ana"); });
    fields.Add("cash", [] { return std::string("1.2K"); });
    const std::vector<std::string> positional = {"3", "40"};

    struct Case
    {
        const char* pattern;
        const char* expected;
    };
    // Numbers index the list, so "{1}{0}{1}" gives 40, 3, 40. A doubled brace becomes one literal
    // brace, which turns "{{0}}" into "{0}" without a lookup, while an unmatched brace stays as it
    // is. The last expected text is split into two literals because a 3 directly after \xA9 would
    // be read as part of the hex escape.
    const Case cases[] = {
        {"{0} and {1}", "3 and 40"},
        {"{1}{0}{1}", "40340"},
        {"Hi {player}, {cash}", "Hi Ana, 1.2K"},
        {"{2} {unknown} {}", "{2} {unknown} {}"}, // no value: left as written
        {"{{0}} }}", "{0} }"},
        {"open { {0}", "open { 3"},
        {"cut {0", "cut {0"},
        {"\xC3\xA9{0}\xE2\x82\xAC", "\xC3\xA9"
                                    "3\xE2\x82\xAC"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(engine::FormatText(c.pattern, positional, &fields), c.expected);
    }
    EXPECT_EQ(engine::FormatText("{player}", positional), "{player}") << "no named source";
    EXPECT_EQ(localization.GetEntry("UI", "Reward", positional), "You earned 3 crates and 40 relics");
    EXPECT_EQ(localization.GetEntry("UI", "Braces", positional), "{literal} 3");
}

TEST_F(LocalizationTest, BindingReadsCurrentFieldValuesInTheSelectedLocale)
{
    std::string cash = "10";
    engine::FieldArguments fields;
    fields.Add("player", [] { return std::string("Ana"); });
    // Captures the variable by reference, so the source returns the value at the time of the
    // request.
    fields.Add("cash", [&] { return cash; });

    engine::LocalizedString binding;
    // A binding without an entry gives an empty text and not an error.
    EXPECT_EQ(binding.GetLocalizedString(localization), "");
    binding.SetEntry("UI", "Welcome");
    binding.SetArgumentSource(&fields);
    EXPECT_EQ(binding.GetLocalizedString(localization), "Welcome back, Ana. Cash: 10");

    // Neither the new value nor the new locale is passed to the binding. The next request has to
    // pick up both.
    cash = "25";
    localization.SetSelectedLocale("fr");
    EXPECT_EQ(binding.GetLocalizedString(localization), "Bon retour, Ana. Argent : 25");

    binding.SetEntry("UI", "Rank");
    EXPECT_EQ(binding.GetLocalizedString(localization), "Rang");
}

TEST_F(LocalizationTest, PendingLookupIsCompleteAndRunsItsCallbackAtOnce)
{
    engine::PendingText pending = localization.GetEntryAsync("UI", "Rank");
    ASSERT_TRUE(pending.IsDone());
    EXPECT_EQ(pending.Result(), "Rank");
    std::string received;
    // The text is already there, so the callback runs before OnCompleted returns and the check
    // below needs no waiting.
    pending.OnCompleted([&](const std::string& text) { received = text; });
    EXPECT_EQ(received, "Rank");

    // A missing entry completes with its key, just like the direct lookup.
    EXPECT_EQ(localization.GetEntryAsync("UI", "Gone").Result(), "Gone");
}

TEST(PendingTextTest, LaterCompletionReachesEveryCopyAndCallbackInOrder)
{
    engine::PendingText pending;
    // Copies share one state: a callback added through either, or a completion through either,
    // counts for both.
    engine::PendingText copy = pending;
    EXPECT_FALSE(copy.IsDone());
    // Asking for the text too early throws, so callers must check IsDone or use a callback.
    EXPECT_THROW(copy.Result(), engine::InvalidOperationError);

    std::vector<std::string> calls;
    pending.OnCompleted([&](const std::string& text) { calls.push_back("a:" + text); });
    copy.OnCompleted(
        [&](const std::string& text)
        {
            calls.push_back("b:" + text);
            // Added while completing: the text is there, so it runs at once.
            copy.OnCompleted([&](const std::string& again) { calls.push_back("c:" + again); });
        });
    copy.Complete("Rang");
    // Callbacks run in the order they were added, whichever copy took them. The nested one runs
    // inside b's call.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Rang", "b:Rang", "c:Rang"}));
    EXPECT_EQ(pending.Result(), "Rang");
    // A text can be completed only once, even through another copy.
    EXPECT_THROW(pending.Complete("again"), engine::InvalidOperationError);
}

TEST(LocaleVariantsTest, AppliesTheVariantOfTheLocaleAndKeepsTheValueWithoutOne)
{
    std::string shown = "default.png";
    engine::LocaleVariants<std::string> variants([&](const std::string& value) { shown = value; });
    variants.Set("en", "logo_en.png");
    variants.Set("fr", "logo_fr.png");

    EXPECT_TRUE(variants.Apply("fr"));
    EXPECT_EQ(shown, "logo_fr.png");
    // German has no variant, so Apply returns false and the French picture stays. It does not fall
    // back to the English one.
    EXPECT_FALSE(variants.Apply("de"));
    EXPECT_EQ(shown, "logo_fr.png");
    // Setting a locale a second time replaces its value, which the next Apply then uses.
    variants.Set("fr", "logo_fr2.png");
    EXPECT_TRUE(variants.Apply("fr"));
    EXPECT_EQ(shown, "logo_fr2.png");
    EXPECT_THROW(engine::LocaleVariants<int>(nullptr), engine::MissingArgumentError);
}

TEST(LocalizationFilesTest, MalformedTableStopsLoadingWithFileAndKeyNamed)
{
    struct Case
    {
        const char* name;
        const char* content;
        const char* fragment;
    };
    const Case cases[] = {
        {"not json", "{\"Rank\": ", "not valid JSON"},
        {"not an object", "[\"Rank\"]", "must be an object"},
        {"value not text", "{\"Rank\": 5}", "\"Rank\" must be a text"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path root = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "bad_locales";
        // Removes what an earlier case or run left, so that the table written below is the only
        // one loaded.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "en");
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the localization reads it.
        std::ofstream(root / "en" / "UI.json") << c.content;
        try
        {
            engine::Localization localization(root);
            // Reached only when the constructor did not throw. An exception of another type passes
            // the catch below and fails the test as well.
            ADD_FAILURE() << "a malformed table must not load";
        }
        catch (const engine::DataError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find("UI.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
}

TEST(LocalizationFilesTest, MissingFolderIsReportedAndLookupsGiveKeys)
{
    engine::LogCapture capture;
    // There is no fixture to handle the echo in this test, so it is switched off and on by hand.
    engine::Log::SetEcho(false);
    engine::Localization localization("/nonexistent/locales");
    EXPECT_TRUE(localization.Locales().empty());
    EXPECT_EQ(localization.GetEntry("UI", "Rank"), "Rank");
    engine::Log::SetEcho(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/locales"));
}

TEST(LocalizationFilesTest, ShippedTablesLoadAndHoldTheKeysTheCodeSets)
{
    // Loads the real data folder, where a malformed table would throw and fail the test.
    engine::Localization localization(std::filesystem::path(OREBIT_SOURCE_DIR) / "data" / "locales");
    ASSERT_FALSE(localization.Locales().empty());
    EXPECT_EQ(localization.SelectedLocale(), "en");
    for (const char* key : {"Rank", "Rank Up", "Required"})
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(localization.HasEntry("UI", key));
    }
}
} // namespace
