// The production screen on the real data, played through taps: the smelter researched, a slot chosen and running,
// its product delivered, slots, recipes and levels bought until their tables end; the tab a building tap asks for,
// the events and sounds of one opening, and the show-time subscriptions across interrupted hides.
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "framework/format/display_format.h"
#include "game/core/production.h"
#include "game/data/recipe_data.h"
#include "game/research/planetary.h"
#include "game/state/recipe_state.h"
#include "real_game.h"
#include "ui/screens/production/production_crafting_recipes_popup.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/production/production_recipe_data_view.h"
#include "ui/screens/production/production_recipe_state_view.h"
#include "ui/screens/production/production_smelting_recipes_popup.h"
#include "ui/screens/production/production_ui.h"
#include "ui/screens/production/production_upgrade_popup.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Dravik::UI::DisplayFormat;
using Dravik::UI::ProductionRecipeStateView;
using Dravik::UI::Menus::ProductionMenu;
using Dravik::UI::Popups::ProductionCraftingRecipesPopup;
using Dravik::UI::Popups::ProductionSmeltingRecipesPopup;
using Dravik::UI::Popups::ProductionUpgradePopup;

// The table pins the boundaries. A unit is taken up once the value has gone past it, so exactly 60
// stays "60s" and exactly 3600 stays "60m ", while 61 becomes "1m 1s". Parts that are zero are
// left out, as in "1h 1s" for 3601, and the space after an hour or minute part stays even when
// nothing follows, as in "2h ".
TEST(ProductionTimeTextTest, WholeHoursMinutesAndSecondsByTheCardsRule)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{0, ""},        {59, "59s"},     {60, "60s"},        {61, "1m 1s"}, {3599, "59m 59s"},
                          {3600, "60m "}, {3601, "1h 1s"}, {3661, "1h 1m 1s"}, {7200, "2h "}};
    // The string starts with other text and is reused from case to case, so the first row, which
    // expects "", also proves that TimeText replaces the old contents and does not append to them.
    std::string text = "stale";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        Dravik::UI::ProductionUi::TimeText(c.seconds, text);
        EXPECT_EQ(text, c.text);
    }
}

// WholeSeconds has to settle these values before any conversion, because casting a NaN or an
// out-of-range double to int is undefined in C++.
TEST(ProductionTimeTextTest, SecondsThatAreNoNumberBecomeZero)
{
    struct Case
    {
        double seconds;
        int whole;
    };
    // NaN, infinity and negative values become 0, and fractions are cut off, so 29.9 gives 29 and
    // not 30. A finite value too large for int, such as 1e12, is held at the largest int; infinity
    // is not treated that way.
    const Case cases[] = {{std::numeric_limits<double>::quiet_NaN(), 0},
                          {std::numeric_limits<double>::infinity(), 0},
                          {-4.0, 0},
                          {29.9, 29},
                          {1e12, std::numeric_limits<int>::max()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Dravik::UI::ProductionUi::WholeSeconds(c.seconds), c.whole);
    }
}

// Adds to the booted game short ways to reach the production screens, plus helpers for scrolling,
// reading cards and stocking ingredients. The screens are fetched through `service`, which is null
// until Boot() has run, so a test calls Boot() before any of them.
class ProductionMenuTest : public ScreenTests::RealGame
{
protected:
    ProductionMenu& Menu() { return service->GetMenu<ProductionMenu>(); }
    ProductionSmeltingRecipesPopup& Smelting() { return service->GetMenu<ProductionSmeltingRecipesPopup>(); }
    ProductionCraftingRecipesPopup& Crafting() { return service->GetMenu<ProductionCraftingRecipesPopup>(); }

    // Researches the smelter and opens the screen from the bottom bar.
    void OpenRefinery()
    {
        Unlock("Smelter");
        // ShownButton accepts only nodes that are active in the hierarchy, so the screens get a
        // frame to react to the research before the button is looked up.
        driver.Step();
        engine::Node* button = ShownButton("_productionButton");
        ASSERT_NE(button, nullptr);
        TapOn(*button);
        driver.Advance(1.0);
        ASSERT_TRUE(Menu().IsActive());
        // Tab 0 is the refinery and tab 1 the constructor; the same numbers go to PurchaseTile,
        // TabPressed and ToggleProductionMenu.
        ASSERT_EQ(Menu().GetCurrentTab(), 0);
    }

