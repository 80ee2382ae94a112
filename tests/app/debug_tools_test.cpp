// The developer tools on the real scene "Game": each console command's answer and effect, bad arguments, the
// object commands and the cached object, and the debug popup's code panel and buttons.
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/remote_console.h"
#include "engine/ui/label.h"
#include "engine/ui/testing/ui_driver.h"
#include "game/config/game_config.h"
#include "game/data/ore_data.h"
#include "game/data/recipe_data.h"
#include "game/research/research_node.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "game_scene_fixture.h"
#include "ui/shell/menu_service.h"

#if OREBIT_DEBUG_TOOLS
#include "debug/debug_object_manager.h"
#include "debug/remote_debug_console.h"
#include "ui/debug/debug_popup.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using Corvane::Services::ServiceLocator;
using Dravik::Debug::RemoteDebugConsole;
using Dravik::UI::Popups::DebugPopup;

// Runs the commands against the booted scene through a console of its own: a test calls a command
// by name, compares the returned text and then reads the game state behind it. The state, config
// and probe pointers belong to the service locator's objects and the scene, so they are valid only
// while those live.
class DebugToolsTest : public GameSceneTests::GameSceneFixture
{
protected:
    // The commands are registered before the boot, and ten frames run before the services are
    // resolved, because Resolve can return null while a service has not come up yet.
    DebugToolsTest() : console(AnyPort())
    {
        RemoteDebugConsole::RegisterCommands(console);
        driver.Boot("Game");
        driver.Step(10);
        state = ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
        config = ServiceLocator::Instance().Resolve<Dravik::Data::GameConfig>();
        probe = &driver.GetScene().CreateNode("Probe");
        // Three levels give the tree printout two depths of indentation, and let a test hide Child
        // by switching off only its parent.
        probe->AddChild("Child").AddChild("Grandchild");
    }

    static engine::RemoteConsole::Options AnyPort()
    {
        engine::RemoteConsole::Options options;
        // By socket convention port 0 asks for any free port, so test programs running side by
        // side do not compete for a fixed one.
        options.port = 0;
        return options;
    }
    // Arguments arrive already split, so an empty string or one with odd characters reaches the
    // command exactly as the test wrote it.
    std::string Run(const std::string& name, std::vector<std::string> args = {}) { return console.Run(name, args); }
    double Stock(Dravik::Data::IngredientData& definition)
    {
        // A definition without a resource item counts as zero stock, so an amount can be read
        // before anything was added.
        const Dravik::State::IResourceItem* item = definition.GetResourceItem(false);
        return item != nullptr ? item->Amount() : 0.0;
    }

    engine::RemoteConsole console;
    Dravik::State::GameState* state = nullptr;
    Dravik::Data::GameConfig* config = nullptr;
    engine::Node* probe = nullptr;
};

