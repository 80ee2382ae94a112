// The world view in step with the state on the real scene and content, headless: deposits created, bought and
// travelled away from, rings, radar towers by tier, the buildings, and the ships flying with TransportState.
#include "engine/assets/asset_database.h"
#include "engine/core/node.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/world_sprite.h"
#include "engine/testing/driver.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_assets.h"
#include "game/config/game_config.h"
#include "game/config/game_data_assets.h"
#include "game/research/explorer.h"
#include "game/research/planetary.h"
#include "game/state/game_state.h"
#include "view/world/deposit_cost.h"
#include "view/world/game_component.h"
#include "view/world/game_scene.h"
#include "view/world/game_view.h"

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace
{
using Dravik::State::DepositState;
using Dravik::View::GameView;

// Builds the real game scene on real content with a null renderer and compares the node tree with
// the game state after each change. The tests write the state first and then raise the matching
// game event, as the view reads the state when it is told of a change; View() then hands out the
// nodes to inspect. SetUp gives each test an empty data folder, so every run begins as a new game
// with its first deposits. TearDown takes the scene down while the services and the renderer still
// exist.
class GameViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Corvane::Services::ServiceLocator::Reset();
        Dravik::Data::GameDataAssets::Register(database);
        // The crates name boosts: the boost family is loaded as the game loads it.
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(database.Factory());
        // Types and asset families have to be known to the database before Load, which reads the
        // assets through them.
        Dravik::Data::Boosts::BoostAssets::AddFamilies(database);
        database.Load();
        std::filesystem::path data = (std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "game_view_data" /
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A save left by an earlier run would be loaded instead of starting a new game, and the
        // deposits the tests count on would differ. The folder carries the test's name, so tests
        // do not share one either.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // The renderer has to be in place before Boot builds the scene.
        driver.GetEngine().Set<engine::Renderer>(&renderer);
        Dravik::View::GameScene::Options options;
        options.config = &Config();
        options.dataFolder = data;
        driver.Boot([&](engine::Scene& scene) { root = &Dravik::View::GameScene::Build(scene, options); });
        driver.Step(2);
        ASSERT_NE(root->View(), nullptr);
        ASSERT_FALSE(State().Deposits.empty()) << "a new game places its first deposits";
    }
    void TearDown() override
    {
        // The order matters: the nodes go first, while their services can still be resolved, then
        // the services, and the engine's pointer to the renderer member last.
        driver.GetScene().Clear();
        Corvane::Services::ServiceLocator::Reset();
        driver.GetEngine().Set<engine::Renderer>(nullptr);
    }

    Dravik::Data::GameConfig& Config() { return Dravik::Data::GameDataAssets::Config(database); }
    Dravik::State::GameState& State() { return *root->State(); }
    GameView& View() { return *root->View(); }
    Dravik::Events::GameEvents& Events()
    {
        return *Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::Events::GameEvents>();
    }
    // Sets both flags before raising the event, so the handlers see a deposit that is already
    // bought. It takes nothing from the wallet and does not ask whether the deposit is affordable.
    void Buy(DepositState& deposit)
    {
        deposit.Purchased = true;
        deposit.Active = true;
        Events().Deposit.OnActivated(&deposit);
    }
    // Reads the crystals' renderer if the model has such a node, otherwise the first renderer
    // found in the view. The colour is returned by value, so a tint taken before a purchase can be
    // compared with the one after it. With no renderer to read, all channels are -1.
    static glm::vec4 Tint(engine::Node& view)
    {
        engine::Node* crystals = view.Find("Model/Crystals");
        engine::MeshRenderer* renderer = crystals != nullptr ? crystals->GetComponent<engine::MeshRenderer>()
                                                             : view.GetComponentInChildren<engine::MeshRenderer>(true);
        return renderer != nullptr ? renderer->Color() : glm::vec4(-1.0f);
    }
    // The ring is hidden by switching off its renderers while its node stays in place, so finding
    // the node is not enough. One enabled renderer counts as shown; a view without a ring counts
    // as hidden.
    static bool RingShown(engine::Node& view)
    {
        engine::Node* ring = view.FindChild("DepositCircle");
        if (ring == nullptr)
        {
            return false;
        }
        for (engine::MeshRenderer* renderer : ring->GetComponentsInChildren<engine::MeshRenderer>(true))
        {
            if (renderer->IsEnabled())
            {
                return true;
            }
        }
        return false;
    }
    // Every deposit has exactly one view, under the current platform, and the platform holds nothing else but
    // the transport ships.
    void ExpectOneViewPerDeposit()
    {
        engine::Node* platform = View().Platform();
        ASSERT_NE(platform, nullptr);
        for (const auto& deposit : State().Deposits)
        {
            engine::Node* view = View().DepositView(deposit.get());
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->Parent(), platform);
            EXPECT_EQ(view->Position(), deposit->Position);
        }
        // The loop has shown that each deposit's view is a child of the platform, so an equal
        // total leaves no room for leftovers. With 3 deposits and 1 ship the platform must have 4
        // children; an old view left behind would make it 5.
        EXPECT_EQ(platform->ChildCount(), State().Deposits.size() + View().Transports().size());
    }

    void TravelAndCheck(bool mining, bool realTravel);

    // Declared ahead of the driver and therefore destroyed after it, since members go in reverse
    // order.
    std::vector<std::unique_ptr<DepositState>> retired; // outlives the session's routines
    engine::AssetDatabase database;
    engine::NullRenderer renderer;
    engine::testing::Driver driver;
    // Points into the scene and is set while Boot builds it; it is not valid once TearDown has
    // cleared the scene.
    Dravik::View::GameComponent* root = nullptr;
};