    // Moves the scrolled grid until the node's centre is as near the viewport's as the scroll allows.
    void ScrollIntoView(engine::Node& node)
    {
        // The node must be a direct child of the grid, and the grid a direct child of the
        // viewport. A node from deeper inside a tile would make this move the wrong rectangle.
        engine::Node* grid = node.Parent();
        engine::Node* viewport = grid->Parent();
        engine::RectTransform& content = engine::RequireRect(*grid);
        const engine::RectTransform& view = engine::RequireRect(*viewport);
        // The direction is found by trial. If the node is 100 off and the first move goes the
        // wrong way, it ends up 200 off and the sign flips; the second pass then moves by 200 the
        // other way, and the third finds it centred and stops. Where the scroll's limit keeps the
        // node from the centre, the loop just ends after four passes.
        float sign = 1.0f;
        for (int i = 0; i < 4; ++i)
        {
            // Both positions come from the layout, so it must be current before measuring; the
            // scale below also divides by the viewport's height on screen, which must not be zero.
            engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
            const float before = view.ScreenCenter().y - engine::RequireRect(node).ScreenCenter().y;
            if (std::abs(before) < 2.0f)
            {
                break;
            }
            // Turns a distance on screen into the viewport's own units. With a viewport 1000 units
            // high drawn 500 high, the scale is 2, and an offset of 30 on screen moves the content
            // by 60.
            const float scale = view.Size().y / view.ScreenRect().height;
            content.SetAnchoredPosition(content.AnchoredPosition() + glm::vec2(0.0f, -sign * before * scale));
            // Without a second layout the node would still report its old place, and a move in the
            // wrong direction would go unnoticed.
            engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
            const float after = view.ScreenCenter().y - engine::RequireRect(node).ScreenCenter().y;
            if (std::abs(after) > std::abs(before))
            {
                sign = -sign;
            }
        }
        driver.Step();
    }

    // Scrolling comes first because TapOn fails unless the node itself is hit at its centre. The
    // tap may destroy the node, so callers ask the screen for the current tile again instead of
    // reusing the reference.
    void TapScrolled(engine::Node& node)
    {
        ScrollIntoView(node);
        TapOn(node);
        driver.Step();
    }

    // A missing field is recorded as a failure and read as an empty string, so the test carries on
    // without touching a null node. Named also finds inactive nodes, so a text can be read while
    // it is hidden.
    std::string CardText(ProductionRecipeStateView& card, const char* field)
    {
        engine::Node* node = Named(field, &card.GetNode());
        EXPECT_NE(node, nullptr) << field;
        return node != nullptr ? engine::testing::Text(*node) : std::string();
    }

    // The list must not be empty, since front() of an empty vector is undefined. This is the
    // recipe that the smelter's research unlocks.
    static Dravik::Data::RecipeData* FirstAlloy(const Dravik::Data::GameConfig& config)
    {
        return config.Alloys().front();
    }

    // Sets the stock and does not add to it: an ingredient with quantity 10 and `times` 3 ends at
    // 30, whatever was there before. If a recipe listed one ingredient twice, the later entry
    // would win.
    void Stock(Dravik::Data::RecipeData& recipe, double times)
    {
        for (const auto& ingredient : recipe.Ingredients())
        {
            ingredient.Ingredient()->GetResourceItem(true)->SetAmount(static_cast<double>(ingredient.Quantity()) *
                                                                      times);
        }
    }
};

