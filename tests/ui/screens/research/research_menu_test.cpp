// The research screen: the tree built from a five-node diamond (placement through the first-reached parent, one
// connector per pair, recolouring on research and locking), and on the real data through taps: a node
// researched, refused while its costs are short, planet travel declined and confirmed (and told to analytics only
// then), the looks after a restart, the description chosen by the node's kind and the requirement line.
#include "engine/assets/field_reader.h"
#include "engine/ui/ui_image.h"
#include "framework/services/scene_registry_link.h"
#include "game/research/planetary.h"
#include "game/research/smelter_time.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/production/real_game.h"
#include "ui/screens/research/i_research_analytics.h"
#include "ui/screens/research/planetary_popup.h"
#include "ui/screens/research/research_edge.h"
#include "ui/screens/research/research_item.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/research/research_popup.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Dravik::Data::Research;
using Dravik::UI::IResearchAnalytics;
using Dravik::UI::ResearchEdge;
using Dravik::UI::ResearchItem;
using Dravik::UI::Menus::ResearchMenu;
using Dravik::UI::Popups::PlanetaryPopup;
using Dravik::UI::Popups::ResearchPopup;

// The fixture runs each test on the booted game and offers two ways to a tree. Tests of placement
// build small nodes with Node and hand the collected list to LoadTree, while tests of play use
// OpenTree and the real data. Items and connectors are then looked up by their research pointer,
// so a test changes the state or taps, and reads the result from the same views.
class ResearchMenuTest : public ScreenTests::RealGame
{
protected:
    ResearchMenu& Menu() { return service->GetMenu<ResearchMenu>(); }

    // A node at a grid offset from the parent it is reached through.
    ResearchData& Node(const std::string& name, int x, int y, std::vector<ResearchData*> prerequisites = {})
    {
        auto node = std::make_unique<SmelterTime>();
        const nlohmann::ordered_json json = {{"_name", name}, {"_position", {x, y}}};
        node->Read(engine::FieldReader(json, name));
        node->SetName(name);
        node->SetPrerequisite(prerequisites);
        owned_.push_back(std::move(node));
        tree_.push_back(owned_.back().get());
        return *owned_.back();
    }

    // A null `from` stands for the centre, which is how a root's connector is found. A missing
    // connector adds a failure before returning false, so an EXPECT_FALSE on the result cannot
    // pass merely because there is no such connector.
    static bool On(const ResearchItem& item, const ResearchData* from)
    {
        for (const ResearchEdge* edge : item.ConnectingEdges())
        {
            if (edge->Prerequisite() == from)
            {
                return edge->IsOn();
            }
        }
        ADD_FAILURE() << "no connector from that node";
        return false;
    }

    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void; a failure here ends the helper and not the calling test. The second of game time lets
    // the screen open before it is checked.
    void OpenTree()
    {
        engine::Node* button = ShownButton("_researchButton");
        ASSERT_NE(button, nullptr);
        TapOn(*button);
        driver.Advance(1.0);
        ASSERT_TRUE(Menu().IsActive());
    }

    static engine::Color Ring(const ResearchItem& item) { return item.Ring()->GetColor(); }

    std::vector<ResearchData*> tree_;
    std::vector<std::unique_ptr<ResearchData>> owned_;
};

// Keeps the names in the order they were reported, so a test can compare the whole list and notice
// a repeated report as well as a missing one.
struct Analytics : IResearchAnalytics
{
    void LogResearchCompleted(const std::string& name) override { logged.push_back(name); }
    std::vector<std::string> logged;
};

