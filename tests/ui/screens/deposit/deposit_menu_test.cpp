/*
 * Drives the deposit screen and its alternate layout through a booted scene and checks what a
 * player would see, hear and pay. A test adds deposits to the state, calls Start to load the
 * menus, then opens a screen with DepositTapped and presses its buttons with real taps. Results
 * are read back from label texts, the recorded events, the played sounds and the shared game
 * state. Much of the screen changes only when a frame runs, so the driver's Step and Advance calls
 * between an action and its check matter. The last test needs none of this and builds a single
 * upgrade card by hand.
 */
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "framework/format/display_format.h"
#include "game/core/deposit.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_alternate.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/deposit_upgrade.h"
#include "ui/screens/deposit/ore_display.h"
#include "ui/screens/deposit/screen_fixture.h"

#include <vector>

namespace
{
using Dravik::Core::Deposit;
using Dravik::State::DepositState;
using Dravik::UI::DepositUpgrade;
using Dravik::UI::Menus::DepositMenu;
using Dravik::UI::Menus::DepositMenuAlternate;

// Adds the deposit screens' builders and two event recorders to the shared fixture. The
// subscriptions are declared after the values their lambdas write, so they are destroyed first,
// and the base's event hub outlives them both.
class DepositMenuTest : public ScreenTests::ScreenFixture
{
protected:
    DepositMenuTest() : ScreenFixture(OREBIT_SOURCE_DIR "/tests/ui/screens/deposit/data")
    {
        game_.near0.UpdateCost(50.0f);
        game_.far0.UpdateCost(80.0f);
        // Must happen before Start, which loads the prefabs named in the settings and finds their
        // builders in this registry.
        Dravik::UI::Menus::DepositMenuPrefab::Register(prefabs_);
        tapped_ = events_.Deposit.Tapped.Connect([this](DepositState* d) { tapped.push_back(d); });
        upgrades_ = events_.Tutorial.UpgradeDeposit.Connect([this] { ++tutorialUpgrades; });
    }

    // Usable only after Start, because manager_ is null until then. The default type lets most
    // tests write Menu() while the ore row test names the alternate screen.
    template <class T = DepositMenu> T& Menu() { return manager_->GetMenu<T>(); }
    engine::Node& Root() { return Menu().SceneObject(); }
    std::string Label(const std::string& path) { return TextOf(Root(), path); }
    // The path must exist, since the result of Find is dereferenced at once; Label instead reports
    // a missing path as a test failure.
    engine::Node& Node(const std::string& path) { return *Root().Find(path); }

    // Holds the deposits in the order Tapped was raised, so a comparison with a whole vector also
    // catches repeated or surplus events.
    std::vector<DepositState*> tapped;
    int tutorialUpgrades = 0;
    Dravik::Events::Subscription tapped_;
    Dravik::Events::Subscription upgrades_;
};

// Walks one screen through its three answers to a tap: open when closed, switch when another
// deposit is shown, close when the same one is tapped again.
TEST_F(DepositMenuTest, TapOpensSwitchesAndReTapCloses)
{
    DepositState& first = AddDeposit(game_.near0, true);
    DepositState& second = AddDeposit(game_.far0, true);
    Start();
    DepositMenu& menu = Menu();

    menu.DepositTapped(&first);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.CurrentDeposit(), &first);
    EXPECT_EQ(Label("Header/_titleText"), "Deposit 1");

    menu.DepositTapped(&second);
    EXPECT_TRUE(menu.IsOpen()) << "another deposit switches the content without closing";
    EXPECT_EQ(Label("Header/_titleText"), "Deposit 2");
    // Replaced rows stay children until a frame destroys them. Without this step the container
    // could still count the first deposit's single row beside the second's two.
    driver_.Step();
    EXPECT_EQ(menu.OreDisplays().size(), 2u);
    EXPECT_EQ(Node("_oreDisplayContainer").ChildCount(), 2u) << "the first deposit's row is gone";