TEST_F(ProductionMenuTest, AResearchedSmelterRunsAChosenRecipeAndDeliversItsProduct)
{
    Boot();
    OpenRefinery();
    ASSERT_EQ(Menu().SmeltingSlots().size(), 1u) << "the smelter's research bought the first slot";
    ProductionRecipeStateView& card = *Menu().SmeltingSlots().front();
    EXPECT_TRUE(card.GetNode().FindChild("_crossObject")->IsActiveSelf()) << "an empty slot shows its cross";
    ASSERT_NE(Menu().PurchaseTile(0), nullptr) << "the next slot is offered";

    TapOn(card.GetNode());
    driver.Step();
    ASSERT_TRUE(Smelting().IsActive()) << "a tap on a card opens the refinery's recipes";
    ASSERT_EQ(Smelting().Tiles().size(), 1u) << "the smelter's research unlocked the first alloy recipe";
    ASSERT_NE(Smelting().PurchaseTile(), nullptr) << "and the second is offered";
    Dravik::Data::RecipeData& alloy = *FirstAlloy(*config);
    EXPECT_EQ(Smelting().Tiles().front()->GetNode().Name(), "Recipe-" + alloy.Name());

    // Exactly one batch is stocked, so the slot has to stop after the first delivery; the last
    // checks of this test depend on that.
    Stock(alloy, 1.0);
    // Drops the sounds of the earlier taps, so that the next reading holds just what choosing the
    // recipe played.
    TakeSounds();
    TapOn(Smelting().Tiles().front()->GetNode());
    driver.Step();
    EXPECT_FALSE(Smelting().IsActive()) << "choosing a recipe closes the popup";
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"SelectRecipe"});
    ASSERT_EQ(card.RecipeState()->Recipe(), &alloy) << "the production system took the recipe";
    EXPECT_FALSE(card.GetNode().FindChild("_crossObject")->IsActiveSelf());
    EXPECT_TRUE(card.GetNode().FindChild("_cancelButton")->IsActiveSelf());

    driver.Advance(1.0);
    ASSERT_TRUE(card.RecipeState()->Working) << "the ingredients were in stock";
    const std::string early = CardText(card, "_timeToComplete");
    // The expected texts fit a batch of 30 seconds. The frames stepped around the taps also count
    // and fractions are cut off, so one second in, either 29 or 28 may show.
    EXPECT_TRUE(early == "29s" || early == "28s") << early;
    const float fill = card.GetNode().Find("Progress/_progressBar")->GetComponent<engine::UiImage>()->FillAmount();
    EXPECT_GT(fill, 0.0f);
    // One second of 30 is about 0.03, so the limit of 0.1 leaves room for the extra frames and
    // still shows that the bar fills up from empty.
    EXPECT_LT(fill, 0.1f);
    driver.Advance(14.0);
    const std::string half = CardText(card, "_timeToComplete");
    EXPECT_TRUE(half == "15s" || half == "14s") << half;

    // Together with the 1 and 14 seconds before, this makes 31, just past the end of a 30-second
    // batch.
    driver.Advance(16.0);
    const Dravik::State::IResourceItem* product = alloy.GetResourceItem(false);
    ASSERT_NE(product, nullptr);
    EXPECT_GE(product->Amount(), 1.0) << "the batch delivered its alloy";
    // The expected text goes through the same formatter as the game's amounts, so this checks
    // which amount is shown and not how it is written.
    EXPECT_EQ(CardText(card, "_quantityInWallet"), DisplayFormat::DisplayAmount(product->Amount()));
    EXPECT_FALSE(card.RecipeState()->Working) << "no ingredients for a second batch";
    EXPECT_FALSE(card.GetNode().FindChild("_timeToComplete")->IsActiveSelf());
}

TEST_F(ProductionMenuTest, SlotsAreBoughtWithCashUntilThePriceTableEnds)
{
    Boot();
    OpenRefinery();
    const std::size_t table = config->Smelting().size();
    // The table counts the first slot too. More than two rows are needed so that a tile is still
    // on offer after the second slot is bought.
    ASSERT_GT(table, 2u);
    const float second = Dravik::Core::Production::GetSmelterPrice(state->Production);
    // The price is widened to double before 1 is taken off. In float, a price above 16777216 could
    // swallow the 1, and the wallet would then hold the full price.
    state->Wallet.SoftCurrency = static_cast<double>(second) - 1.0;
    TakeSounds();
    TapScrolled(*Menu().PurchaseTile(0));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"CannotPurchase"});
    EXPECT_EQ(Menu().SmeltingSlots().size(), 1u) << "one short of the price buys nothing";

    state->Wallet.SoftCurrency = static_cast<double>(second);
    // Kept for the comparison below and not used as a node after the tap, which may have destroyed
    // it.
    engine::Node* clicked = Menu().PurchaseTile(0);
    TapScrolled(*clicked);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"PurchaseRecipe"});
    EXPECT_EQ(Menu().SmeltingSlots().size(), 2u);
    EXPECT_EQ(state->Production.Smelting.size(), 2u);
    // An exact comparison with zero works because the wallet was given the very price that is then
    // taken off, and widening a float to double loses nothing.
    EXPECT_EQ(state->Wallet.SoftCurrency, 0.0);
    EXPECT_NE(Menu().PurchaseTile(0), clicked) << "a new tile offers the next price";

    state->Wallet.SoftCurrency = 1e30;
    // The guard ends the loop if the tile does not go away, so that a failure shows in the checks
    // below instead of as a hang. Two slots are already owned, so a table of 5 needs three rounds
    // and leaves two spare.
    for (std::size_t guard = 0; Menu().PurchaseTile(0) != nullptr && guard < table; ++guard)
    {
        TapScrolled(*Menu().PurchaseTile(0));
    }
    EXPECT_EQ(Menu().PurchaseTile(0), nullptr) << "no tile once every slot of the table is bought";
    EXPECT_EQ(Menu().SmeltingSlots().size(), table);
    EXPECT_EQ(state->Production.Smelting.size(), table);
}