// The ring of a node that can be researched now; its blue part is 221 / 255, about 0.867. White
// below is the plain ring.
const engine::Color Cyan{0.0f, 1.0f, 0xDD / 255.0f, 1.0f};
const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// One grid step is 150 units and offsets add up along the path. With A as the origin, B is at
// (-150, 150), D at (0, 300) and E at (0, 450). Had D been placed through C instead, it would be
// at (300, 300), so the check against B tells the two parents apart.
TEST_F(ResearchMenuTest, ADiamondIsPlacedThroughItsFirstReachedParentAndRecolouredByResearch)
{
    Boot();
    ResearchData& a = Node("A", 0, 1);
    ResearchData& b = Node("B", -1, 1, {&a});
    ResearchData& c = Node("C", 1, 1, {&a});
    ResearchData& d = Node("D", 1, 1, {&b, &c});
    ResearchData& e = Node("E", 0, 1, {&d});
    Menu().LoadTree(tree_);
    driver.Step();
    ASSERT_EQ(Menu().Items().size(), 5u) << "one node per definition";
    EXPECT_EQ(Menu().Edges().size(), 6u) << "centre-A, A-B, A-C, B-D, C-D, D-E: one per pair";
    ResearchItem& itemA = *Menu().ItemOf(&a);
    ResearchItem& itemB = *Menu().ItemOf(&b);
    ResearchItem& itemC = *Menu().ItemOf(&c);
    ResearchItem& itemD = *Menu().ItemOf(&d);
    ResearchItem& itemE = *Menu().ItemOf(&e);
    EXPECT_EQ(itemB.Position() - itemA.Position(), glm::vec2(-150.0f, 150.0f));
    EXPECT_EQ(itemC.Position() - itemA.Position(), glm::vec2(150.0f, 150.0f));
    EXPECT_EQ(itemD.Position() - itemB.Position(), glm::vec2(150.0f, 150.0f)) << "D hangs from B, reached first";
    EXPECT_EQ(itemE.Position() - itemD.Position(), glm::vec2(0.0f, 150.0f));
    EXPECT_EQ(itemD.ConnectingEdges().size(), 2u);
    // E is 450 above A, and A itself is one step of 150 from the centre, so the canvas must be at
    // least 600 high.
    EXPECT_GE(Menu().Extent().y, itemE.Position().y - itemA.Position().y + 150.0f) << "the canvas holds the tree";
    for (const ResearchEdge* edge : Menu().Edges())
    {
        EXPECT_GE(engine::RequireRect(const_cast<ResearchEdge*>(edge)->GetNode()).SizeDelta().x, 0.0f);
    }
    EXPECT_TRUE(On(itemA, nullptr)) << "a root hangs from the centre by a lit connector";
    EXPECT_FALSE(itemA.Purchaseable()) << "and shows the plain ring";
    EXPECT_FALSE(On(itemB, &a));

    // No frame runs between this call and the checks, here or further down, so the items and
    // connectors have to recolour while the state changes and not on the next update.
    ASSERT_TRUE(ResearchTree::Unlock(*state, &a));
    EXPECT_TRUE(itemA.ShowsResearched());
    EXPECT_TRUE(itemB.Purchaseable());
    EXPECT_TRUE(itemC.Purchaseable());
    EXPECT_TRUE(On(itemB, &a));
    EXPECT_FALSE(itemD.Purchaseable());

    // One researched prerequisite is enough to make D researchable, although it has two. The ring
    // follows that any-of rule, while each connector follows its own prerequisite.
    ASSERT_TRUE(ResearchTree::Unlock(*state, &b));
    EXPECT_TRUE(itemD.Purchaseable());
    EXPECT_TRUE(On(itemD, &b));
    EXPECT_FALSE(On(itemD, &c)) << "a connector lights only for its own prerequisite";
    ASSERT_TRUE(ResearchTree::Unlock(*state, &c));
    EXPECT_TRUE(On(itemD, &c));

    // Locking runs the same rules backwards: with B gone, C alone still carries D, and D's ring
    // goes out only when C is locked too. A stays researched throughout.
    ResearchTree::Lock(*state, &b);
    EXPECT_FALSE(itemB.ShowsResearched());
    EXPECT_TRUE(itemD.Purchaseable()) << "C is still researched: D stays researchable";
    EXPECT_FALSE(On(itemD, &b));
    ResearchTree::Lock(*state, &c);
    EXPECT_FALSE(itemD.Purchaseable());
    EXPECT_FALSE(On(itemD, &c));
}

