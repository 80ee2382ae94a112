/*
 * Runs the menu service inside the booted shell and checks, after synthetic touches, mouse clicks
 * and direct toggles, which screen is current and which events were raised. World points are
 * turned into finger positions through the fixture's camera, so a tap travels the whole way from
 * the input queue to the opened screen. Wallet, buildings and deposits live in the fixture's
 * state; the tests put buildings and deposits there before the start and may change the wallet
 * later. Frames are stepped by hand: a check straight after a call sees the immediate effect, one
 * after 30 or 40 steps sees the finished animation.
 */
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "shell_fixture.h"
#include "ui/hud/shared_menu.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/store/store_menu.h"
#include "ui/shell/behind_menus.h"
#include "view/world/world_prefabs.h"

namespace
{
using Corvane::UI::Menus::AstronautMenu;
using Corvane::UI::Menus::StoreMenu;
using Dravik::UI::MenuService;
using Dravik::UI::Menus::DepositMenu;
using Dravik::UI::Menus::ProductionMenu;
using Dravik::UI::Menus::ResourcesMenu;
using engine::testing::TouchDown;
using engine::testing::TouchMove;
using engine::testing::TouchUp;

class MenuServiceTest : public ShellTests::ShellFixture
{
protected:
    // Both buildings are switched on before Start, so that taps on the smelter and the crafter
    // have something to hit. Deposits a test needs are likewise added before this call.
    void StartGame()
    {
        state_.Smelter = true;
        state_.Crafter = true;
        Start();
        // A failed fatal assert leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE(service_->IsReady());
    }
    // One finger down and up at the point, held for `seconds`.
    void Touch(glm::vec2 at, double seconds)
    {
        // The finger is down for one frame plus `seconds`, so 0.1 means slightly more than 0.1 s.
        // The release is at the point of the press, hence no movement, and the last step handles
        // it: callers may check the outcome straight away.
        TouchDown(driver_, 0, at);
        driver_.Step();
        driver_.Advance(seconds);
        TouchUp(driver_, 0, at);
        driver_.Step();
    }
    // Compares addresses, so it is true for one menu at a time and false while no menu is current.
    bool Open(const Halbrook::UI::Menu& menu) const { return service_->CurrentMenu() == &menu; }
};

TEST_F(MenuServiceTest, StartUpWaitsForEveryServiceThenShowsTheHudAndRegisters)
{
    // Holds back a single service, so that nothing but the camera can be what the start-up is
    // waiting for.
    registerCamera_ = false;
    Start();
    driver_.Step(5);
    EXPECT_FALSE(service_->IsReady()) << "the camera is not registered yet";
    EXPECT_EQ(Registry().Resolve<MenuService>(), nullptr);
    Registry().RegisterInstance<Dravik::View::MainCamera>(mainCamera_);
    // No frame is stepped since the camera was registered: the service becomes ready within that
    // call.
    ASSERT_TRUE(service_->IsReady());
    EXPECT_EQ(Registry().Resolve<MenuService>(), service_);
    EXPECT_TRUE(Menu<Dravik::UI::Menus::SharedMenu>().IsActive());
    EXPECT_TRUE(Menu<Dravik::UI::Menus::BehindMenus>().IsActive());
    for (std::string_view group : MenuService::GroupNames)
    {
        EXPECT_NE(std::find(service_->Loader().LoadedGroups().begin(), service_->Loader().LoadedGroups().end(),
                            std::string(group)),
                  service_->Loader().LoadedGroups().end())
            << group;
    }
    // The scene goes in this same gap between frames: every routine the HUD started is ended with it.
}

TEST_F(MenuServiceTest, TapRoutingAcceptsOnlyShortStillSingleFingerTapsOffTheUi)
{
    StartGame();
    // World position of the smelter, the building whose tap opens the production screen.
    const glm::vec2 smelter = FingerFor({-8, 0, -16});
    struct Case
    {
        const char* name;
        double seconds;
        bool secondFinger;
        bool overUi;
        bool panCamera;
        bool opens;
    };
    // The first row is the tap that is accepted; each later row changes one condition of it, so a
    // wrong result points at that condition alone.
    const Case cases[] = {
        {"short tap", 0.1, false, false, false, true},     {"held 0.25 s", 0.25, false, false, false, false},
        {"two fingers", 0.1, true, false, false, false},   {"over the bottom bar", 0.1, false, true, false, false},
        {"camera panned", 0.1, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Screen y grows upwards, so y = 60 is near the bottom edge, on the bar.
        const glm::vec2 at = c.overUi ? glm::vec2(540.0f, 60.0f) : smelter;
        // The bars are brought up before each row and given 40 frames to settle; the row over the
        // bottom bar needs the bar to be really there.
        Menu<Dravik::UI::Menus::SharedMenu>().ShowTopAndBottomBars();
        driver_.Step(40);
        TouchDown(driver_, 0, at);
        if (c.secondFinger)
        {
            TouchDown(driver_, 1, at + glm::vec2(300.0f, 0.0f));
        }
        driver_.Step();
        if (c.panCamera)
        {
            // The finger travels 60, 120, 180 and 240 px to the right and then returns to its
            // start. Press and release points are therefore equal, and a check that compared only
            // those two would take the pan for a tap.
            for (int i = 1; i <= 4; ++i)
            {
                TouchMove(driver_, 0, at + glm::vec2(60.0f * static_cast<float>(i), 0.0f));
                driver_.Step();
            }
            TouchMove(driver_, 0, at);
            driver_.Step();
        }
        else
        {
            driver_.Advance(c.seconds);
        }
        TouchUp(driver_, 0, at);
        if (c.secondFinger)
        {
            TouchUp(driver_, 1, at + glm::vec2(300.0f, 0.0f));
        }
        driver_.Step();
        EXPECT_EQ(Open(Menu<ProductionMenu>()), c.opens);
        // Leaves no screen open for the next row: with the smelter's tab already showing, a tap on
        // the smelter would close the screen instead of opening it.
        if (service_->CurrentMenu() != nullptr)
        {
            service_->HandleGoBack();
        }
        driver_.Step(40);
    }
}

TEST_F(MenuServiceTest, AMouseClickIsATapAtAnyFrameRateAndAPressHeldTooLongIsNot)
{
    // The press and the release of a click usually arrive together, between two frames; a slow frame (the app
    // stretches none beyond 0.25 s) must not turn the click into a long press.
    StartGame();
    const glm::vec2 smelter = FingerFor({-8, 0, -16});
    engine::Input& input = *driver_.GetEngine().Get<engine::Input>();
    struct Case
    {
        const char* name;
        double frameDelta;
        int framesHeld; // frames between the press and the release; 0: both arrive before the same frame
        bool opens;
    };
    // The held rows last 3 / 60 = 0.05 s, 18 / 60 = 0.3 s and one frame of 0.5 s. The click rows
    // have no frame between press and release, so their result must not depend on the frame
    // length.
    const Case cases[] = {
        {"click at 144 fps", 1.0 / 144.0, 0, true},
        {"click at 60 fps", 1.0 / 60.0, 0, true},
        {"click in 0.25 s frames", 0.25, 0, true},
        {"click in 0.5 s frames", 0.5, 0, true},
        {"press over 3 frames at 60 fps", 1.0 / 60.0, 3, true},
        {"press held 0.3 s at 60 fps", 1.0 / 60.0, 18, false},
        {"press held one 0.5 s frame", 0.5, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        driver_.SetFrameDelta(c.frameDelta);
        // The pointer is moved first, in the same batch, so that the press does not happen
        // wherever the previous row left it.
        input.Queue(engine::RawInputEvent::MouseMove(smelter));
        input.Queue(engine::RawInputEvent::MouseDown(0, smelter));
        for (int i = 0; i < c.framesHeld; ++i)
        {
            driver_.Step();
        }
        input.Queue(engine::RawInputEvent::MouseUp(0, smelter));
        driver_.Step(3);
        EXPECT_EQ(Open(Menu<ProductionMenu>()), c.opens);
        if (service_->CurrentMenu() != nullptr)
        {
            service_->HandleGoBack();
        }
        // Set back before the closing frames: 40 frames of 1/144 s would give the screen only 0.28
        // s to close.
        driver_.SetFrameDelta(engine::testing::Driver::DefaultFrameDelta);
        driver_.Step(40);
    }
}

TEST_F(MenuServiceTest, TapTargetsOpenTheirScreens)
{
    // The two deposits stand 8 units apart in z, so the points tapped below, 2 units from one or
    // the other, cannot be confused.
    Dravik::State::DepositState& bought = AddDeposit({0, 0, -14}, true);
    AddDeposit({0, 0, -6}, false); // costs 20, wallet empty
    std::vector<Dravik::State::DepositState*> tapped;
    auto sub = events_.Deposit.Tapped.Connect([&](Dravik::State::DepositState* d) { tapped.push_back(d); });
    StartGame();

    Touch(FingerFor({0, 0, 0}), 0.1);
    EXPECT_TRUE(Open(Menu<ResourcesMenu>())) << "the mothership opens the resources screen";
    Touch(FingerFor({0, 0, 0}), 0.1);
    driver_.Step(30);
    EXPECT_EQ(service_->CurrentMenu(), nullptr) << "a second tap on the mothership closes it";

    Touch(FingerFor({0, 0, -8}), 0.1); // the price tag of the unbought deposit
    // The refusal comes before the event: listeners of Tapped hear nothing of a deposit the wallet
    // cannot pay for.
    EXPECT_TRUE(tapped.empty()) << "an unaffordable deposit is refused";
    Touch(FingerFor({0, 0, -12}), 0.1); // the miner of the bought one
    EXPECT_EQ(service_->CurrentDeposit(), &bought);
    EXPECT_TRUE(Menu<DepositMenu>().IsOpen());

    // The wallet is changed in the running game, so the price has to be compared at the time of
    // the tap.
    state_.Wallet.SoftCurrency = 100.0;
    Touch(FingerFor({0, 0, -6}), 0.1);
    EXPECT_EQ(service_->CurrentDeposit(), state_.Deposits[1].get()) << "affordable now";
    // One for the bought deposit and one for the deposit that became affordable; the refused tap
    // added none.
    EXPECT_EQ(tapped.size(), 2u);
}

TEST_F(MenuServiceTest, ATapAnywhereOnADrawnDepositOrItsTagFindsIt)
{
    // Seen at the game's slant, tall things lean up the screen: the crystals' tips and the tag, which stands over
    // the deposit, are drawn far from the deposit's ground point.
    const glm::vec3 at{10.0f, 0.0f, -20.0f};
    Dravik::State::DepositState& deposit = AddDeposit(at, false);
    state_.Wallet.SoftCurrency = 100.0; // it costs 20
    StartGame();
    // From (0, 76, 49) along (0, -76, -50) the view meets the ground at z = -1. This must be set
    // before the first ScreenOf, which depends on where the camera stands.
    camera_->GetNode().SetLocalPosition({0.0f, 76.0f, 49.0f});
    camera_->GetNode().SetLocalRotation(
        glm::quatLookAt(glm::normalize(glm::vec3(0.0f, -76.0f, -50.0f)), glm::vec3(0.0f, 1.0f, 0.0f)));
    // The camera's own axes in world space: an offset along them moves a point straight sideways
    // or up in the picture, whatever the slant.
    const glm::vec3 right = camera_->GetNode().TransformDirection({1.0f, 0.0f, 0.0f});
    const glm::vec3 up = camera_->GetNode().TransformDirection({0.0f, 1.0f, 0.0f});
    // The middle of the tag is 2 units behind the deposit's ground point and raised by the lift
    // the world prefabs use.
    const glm::vec3 tag =
        at + glm::vec3(0.0f, 0.0f, -2.0f) + glm::vec3(0.0f, Dravik::View::WorldPrefabs::kTagLift, 0.0f);
    struct Case
    {
        const char* name;
        glm::vec3 point;
        bool hits;
    };
    // The hits lie at the outer ends of the drawn parts, the misses just beyond: 0.7 above the
    // tag's middle still counts, 2.5 above it does not.
    const Case cases[] = {
        {"the tag's middle", tag, true},
        {"the tag's right end", tag + right * 2.8f, true},
        {"the tag's top edge", tag + up * 0.7f, true},
        {"the crystals' tips", at + glm::vec3(0.0f, 4.3f, 0.0f), true},
        {"the pad's front edge", at + glm::vec3(0.0f, 0.0f, 3.0f), true},
        {"the pad's back edge", at + glm::vec3(0.0f, 0.3f, -3.0f), true},
        {"a rock on the left", at + glm::vec3(-2.8f, 0.4f, 0.0f), true},
        {"ground beside it", at + glm::vec3(6.0f, 0.0f, 4.0f), false},
        {"above the tag", tag + up * 2.5f, false},
    };
    std::vector<Dravik::State::DepositState*> tapped;
    auto sub = events_.Deposit.Tapped.Connect([&](Dravik::State::DepositState* d) { tapped.push_back(d); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tapped.clear();
        Touch(ScreenOf(c.point), 0.1);
        EXPECT_EQ(Open(Menu<DepositMenu>()), c.hits);
        // The whole list is compared, so a tap that raised the event twice, or for another
        // deposit, fails too.
        EXPECT_EQ(tapped, c.hits ? std::vector<Dravik::State::DepositState*>{&deposit}
                                 : std::vector<Dravik::State::DepositState*>{});
        if (service_->CurrentMenu() != nullptr)
        {
            service_->HandleGoBack();
        }
        driver_.Step(30);
    }
}

TEST_F(MenuServiceTest, ABoughtDepositIsFramedInTheViewTheScreenAndTheTopBarLeaveFree)
{
    const glm::vec3 at{10.0f, 0.0f, 12.0f}; // low on the screen, where the deposit screen will cover it
    AddDeposit(at, false);
    state_.Wallet.SoftCurrency = 100.0;
    StartGame();
    Menu<Dravik::UI::Menus::SharedMenu>().ShowTopAndBottomBars();
    driver_.Step(40);
    // Limits wide enough not to stop the flight short of the deposit; otherwise the position
    // checked below would be theirs.
    mainCamera_->minX = mainCamera_->minZ = -100.0f;
    mainCamera_->maxX = mainCamera_->maxZ = 100.0f;
    // The world view's part: the opened screen asks for its deposit's ring, and the camera flies to the ring.
    auto fly = events_.Deposit.ActivateDepositCircle.Connect([&] { mainCamera_->MoveCameraOnDeposit(at); });
    Touch(ScreenOf(at), 0.1);
    ASSERT_TRUE(Open(Menu<DepositMenu>()));
    driver_.Advance(1.2);
    engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
    // Rect.y is the lower edge, so the top of the screen is y + height, while the top bar's lower
    // edge is its plain y.
    const float screenTop = engine::RequireRect(Menu<DepositMenu>().GetNode()).ScreenRect().y +
                            engine::RequireRect(Menu<DepositMenu>().GetNode()).ScreenRect().height;
    engine::Node& topBar = *Menu<Dravik::UI::Menus::SharedMenu>().GetParts().topBar;
    const float topBarBottom = engine::RequireRect(topBar).ScreenRect().y;
    ASSERT_LT(screenTop, topBarBottom) << "the screen and the top bar leave some of the view free";
    const glm::vec2 shown = ScreenOf(at);
    EXPECT_GT(shown.y, screenTop) << "the deposit is not under the open screen";
    EXPECT_LT(shown.y, topBarBottom) << "nor under the top bar";
    // With the screen ending at 900 and the bar starting at 1700, for example, the deposit would
    // have to be at 1300, give or take 4 px.
    EXPECT_NEAR(shown.y, (screenTop + topBarBottom) * 0.5f, 4.0f) << "it sits in the middle of the free part";
    EXPECT_NEAR(shown.x, 540.0f, 1.0f);
    EXPECT_EQ(engine::testing::HitAt(driver_, shown), nullptr) << "nothing of the HUD covers it";
}

TEST_F(MenuServiceTest, ARayThatMissesThePlanetIsEmptyGroundNeverTheMothership)
{
    StartGame();
    // The mothership stands at the origin, so a miss reported as a zero point would look like a
    // tap on it.
    planet_->SetLocalPosition({0.0f, 60.0f, 0.0f}); // the plane is now above the camera: every ray misses
    Touch(FingerFor({0, 0, 0}), 0.1);
    EXPECT_EQ(service_->CurrentMenu(), nullptr);
    planet_->SetLocalPosition({0.0f, 0.0f, 0.0f});
    service_->ToggleMenu<StoreMenu>();
    driver_.Step(30);
    planet_->SetLocalPosition({0.0f, 60.0f, 0.0f});
    Touch(glm::vec2(540.0f, 1700.0f), 0.1); // above the open screen
    driver_.Step(30);
    EXPECT_EQ(service_->CurrentMenu(), nullptr) << "a miss counts as empty ground and closes the open screen";
    EXPECT_FALSE(Menu<ResourcesMenu>().IsActive());
}

TEST_F(MenuServiceTest, ACustomScreenFinishesClosingBeforeTheNextOpensAndTheLatestRequestWins)
{
    StartGame();
    service_->ToggleMenu<StoreMenu>();
    driver_.Step(30);
    // Drops the store's opening, so the list holds only what the two requests below cause.
    changes.clear();

    service_->ToggleMenu<ProductionMenu>();
    EXPECT_TRUE(service_->IsTransitionPending());
    EXPECT_TRUE(Menu<StoreMenu>().IsPlayingAnimation());
    EXPECT_FALSE(Menu<ProductionMenu>().IsActive()) << "waits for the store's closing curve";
    service_->ToggleMenu<AstronautMenu>();
    driver_.Step(30);
    EXPECT_TRUE(Open(Menu<AstronautMenu>())) << "the latest request is opened";
    EXPECT_FALSE(Menu<ProductionMenu>().IsActive());
    EXPECT_FALSE(Menu<StoreMenu>().IsActive());
    // The store's close and the astronauts' open. The production screen was replaced while it
    // waited, so it reports neither.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::type_index(typeid(StoreMenu)));
    EXPECT_EQ(changes[1], std::type_index(typeid(AstronautMenu)));

    // Toggling the screen that is closing brings it back.
    service_->ToggleMenu<StoreMenu>();
    driver_.Step(3);
    service_->ToggleMenu<AstronautMenu>();
    EXPECT_TRUE(Open(Menu<AstronautMenu>()));
    EXPECT_FALSE(service_->IsTransitionPending());
    driver_.Step(30);
    // The frames have run on, so the cancelled request for the store does not come up late.
    EXPECT_TRUE(Menu<AstronautMenu>().IsActive());
    EXPECT_FALSE(Menu<StoreMenu>().IsActive());
}

TEST_F(MenuServiceTest, SwipeCloseDuringAPendingTransitionRaisesOneClose)
{
    StartGame();
    service_->ToggleMenu<ProductionMenu>();
    driver_.Step(30);
    service_->ToggleMenu<StoreMenu>();
    // Cleared after the toggle, since the production screen reports its close within that call; an
    // entry for it from here on would be a second one.
    changes.clear();
    service_->HandleGoBack();
    driver_.Step(30);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), std::type_index(typeid(ProductionMenu))), 0)
        << "the production screen had already reported its close";
    // Going back while the old screen closes does not cancel the request for the next one.
    EXPECT_TRUE(Open(Menu<StoreMenu>()));
}

TEST_F(MenuServiceTest, SwipeDownOnASwipeableScreenClosesItButNotFromASlider)
{
    StartGame();
    service_->ToggleMenu<ProductionMenu>();
    driver_.Step(30);
    engine::Node& content = *Menu<ProductionMenu>().GetNode().Find("Content");
    engine::Node& sliderNode = content.AddChild("Slider");
    engine::RequireRect(sliderNode).SetSizeDelta({400.0f, 200.0f});
    sliderNode.AddComponent<engine::UiImage>();
    sliderNode.AddComponent<engine::Slider>();
    driver_.Step();
    const glm::vec2 onSlider = engine::testing::ScreenPoint(sliderNode);
    // As long as the swipe that closes the screen from its header further down, so only the
    // starting point makes the difference.
    engine::testing::Swipe(driver_, onSlider, onSlider - glm::vec2(0.0f, 400.0f));
    driver_.Step(30);
    EXPECT_TRUE(Open(Menu<ProductionMenu>())) << "a swipe that starts on a slider never closes";

    // The screen's header: its slot grids scroll, and a swipe there moves them instead.
    const glm::vec2 onPanel = engine::testing::ScreenPoint(*Menu<ProductionMenu>().GetNode().Find("Header/_titleText"));
    engine::testing::Swipe(driver_, onPanel, onPanel - glm::vec2(0.0f, 200.0f));
    EXPECT_TRUE(Open(Menu<ProductionMenu>())) << "less than an eighth of the screen";
    engine::testing::Swipe(driver_, onPanel, onPanel - glm::vec2(0.0f, 400.0f));
    EXPECT_EQ(service_->CurrentMenu(), nullptr);

    service_->ToggleMenu<AstronautMenu>(); // not swipeable
    driver_.Step(30);
    // The point was taken from the production screen but is a plain screen position, so it can be
    // used again after that screen has closed.
    engine::testing::Swipe(driver_, onPanel, onPanel - glm::vec2(0.0f, 400.0f));
    EXPECT_TRUE(Open(Menu<AstronautMenu>()));
}

TEST_F(MenuServiceTest, BuildingTapsOpenSwitchAndCloseTheProductionTabs)
{
    StartGame();
    const glm::vec2 smelter = FingerFor({-8, 0, -16});
    const glm::vec2 crafter = FingerFor({8, 0, -16});
    Touch(crafter, 0.1);
    EXPECT_TRUE(Open(Menu<ProductionMenu>()));
    EXPECT_EQ(Menu<ProductionMenu>().CurrentTabSelected(), 1) << "opened at once on the crafter tab";
    driver_.Step(30);
    Touch(smelter, 0.1);
    EXPECT_EQ(Menu<ProductionMenu>().CurrentTabSelected(), 0) << "switched, still open";
    EXPECT_TRUE(Open(Menu<ProductionMenu>()));
    Touch(smelter, 0.1);
    EXPECT_EQ(service_->CurrentMenu(), nullptr) << "the tab already shown closes it";
    EXPECT_EQ(Menu<ProductionMenu>().CurrentTabSelected(), 0);

    // While another custom screen closes, the crafter tab is kept for the show that follows.
    driver_.Step(30);
    service_->ToggleMenu<StoreMenu>();
    driver_.Step(30);
    // The tab was left at 0 above, so the 1 expected at the end can only come from this tap, made
    // while the store is still closing.
    Touch(crafter, 0.1);
    EXPECT_TRUE(service_->IsTransitionPending());
    driver_.Step(30);
    EXPECT_TRUE(Open(Menu<ProductionMenu>()));
    EXPECT_EQ(Menu<ProductionMenu>().CurrentTabSelected(), 1);
}

TEST_F(MenuServiceTest, GoBackPassesADepositOnlyWhenThereIsOne)
{
    std::vector<Dravik::State::DepositState*> closed;
    auto sub = events_.Deposit.DepositMenuClosed.Connect([&](Dravik::State::DepositState* d) { closed.push_back(d); });
    StartGame();
    service_->ToggleMenu<StoreMenu>();
    driver_.Step(30);
    // The store has no deposit behind it, so going back must not raise the event; its listeners
    // would be handed a null pointer.
    service_->HandleGoBack();
    EXPECT_TRUE(closed.empty());
}
} // namespace
