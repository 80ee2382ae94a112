// The deposit and resources screens opened and closed by fingers on the world and on the screens, through the menu
// service: one main screen at a time, a closing screen finishing its slide before the next one opens, re-taps,
// taps while closing, swipes and taps that miss the planet.
#include "engine/ui/testing/ui_driver.h"
#include "ui/screens/buildings/building_menu_prefab.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/screen_fixture.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/screens/resources/resources_menu_prefab.h"

#include <typeindex>

namespace
{
using Dravik::State::DepositState;
using Dravik::UI::Menus::DepositMenu;
using Dravik::UI::Menus::ResourcesMenu;

// The vectors log deposit taps, deposit screen closes and menu status changes in order, and tests
// compare them with exact lists, so a repeated event fails even when the screens end up right.
// Call Clear before the step under test: StartAndSettle leaves the logs as they are.
class ScreenTransitionsTest : public ScreenTests::ScreenFixture
{
protected:
    ScreenTransitionsTest() : ScreenFixture(OREBIT_SOURCE_DIR "/tests/ui/playthrough/data")
    {
        Dravik::UI::Menus::DepositMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::ResourcesMenuPrefab::Register(prefabs_);
        Dravik::UI::Menus::BuildingMenuPrefab::Register(prefabs_);
        // Hit spots: the base at the centre, a deposit's parts beside it. Reading them resets the remote values.
        const nlohmann::ordered_json hits = {{"_shipPosition", {0, 0, 0}},
                                             {"shipRadius", 2.0},
                                             {"_depositRadius", 1.5},
                                             {"_minerRadius", 1.0},
                                             {"_minerOffsetFromDeposit", {0, 0, 2}},
                                             {"_priceObjectRadius", 1.0},
                                             {"_depositPriceOffsetFromDeposit", {0, 0, -2}}};
        game_.config.Read(engine::FieldReader(hits, "transitions"));
        // Read replaces every list: the two introduction tutorials the HUD waits on come back.
        game_.config.SetTutorialData({&game_.intro, &game_.secondIntro});
        game_.config.ApplyRemoteConfigValues();
        // The base and the deposits stand in the top quarter of the screen, above an open screen.
        cameraAt_ = {0.0f, 60.0f, 26.0f};
        game_.near0.UpdateCost(50.0f);
        // Both deposits share one data object, so tests tell them apart by state pointer. Their
        // hit spots stay clear of the base: with a radius of 1.5 the right one starts at x = 7.5,
        // while the base, with a radius of 2, ends at x = 2.
        left = &AddDeposit(game_.near0, true, {-9.0f, 0.0f, 0.0f});
        right = &AddDeposit(game_.near0, true, {9.0f, 0.0f, 0.0f});
        tapped_ = events_.Deposit.Tapped.Connect([this](DepositState* d) { tapped.push_back(d); });
        closed_ = events_.Deposit.DepositMenuClosed.Connect([this](DepositState* d) { closed.push_back(d); });
        changes_ = events_.UI.MenuActiveStatusChange.Connect([this](std::type_index t) { changes.push_back(t); });
    }

    void StartAndSettle()
    {
        Start();
        Settle();
        TakeSounds();
    }
    // Long enough for any slide to end.
    void Settle() { driver_.Advance(1.0); }
    // Tap returns the UI node that took the finger; null leaves the touch to the world. Without
    // the check, a screen covering the point would swallow the tap and the test would fail later,
    // less clearly. The ASSERT ends only this helper, not the calling test.
    void TapWorld(glm::vec3 planetPoint)
    {
        engine::Node* hit = engine::testing::Tap(driver_, world_.FingerFor(planetPoint));
        ASSERT_EQ(hit, nullptr) << "the tap meant for the world hit " << hit->Path();
    }
    DepositMenu& Deposit() { return manager_->GetMenu<DepositMenu>(); }
    ResourcesMenu& Resources() { return manager_->GetMenu<ResourcesMenu>(); }
    // Turns null as soon as a screen starts to close, while the screen's IsActive stays true until
    // its slide has ended.
    const Halbrook::UI::Menu* Current() const { return service_->CurrentMenu(); }
    void Clear()
    {
        tapped.clear();
        closed.clear();
        changes.clear();
        TakeSounds();
    }

    DepositState* left = nullptr;
    DepositState* right = nullptr;
    std::vector<DepositState*> tapped;
    std::vector<DepositState*> closed;
    std::vector<std::type_index> changes;
    // Declared after the vectors, so destroyed before them: the callbacks capture the fixture and
    // append to those vectors.
    Dravik::Events::Subscription tapped_;
    Dravik::Events::Subscription closed_;
    Dravik::Events::Subscription changes_;
};

TEST_F(ScreenTransitionsTest, DepositTapsOpenSwitchAndCloseWithOneSoundEach)
{
    StartAndSettle();
    TapWorld(left->Position);
    EXPECT_EQ(Current(), &Deposit());
    EXPECT_EQ(Deposit().CurrentDeposit(), left);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"GeneralButton"}));
    Settle();

    Clear();
    TapWorld(right->Position);
    Settle();
    EXPECT_EQ(Current(), &Deposit()) << "another deposit switches the open screen";
    EXPECT_EQ(Deposit().CurrentDeposit(), right);
    EXPECT_EQ(tapped, (std::vector<DepositState*>{right}));
    EXPECT_TRUE(changes.empty()) << "the screen neither closed nor opened";
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"GeneralButton"}));

    Clear();
    TapWorld(right->Position);
    EXPECT_EQ(Current(), nullptr) << "the shown deposit again closes the screen";
    Settle();
    EXPECT_FALSE(Deposit().IsActive());
    // Tapped fires when a tap opens or switches the screen, as with the right deposit above, but
    // not when it closes it.
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Back"})) << "one sound for a re-tap that closes";
    EXPECT_EQ(changes, (std::vector<std::type_index>{typeid(DepositMenu)}));
}