// The path is screen button, node, popup, popup button, first without and then with the costs in
// stock. The same item pointer is read before and after, so the view must be updated in place.
TEST_F(ResearchMenuTest, ANodeIsResearchedThroughItsPopupOnceItsCostsAreInStock)
{
    Boot();
    engine::Node* button = ShownButton("_researchButton");
    ASSERT_NE(button, nullptr);
    TapOn(*button);
    driver.Advance(1.0);
    ASSERT_TRUE(Menu().IsActive());
    ResearchData* drills = Research("Tempered Drills");
    ResearchItem* item = Menu().ItemOf(drills);
    ASSERT_NE(item, nullptr);
    TapOn(item->GetNode());
    driver.Step();
    auto& popup = service->GetMenu<ResearchPopup>();
    ASSERT_TRUE(popup.IsActive());
    EXPECT_EQ(popup.Node(), drills);
    EXPECT_EQ(popup.CostViews().size(), ResearchNode::Of(drills)->Cost().size());
    // Empties the list of sounds from the earlier taps. The comparison below then covers just the
    // refused tap, which must play that one sound and nothing besides.
    TakeSounds();
    // The button that opens the screen has this name too, so the search starts at the popup's own
    // node.
    TapOn(*Named("_researchButton", &popup.GetNode()));
    driver.Step();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"CannotPurchase"}) << "costs not in stock";
    EXPECT_FALSE(state->Research.Contains(drills));
    EXPECT_TRUE(popup.IsActive()) << "the popup stays open";

    Afford(drills);
    TapOn(*Named("_researchButton", &popup.GetNode()));
    driver.Step();
    EXPECT_TRUE(state->Research.Contains(drills));
    EXPECT_FALSE(popup.IsActive());
    EXPECT_TRUE(item->ShowsResearched());
    ResearchItem* next = Menu().ItemOf(Research("Plasma Drills"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Purchaseable());

    driver.Advance(0.5); // the dim fades out
    TapOn(item->GetNode());
    driver.Step();
    EXPECT_TRUE(popup.CostViews().empty()) << "a researched node shows no costs";
    EXPECT_TRUE(Named("_researchedButton", &popup.GetNode())->IsActiveSelf());
}

// Smelter is unlocked first so that travelling has something to reset. The prerequisites are put
// straight into the researched set and the rank is set far up, which leaves the question itself as
// the only thing between the node and the travel.
TEST_F(ResearchMenuTest, PlanetTravelIsAskedForAndHappensOnlyOnYes)
{
    Boot();
    Unlock("Smelter");
    ResearchData* jump = Research("Planet Jump");
    const auto& planetary = static_cast<const Planetary&>(*ResearchNode::Of(jump));
    for (ResearchData* prerequisite : planetary.Prerequisite())
    {
        state->Research.AddToResearchedData(prerequisite);
    }
    state->Rank = 1000;
    Afford(jump);
    EXPECT_EQ(ResearchPopup::DescriptionKey(Research("Explorer IV")), "Explorer Description");
    EXPECT_EQ(ResearchPopup::DescriptionKey(jump), "Planet Jump Description");
    // With every prerequisite researched the text falls through to the rank. While one is missing,
    // that one is named instead, as the last test of this fixture shows.
    EXPECT_EQ(ResearchPopup::RequirementText(jump),
              "Rank " + std::to_string(planetary.RequiredRank(*state)) + " Required");

    // Unlock returns true once the request is accepted, not once the travel has happened: the
    // planet is still 0 after the answer no. The second request below runs without another Afford
    // or any other preparation.
    ASSERT_TRUE(ResearchTree::Unlock(*state, jump));
    driver.Step();
    auto& popup = service->GetMenu<PlanetaryPopup>();
    ASSERT_TRUE(popup.IsActive()) << "the travel asks first";
    TapOn(*Named("_noButton", &popup.GetNode()));
    driver.Step();
    EXPECT_FALSE(popup.IsActive());
    EXPECT_EQ(state->Planet, 0) << "no: nothing happens";
    EXPECT_TRUE(state->Smelter);

    ASSERT_TRUE(ResearchTree::Unlock(*state, jump));
    driver.Step();
    ASSERT_TRUE(popup.IsActive());
    TapOn(*Named("_yesButton", &popup.GetNode()));
    driver.Step(3);
    EXPECT_EQ(state->Planet, 1) << "yes: the next planet";
    EXPECT_FALSE(state->Smelter);
    EXPECT_TRUE(state->Production.Smelting.empty());
    EXPECT_TRUE(state->Research.Researched().empty()) << "research starts again";
    auto& production = service->GetMenu<Dravik::UI::Menus::ProductionMenu>();
    EXPECT_TRUE(production.SmeltingSlots().empty()) << "the production screen rebuilt from the reset";
    for (ResearchItem* item : Menu().Items())
    {
        EXPECT_FALSE(item->ShowsResearched());
    }
}
TEST_F(ResearchMenuTest, CloseNodesGetNoBarRatherThanANegativeOne)
{
    Boot();
    ResearchData& a = Node("A", 0, 1);
    Node("Same place", 0, 0, {&a});
    Node("Next door", 1, 0, {&a});
    Menu().LoadTree(tree_);
    driver.Step();
    ASSERT_EQ(Menu().Edges().size(), 3u);
    // A bar is the distance between its ends less 110, and never below zero. One step gives 150 -
    // 110 = 40, while two nodes in one place would give 0 - 110 = -110 and get 0. The connectors
    // come in the order the nodes were made, so the array must keep that order.
    const float lengths[] = {150.0f - 110.0f, 0.0f, 150.0f - 110.0f}; // centre-A, A-same place, A-next door
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const auto& rect = engine::RequireRect(const_cast<ResearchEdge*>(Menu().Edges()[i])->GetNode());
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, lengths[i]);
    }
}

