/*
 * Drives the resources screen and its card variant with taps, held touches and raised events, then
 * compares rows, texts, sounds, stock and wallet with what should have happened. The fixture's
 * constructor puts two ores and one alloy into the game state before any menu exists; a test may
 * change that state, calls Open to start the program and show one of the two menus, and then acts
 * on it. Sales and automatic-selling changes are recorded by subscriptions made in the
 * constructor. State changes are checked straight after a tap, while much of what the screen
 * redraws is checked after a further driver step.
 */
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "framework/format/display_format.h"
#include "framework/scheduling/scheduler.h"
#include "game/core/main_thread.h"
#include "game/state/resource_ore_state.h"
#include "game/state/resource_recipe_state.h"
#include "ui/screens/deposit/screen_fixture.h"
#include "ui/screens/resources/item_display.h"
#include "ui/screens/resources/item_display_alternate.h"
#include "ui/screens/resources/resources_list.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/screens/resources/resources_menu_alternate.h"
#include "ui/screens/resources/resources_menu_prefab.h"

#include <vector>

namespace
{
using Dravik::State::IResourceItem;
using Dravik::State::ResourceOreState;
using Dravik::State::ResourceRecipeState;
using Dravik::UI::Menus::ResourcesMenu;
using Dravik::UI::Menus::ResourcesMenuAlternate;

// Steps the game scheduler once a frame, as the session does.
class SchedulerPump : public engine::Component
{
public:
    explicit SchedulerPump(Corvane::Scheduling::Scheduler& scheduler) : _scheduler(scheduler) {}
    void Update() override { _scheduler.Update(); }

private:
    Corvane::Scheduling::Scheduler& _scheduler;
};

class ResourcesMenuTest : public ScreenTests::ScreenFixture
{
protected:
    // The order of the Add calls fixes the row numbers the tests use: iron is row 0 and gold row 1
    // of list 0, and steel is row 0 of list 1. List 2 starts empty. Everything is registered and
    // filled here because Open starts the program afterwards.
    ResourcesMenuTest() : ScreenFixture(OREBIT_SOURCE_DIR "/tests/ui/screens/resources/data")
    {
        Dravik::UI::Menus::ResourcesMenuPrefab::Register(prefabs_);
        Registry().RegisterInstance<Corvane::Scheduling::IScheduler>(
            static_cast<Corvane::Scheduling::IScheduler*>(&scheduler_));
        Registry().RegisterInstance<Dravik::Core::MainThread>(&mainThread_);
        iron_ = AddOre(game_.iron, 7.9);
        gold_ = AddOre(game_.gold, 2.0);
        steel_ = AddRecipe(game_.steel, "AID", 5.0);
        // The stock is copied while the event is being handled, so a test can tell whether the
        // sale was raised before or after the amount was reduced. Reading it later would show the
        // final stock either way.
        sold_ = events_.Resources.Sell.Connect([this](IResourceItem* i) { sold.push_back({i, i->Amount()}); });
        auto_ = events_.Resources.Auto.Connect([this](IResourceItem* i) { autoEvents.push_back(i); });
    }

    // The state owns the ore through a unique_ptr, and the returned pointer is a plain view of it.
    // It stays valid when the vector grows or gets an entry inserted in the middle, since the
    // owners move and the ores do not.
    ResourceOreState* AddOre(Dravik::Data::OreData& ore, double amount)
    {
        state_.Resources.Ores.push_back(std::make_unique<ResourceOreState>(&ore));
        state_.Resources.Ores.back()->SetAmount(amount);
        return state_.Resources.Ores.back().get();
    }
    ResourceRecipeState* AddRecipe(Dravik::Data::RecipeData& recipe, const char* type, double amount)
    {
        // "AID" goes to the alloys and any other type to the items. The conversion to std::string
        // makes the comparison look at the characters, as two const char pointers would compare by
        // address.
        auto& list = std::string(type) == "AID" ? state_.Resources.Alloys : state_.Resources.Items;
        list.push_back(std::make_unique<ResourceRecipeState>(&recipe, type));
        list.back()->SetAmount(amount);
        return list.back().get();
    }