TEST_F(ProductionMenuTest, RecipesAreBoughtInOrderOnlyByTheShownPopup)
{
    Boot();
    OpenRefinery();
    TapOn(Menu().SmeltingSlots().front()->GetNode());
    driver.Step();
    ASSERT_TRUE(Smelting().IsActive());
    const auto& alloys = config->Alloys();
    // With one alloy unlocked, the next on offer is index 1 of the data's list. The list therefore
    // needs at least two alloys.
    state->Wallet.SoftCurrency = static_cast<double>(alloys[1]->Cost()) - 1.0;
    TakeSounds();
    TapScrolled(*Smelting().PurchaseTile());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"CannotPurchase"});
    EXPECT_EQ(state->Production.UnlockedAlloys, 1);

    state->Wallet.SoftCurrency = static_cast<double>(alloys[1]->Cost());
    TapScrolled(*Smelting().PurchaseTile());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"PurchaseRecipe"});
    EXPECT_EQ(state->Production.UnlockedAlloys, 2);
    ASSERT_EQ(Smelting().Tiles().size(), 2u);
    // The new tile must hold that same entry of the list, which shows that recipes unlock in the
    // data's order.
    EXPECT_EQ(Smelting().Tiles()[1]->Recipe(), alloys[1]);
    EXPECT_EQ(state->Production.UnlockedItems, 0) << "the hidden constructor popup heard the event and kept still";
    EXPECT_EQ(Crafting().Tiles().size(), 0u);

    state->Wallet.SoftCurrency = 1e30;
    // The bound is the length of the list, more rounds than are left to buy, so a tile that stays
    // ends in a failed check and not in an endless loop.
    for (std::size_t guard = 0; Smelting().PurchaseTile() != nullptr && guard < alloys.size(); ++guard)
    {
        TapScrolled(*Smelting().PurchaseTile());
    }
    EXPECT_EQ(Smelting().PurchaseTile(), nullptr);
    EXPECT_EQ(Smelting().Tiles().size(), alloys.size());
    EXPECT_EQ(static_cast<std::size_t>(state->Production.UnlockedAlloys), alloys.size());
}

