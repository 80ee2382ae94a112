/*
 * These tests build a small research tree in code, hand it to the game configuration, open the
 * building screen through the screen service and compare the cards it shows with the tree. Nodes
 * have to be made before Open(), because that call passes the collected list on and starts the
 * screen. After that the tests tap buttons or change the player's state directly, let the driver
 * run so the screen can react, and read the cards again.
 */
#include "engine/assets/field_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/research/crafter_time.h"
#include "game/research/deposit_mine_rate.h"
#include "game/research/deposit_ship_cargo.h"
#include "game/research/deposit_ship_speed.h"
#include "game/research/planetary.h"
#include "game/research/smelter_time.h"
#include "ui/screens/buildings/building_item.h"
#include "ui/screens/buildings/building_menu.h"
#include "ui/screens/buildings/building_menu_prefab.h"
#include "ui/screens/deposit/screen_fixture.h"

#include <memory>
#include <vector>

namespace
{
using namespace Dravik::Data::Research;
using Dravik::UI::BuildingItem;
using Dravik::UI::Menus::BuildingMenu;
using Json = nlohmann::ordered_json;

class BuildingMenuTest : public ScreenTests::ScreenFixture
{
protected:
    BuildingMenuTest() : ScreenFixture(OREBIT_SOURCE_DIR "/tests/ui/screens/buildings/data")
    {
        Dravik::UI::Menus::BuildingMenuPrefab::Register(prefabs_);
    }

    // A node of kind T named `name`, with its sorting order and enabled flag read as the data would give them.
    template <class T>
    T& Node(const std::string& name, std::vector<ResearchData*> prerequisites = {}, int order = 0, bool enabled = true)
    {
        // The order and enabled flag go in through Read, from a small JSON object, while the name
        // and prerequisites are set on the node itself.
        auto node = std::make_unique<T>();
        Json json = {{"_name", name}, {"_sortingOrder", order}, {"_enabled", enabled}};
        node->Read(engine::FieldReader(json, name));
        node->SetName(name);
        node->SetPrerequisite(prerequisites);
        T& ref = *node;
        // Nodes keep their creation order here, so a test can reach one whose reference it did not
        // keep: tree_[2] is the third node made.
        tree_.push_back(&ref);
        // Moving the pointer into owned_ does not move the node, so ref and the entry in tree_
        // stay valid until the fixture goes.
        owned_.push_back(std::move(node));
        return ref;
    }

    void Open()
    {
        game_.config.SetResearch(tree_);
        Start();
        service_->ToggleMenu<BuildingMenu>(); // as the bottom bar's research button does
        driver_.Advance(1.0);
    }
    BuildingMenu& Menu() { return manager_->GetMenu<BuildingMenu>(); }
    // Card names in sorting order.
    std::vector<std::string> Cards()
    {
        // Nothing is sorted here, so a comparison with this list also checks the order the menu
        // itself chose.
        std::vector<std::string> names;
        for (BuildingItem* card : Menu().Cards())
        {
            names.push_back(ResearchNode::Of(card->Node())->Name());
        }
        return names;
    }