    // Call it once the state holds what the menu should find on opening. The pump is added so that
    // the scheduler advances with the driver's frames, and the closing step gives the menu one
    // frame before the first tap.
    void Open(bool alternate = false)
    {
        Start();
        driver_.GetScene().CreateNode("Scheduler").AddComponent<SchedulerPump>(scheduler_);
        if (alternate)
        {
            manager_->ShowMenu<ResourcesMenuAlternate>(false);
        }
        else
        {
            manager_->ShowMenu<ResourcesMenu>(false);
        }
        driver_.Step();
    }
    ResourcesMenu& Menu() { return manager_->GetMenu<ResourcesMenu>(); }
    engine::Node& Root() { return Menu().SceneObject(); }
    // List 0 holds ores, 1 alloys and 2 items. The row is looked up again on each call, so it
    // follows insertions, and at() throws if the index has no row.
    engine::Node& Row(int list, std::size_t k) { return Menu().List(list)->Items().at(k)->GetNode(); }

    struct Sale
    {
        IResourceItem* item;
        double amountSeen;
    };
    Corvane::Scheduling::Scheduler scheduler_{100};
    Dravik::Core::MainThread mainThread_;
    ResourceOreState* iron_ = nullptr;
    ResourceOreState* gold_ = nullptr;
    ResourceRecipeState* steel_ = nullptr;
    std::vector<Sale> sold;
    std::vector<IResourceItem*> autoEvents;
    // Declared after the two vectors on purpose of lifetime: members are destroyed in reverse
    // order, so the subscriptions go before the vectors their handlers write to.
    Dravik::Events::Subscription sold_;
    Dravik::Events::Subscription auto_;
};

TEST(ResourcesSellAmountTest, WholeUnitsUpToTheSuffixLimitAndExactAbove)
{
    struct Case
    {
        double amount;
        float fraction;
        double sold;
    };
    // Small products are cut down to whole units: 7.9 x 0.5 is 3.95 and sells 3, and a full slider
    // on 0.4 sells nothing. The limit itself comes back unchanged, and the large amounts keep
    // their plain product. The last row widens 0.3f to double as the expected value, because 0.3f
    // and 0.3 differ by more than EXPECT_DOUBLE_EQ tolerates.
    const Case cases[] = {
        {7.9, 0.5f, 3.0},
        {7.9, 1.0f, 7.0},
        {7.9, 0.0f, 0.0},
        {0.4, 1.0f, 0.0},
        {ResourcesMenu::WholeUnitsLimit, 1.0f, ResourcesMenu::WholeUnitsLimit},
        {2.5e21, 0.5f, 1.25e21},
        {3.3e30, 0.3f, 3.3e30 * static_cast<double>(0.3f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.fraction));
        EXPECT_DOUBLE_EQ(ResourcesMenu::SellAmount(c.amount, c.fraction), c.sold);
    }
}

TEST_F(ResourcesMenuTest, SellingByHandTakesTheSliderShareAndPaysForIt)
{
    Open();
    struct Case
    {
        float slider;
        double stockAfter;
        double paid;
    };
    // The cases run on one shrinking stock, so their order matters. From 7.9, half is 3.95, which
    // sells 3 and leaves 4.9; a zero slider leaves 4.9; a full slider sells 4 and leaves 0.9.
    const Case cases[] = {{0.5f, 4.9, 3.0}, {0.0f, 4.9, 0.0}, {1.0f, 0.9, 4.0}};
    TapOn(Row(0, 0));
    ASSERT_EQ(Menu().SelectedItem(), iron_);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slider);
        Root().Find("_slider/_sellSlider")->GetComponent<engine::Slider>()->SetValue(c.slider);
        driver_.Step();
        // Computed before the tap, while the stock is still what the label was drawn from.
        const double sellFor = ResourcesMenu::SellAmount(iron_->Amount(), c.slider);
        EXPECT_EQ(TextOf(Root(), "_slider/_amount"), Dravik::UI::DisplayFormat::DisplayAmount(sellFor));
        // The balance is read anew for each case, so the payment is checked as a difference and
        // earlier sales do not count. Clearing the sales and sounds does the same for the two
        // records.
        const double cash = state_.Wallet.SoftCurrency;
        sold.clear();
        TakeSounds();
        TapOn(*Root().Find("_slider/SellButton"));
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"SellResources"}));
        EXPECT_NEAR(iron_->Amount(), c.stockAfter, 1e-9);
        EXPECT_NEAR(state_.Wallet.SoftCurrency - cash, c.paid * iron_->Value(), 1e-9);
        ASSERT_EQ(sold.size(), 1u) << "a sale of nothing is still a sale";
        EXPECT_NEAR(sold[0].amountSeen, c.stockAfter, 1e-9) << "Sell is raised after the stock is taken";
    }
}