TEST_F(ProductionMenuTest, ALevelIsBoughtWithRelicsAndSpeedsUpTheTabsRecipes)
{
    Boot();
    OpenRefinery();
    const auto& table = config->SmelterUpgradeConfig();
    ASSERT_GE(table.size(), 2u);
    const int level = state->SmelterLevel;
    // The row at the current level's index prices the next level: level 0 reads row 0. Past the
    // end the index is held at the last row, so level 5 with a table of 3 reads row 2.
    const auto& row = table[std::min<std::size_t>(static_cast<std::size_t>(level), table.size() - 1)];
    engine::Node* levelButton = Named("_productionLevelContainer", &Menu().GetNode());
    ASSERT_NE(levelButton, nullptr);
    state->Wallet.HardCurrency = static_cast<float>(row.Cost()) - 1.0f;
    // The relics were written straight into the state, so the test raises the change event itself
    // before it looks at the arrow.
    events->Wallet.OnHardCurrencyChanged(0.0f);
    EXPECT_FALSE(levelButton->FindChild("upgradeArrow")->IsActiveSelf()) << "one relic short: no arrow";
    state->Wallet.HardCurrency = static_cast<float>(row.Cost());
    events->Wallet.OnHardCurrencyChanged(1.0f);
    EXPECT_TRUE(levelButton->FindChild("upgradeArrow")->IsActiveSelf()) << "the arrow follows the relics";
    EXPECT_EQ(engine::testing::Text(*levelButton->FindChild("_text")), std::to_string(level));

    TapOn(*levelButton);
    driver.Step();
    auto& popup = service->GetMenu<ProductionUpgradePopup>();
    ASSERT_TRUE(popup.IsActive());
    engine::Node& root = popup.GetNode();
    EXPECT_EQ(engine::testing::Text(*Named("_speed", &root)), "1.00");
    char plus[32];
    // The expected text is built with the popup's own formatter, so rounding cannot make the two
    // differ.
    ProductionUpgradePopup::TwoDecimals(row.SpeedUpgrade(), plus);
    EXPECT_EQ(engine::testing::Text(*Named("_upgradedSpeed", &root)), std::string("+") + plus);
    EXPECT_EQ(engine::testing::Text(*Named("_cost", &root)), std::to_string(row.Cost()));
    EXPECT_EQ(engine::testing::Text(*Named("_titleText", &root)), "Refinery");

    Dravik::Data::RecipeData& alloy = *FirstAlloy(*config);
    // Read before the purchase, because buying the level changes the time in this same recipe
    // object.
    const float before = alloy.Time();
    TakeSounds();
    TapOn(*Named("_upgradeButton", &root));
    driver.Step();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"StorePurchaseSuccess"});
    EXPECT_EQ(state->SmelterLevel, level + 1);
    // SmelterTime is a factor on the recipe's time, the inverse of the speed. An upgrade of 0.25
    // lifts the speed from 1 to 1.25 and gives a factor of 0.8, so a recipe of 30 seconds takes
    // 24.
    EXPECT_FLOAT_EQ(state->SmelterTime, 1.0f / (1.0f + row.SpeedUpgrade()));
    EXPECT_FLOAT_EQ(alloy.Time(), before * state->SmelterTime) << "the alloy recipes take the new factor";
    EXPECT_EQ(state->Wallet.HardCurrency, 0.0f);
    EXPECT_FALSE(levelButton->FindChild("upgradeArrow")->IsActiveSelf()) << "no relics left for the next level";
    EXPECT_EQ(engine::testing::Text(*levelButton->FindChild("_text")), std::to_string(level + 1));
    char speed[32];
    // The popup shows the speed and not the time factor, so the factor is inverted first: 0.8
    // reads as "1.25".
    ProductionUpgradePopup::TwoDecimals(1.0f / state->SmelterTime, speed);
    EXPECT_EQ(engine::testing::Text(*Named("_speed", &root)), speed) << "the open popup shows the next level";

    TapOn(*Named("_upgradeButton", &root));
    driver.Step();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"CannotPurchase"});
    EXPECT_EQ(state->SmelterLevel, level + 1) << "too few relics change nothing";

    // Past the table's end every level costs and adds what its last row says.
    state->SmelterLevel = static_cast<int>(table.size()) + 3;
    state->Wallet.HardCurrency = static_cast<float>(table.back().Cost());
    // Kept because the purchase overwrites it, and the new factor is worked out from the old one.
    const float factor = state->SmelterTime;
    TapOn(*Named("_upgradeButton", &root));
    driver.Step();
    // The table's length does not cap the level: it goes on counting while the price and the bonus
    // stay those of the last row.
    EXPECT_EQ(state->SmelterLevel, static_cast<int>(table.size()) + 4);
    // Upgrades add to the speed and do not multiply it. From a factor of 0.8, the speed 1.25 plus
    // 0.25 is 1.5, which gives a factor of about 0.667; multiplying would give a speed of 1.5625.
    EXPECT_FLOAT_EQ(state->SmelterTime, 1.0f / (1.0f / factor + table.back().SpeedUpgrade()));
    EXPECT_EQ(state->Wallet.HardCurrency, 0.0f);
}