TEST_F(ResearchMenuTest, TheDescriptionFollowsTheNodesKindNotItsName)
{
    Boot();
    // Node makes a SmelterTime, so only the name suggests an explorer. It is not loaded into the
    // menu, since the key is worked out from the node alone.
    ResearchData& lookalike = Node("Explorer Drills", 0, 1);
    struct Case
    {
        const char* what;
        ResearchData* node;
        std::string key;
    };
    const Case cases[] = {
        {"an explorer node shares the explorers' text", Research("Explorer IV"), "Explorer Description"},
        {"the first explorer too", Research("Explorer I"), "Explorer Description"},
        {"another kind with the word in its name has its own", &lookalike, "Explorer Drills Description"},
        {"a plain node", Research("Tempered Drills"), "Tempered Drills Description"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResearchPopup::DescriptionKey(c.node), c.key);
    }
}

TEST_F(ResearchMenuTest, RingsAndConnectorsFollowTheSavedResearchAfterARestart)
{
    Boot();
    Unlock("Smelter"); // saved at once
    // The program starts again on that save, with a fresh registry as the program's scene change gives it.
    Corvane::Services::SceneRegistryLink registry(driver.GetEngine().Scenes());
    // The second boot has to come after the fresh registry is in place. Nothing is unlocked from
    // here on, so the looks checked below can come only from the loaded research, not from a
    // change seen while the screen was alive.
    Boot();
    ASSERT_TRUE(state->Research.Contains(Research("Smelter")));
    OpenTree();
    ResearchItem& smelter = *Menu().ItemOf(Research("Smelter"));
    ResearchItem& crafter = *Menu().ItemOf(Research("Crafter"));
    ResearchItem& furnace = *Menu().ItemOf(Research("Blast Furnace"));
    ResearchItem& drills = *Menu().ItemOf(Research("Tempered Drills"));
    EXPECT_TRUE(smelter.ShowsResearched());
    for (ResearchItem* item : {&crafter, &furnace})
    {
        SCOPED_TRACE(ResearchNode::Of(item->Research())->Name());
        EXPECT_TRUE(item->Purchaseable());
        EXPECT_EQ(Ring(*item), Cyan) << "researchable right after the restart";
        EXPECT_TRUE(On(*item, Research("Smelter")));
        EXPECT_FALSE(item->ShowsResearched());
    }
    EXPECT_EQ(Ring(drills), White) << "a root without research stays plain";
    EXPECT_FALSE(On(*Menu().ItemOf(Research("Plasma Drills")), Research("Tempered Drills")));
}