TEST_F(ScreenTransitionsTest, ATapWhileTheDepositScreenSlidesOutOpensItForThatDeposit)
{
    struct Case
    {
        const char* name;
        bool sameDeposit;
    };
    StartAndSettle();
    for (const Case c : {Case{"the deposit it showed", true}, Case{"another deposit", false}})
    {
        SCOPED_TRACE(c.name);
        TapWorld(left->Position);
        Settle();
        TapWorld(left->Position); // closes
        // Two frames let the close begin but not end. The asserts below hold the test to that:
        // with the slide already over, the next tap would be an ordinary opening and prove nothing
        // about this state.
        driver_.Step(2);
        ASSERT_TRUE(Deposit().IsActive()) << "still sliding out";
        ASSERT_FALSE(Deposit().IsOpen());

        Clear();
        DepositState* next = c.sameDeposit ? left : right;
        TapWorld(next->Position);
        EXPECT_EQ(Current(), &Deposit());
        Settle();
        EXPECT_TRUE(Deposit().IsOpen()) << "a screen that is closing is not open, so the tap opens it";
        EXPECT_EQ(Deposit().CurrentDeposit(), next);
        EXPECT_EQ(tapped, (std::vector<DepositState*>{next}));
        // The curve's value at its last key is the height at which the opened screen rests. A
        // screen turned round in mid-slide must come within 0.5 of it, so one that stops short
        // fails.
        EXPECT_NEAR(Deposit().LayoutRect().AnchoredPosition().y,
                    Deposit().menuOpenAnimation.Evaluate(Deposit().menuOpenAnimation.Keys().back().time), 0.5f)
            << "slid all the way back in";

        // The shown deposit tapped again closes the screen. The next case has to start with none
        // open, or its first tap would act on the old screen.
        TapWorld(next->Position);
        Settle();
        ASSERT_EQ(Current(), nullptr);
    }
}

TEST_F(ScreenTransitionsTest, SwipeDownClosesTheDepositScreenAndReportsItsDepositOnce)
{
    StartAndSettle();
    TapWorld(left->Position);
    Settle();
    Clear();
    const glm::vec2 from = engine::testing::ScreenPoint(*Deposit().SceneObject().Find("_oreDisplayContainer"));
    // Screen y grows upwards, so taking away 500 moves the finger down.
    engine::testing::Swipe(driver_, from, from - glm::vec2(0.0f, 500.0f));
    Settle();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(Deposit().IsActive());
    EXPECT_EQ(closed, (std::vector<DepositState*>{left}));
    EXPECT_EQ(changes, (std::vector<std::type_index>{typeid(DepositMenu)}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Back"}));
    // Keeping the deposit doesn't turn the next tap on it into a closing re-tap: the screen is no
    // longer open, so the tap below opens it.
    EXPECT_EQ(Deposit().CurrentDeposit(), left) << "a swipe keeps the deposit for the next opening";

    // While the deposit screen slides out towards the resources screen, a swipe on it closes nothing more.
    TapWorld(left->Position);
    Settle();
    Clear();
    service_->ToggleMenu<ResourcesMenu>();
    // The swipe below tests something only while the deposit screen is sliding out, so the test
    // stops here if the resources screen did not have to wait.
    ASSERT_TRUE(service_->IsTransitionPending());
    engine::testing::Swipe(driver_, from, from - glm::vec2(0.0f, 500.0f));
    Settle();
    EXPECT_EQ(Current(), &Resources());
    EXPECT_EQ(changes, (std::vector<std::type_index>{typeid(DepositMenu), typeid(ResourcesMenu)}))
        << "one close of the deposit screen, then the resources screen opens";
}

TEST_F(ScreenTransitionsTest, ABaseTapWhileTheDepositScreenIsOpenLetsItCloseFirst)
{
    StartAndSettle();
    TapWorld(left->Position);
    Settle();
    Clear();
    TapWorld(game_.config.ShipPosition());
    // Looked at before Settle, because the resources screen stops waiting once the deposit
    // screen's slide has ended.
    EXPECT_TRUE(service_->IsTransitionPending());
    EXPECT_TRUE(Deposit().IsActive()) << "the deposit screen slides out first";
    EXPECT_FALSE(Resources().IsActive());
    Settle();
    EXPECT_EQ(Current(), &Resources());
    EXPECT_FALSE(Deposit().IsActive());
    EXPECT_EQ(changes, (std::vector<std::type_index>{typeid(DepositMenu), typeid(ResourcesMenu)}));

    TapWorld(game_.config.ShipPosition());
    Settle();
    EXPECT_EQ(Current(), nullptr) << "the base toggles the resources screen";
    EXPECT_FALSE(Resources().IsActive());
}

TEST_F(ScreenTransitionsTest, ARayThatMissesThePlanetOpensNothing)
{
    StartAndSettle();
    world_.planet->SetLocalPosition({0.0f, 80.0f, 0.0f}); // above the camera: every ray misses its plane
    // The base stands at the planet's origin, so a miss passed on as a zero point would count as a
    // tap on the base and open the resources screen.
    engine::testing::Tap(driver_, world_.FingerFor({0.0f, 0.0f, 0.0f}));
    engine::testing::Tap(driver_, world_.FingerFor(left->Position));
    Settle();
    EXPECT_EQ(Current(), nullptr) << "neither the base at the planet's centre nor anything else";
    EXPECT_FALSE(Resources().IsActive());
    EXPECT_FALSE(Deposit().IsActive());
}
} // namespace