TEST_F(GameViewTest, ANewGameShowsGreyDepositsWithPriceTagsAndBuyingOneAddsAMinerAndOneShip)
{
    ExpectOneViewPerDeposit();
    EXPECT_TRUE(View().Transports().empty());
    for (const auto& deposit : State().Deposits)
    {
        engine::Node& view = *View().DepositView(deposit.get());
        EXPECT_NE(view.FindChild("DepositPrice"), nullptr);
        EXPECT_EQ(view.FindChild(Config().Miner()), nullptr);
        EXPECT_FALSE(RingShown(view));
        EXPECT_LE(Tint(view).r, GameView::kGrey.r) << "an unbought deposit is not greyed";
    }

    DepositState& bought = *State().Deposits.front();
    engine::Node& view = *View().DepositView(&bought);
    // Taken before the purchase, as the baseline for the comparison at the end.
    glm::vec4 grey = Tint(view);
    Buy(bought);
    Events().Deposit.OnActivated(&bought); // announced twice: still one miner and one ship
    driver.Advance(5.0);                   // the purchase burst has ended
    EXPECT_EQ(view.FindChild("DepositPrice"), nullptr);
    EXPECT_NE(view.FindChild(Config().Miner()), nullptr);
    ASSERT_EQ(View().Transports().size(), 1u);
    EXPECT_EQ(View().Transports().front().Deposit(), &bought);
    // The channels are summed because the active tint may be strong in one channel and weak in
    // another; only the overall brightness has to rise.
    EXPECT_GT(Tint(view).r + Tint(view).g + Tint(view).b, grey.r + grey.g + grey.b) << "activation kept the grey tint";
    ExpectOneViewPerDeposit();
}

TEST_F(GameViewTest, ARefusedPurchaseShakesAndFlashesTheTagThenItRestsAsBefore)
{
    DepositState& deposit = *State().Deposits.front();
    State().Wallet.SoftCurrency = 0.0;
    // With an empty wallet the tag needs a frame to take on its unaffordable look, which is then
    // stored as the colour to return to.
    driver.Step();
    engine::Node& tag = *View().DepositView(&deposit)->FindChild("DepositPrice");
    auto& cost = *tag.GetComponent<Dravik::View::DepositCost>();
    // Position and colour are copies, while the tag and its cost are references into the view.
    // Those references are not used after the purchase, which removes the tag.
    const glm::vec3 rest = tag.LocalPosition();
    const glm::vec4 unavailable = cost._background->color;

    ASSERT_TRUE(View().RefusePurchase(&deposit));
    float widest = 0.0f;
    bool flashed = true;
    for (int frame = 0; frame < 12; ++frame)
    {
        driver.Step();
        widest = std::max(widest, std::abs(tag.LocalPosition().x - rest.x));
        // Stays true only if every one of the 12 frames showed the refusal colour. The widest
        // offset, in contrast, needs a single frame beyond 0.1, since a shaking tag also passes
        // through its rest.
        flashed = flashed && cost._background->color == cost._refusedColor;
    }
    EXPECT_GT(widest, 0.1f) << "the tag shakes";
    EXPECT_TRUE(flashed) << "and shows the refusal colour while it does";
    View().RefusePurchase(&deposit); // a second tap mid-shake keeps the same rest
    // Runs past the full shake of the second refusal, with 0.2 s to spare. The comparison is
    // exact: had the second tap taken the shifted position as its rest, the tag would settle
    // beside its old place.
    driver.Advance(Dravik::View::DepositCost::RefuseSeconds + 0.2);
    EXPECT_EQ(tag.LocalPosition(), rest);
    EXPECT_EQ(cost._background->color, unavailable);

    Buy(deposit);
    driver.Step();
    EXPECT_FALSE(View().RefusePurchase(&deposit)) << "a bought deposit has no tag to refuse with";
}