TEST_F(ResearchMenuTest, ResearchIsToldToAnalyticsButPlanetTravelOnlyOnceConfirmed)
{
    Boot();
    Analytics analytics;
    // In place of the game's own, which passes the events on to the online services.
    Corvane::Services::ServiceLocator::Instance().Remove<IResearchAnalytics>();
    // Asserted because a recorder that was not registered would leave the list empty, and the
    // checks for an empty list would then pass without proving anything.
    ASSERT_TRUE(Corvane::Services::ServiceLocator::Instance().RegisterInstance<IResearchAnalytics>(&analytics));
    OpenTree();
    auto& popup = service->GetMenu<ResearchPopup>();
    ResearchData* drills = Research("Tempered Drills");
    Afford(drills);
    TapOn(Menu().ItemOf(drills)->GetNode());
    driver.Step();
    TapOn(*Named("_researchButton", &popup.GetNode()));
    driver.Step();
    EXPECT_EQ(analytics.logged, std::vector<std::string>{"Tempered Drills"});

    ResearchData* jump = Research("Planet Jump");
    for (ResearchData* prerequisite : ResearchNode::Of(jump)->Prerequisite())
    {
        state->Research.AddToResearchedData(prerequisite);
    }
    state->Rank = 1000;
    Afford(jump);
    auto& planetary = service->GetMenu<PlanetaryPopup>();
    // The order matters: no leaves the planet at 0 and the research in place, so yes can start
    // from the same state. The other way round, the travel would have reset what the second pass
    // needs.
    for (const char* answer : {"_noButton", "_yesButton"})
    {
        SCOPED_TRACE(answer);
        analytics.logged.clear();
        driver.Advance(0.5);
        // The node is set before the popup is shown, and Research is called directly in place of a
        // tap on its button. The list was cleared above, so each pass sees only its own reports.
        popup.Initialize(jump, false);
        service->ShowMenu(popup, true);
        driver.Step();
        popup.Research();
        driver.Step();
        ASSERT_TRUE(planetary.IsActive());
        EXPECT_TRUE(analytics.logged.empty()) << "asking is not travelling";
        TapOn(*Named(answer, &planetary.GetNode()));
        driver.Step(3);
        const bool yes = std::string(answer) == "_yesButton";
        EXPECT_EQ(analytics.logged, yes ? std::vector<std::string>{"Planet Jump"} : std::vector<std::string>{});
        EXPECT_EQ(state->Planet, yes ? 1 : 0);
    }
}

TEST_F(ResearchMenuTest, TheRequirementLineShowsOnlyForTheOpenPlanetaryNode)
{
    Boot();
    OpenTree();
    auto& popup = service->GetMenu<ResearchPopup>();
    // Held for the whole test, because the same line is looked at while the popup is open, closed
    // and showing another node.
    engine::Node& line = *Named("_requirementDescription", &popup.GetNode());
    ResearchData* jump = Research("Planet Jump");
    popup.Initialize(jump, false);
    service->ShowMenu(popup, true);
    driver.Step();
    EXPECT_TRUE(line.IsActiveSelf());
    EXPECT_EQ(engine::testing::Text(line), "Explorer IX Required") << "the first prerequisite still missing";

    popup.ClosePopup();
    driver.Advance(1.0);
    // IsActiveSelf reads the line's own flag, not that of its parents, so a closed popup does not
    // make this pass by itself: the line must have been switched off.
    EXPECT_FALSE(line.IsActiveSelf());
    // A change of language makes shown texts refresh, which is the moment a closed popup could
    // switch its line on again. English is set back before the next node is opened.
    content->texts->SetSelectedLocale("de");
    driver.Step(3);
    EXPECT_FALSE(line.IsActiveSelf()) << "nothing writes into the closed popup";
    content->texts->SetSelectedLocale("en");

    TapOn(Menu().ItemOf(Research("Tempered Drills"))->GetNode());
    driver.Step(3);
    ASSERT_TRUE(popup.IsActive());
    EXPECT_FALSE(line.IsActiveSelf()) << "no line left over from the node shown before";
}
} // namespace