    std::vector<ResearchData*> tree_;
    std::vector<std::unique_ptr<ResearchData>> owned_;
};

// The orders are 2, 3, 1, 0 and 0. Both nodes with order 0 would come first if they were shown, so
// their absence proves the filtering, and Mine Rate (1) then stands before Smelter Time 1 (2).
TEST_F(BuildingMenuTest, OneCardPerClassAndResearchingBringsUpTheNext)
{
    auto& first = Node<SmelterTime>("Smelter Time 1", {}, 2);
    Node<SmelterTime>("Smelter Time 2", {}, 3);
    Node<DepositMineRate>("Mine Rate", {&first}, 1);
    auto& disabled = Node<DepositShipSpeed>("Off", {}, 0, false);
    Node<DepositShipCargo>("Behind Off", {&disabled}, 0);
    Open();
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Mine Rate", "Smelter Time 1"}))
        << "sorted by order; the second smelter time waits; a node behind a disabled one never shows";
    // The card list and the scene could disagree, so the position among the container's children
    // is checked as well.
    EXPECT_EQ(Menu().Cards()[0]->GetNode().SiblingIndex(), 0u);
    EXPECT_TRUE(Menu().CardOf(tree_[2])->Greyed()) << "its prerequisite is not researched";
    EXPECT_FALSE(Menu().CardOf(&first)->Greyed());

    TapOn(*Menu().CardOf(&first)->GetNode().Find("_reserachButton"));
    EXPECT_TRUE(state_.Research.Contains(&first));
    // The research is recorded during the tap itself, but the screen closes over the following
    // frames.
    driver_.Step();
    driver_.Advance(1.0);
    EXPECT_FALSE(Menu().IsActive()) << "a research closes the screen";
    EXPECT_EQ(service_->CurrentMenu(), nullptr);
    service_->ToggleMenu<BuildingMenu>();
    driver_.Advance(1.0);
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Mine Rate", "Smelter Time 2"}));
    EXPECT_FALSE(Menu().CardOf(tree_[2])->Greyed()) << "redrawn at the next showing once its prerequisite is met";
}

// All five nodes are of different classes, so the rule of one card per class hides none of them
// and five cards are expected.
TEST_F(BuildingMenuTest, ADiamondGivesOneCardEachAndACycleEndsTheWalk)
{
    auto& root = Node<SmelterTime>("Root");
    auto& left = Node<DepositShipSpeed>("Left", {&root});
    auto& right = Node<DepositShipCargo>("Right", {&root});
    auto& bottom = Node<CrafterTime>("Bottom", {&left, &right});
    // bottom <-> loop: each names the other
    auto& loop = Node<DepositMineRate>("Loop", {&bottom});
    // The cycle can be closed only now, because Loop had to exist before Bottom could name it;
    // Left and Right are passed again to stay in the list.
    bottom.SetPrerequisite({&left, &right, &loop});
    Open();
    EXPECT_EQ(Cards().size(), 5u);
    EXPECT_NE(Menu().CardOf(&bottom), nullptr);
    EXPECT_NE(Menu().CardOf(&loop), nullptr);
    EXPECT_EQ(Menu().SceneObject().Find("Viewport/_container")->ChildCount(), 5u) << "no card made twice";
}

TEST_F(BuildingMenuTest, ShortCostsDoNotGreyACardButTheButtonRefuses)
{
    auto& node = Node<SmelterTime>("Costly");
    node.SetCost({Dravik::Data::IngredientQuantityData(&game_.iron, 5)});
    Open();
    BuildingItem& card = *Menu().CardOf(&node);
    EXPECT_FALSE(card.Greyed());
    EXPECT_EQ(card.GetNode().Find("_costContainer")->ChildCount(), 1u);
    // Empties the sounds collected while opening, so the exact list below holds only what the tap
    // caused.
    TakeSounds();
    TapOn(*card.GetNode().Find("_reserachButton"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"CannotPurchase"}));
    EXPECT_FALSE(state_.Research.Contains(&node));
    // A frame passes before the check because a closing screen would need one to show it.
    driver_.Step();
    EXPECT_TRUE(Menu().IsActive());
}

// With amount 20 on planet 1 the card asks for rank 40, so rank 30 keeps it greyed. Unlike a card
// whose cost is not covered, its button cannot be pressed at all.
TEST_F(BuildingMenuTest, ThePlanetaryCardAsksForTheRankAndLooksAgainAtEveryShowing)
{
    auto& travel = Node<Planetary>("Planetary");
    travel.SetAmount(20);
    state_.Planet = 1;
    state_.Rank = 30;
    Open();
    BuildingItem& card = *Menu().CardOf(&travel);
    EXPECT_TRUE(card.Greyed());
    EXPECT_EQ(engine::testing::Text(*card.GetNode().Find("_requirementDescription")), "Rank 40 Required");
    EXPECT_FALSE(card.GetNode().Find("_reserachButton")->GetComponent<engine::Button>()->Interactable());

    state_.Rank = 40; // reached without a rank-up event the card heard
    // Hiding and showing is the only trigger here. The card reference taken earlier is read again
    // afterwards, so the showing has to refresh that same card, not replace it.
    manager_->HideMenu<BuildingMenu>(false);
    manager_->ShowMenu<BuildingMenu>(false);
    EXPECT_FALSE(card.Greyed());
    EXPECT_EQ(engine::testing::Text(*card.GetNode().Find("_requirementDescription")), "");
}

TEST_F(BuildingMenuTest, TravelRebuildsTheCardsFromTheLockedTree)
{
    auto& a = Node<SmelterTime>("A");
    Node<DepositMineRate>("B", {&a});
    Open();
    // The research goes straight into the state, past the menu, so it is the travel event that
    // makes the screen look at the tree again.
    state_.Research.AddToResearchedData(&a);
    events_.Research.OnPlanetaryTravel();
    driver_.Step();
    EXPECT_EQ(Cards(), (std::vector<std::string>{"B"}));
    // One child left means that the old cards' nodes are gone from the scene and not merely
    // dropped from the list.
    EXPECT_EQ(Menu().SceneObject().Find("Viewport/_container")->ChildCount(), 1u);
}
} // namespace