    // Drops the sounds of the two earlier taps so that the next reading holds only what the re-tap
    // played.
    TakeSounds();
    menu.DepositTapped(&second);
    driver_.Advance(1.0);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Back"})) << "one sound, the close's, when a re-tap closes";
    EXPECT_FALSE(menu.IsActive());
    EXPECT_EQ(service_->CurrentMenu(), nullptr);
    EXPECT_EQ(menu.CurrentDeposit(), nullptr);
    EXPECT_EQ(tapped, (std::vector<DepositState*>{&first, &second})) << "closing raises no Tapped";
}

// Covers the gap in which the screen is still active but no longer open. The re-tap rule must go
// by open, or this tap would be taken for a close.
TEST_F(DepositMenuTest, TapOnTheShownDepositWhileTheScreenSlidesOutOpensItAgain)
{
    DepositState& first = AddDeposit(game_.near0, true);
    Start();
    DepositMenu& menu = Menu();
    menu.DepositTapped(&first);
    driver_.Advance(1.0);
    service_->HandleGoBack(); // a go-back or swipe keeps the deposit
    // Three frames are enough to start the slide and too few to finish it; the assertion after it
    // stops the test if that timing ever changes.
    driver_.Step(3);
    ASSERT_TRUE(menu.IsActive()) << "still sliding out";
    EXPECT_FALSE(menu.IsOpen());

    menu.DepositTapped(&first);
    driver_.Advance(1.0);
    EXPECT_TRUE(menu.IsActive()) << "a hiding screen is not open, so the tap opens it";
    EXPECT_EQ(service_->CurrentMenu(), &menu);
    EXPECT_EQ(menu.CurrentDeposit(), &first);
}

// Runs each purchase through its real button, with one unit of cash too much or one too little,
// and checks level, wallet, event, sound and labels together.
TEST_F(DepositMenuTest, UpgradesSpendRaiseTheTutorialEventAndRefreshTheCard)
{
    // The pointers to the level member and the cost function let one loop body serve different
    // upgrades.
    struct Case
    {
        const char* name;
        const char* card;
        void (DepositMenu::*buy)();
        Corvane::Scheduling::Watched<std::int32_t> DepositState::*level;
        double (*cost)(const DepositState&);
        bool affordable;
    };
    const Case cases[] = {
        {"mine rate", "_depositUpgradesList/MineRate", &DepositMenu::MiningRatePurchase, &DepositState::MineRateLevel,
         &Deposit::GetMineRateCost, true},
        {"ship speed", "_depositUpgradesList/ShipSpeed", &DepositMenu::ShipSpeedPurchase, &DepositState::ShipSpeedLevel,
         &Deposit::GetShipSpeedCost, true},
        {"cargo", "_depositUpgradesList/ShipCargo", &DepositMenu::CargoPurchase, &DepositState::ShipCargoLevel,
         &Deposit::GetShipCargoCost, true},
        {"mine rate short", "_depositUpgradesList/MineRate", &DepositMenu::MiningRatePurchase,
         &DepositState::MineRateLevel, &Deposit::GetMineRateCost, false},
        {"cargo short", "_depositUpgradesList/ShipCargo", &DepositMenu::CargoPurchase, &DepositState::ShipCargoLevel,
         &Deposit::GetShipCargoCost, false},
    };
    DepositState& deposit = AddDeposit(game_.near0, true);
    Start();
    DepositMenu& menu = Menu();
    menu.DepositTapped(&deposit);
    driver_.Advance(1.0); // slid in: a finger on a moving button is no click
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the levels back to 3, since an earlier successful case left one at 4. The cost is
        // read after this and before the tap, so it is the price the purchase should take.
        deposit.MineRateLevel = deposit.ShipSpeedLevel = deposit.ShipCargoLevel = 3;
        const double cost = c.cost(deposit);
        ASSERT_GT(cost, 0.0);
        // Paying from cost + 1 must leave exactly 1, while cost - 1 must stay untouched.
        state_.Wallet.SoftCurrency = c.affordable ? cost + 1.0 : cost - 1.0;
        // The card shows a stale level until the attempt refreshes it, success or not.
        deposit.*c.level = 4;
        // Draws the card at level 4 before the state drops back to 3. In the short cases the label
        // must then go from LVL 4 to LVL 3, which happens only if a refused purchase also
        // refreshes the card.
        menu.UpdateAllUpgradeLabels();
        deposit.*c.level = 3;
        tutorialUpgrades = 0;

        TakeSounds();
        TapOn(Node(std::string(c.card) + "/_button"));
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{c.affordable ? "UpgradeDeposit" : "CannotPurchase"}));

        EXPECT_EQ(deposit.*c.level, c.affordable ? 4 : 3);
        EXPECT_DOUBLE_EQ(state_.Wallet.SoftCurrency, c.affordable ? 1.0 : cost - 1.0);
        EXPECT_EQ(tutorialUpgrades, c.affordable ? 1 : 0);
        EXPECT_EQ(Label(std::string(c.card) + "/_level"), c.affordable ? "LVL 4" : "LVL 3");
        // The cost is computed again here, so after a success the price must be that of level 4,
        // and after a refusal still that of level 3.
        EXPECT_EQ(Label(std::string(c.card) + "/_button/_price"),
                  Dravik::UI::DisplayFormat::DisplayCost(c.cost(deposit)));
    }
}