TEST_F(ResourcesMenuTest, AnAutomaticEntryShowsTheStopPanelUntilStopped)
{
    // Set before the menu opens, so the panel has to take the automatic state from the entry and
    // not from an event.
    gold_->SetAuto(true);
    Open();
    TapOn(Row(0, 1));
    ASSERT_EQ(Menu().SelectedItem(), gold_);
    EXPECT_TRUE(Root().Find("_auto")->IsActiveSelf());
    EXPECT_FALSE(Root().Find("_slider")->IsActiveSelf());

    TapOn(*Root().Find("_auto/StopAutoButton"));
    // The entry's flag and the event are expected within the tap itself, whereas the two panels
    // swap on the next frame, hence the step between the checks.
    EXPECT_FALSE(gold_->Auto());
    EXPECT_EQ(autoEvents, (std::vector<IResourceItem*>{gold_}));
    driver_.Step();
    EXPECT_FALSE(Root().Find("_auto")->IsActiveSelf());
    EXPECT_TRUE(Root().Find("_slider")->IsActiveSelf());
}

TEST_F(ResourcesMenuTest, SwitchingTabsShowsOneListAndClearsTheSelection)
{
    Open();
    TapOn(Row(0, 0));
    // Drops the sound of the row tap, leaving the tab's own sound as the one to compare.
    TakeSounds();
    TapOn(*Root().Find("_tabArray/Alloys"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"SwitchCategory"}));
    EXPECT_EQ(Menu().CurrentTab(), 1);
    EXPECT_EQ(Menu().SelectedItem(), nullptr);
    EXPECT_FALSE(Root().Find("_tabList/Ores")->IsActiveSelf());
    EXPECT_TRUE(Root().Find("_tabList/Alloys")->IsActiveSelf());
    EXPECT_EQ(TextOf(Row(1, 0), "_name"), game_.steel.Name());

    // Selects steel first, so that a second tap on the Alloys tab would be noticed if it cleared
    // the selection as a real switch does.
    TapOn(Row(1, 0));
    TapOn(*Root().Find("_tabArray/Alloys"));
    EXPECT_EQ(Menu().SelectedItem(), steel_) << "the shown tab again keeps the selection";
}

TEST_F(ResourcesMenuTest, AnEmptyTabSaysWhyUntilItsFirstEntry)
{
    Open();
    engine::Node* roots[] = {&Root()};
    TapOn(*Root().Find("_tabArray/Items"));
    struct Case
    {
        bool crafter;
        const char* itemsText;
    };
    // The crafter flag is changed while the tab stays open and no event is raised, so the text has
    // to follow the state within one frame.
    const Case cases[] = {{false, "Research the crafter to make items"},
                          {true, "Craft alloys in the crafter to make items"}};
    for (const Case& c : cases)
    {
        state_.Crafter = c.crafter;
        driver_.Step();
        for (engine::Node* root : roots)
        {
            SCOPED_TRACE(root->Name() + (c.crafter ? ", crafter" : ", no crafter"));
            const engine::Node* empty = root->Find("_tabList/Items/_emptyText");
            ASSERT_NE(empty, nullptr);
            // The Items tab is the open one, so activity through the whole hierarchy shows that
            // the text can be seen. The Alloys tab is hidden, which would make that check false in
            // any case, so its text is judged by its own flag.
            EXPECT_TRUE(empty->IsActiveInHierarchy()) << "an empty tab would show only column heads";
            EXPECT_EQ(TextOf(*root, "_tabList/Items/_emptyText"), c.itemsText);
            EXPECT_FALSE(root->Find("_tabList/Alloys/_emptyText")->IsActiveSelf()) << "the alloys tab has steel";
        }
    }

    state_.Resources.Items.push_back(std::make_unique<ResourceRecipeState>(&game_.gear, "IID"));
    // Adding to the state raises nothing by itself; this call is what tells the menu about the new
    // entry, and it must come after the entry is in its list.
    events_.Resources.OnCreated(state_.Resources.Items.back().get());
    driver_.Step();
    for (engine::Node* root : roots)
    {
        SCOPED_TRACE(root->Name());
        EXPECT_FALSE(root->Find("_tabList/Items/_emptyText")->IsActiveInHierarchy())
            << "the first entry takes the words' place";
    }
}