TEST_F(ProductionMenuTest, ATapOnTheCrafterOpensTheConstructorWithOneSoundAndOneBuildingEvent)
{
    Boot();
    Unlock("Smelter");
    Unlock("Crafter");
    driver.Step();
    std::vector<int> tapped;
    int closed = 0;
    // The handlers write to the locals above by reference. The connections are declared after
    // those locals, so at the end of the test they are destroyed before them.
    auto onTapped = events->Production.BuildingTapped.Connect([&tapped](int tab) { tapped.push_back(tab); });
    auto onClosed = events->Production.MenuClosed.Connect([&closed] { ++closed; });
    TakeSounds();
    service->ToggleProductionMenu(1); // what a tap on the crafter in the world does
    driver.Advance(1.0);
    EXPECT_TRUE(Menu().IsActive());
    EXPECT_EQ(Menu().GetCurrentTab(), 1) << "the asked-for tab is kept";
    EXPECT_TRUE(Named("ConstructorPage", &Menu().GetNode())->IsActiveSelf());
    EXPECT_FALSE(Named("RefineryPage", &Menu().GetNode())->IsActiveSelf());
    // The list is not cleared during the test, so the later checks compare the whole history: {1},
    // then {1, 0}, then {1, 0, 1}. A building told twice would show up as an extra entry.
    EXPECT_EQ(tapped, std::vector<int>{1}) << "the world highlights the constructor once";
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(sounds, std::vector<std::string>{"GeneralButton"}) << "one opening, one sound (the bottom bar's)";

    service->ToggleProductionMenu(0); // the smelter while the constructor is open: switch, stay open
    driver.Advance(1.0);
    EXPECT_EQ(Menu().GetCurrentTab(), 0);
    EXPECT_EQ(tapped, (std::vector<int>{1, 0}));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"SwitchCategory"});

    service->ToggleMenu<ProductionMenu>();
    // The menu stays active while it slides out, so the checks wait until the hide has ended.
    driver.Advance(2.0);
    EXPECT_FALSE(Menu().IsActive());
    EXPECT_EQ(closed, 1) << "closing is told once";

    // The bottom bar's plain opening starts on the refinery.
    Menu().TabPressed(1);
    service->ToggleMenu<ProductionMenu>();
    driver.Advance(1.0);
    EXPECT_EQ(Menu().GetCurrentTab(), 1) << "a tab asked for while hidden is kept for the next show";
    // The tab press while hidden and the show after it add a single entry between them, so the
    // constructor is not announced twice.
    EXPECT_EQ(tapped, (std::vector<int>{1, 0, 1}));
}

TEST_F(ProductionMenuTest, AShowThatInterruptsAHideSubscribesOnce)
{
    Boot();
    Unlock("Smelter");
    driver.Step();
    // Other parts of the game listen to this event as well, so the test compares with the count
    // before opening and not with zero.
    const std::size_t base = events->Wallet.HardCurrencyChanged.HandlerCount();
    service->ToggleMenu<ProductionMenu>();
    driver.Advance(1.0);
    const std::size_t shown = events->Wallet.HardCurrencyChanged.HandlerCount();
    EXPECT_EQ(shown, base + 1);
    // Several rounds make a leak plain: a show that subscribed again without the old listener
    // being removed would raise the count by one each time.
    for (int i = 0; i < 3; ++i)
    {
        service->ToggleMenu<ProductionMenu>(); // starts hiding
        // Two frames are too few for the hide to finish. The assertion below makes sure of that,
        // since a completed hide would turn the round into an ordinary reopening.
        driver.Step(2);
        ASSERT_TRUE(Menu().IsActive()) << "still sliding out";
        service->ToggleMenu<ProductionMenu>(); // shown again before the hide ended
        driver.Advance(1.0);
        EXPECT_EQ(events->Wallet.HardCurrencyChanged.HandlerCount(), shown) << "round " << i;
    }
    service->ToggleMenu<ProductionMenu>();
    driver.Advance(2.0);
    EXPECT_FALSE(Menu().IsActive());
    EXPECT_EQ(events->Wallet.HardCurrencyChanged.HandlerCount(), base) << "the hide's end removes the one listener";
}