TEST_F(GameViewTest, TheShipFliesOutAndBackInStepWithItsTrip)
{
    DepositState& deposit = *State().Deposits.front();
    Buy(deposit);
    ASSERT_EQ(View().Transports().size(), 1u);
    const Dravik::View::TransportView& transport = View().Transports().front();
    engine::Node& ship = *transport.Ship();
    // The length of the way from base to deposit. The limits below are fractions of it, so they do
    // not depend on where the first deposit lies.
    const float route = glm::distance(transport.Origin(), transport.Destination());
    float farthest = 0.0f;
    bool backAfterFarthest = false;
    float worstLag = 0.0f;
    // Ends in the first frame that completes a round trip; 60 * 120 = 7200 frames is the limit for
    // a ship that never does.
    for (int frame = 0; frame < 60 * 120 && !backAfterFarthest; ++frame)
    {
        driver.Step();
        float out = glm::distance(ship.Position(), transport.Origin());
        // The node may trail the trip's computed position, so the largest gap is recorded and only
        // has to stay below half the route.
        worstLag = std::max(worstLag, glm::distance(ship.Position(), transport.GetPosition()));
        farthest = std::max(farthest, out);
        // On a route of 10 units the ship must have been more than 9 away from the base and now be
        // less than 1 away. The first half keeps the start, where the ship is also near the base,
        // from counting as a return.
        backAfterFarthest = farthest > route * 0.9f && out < route * 0.1f;
        EXPECT_NEAR(ship.Position().y, 1.0f, 1e-4f);
    }
    EXPECT_GT(farthest, route * 0.9f) << "the ship never reached the deposit";
    EXPECT_TRUE(backAfterFarthest) << "the ship never came back to the base";
    EXPECT_LT(worstLag, route * 0.5f) << "the ship does not follow its trip";
    // Heading along the way it flies: on the way back it faces the base.
    glm::vec3 forward = ship.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    // The loop stopped on the way back, so the expected heading runs from deposit to base. Both
    // vectors have length 1, so a dot product above 0.5 means less than 60 degrees between them.
    glm::vec3 home = glm::normalize(transport.Origin() - transport.Destination());
    EXPECT_GT(glm::dot(forward, home), 0.5f);
}