// No frame runs between the tap and the readings, so DepositTapped itself has to fill the cards.
TEST_F(DepositMenuTest, CardValuesUseTheirOwnFormats)
{
    DepositState& deposit = AddDeposit(game_.near0, true);
    deposit.MineRateLevel = 7;
    Start();
    Menu().DepositTapped(&deposit);
    EXPECT_EQ(Label("_depositUpgradesList/MineRate/_level"), "LVL 7");
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.2f", static_cast<double>(Deposit::GetShipSpeed(deposit)));
    EXPECT_EQ(Label("_depositUpgradesList/ShipSpeed/_stats"), speed);
    // Two decimals put the point three characters from the end: a text such as 1.50 has length 4
    // and its point at index 1.
    EXPECT_EQ(Label("_depositUpgradesList/ShipSpeed/_stats").find('.'), std::string(speed).size() - 3);
    EXPECT_EQ(Label("_depositUpgradesList/ShipCargo/_stats"), std::to_string(Deposit::GetShipCargo(deposit)));
}

// Steps among four deposits of which only indices 0 and 2 are active, so each press has to pass
// over an inactive neighbour.
TEST_F(DepositMenuTest, SteppingSkipsInactiveDepositsAndWrapsAtBothEnds)
{
    // 0 active, 1 not bought, 2 active, 3 not bought
    DepositState* d[] = {&AddDeposit(game_.near0, true), &AddDeposit(game_.near0, false), &AddDeposit(game_.far0, true),
                         &AddDeposit(game_.far0, false)};
    Start();
    DepositMenu& menu = Menu();
    menu.DepositTapped(d[0]);
    driver_.Advance(1.0); // slid in
    // Both numbers are indices into d, which match the positions in the state because the deposits
    // were added in that order.
    struct Case
    {
        int from;
        const char* button;
        int to;
    };
    const Case cases[] = {
        {0, "Header/NextPurchasedDeposit", 2},
        {2, "Header/NextPurchasedDeposit", 0},     // wraps past the last
        {0, "Header/PreviousPurchasedDeposit", 2}, // wraps before the first
        {2, "Header/PreviousPurchasedDeposit", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
        // Sets the starting deposit directly; the record is cleared afterwards so that only the
        // button's own Tapped counts.
        menu.UpdateDepositWindow(d[c.from]);
        tapped.clear();
        TapOn(Node(c.button));
        EXPECT_EQ(menu.CurrentDeposit(), d[c.to]);
        EXPECT_EQ(tapped, (std::vector<DepositState*>{d[c.to]})) << "stepping puts the deposit on the screen";
        // The number counts inactive deposits too: index 2 is shown as deposit 3, although it is
        // only the second active one.
        EXPECT_EQ(menu.SelectedDepositNumber(), c.to + 1);
    }

    // Only Active is cleared and Purchased stays true, so this also shows that stepping goes by
    // Active.
    d[2]->Active = false;
    menu.UpdateDepositWindow(d[0]);
    tapped.clear();
    TapOn(Node("Header/NextPurchasedDeposit"));
    TapOn(Node("Header/PreviousPurchasedDeposit"));
    EXPECT_EQ(menu.CurrentDeposit(), d[0]);
    EXPECT_TRUE(tapped.empty()) << "with one bought deposit stepping does nothing";
}

// Changes the wallet directly, with no event and no new tap, so only the screen's per-frame update
// can alter the price and the arrow.
TEST_F(DepositMenuTest, CardsFollowTheCashEveryFrame)
{
    DepositState& deposit = AddDeposit(game_.near0, true);
    Start();
    Menu().DepositTapped(&deposit);
    const double mineCost = Deposit::GetMineRateCost(deposit);
    auto& price = *Node("_depositUpgradesList/MineRate/_button/_price").GetComponent<engine::Label>();
    auto& arrow = Node("_depositUpgradesList/MineRate/_button/_upgradeArrow");

    state_.Wallet.SoftCurrency = mineCost - 0.01;
    driver_.Step();
    EXPECT_FLOAT_EQ(price.GetColor().a, 0.5f);
    EXPECT_FALSE(arrow.IsActiveSelf());

    // Cash exactly equal to the cost is enough to buy; a hundredth less, as above, is not.
    state_.Wallet.SoftCurrency = mineCost;
    driver_.Step();
    EXPECT_FLOAT_EQ(price.GetColor().a, 1.0f);
    EXPECT_TRUE(arrow.IsActiveSelf());

    state_.Wallet.SoftCurrency = 0.0;
    driver_.Step();
    EXPECT_FLOAT_EQ(price.GetColor().a, 0.5f) << "back to the refused look when the cash falls";
}

// Feeds both layouts the same deposits. The plain one has a child for each ore row, the alternate
// has at least three and fills the rest with empty slots.
TEST_F(DepositMenuTest, OreRowsFollowTheDepositAndTheAlternatePadsToThree)
{
    Dravik::Data::DepositData three, four, broken;
    using Dravik::Data::OreYieldData;
    three.Set(0, {OreYieldData(&game_.iron, 0.5f), OreYieldData(&game_.gold, 0.3f), OreYieldData(&game_.copper, 0.2f)},
              30.0f);
    // Iron appears twice on purpose: rows follow the entries of the yield list, so a repeated ore
    // still gets its own row and the count is four.
    four.Set(0,
             {OreYieldData(&game_.iron, 0.4f), OreYieldData(&game_.gold, 0.3f), OreYieldData(&game_.copper, 0.2f),
              OreYieldData(&game_.iron, 0.1f)},
             30.0f);
    broken.Set(0, {OreYieldData(&game_.iron, 0.5f), OreYieldData(&game_.gold, 0.5f)}, 30.0f);
    DepositState& one = AddDeposit(game_.near0, true);
    DepositState& two = AddDeposit(game_.far0, true);
    DepositState& withThree = AddDeposit(three, true);
    DepositState& withFour = AddDeposit(four, true);
    DepositState& shortStock = AddDeposit(broken, true);
    // The data names two ores but only one mined entry is left, so the screen must show one row
    // and not read past the end of Mined.
    shortStock.Mined.resize(1); // a save older than the data
    one.Mined[0].Amount = 12.0;
    Start();

    struct Case
    {
        DepositState* deposit;
        std::size_t rows;
        std::size_t plainChildren;
        std::size_t alternateChildren;
    };
    // The alternate's child count is the larger of the row count and three: one row gets two empty
    // slots, four rows get none.
    const Case cases[] = {
        {&one, 1, 1, 3}, {&two, 2, 2, 3}, {&withThree, 3, 3, 3}, {&withFour, 4, 4, 4}, {&shortStock, 1, 1, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(state_.IndexOf(c.deposit));
        Menu<DepositMenu>().DepositTapped(c.deposit);
        Menu<DepositMenuAlternate>().DepositTapped(c.deposit);
        // Lets the rows of the previous deposit be destroyed before children are counted.
        driver_.Step();
        EXPECT_EQ(Menu<DepositMenu>().OreDisplays().size(), c.rows);
        EXPECT_EQ(Menu<DepositMenuAlternate>().OreDisplays().size(), c.rows) << "empty slots are not rows";
        engine::Node& plain = *Menu<DepositMenu>().SceneObject().Find("_oreDisplayContainer");
        engine::Node& alternate = *Menu<DepositMenuAlternate>().SceneObject().Find("_oreDisplayContainer");
        // These are assertions because the loop below looks inside each child, which makes sense
        // only if the counts are right.
        ASSERT_EQ(plain.ChildCount(), c.plainChildren);
        ASSERT_EQ(alternate.ChildCount(), c.alternateChildren);
        for (std::size_t i = 0; i < alternate.ChildCount(); ++i)
        {
            // Empty slots come after the real rows: with one ore, row 0 shows its name and rows 1
            // and 2 show the empty icon.
            const bool empty = i >= c.rows;
            EXPECT_EQ(alternate.Child(i).Find("_emptyIcon")->IsActiveSelf(), empty) << "row " << i;
            EXPECT_EQ(alternate.Child(i).Find("_oreName")->IsActiveSelf(), !empty) << "row " << i;
        }
    }

    // The two screens took turns above; the last request leaves the alternate open. Then the plain one again.
    driver_.Advance(1.0);
    // The loop ended on another deposit with the alternate in front, so this tap opens the plain
    // screen instead of counting as a closing re-tap.
    Menu<DepositMenu>().DepositTapped(&one);
    driver_.Advance(1.0);
    ASSERT_TRUE(Menu<DepositMenu>().IsOpen());
    engine::Node& row = Menu<DepositMenu>().SceneObject().Find("_oreDisplayContainer")->Child(0);
    EXPECT_EQ(engine::testing::Text(*row.Find("_oreName")), game_.iron.Name());
    EXPECT_EQ(engine::testing::Text(*row.Find("_oreMined")), Dravik::UI::DisplayFormat::DisplayAmount(12.0));
    // Written straight into the state, so one frame has to be enough for the row to pick it up.
    one.Mined[0].Amount = 40.0;
    driver_.Step();
    EXPECT_EQ(engine::testing::Text(*row.Find("_oreMined")), Dravik::UI::DisplayFormat::DisplayAmount(40.0))
        << "mined amounts follow every frame";
}

// Guards against new rows being laid out below the old ones that are still waiting to go.
TEST_F(DepositMenuTest, RowsAfterSteppingStartUnderTheColumnHeads)
{
    // Stepping replaces the rows inside one frame: the old rows are still children, waiting to be destroyed.
    DepositState& first = AddDeposit(game_.far0, true);
    // Both deposits use the same type, so their rows match in number and the positions can be
    // compared exactly.
    DepositState& second = AddDeposit(game_.far0, true);
    Start();
    Menu().DepositTapped(&first);
    driver_.Advance(1.0);
    // Screen rectangles are read from the layout, so it has to be brought up to date before each
    // measurement.
    engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
    engine::Node& container = Node("_oreDisplayContainer");
    // Screen y grows upwards, so a rectangle's y is its bottom edge and y plus height its top.
    const float headsBottom = engine::RequireRect(Node("OreHeads")).ScreenRect().y;
    auto liveRowTops = [&container]
    {
        std::vector<float> tops;
        for (engine::Node* row : container.ChildList())
        {
            // Leaves out rows marked for destruction, so the list stays at two while old and new
            // rows share the container.
            if (!row->IsDestroying())
            {
                const engine::Rect rect = engine::RequireRect(*row).ScreenRect();
                tops.push_back(rect.y + rect.height);
            }
        }
        return tops;
    };
    const std::vector<float> opened = liveRowTops();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NEAR(opened[0], headsBottom, 24.0f) << "the first row sits right under the heads";

    struct Case
    {
        const char* button;
        DepositState* to;
    };
    // The order matters: next goes from the first deposit to the second, and previous then returns
    // to the first.
    for (const Case& c :
         {Case{"Header/NextPurchasedDeposit", &second}, Case{"Header/PreviousPurchasedDeposit", &first}})
    {
        SCOPED_TRACE(c.button);
        TapOn(Node(c.button));
        ASSERT_EQ(Menu().CurrentDeposit(), c.to);
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        EXPECT_EQ(liveRowTops(), opened) << "the new rows stack where the first ones did";
        driver_.Step();
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        EXPECT_EQ(liveRowTops(), opened) << "and stay there once the old rows are gone";
    }
}

// The trigger is a flag on the deposit that the screen clears once it has refreshed. It must
// survive on a deposit that is not shown, or that one would lose its refresh.
TEST_F(DepositMenuTest, AnEndedBoostRefreshesOnlyTheShownDeposit)
{
    DepositState& shown = AddDeposit(game_.near0, true);
    DepositState& other = AddDeposit(game_.far0, true);
    Start();
    Menu().DepositTapped(&shown);
    // Changing the multiplier alone leaves the card with the old rate; the expected text below is
    // computed from the new one.
    shown.MineRateX = 3.0f; // the boost's multiplier went away behind the screen
    shown.overdriveEndTrigger = true;
    other.overdriveEndTrigger = true;
    driver_.Step();
    EXPECT_FALSE(shown.overdriveEndTrigger);
    EXPECT_TRUE(other.overdriveEndTrigger) << "waits until that deposit is shown";
    EXPECT_EQ(Label("_depositUpgradesList/MineRate/_stats"),
              Dravik::UI::DisplayFormat::DisplayRate(Deposit::GetMineRate(shown)));
}

// Builds the card from bare nodes with no scene or menu service, since the badge logic needs only
// the labels and the multiplier.
TEST(DepositUpgradeTest, AstronautBadgeShowsOnlyForAMultiplierOtherThanOne)
{
    engine::Node card("Card");
    engine::Node& badge = card.AddChild("Badge");
    DepositUpgrade::Parts parts;
    parts.level = &card.AddChild("Level").AddComponent<engine::Label>();
    parts.stats = &card.AddChild("Stats").AddComponent<engine::Label>();
    parts.price = &card.AddChild("Price").AddComponent<engine::Label>();
    parts.astronautIndicator = &badge;
    parts.astronautStrength = &badge.AddChild("Strength").AddComponent<engine::Label>();
    // The red of 0.5 differs from the normal colour's 1.0, so the red channel tells which of the
    // two the stats label has.
    parts.astronautSelectedColor = engine::Color(0.5f, 0.2f, 1.0f, 1.0f);
    DepositUpgrade& upgrade = card.AddComponent<DepositUpgrade>(parts);

    upgrade.UpdateAllInformation("2", "10", "5", 1.5f);
    EXPECT_TRUE(badge.IsActiveSelf());
    EXPECT_EQ(parts.astronautStrength->Text(), "x" + Dravik::UI::DisplayFormat::FormatNumberAstronautStrength(1.5f));
    EXPECT_FLOAT_EQ(parts.stats->GetColor().r, 0.5f);

    // A second call on the same card checks that a multiplier of 1 undoes the badge and the
    // colour, not merely that they start out off.
    upgrade.UpdateAllInformation("2", "10", "5", 1.0f);
    EXPECT_FALSE(badge.IsActiveSelf());
    EXPECT_FLOAT_EQ(parts.stats->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(parts.stats->GetColor().b, 1.0f);
    EXPECT_EQ(parts.level->Text(), "LVL 2");
}
} // namespace
