/*
 * Checks that a label bound to a table entry shows the right string and keeps it current. The
 * fixture registers its own localization tables with the engine, and each test binds a label under
 * the canvas and reads back its text. Locale changes reach enabled labels by themselves, while a
 * changed placeholder value needs an explicit refresh.
 */
#include "engine/text/localization.h"
#include "engine/text/text_argument_source.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace
{
class LocalizedLabelTest : public ui_test::UiTest
{
protected:
    LocalizedLabelTest() : tables(std::string(OREBIT_FIXTURES_DIR) + "/text/locales")
    {
        driver.GetEngine().Set<engine::Localization>(&tables);
    }
    // Runs before the tables member is destroyed, so the engine is not left pointing at it while
    // the base fixture shuts down.
    ~LocalizedLabelTest() override { driver.GetEngine().Set<engine::Localization>(nullptr); }

    engine::Node& BoundLabel()
    {
        engine::Node& node = ui_test::Box(*canvasNode, "Title", {0, 0}, {400, 80});
        node.AddComponent<engine::Label>();
        node.AddComponent<engine::LocalizedLabel>();
        return node;
    }

    engine::Localization tables;
};

TEST_F(LocalizedLabelTest, ShowsTheEntryAndFollowsLocaleChangesWhileEnabled)
{
    engine::Node& node = BoundLabel();
    auto& binding = *node.GetComponent<engine::LocalizedLabel>();
    binding.SetEntry("UI", "Rank");
    EXPECT_EQ(engine::testing::Text(node), "Rank");

    ASSERT_TRUE(tables.SetSelectedLocale("de"));
    EXPECT_EQ(engine::testing::Text(node), "Rang");

    // The locale changes while the node is inactive, so the text has to be brought up to date on
    // activation.
    node.SetActive(false);
    ASSERT_TRUE(tables.SetSelectedLocale("en"));
    node.SetActive(true);
    EXPECT_EQ(engine::testing::Text(node), "Rank") << "a label enabled again shows the current locale";
}

TEST_F(LocalizedLabelTest, PlaceholdersReadTheListAndTheObjectAtEachRefresh)
{
    engine::Node& node = BoundLabel();
    auto& binding = *node.GetComponent<engine::LocalizedLabel>();
    binding.SetArguments({"3", "40"});
    binding.SetEntry("UI", "Reward");
    EXPECT_EQ(engine::testing::Text(node), "You earned 3 crates and 40 relics");

    std::string cash = "1.00K";
    engine::FieldArguments fields;
    fields.Add("player", [] { return std::string("Ada"); });
    fields.Add("cash", [&cash] { return cash; });
    binding.SetArgumentSource(&fields);
    binding.SetEntry("UI", "Welcome");
    EXPECT_EQ(engine::testing::Text(node), "Welcome back, Ada. Cash: 1.00K");
    cash = "2.50K";
    binding.RefreshString();
    EXPECT_EQ(engine::testing::Text(node), "Welcome back, Ada. Cash: 2.50K");
    // The fields are a local that dies before the fixture's nodes, so the binding must let go of
    // them first.
    binding.SetArgumentSource(nullptr);
}
} // namespace