// Accepted commands come first, then the refused ones, so that the last check can show the ore
// still at its start plus 500. The ore is measured against its earlier stock, while the alloy has
// to start from nothing for 2.5 to match.
TEST_F(DebugToolsTest, GameCommandsAnswerAndChangeTheState)
{
    ASSERT_NE(state, nullptr);
    Dravik::Data::OreData& ore = *config->Ores().front();
    Dravik::Data::RecipeData& alloy = *config->Alloys().front();
    const double oreBefore = Stock(ore);
    EXPECT_EQ(Run("add.ore", {ore.Name(), "500"}), "500 " + ore.Name() + " ores added successfully\n");
    EXPECT_DOUBLE_EQ(Stock(ore), oreBefore + 500.0);
    EXPECT_EQ(Run("add.alloy", {alloy.Name(), "2.5"}), "2.5 " + alloy.Name() + " alloys added successfully\n");
    EXPECT_DOUBLE_EQ(Stock(alloy), 2.5);

    struct Case
    {
        const char* command;
        std::vector<std::string> args;
        std::string answer;
    };
    // The first four rows have the wrong number of arguments: an amount missing, both missing, one
    // too many. The next three name something the config does not hold. The last differs from the
    // existing "Smelter" only in its first letter.
    const Case refusals[] = {
        {"add.alloy", {alloy.Name()}, "Incorrect number of args\n"},
        {"add.ore", {}, "Incorrect number of args\n"},
        {"add.all.ores", {"1", "2"}, "Incorrect number of args\n"},
        {"add.money", {}, "Incorrect number of args\n"},
        {"add.ore", {"NoSuchOre", "5"}, "Ore NoSuchOre not found\n"},
        {"add.alloy", {"NoSuchAlloy", "5"}, "Alloy NoSuchAlloy not found\n"},
        {"add.item", {"NoSuchItem", "5"}, "Item NoSuchItem not found\n"},
        {"unlock.research", {"smelter"}, "Research smelter not found\n"}, // names are compared exactly
    };
    for (const Case& c : refusals)
    {
        // All rows fail on the same line, so the trace is what tells which command gave the wrong
        // answer.
        SCOPED_TRACE(std::string(c.command));
        EXPECT_EQ(Run(c.command, c.args), c.answer);
    }
    EXPECT_DOUBLE_EQ(Stock(ore), oreBefore + 500.0) << "refused commands change nothing";
}

// Bad amounts go through four commands and must leave the wallet and the stock as they were; two
// good amounts at the end show that the same commands do pay out when the number is valid.
TEST_F(DebugToolsTest, AmountsMustBeFiniteAndNotNegative)
{
    ASSERT_NE(state, nullptr);
    const double cash = state->Wallet.SoftCurrency;
    const float relics = state->Wallet.HardCurrency;
    Dravik::Data::OreData& ore = *config->Ores().front();
    const double stock = Stock(ore);
    // The values fail in different ways: "inf" and "nan" are accepted by the standard number
    // parsers but are not finite, "-5" is finite but negative, "12abc" starts with a valid number,
    // "" has no digits, and "1e400" is beyond the largest double, about 1.8e308.
    for (const char* bad : {"inf", "nan", "-5", "abc", "", "12abc", "1e400"})
    {
        SCOPED_TRACE(bad);
        for (const char* command : {"add.money", "add.relics", "add.all.ores"})
        {
            // Only the phrase is searched for, so the rest of the message may differ between
            // commands.
            EXPECT_NE(Run(command, {bad}).find("Invalid amount"), std::string::npos) << command;
        }
        EXPECT_NE(Run("add.ore", {ore.Name(), bad}).find("Invalid amount"), std::string::npos);
    }
    // Compared exactly, without a tolerance: a refused command must not write to these values at
    // all. The sums further down allow for rounding.
    EXPECT_EQ(state->Wallet.SoftCurrency, cash);
    EXPECT_EQ(state->Wallet.HardCurrency, relics);
    EXPECT_EQ(Stock(ore), stock);

    Run("add.money", {"1000"});
    EXPECT_DOUBLE_EQ(state->Wallet.SoftCurrency, cash + 1000.0);
    Run("add.relics", {"50"});
    EXPECT_FLOAT_EQ(state->Wallet.HardCurrency, relics + 50.0f);
}

// Listing is checked by searching the text, unlocking and ranking by comparing the state before
// and after the command.
TEST_F(DebugToolsTest, ListsUnlocksAndMissions)
{
    ASSERT_NE(state, nullptr);
    const std::string ores = Run("show.ores");
    for (const Dravik::Data::OreData* ore : config->Ores())
    {
        // The newline in the search ties the name to the end of a line, so a longer name that
        // merely begins with it does not count.
        EXPECT_NE(ores.find(ore->Name() + "\n"), std::string::npos) << ore->Name();
    }
    Dravik::Data::Research::ResearchData* smelter = config->Research().front();
    // The commands below use the literal name, so the test stops here if the first research entry
    // of the config is a different one.
    ASSERT_EQ(smelter->Name(), "Smelter");
    EXPECT_NE(Run("show.research").find("Smelter\n"), std::string::npos);
    // Without this check, a research that was already unlocked would let the command pass while
    // doing nothing.
    EXPECT_FALSE(state->Research.Contains(smelter));
    const double rustite = Stock(*config->Ores().front());
    Run("unlock.research", {"Smelter"});
    EXPECT_TRUE(state->Research.Contains(smelter)) << "researched without its cost";
    EXPECT_DOUBLE_EQ(Stock(*config->Ores().front()), rustite) << "nothing paid";

    const int rank = state->Rank;
    Run("rankup");
    EXPECT_EQ(state->Rank, rank + 1);
}