TEST_F(ResourcesMenuTest, EntriesCreatedLaterAreBoundAtTheirIndexWithStripesRedone)
{
    Open();
    // A new ore between the two that exist, as the definitions keep their order.
    state_.Resources.Ores.insert(state_.Resources.Ores.begin() + 1, std::make_unique<ResourceOreState>(&game_.copper));
    ResourceOreState* copper = state_.Resources.Ores[1].get();
    events_.Resources.OnCreated(copper);
    const auto& rows = Menu().List(0)->Items();
    // No step is taken first: on the main thread the row must exist as soon as the event returns.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->Item, copper);
    EXPECT_EQ(rows[1]->GetNode().SiblingIndex(), 1u);
    EXPECT_EQ(rows[2]->Item, gold_);
    // Stripes alternate by index, so rows 0 and 2 share a colour and row 1 differs. Gold was row 1
    // before the insertion and is row 2 now, so it must have been recoloured.
    const engine::Color odd = rows[0]->Background()->GetColor();
    EXPECT_NE(rows[1]->Background()->GetColor().r, odd.r);
    EXPECT_EQ(rows[2]->Background()->GetColor().r, odd.r) << "the shifted row changes its stripe";

    // Created inside a replay step: the row comes on the next frame.
    state_.Resources.Items.push_back(std::make_unique<ResourceRecipeState>(&game_.gear, "IID"));
    {
        // The event is raised while this object is alive, which makes the thread count as a
        // worker. The list is therefore still empty after the block, and the following frame adds
        // the row.
        auto worker = mainThread_.AsWorker();
        events_.Resources.OnCreated(state_.Resources.Items.back().get());
    }
    EXPECT_TRUE(Menu().List(2)->Items().empty());
    driver_.Step();
    ASSERT_EQ(Menu().List(2)->Items().size(), 1u);
}

TEST_F(ResourcesMenuTest, CardsFillTwoColumnsInStockOrder)
{
    AddOre(game_.copper, 1.0);
    Open(true);
    auto& menu = manager_->GetMenu<ResourcesMenuAlternate>();
    engine::Node& list = *menu.SceneObject().Find("_tabList/Ores");
    // A fourth ore created at index 1 moves every later card to the other column.
    Dravik::Data::OreData extra;
    // Iron, gold and copper stood at left, right, left. With the new ore at index 1 the order is
    // iron left, new ore right, gold left, copper right, so both later cards must change their
    // parent.
    state_.Resources.Ores.insert(state_.Resources.Ores.begin() + 1, std::make_unique<ResourceOreState>(&extra));
    events_.Resources.OnCreated(state_.Resources.Ores[1].get());
    const auto& cards = menu.List(0)->Items();
    ASSERT_EQ(cards.size(), 4u);
    for (std::size_t k = 0; k < cards.size(); ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(cards[k]->Item, state_.Resources.Ores[k].get());
        EXPECT_EQ(cards[k]->GetNode().Parent(), list.FindChild(k % 2 == 0 ? "Left" : "Right"));
    }
    // The parent alone would not show the order inside a column, so the new ore must also be the
    // first child on the right, ahead of copper.
    EXPECT_EQ(list.FindChild("Right")->Child(0).GetComponent<Dravik::UI::ItemDisplay>()->Item,
              state_.Resources.Ores[1].get());
}