// Fills the old planet with things to forget, travels, and checks that the new planet starts
// without them and still works. With mining set, the first deposit is bought beforehand, so a ship
// and a miner are running when the travel comes. With realTravel the model's own Travel does the
// work; otherwise the state is changed by hand and only the event is raised.
void GameViewTest::TravelAndCheck(bool mining, bool realTravel)
{
    // Raw pointers taken before the travel. From then on they serve only as keys for lookups and
    // as event arguments; this function does not read through them again.
    std::vector<DepositState*> old;
    for (const auto& deposit : State().Deposits)
    {
        old.push_back(deposit.get());
    }
    if (mining)
    {
        Buy(*old.front());
    }
    // Leaves a selected deposit with its ring, a smelter and a circle at a tapped building behind,
    // so the checks after the travel have something that must be gone.
    Events().Deposit.OnActivateDepositCircle();
    Events().Deposit.OnTapped(old.front());
    State().Smelter = true;
    Events().Research.OnSmelterUnlocked();
    Events().Production.OnBuildingTapped(0);
    ASSERT_NE(View().Smelter(), nullptr);
    ASSERT_NE(View().BuildingCircle(), nullptr);

    if (realTravel)
    {
        Dravik::Data::Research::Planetary jump;
        // Fills the wallet so that the later check can see the travel set it back to the starting
        // amount.
        State().Wallet.SoftCurrency = 1e9;
        Dravik::Data::Research::Planetary::Travel(jump, State(), Config());
    }
    else
    {
        // What the model's travel does to the records the view reads; the old records stay alive (retired).
        for (auto& deposit : State().Deposits)
        {
            // Has to happen before the move, which leaves the list entry null. Ownership passes to
            // retired, and the clear below then drops only empty pointers.
            deposit->Active = false;
            retired.push_back(std::move(deposit));
        }
        State().Deposits.clear();
        State().Smelter = false;
        // Set before the event, because the handlers build the world of the planet they find in
        // the state.
        State().Planet = 1;
        Events().Research.OnPlanetaryTravel(); // the session's handler creates the new planet's deposits first
    }
    // One frame for the old nodes to go before children are counted.
    driver.Step();

    EXPECT_EQ(State().Planet, 1);
    if (realTravel)
    {
        EXPECT_DOUBLE_EQ(State().Wallet.SoftCurrency, static_cast<double>(Config().StartSoftCurrency()));
    }
    for (DepositState* gone : old)
    {
        EXPECT_EQ(View().DepositView(gone), nullptr);
    }
    ExpectOneViewPerDeposit();
    EXPECT_TRUE(View().Transports().empty());
    EXPECT_EQ(View().Smelter(), nullptr);
    EXPECT_EQ(View().BuildingCircle(), nullptr);
    // -1 stands for no building selected; the tap on building 0 before the travel must not survive
    // it.
    EXPECT_EQ(View().CurrentSelectedBuildingType(), -1);
    ASSERT_NE(View().Planet(), nullptr);
    EXPECT_EQ(View().Planet()->Name(), Config().PlanetAt(1)->Asset());
    engine::Node& base = *root->BaseContainer();
    int platforms = 0;
    // Counts by name under the base container, since View().Platform() would return the new
    // platform even if the old one were still standing next to it.
    for (engine::Node& child : base.Children())
    {
        platforms += child.Name() == "Platform" ? 1 : 0;
    }
    EXPECT_EQ(platforms, 1);

    // The ring handlers after travel: the old current deposit and ring are forgotten (ASan watches).
    Events().Deposit.OnActivateDepositCircle();
    Events().Deposit.OnDeactivateDepositCircle();
    Events().Deposit.OnTapped(old.front());
    // An event for a deposit of the old planet finds no view any more and has to pass without
    // effect.
    Events().Deposit.OnDepositMenuClosed(old.front());
    DepositState& fresh = *State().Deposits.front();
    Events().Deposit.OnActivateDepositCircle();
    Events().Deposit.OnTapped(&fresh);
    // Hiding the ring and tapping an old deposit must not have blocked the new planet: the first
    // fresh deposit takes the ring as usual.
    EXPECT_TRUE(RingShown(*View().DepositView(&fresh)));
    Buy(fresh);
    // Exactly one ship: the new deposit's own, with none revived from the old planet.
    ASSERT_EQ(View().Transports().size(), 1u);
    driver.Advance(5.0);
    ExpectOneViewPerDeposit();
}

TEST_F(GameViewTest, PlanetTravelRebuildsTheWorldWithoutTheOldDeposits) { TravelAndCheck(true, false); }

// The model's own travel: the routines of the old run must never read a retired deposit (ASan watches).
TEST_F(GameViewTest, PlanetaryTravelOfTheModel) { TravelAndCheck(true, true); }

TEST_F(GameViewTest, TappingAnotherDepositMovesTheRingAndEachDepositPulsesOnce)
{
    ASSERT_GE(State().Deposits.size(), 2u);
    DepositState& a = *State().Deposits[0];
    DepositState& b = *State().Deposits[1];
    Events().Deposit.OnActivateDepositCircle();
    Events().Deposit.OnTapped(&a);
    EXPECT_TRUE(RingShown(*View().DepositView(&a)));
    ASSERT_TRUE(a.tweenReference);
    // A copy of the handle to the running pulse. Tapping the same deposit again must leave this
    // pulse in place, so the handles are compared for identity.
    engine::TweenHandle first = a.tweenReference;
    Events().Deposit.OnTapped(&b);
    EXPECT_FALSE(RingShown(*View().DepositView(&a)));
    EXPECT_TRUE(RingShown(*View().DepositView(&b)));
    // Returns to the first deposit while its pulse may still be running, which is where a second
    // pulse could be stacked on the first.
    Events().Deposit.OnTapped(&a);
    EXPECT_TRUE(a.tweenReference == first) << "a second tap started another pulse";
    // Closing the menu hides the ring of the current deposit; the other one has to stay hidden as
    // well.
    Events().Deposit.OnDepositMenuClosed(&a);
    EXPECT_FALSE(RingShown(*View().DepositView(&a)));
    EXPECT_FALSE(RingShown(*View().DepositView(&b)));
}