// Answers are compared whole, down to the trailing newlines, so a change to a message has to be
// made here too. The table covers refusals and the tree printout; the switches that change
// something follow it.
TEST_F(DebugToolsTest, ObjectCommandsAnswerAsDocumented)
{
    struct Case
    {
        const char* command;
        std::vector<std::string> args;
        std::string answer;
    };
    // The order of the rows is free because none of them caches an object, which the two "Cache an
    // object" answers depend on. In the tree, a node is indented by one space per level: Probe by
    // none, Child by one, Grandchild by two, and a blank line closes the list.
    const Case cases[] = {
        {"Object.SetObjectActive", {"Probe"}, "Invalid args. This command takes two arguments.\n"},
        {"Object.SetObjectActive", {"Nobody", "true"}, "Object with name 'Nobody' could not be find.\n"},
        {"Object.SetObjectActive", {"Probe", "maybe"}, "Boolean 'maybe' state is not valid.\n"},
        {"Object.PrintObjectChilds", {}, "Invalid args. This command takes one arguments.\n"},
        {"Object.PrintObjectChilds", {"Probe"}, "+Probe\n +Child\n  +Grandchild\n\n"},
        {"Object.SetObjectComponentActive", {"Probe", "x"}, "Invalid args. This command takes three arguments.\n"},
        {"Object.SetObjectComponentActive",
         {"RemoteDebugConsole", "No.Such", "true"},
         "Coponent of type No.Such could not be found at object RemoteDebugConsole.\n"},
        {"ObjectManagement.ListComponents", {}, "Cache an object before listing components.\n"},
        {"ObjectManagement.SetActive", {"true"}, "Cache an object before.\n"},
        {"ObjectManagement.CacheObject", {}, "Invalid args. This command takes one arguments.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command));
        EXPECT_EQ(Run(c.command, c.args), c.answer);
    }

    // Off and, found although inactive, on again.
    EXPECT_EQ(Run("Object.SetObjectActive", {"Probe", "FALSE"}), "Object 'Probe' active has been changed to FALSE\n");
    // The value is accepted in capitals and repeated in the answer as typed. The node's own flag
    // is read here, not one combined with its parents.
    EXPECT_FALSE(probe->IsActiveSelf());
    EXPECT_EQ(Run("Object.SetObjectActive", {"Probe", "true"}), "Object 'Probe' active has been changed to true\n");
    EXPECT_TRUE(probe->IsActiveSelf());

    // This node comes with the scene and carries the component to switch. The console that runs
    // the command is the fixture's own, so disabling the component does not stop the test from
    // sending commands.
    engine::Node* consoleNode = driver.GetScene().Find("RemoteDebugConsole");
    ASSERT_NE(consoleNode, nullptr);
    auto* component = consoleNode->GetComponent<RemoteDebugConsole>();
    // The component is found by its full dotted type name, and success is answered with an empty
    // text, unlike the object commands.
    EXPECT_EQ(
        Run("Object.SetObjectComponentActive", {"RemoteDebugConsole", "Dravik.Debug.RemoteDebugConsole", "false"}), "");
    EXPECT_FALSE(component->IsEnabled());
}

// The cached object is static, so it is followed through a whole life here: set, used without
// naming it again, cleared by command, set again and dropped when the scene destroys it.
TEST_F(DebugToolsTest, TheCachedObjectIsSwitchedListedAndForgottenWithTheScene)
{
    EXPECT_EQ(Run("ObjectManagement.CacheObject", {"Probe"}), "Object 'Probe' is now cached.\n");
    EXPECT_EQ(Run("ObjectManagement.ListComponents"), " +Probe\n\n");
    EXPECT_EQ(Run("ObjectManagement.SetActive", {"yes"}), "Boolean 'yes' state is not valid.\n");
    EXPECT_EQ(Run("ObjectManagement.SetActive", {"false"}), "Cached object Probe state set to: false.\n");
    EXPECT_FALSE(probe->IsActiveSelf());
    // Cleaning the cache forgets the object but does not undo its switch: Probe stays inactive,
    // which the next lookup relies on.
    EXPECT_EQ(Run("ObjectManagement.CleanCache"), "Cached object cleaned...\n");
    EXPECT_EQ(Dravik::Debug::DebugObjectManager::Cached(), nullptr);

    Run("ObjectManagement.CacheObject", {"Child"}); // inactive parent: not found
    EXPECT_EQ(Dravik::Debug::DebugObjectManager::Cached(), nullptr);
    // With its parent active again, Child can be found, so the same command that failed above now
    // caches it.
    probe->SetActive(true);
    Run("ObjectManagement.CacheObject", {"Child"});
    EXPECT_NE(Dravik::Debug::DebugObjectManager::Cached(), nullptr);
    // Clearing destroys the cached Child together with Probe, so the fixture's probe pointer must
    // not be used after this line.
    driver.GetScene().Clear();
    driver.Step();
    EXPECT_EQ(Dravik::Debug::DebugObjectManager::Cached(), nullptr) << "the cache lets go of a destroyed object";
}

// Opens the popup through the menu service and works it by taps. The unlocked flag is static and
// outlives the scene, so a test sets it before Open and clears it at its end; otherwise it would
// carry over into the next test of the same process.
class DebugPopupTest : public DebugToolsTest
{
protected:
    DebugPopup& Open()
    {
        auto* service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
        DebugPopup& popup = service->GetMenu<DebugPopup>();
        service->ShowMenu(popup, false);
        driver.Step(2);
        return popup;
    }
    // Taps the node found under the popup and demands that the tap landed on it or on one of its
    // children, so a covered button fails with the name of what covers it. A failed assertion
    // leaves only this helper; the calling test goes on.
    void Press(DebugPopup& popup, const std::string& path)
    {
        engine::Node* node = popup.GetNode().Find(path);
        ASSERT_NE(node, nullptr) << path;
        engine::Node* hit = engine::testing::Tap(driver, *node);
        ASSERT_NE(hit, nullptr) << path;
        ASSERT_TRUE(hit->IsChildOf(*node) || hit == node) << path << " is covered by " << hit->Path();
        driver.Step();
    }
};

TEST_F(DebugPopupTest, TheCodeFromTheSettingsUnlocksTheButtons)
{
    // The code is stored before the popup opens, and differs from the default so that the two
    // entries below can be told apart.
    settings.SetString(DebugPopup::PinKey, "2580");
    DebugPopup::isDebugMenuUnlocked = false;
    DebugPopup& popup = Open();
    EXPECT_TRUE(popup.pinPanel->IsActiveSelf());
    EXPECT_FALSE(popup.mainPanel->IsActiveSelf());
    for (char digit : std::string("1234")) // the default, not the code set
    {
        Press(popup, std::string("Content/pinPanel/_digit") + digit);
    }
    EXPECT_FALSE(DebugPopup::isDebugMenuUnlocked);
    // A wrong code leaves four masked characters in the field, yet the next four digits are
    // accepted without a clearing press.
    EXPECT_EQ(engine::testing::Text(popup.pinText->GetNode()), "****");
    for (char digit : std::string("2580"))
    {
        Press(popup, std::string("Content/pinPanel/_digit") + digit);
    }
    EXPECT_TRUE(DebugPopup::isDebugMenuUnlocked);
    EXPECT_TRUE(popup.mainPanel->IsActiveSelf());
    EXPECT_FALSE(popup.pinPanel->IsActiveSelf());
    DebugPopup::isDebugMenuUnlocked = false;
}

// The amounts are kept as text in the popup and change with use, so the order of the presses
// matters: a button's effect depends on how often it was pressed before.
TEST_F(DebugPopupTest, ButtonsGrowTheirAmountsAndChangeTheState)
{
    ASSERT_NE(state, nullptr);
    DebugPopup::isDebugMenuUnlocked = true;
    DebugPopup& popup = Open();
    ASSERT_TRUE(popup.mainPanel->IsActiveSelf());

    state->Wallet.SoftCurrency = 0.0;
    // The amount grows a hundredfold with each press, from 943 million to 9.43 trillion. Starting
    // from an empty wallet, the three presses add up to 9,525,243,000,000.
    const double paid[] = {943000000.0, 94300000000.0, 9430000000000.0};
    double total = 0.0;
    for (double amount : paid)
    {
        Press(popup, "Content/mainPanel/_plusCash");
        total += amount;
        EXPECT_DOUBLE_EQ(state->Wallet.SoftCurrency, total);
    }

    // Removal: an amount the wallet cannot pay shrinks by three digits instead.
    state->Wallet.SoftCurrency = 1000.0;
    popup.nextAmount = "9430000";
    // The wallet holds 1000. 9430000 is too much and becomes 9430, which is still too much and
    // becomes 9; neither press takes any money.
    Press(popup, "Content/mainPanel/_minusCash");
    EXPECT_EQ(popup.nextAmount, "9430");
    EXPECT_DOUBLE_EQ(state->Wallet.SoftCurrency, 1000.0);
    Press(popup, "Content/mainPanel/_minusCash");
    EXPECT_EQ(popup.nextAmount, "9");
    state->Wallet.SoftCurrency = 10000.0;
    // Put back by hand, since the last press left 9. The wallet can now pay, so 10000 - 9430
    // leaves 570.
    popup.nextAmount = "9430";
    Press(popup, "Content/mainPanel/_minusCash");
    EXPECT_DOUBLE_EQ(state->Wallet.SoftCurrency, 570.0);

    Dravik::Data::OreData& ore = *config->Ores().front();
    const double stock = Stock(ore);
    Press(popup, "Content/mainPanel/_plusStuff");
    EXPECT_DOUBLE_EQ(Stock(ore), stock + 9999.0);
    // The press adds the 9999 shown before it and then appends three zeros for the next one.
    EXPECT_EQ(popup.nextAmountStuff, "9999000");

    const float science = state->Wallet.SciencePoints;
    Press(popup, "Content/mainPanel/_addSciencePoints");
    EXPECT_FLOAT_EQ(state->Wallet.SciencePoints, science + 100.0f);

    const float relics = state->Wallet.HardCurrency;
    Press(popup, "Content/mainPanel/_addRelics100");
    EXPECT_FLOAT_EQ(state->Wallet.HardCurrency, relics + 100.0f);

    ASSERT_FALSE(state->Astronauts.empty());
    state->Astronauts.front()->SetCollected(true); // a first card would go into collecting it
    const int cards = state->Astronauts.front()->CardsOwned();
    Press(popup, "Content/mainPanel/_addAstronautCards");
    Press(popup, "Content/mainPanel/_addAstronautCards");
    // The number of cards grows by press, so two presses give 1 + 2 = 3 and not 2.
    EXPECT_EQ(state->Astronauts.front()->CardsOwned(), cards + 3) << "one card, then two";

    const int rank = state->Rank;
    Press(popup, "Content/mainPanel/_addRank");
    EXPECT_EQ(state->Rank, rank + 1);

    Press(popup, "Header/_closeButton");
    EXPECT_FALSE(popup.IsActive());
    DebugPopup::isDebugMenuUnlocked = false;
}
} // namespace
#endif