TEST_F(ResourcesMenuTest, CardButtonsSellEverythingAndStopLikeThePanel)
{
    iron_->SetAmount(7.9);
    gold_->SetAuto(true);
    Open(true);
    auto& menu = manager_->GetMenu<ResourcesMenuAlternate>();
    const auto& cards = menu.List(0)->Items();
    const double cash = state_.Wallet.SoftCurrency;
    TapOn(*cards[0]->GetNode().Find("SellButton"));
    EXPECT_EQ(iron_->Amount(), 0.0);
    // The card sells all 7.9 units, where the panel with a full slider would sell 7 and keep 0.9.
    EXPECT_NEAR(state_.Wallet.SoftCurrency - cash, 7.9 * iron_->Value(), 1e-9) << "fractions are sold too";
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].amountSeen, 0.0) << "Sell is raised at the same point as the panel's";

    engine::Node& marker = *cards[1]->GetNode().Find("_auto");
    EXPECT_TRUE(marker.IsActiveSelf());
    TapOn(*marker.Find("StopButton"));
    EXPECT_FALSE(gold_->Auto());
    EXPECT_EQ(autoEvents, (std::vector<IResourceItem*>{gold_})) << "automatic selling hears the stop";
    // Stopping from the card also selects its entry. The reopening below relies on this, as it
    // needs a selection that can be cleared.
    EXPECT_EQ(menu.SelectedItem(), gold_);
    driver_.Step();
    EXPECT_FALSE(marker.IsActiveSelf());

    manager_->HideMenu(menu, false);
    manager_->ShowMenu(menu, false);
    EXPECT_EQ(menu.SelectedItem(), nullptr) << "the card screen reopens with nothing selected";
}

TEST_F(ResourcesMenuTest, HoldingTogglesAutomaticSellingOnlyPastTheTimeout)
{
    const double timeout = game_.config.HoldTimeout();
    ASSERT_GT(timeout, 0.2);
    Open();
    engine::Node& row = Row(0, 0);
    auto& hold = *row.Find("_holdBackground")->GetComponent<engine::UiImage>();

    // Half the time-out is too short to toggle, and the release must also leave no trace of the
    // fill.
    engine::testing::Hold(driver_, row, timeout * 0.5);
    driver_.Step(2);
    EXPECT_FALSE(iron_->Auto()) << "released early";
    EXPECT_TRUE(autoEvents.empty());
    EXPECT_EQ(hold.GetColor().a, 0.0f);

    // The row's 5 s delay is past the time-out, so the fill starts at once instead of never.
    const glm::vec2 at = engine::testing::ScreenPoint(row);
    engine::testing::TouchDown(driver_, 1, at);
    driver_.Advance(timeout * 0.5);
    // Halfway through the hold the fill must be partly visible; the wide bounds leave room for
    // frame steps.
    EXPECT_GT(hold.GetColor().a, 0.2f);
    EXPECT_LT(hold.GetColor().a, 0.8f);
    // Together the two waits last 1.1 time-outs, so the touch is still down after the toggle.
    // Neither the remaining hold nor the release may toggle a second time.
    driver_.Advance(timeout * 0.6);
    engine::testing::TouchUp(driver_, 1, at);
    driver_.Step(2);
    EXPECT_TRUE(iron_->Auto());
    EXPECT_EQ(autoEvents, (std::vector<IResourceItem*>{iron_})) << "toggled once per hold";
    EXPECT_EQ(hold.GetColor().a, 0.0f);
}

TEST_F(ResourcesMenuTest, PlanetTravelEmptiesEveryList)
{
    Open();
    // Selects an entry first, so that the null selection at the end shows a clearing and not the
    // initial state.
    TapOn(Row(0, 0));
    events_.Research.OnPlanetaryTravel();
    driver_.Step();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Menu().List(i)->Items().empty());
    }
    EXPECT_EQ(Menu().SelectedItem(), nullptr);
    // Emptying the list is not enough; the row nodes must have left the scene as well.
    EXPECT_EQ(Root().Find("_tabList/Ores/_content")->ChildCount(), 0u);
}
} // namespace