TEST_F(GameViewTest, TheRadarTowerChangesAtTiersOneFourAndSeven)
{
    const auto& towers = Config().RadarTowers();
    const auto& positions = Config().RadarTowerPositions();
    ASSERT_EQ(towers.size(), 3u);
    ASSERT_EQ(positions.size(), 3u);
    Dravik::Data::Research::Explorer explorer;
    struct Case
    {
        int tier;
        int tower; // -1: none
        bool replaced;
    };
    // Each tower serves three tiers, so the index is (tier - 1) / 3 in whole numbers: tier 3 gives
    // 0, tier 4 gives 1, tier 8 gives 2. Only the first tier of each group swaps the tower; in
    // between the same node has to stay.
    const Case cases[] = {{1, 0, true},  {2, 0, false}, {3, 0, false}, {4, 1, true},
                          {5, 1, false}, {6, 1, false}, {7, 2, true},  {8, 2, false}};
    EXPECT_EQ(View().RadarTower(), nullptr) << "tier 0 has no tower";
    // Empty before the first case, so the tower of tier 1 counts as a replacement.
    engine::Handle<engine::Node> before;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tier);
        // The tier is written before the event, as the event names only the research and the view
        // takes the tier from the state.
        State().ExplorerTier = c.tier;
        Events().Research.OnResearched(&explorer);
        engine::Node* tower = View().RadarTower();
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->Name(), towers[static_cast<std::size_t>(c.tower)]);
        EXPECT_EQ(tower->Position(), positions[static_cast<std::size_t>(c.tower)]);
        EXPECT_EQ(tower != before.Get(), c.replaced);
        driver.Step();
        std::size_t alive = 0;
        for (engine::Node& child : View().Buildings()->Children())
        {
            // rfind with position 0 tests for the prefix "radar". The second comparison also
            // counts the current tower if its asset is named differently, so the total has to be
            // exactly 1 either way.
            alive += child.Name().rfind("radar", 0) == 0 || child.Name() == tower->Name() ? 1 : 0;
        }
        EXPECT_EQ(alive, 1u) << "an old tower was left standing";
        before = tower;
    }
}

TEST_F(GameViewTest, EachExtraBuildingIsBuiltOnce)
{
    Dravik::State::GameState& state = State();
    // The flags are set without raising unlock events, so the buildings come from the
    // CreateBuildings calls alone. The second call sees the same state and must add nothing.
    state.Smelter = state.Crafter = true;
    state.CrafterRecycler = state.SmelterRecycler = state.IndustrialVacuumSealer = state.SmelterPackager = true;
    View().CreateBuildings();
    View().CreateBuildings();
    driver.Step();
    std::vector<std::string> expected = {Config().ConstructorRecycler(), Config().RefineryRecycler(),
                                         Config().IndustrialVacuumSealer(), Config().RefineryPackager()};
    // Smelter and crafter have lists of models; a new game shows the first of each.
    expected.push_back(Config().SmelterModels().front());
    expected.push_back(Config().CrafterModels().front());
    for (const std::string& name : expected)
    {
        SCOPED_TRACE(name);
        std::size_t count = 0;
        for (engine::Node& child : View().Buildings()->Children())
        {
            count += child.Name() == name ? 1 : 0;
        }
        // Both recyclers may share a model.
        EXPECT_EQ(count, static_cast<std::size_t>(std::count(expected.begin(), expected.end(), name)));
    }
    // Six in total. With the counts by name correct, this rules out any further child, such as a
    // building nobody asked for.
    EXPECT_EQ(View().Buildings()->ChildCount(), expected.size());
}
} // namespace