TEST_F(ProductionMenuTest, ACancelledSlotLooksEmptyAtOnceAndAZeroTimeRecipeShowsNoNumber)
{
    Boot();
    OpenRefinery();
    ProductionRecipeStateView& card = *Menu().SmeltingSlots().front();
    Dravik::Data::RecipeData& alloy = *FirstAlloy(*config);
    // With no time to run, a progress worked out as elapsed over total would be 0 / 0, which is
    // NaN. The checks below look for its traces: "nan" or a minus sign in the text, and a fill
    // that is not finite.
    alloy.UpdateRefineTime(0.0f);
    // Stock for three batches, so the slot does not stop at once for lack of ingredients.
    Stock(alloy, 3.0);
    TapOn(card.GetNode());
    driver.Step();
    TapOn(Smelting().Tiles().front()->GetNode());
    driver.Advance(0.5);
    const std::string time = CardText(card, "_timeToComplete");
    EXPECT_EQ(time.find("nan"), std::string::npos) << time;
    EXPECT_EQ(time.find('-'), std::string::npos) << time;
    const float fill = card.GetNode().Find("Progress/_progressBar")->GetComponent<engine::UiImage>()->FillAmount();
    EXPECT_TRUE(std::isfinite(fill));
    // The popup closed when the recipe was chosen, but its tile still exists and Named finds
    // inactive nodes. The empty text agrees with TimeText, which gives "" for 0.
    EXPECT_EQ(engine::testing::Text(*Named("_timeToComplete", &Smelting().Tiles().front()->GetNode())), "");

    TapOn(*card.GetNode().FindChild("_cancelButton"));
    // No step is made between the tap and these two checks, so they see what the cancel itself
    // does to the card and the record.
    EXPECT_TRUE(card.GetNode().FindChild("_crossObject")->IsActiveSelf()) << "empty before the system reacts";
    EXPECT_FALSE(card.RecipeState()->Active());
    // Working is checked after a few more frames, which give the production system time to notice
    // the cancelled slot.
    driver.Step(3);
    EXPECT_FALSE(card.RecipeState()->Working);
}

TEST_F(ProductionMenuTest, ASaveThatCountsMoreRecipesThanTheDataIsHeldToTheLists)
{
    Boot();
    Unlock("Smelter");
    state->Production.UnlockedAlloys = 1000;
    // Writing the count raises no event, so the tiles are rebuilt by hand. The count must be held
    // to the length of the list, or building the tiles would read past its end.
    Smelting().RePopulate();
    EXPECT_EQ(Smelting().Tiles().size(), config->Alloys().size());
    EXPECT_EQ(Smelting().PurchaseTile(), nullptr);
}

TEST_F(ProductionMenuTest, PlanetTravelEmptiesBothTabsFromTheModelsReset)
{
    Boot();
    Unlock("Smelter");
    Unlock("Crafter");
    driver.Step();
    // These three checks make sure there is something to empty; without them the test could pass
    // on tabs that had been empty from the start.
    ASSERT_EQ(Menu().SmeltingSlots().size(), 1u);
    ASSERT_EQ(Menu().CraftingSlots().size(), 1u);
    ASSERT_EQ(Crafting().Tiles().size(), 1u) << "the crafter's research unlocked the first item recipe";
    auto* node = Research("Planet Jump");
    auto* planetary = dynamic_cast<Dravik::Data::Research::Planetary*>(node);
    // Catches both a missing research node and one of another type, because a dynamic_cast gives
    // null in either case.
    ASSERT_NE(planetary, nullptr);
    Dravik::Data::Research::Planetary::Travel(*planetary, *state, *config);
    Menu().RePopulateSlots(); // the screens' part of the travel
    driver.Step();
    EXPECT_TRUE(Menu().SmeltingSlots().empty());
    EXPECT_TRUE(Menu().CraftingSlots().empty());
    // With the buildings' research undone there is no next slot on offer either, unlike after the
    // smelter's research, when the tile for the second slot is shown.
    EXPECT_EQ(Menu().PurchaseTile(0), nullptr);
    EXPECT_EQ(Menu().PurchaseTile(1), nullptr);
    EXPECT_TRUE(state->Production.Smelting.empty());
    // The two recipe counts do not end alike: one alloy stays unlocked and no item does. The
    // popups' tiles must match these counts, although the test itself refreshes just the menu's
    // slots.
    EXPECT_EQ(state->Production.UnlockedAlloys, 1);
    EXPECT_EQ(Smelting().Tiles().size(), 1u);
    EXPECT_EQ(Crafting().Tiles().size(), 0u);
    ASSERT_NE(Crafting().PurchaseTile(), nullptr) << "the first item is offered again";
}
} // namespace
