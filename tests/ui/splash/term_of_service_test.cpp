/*
 * Steps the splash scene frame by frame on the fixture's clock and checks when it lets the game
 * start, what it asks the player and what it stores. The timing tests share one loop that answers
 * the held fetch and taps the terms' button at given moments, then reports when "Game" became
 * active and how the loading bar moved. The table tests boot the scene anew for each row on the
 * same driver, so the clock runs on and times are measured from each row's own start. Rows that
 * start the online services first clear the scene, the persistent nodes and the service registry,
 * so nothing of the previous row takes part.
 */
#include "engine/core/scene_load_operation.h"
#include "engine/device/file_settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "splash_fixture.h"

#include <cmath>
#include <limits>

namespace
{
using namespace SplashTests;
using TermsOfService::TermOfService;

// Real times here are never negative, and the value is passed on unchanged, so comparing doubles
// with == is exact.
constexpr double Never = -1.0;
constexpr double Frame = engine::testing::Driver::DefaultFrameDelta;

class TermOfServiceTest : public SplashFixture
{
protected:
    struct Run
    {
        double openedAt = Never; // the time of the first frame on the scene "Game"
        float highestBarBeforeOpen = 0.0f;
        bool barWentBackwards = false;
    };

    // Steps frames until the scene "Game" is active or `limit` seconds have passed, answering the fetch and
    // pressing the terms' button at the times given (Never: not at all).
    Run RunGate(double fetchAt, double okAt, double limit)
    {
        Run run;
        float last = 0.0f;
        // The limit is tested before a step, so the last frame may end slightly past it. If "Game"
        // is already active the loop does not run at all.
        while (Now() < limit && !OnGame())
        {
            // Answering empties the list, so one request is answered once although this holds on
            // each later frame. The null check covers a controller that never made its client.
            if (fetchAt != Never && Now() >= fetchAt && http != nullptr && !http->pending.empty())
            {
                http->Answer(R"({"remote_config_version": "2.0.0"})");
            }
            // The tap waits for the panel to be showing, so a time before the splash ends would
            // mean the first frame the panel is up.
            if (okAt != Never && Now() >= okAt && Node("Canvas/TermOfService/TermsContainer").IsActiveSelf())
            {
                EXPECT_NE(engine::testing::Tap(driver, Node("Canvas/TermOfService/TermsContainer/_okButton")),
                          nullptr);
            }
            driver.Step();
            // Hidden behind the terms the bar may run; shown, it only grows.
            if (auto* bar = driver.Find("Canvas/TermOfService/LoadingBar");
                bar != nullptr && bar->IsActiveSelf() && !OnGame())
            {
                const float value = bar->GetComponent<engine::Slider>()->Value();
                // Once set, the flag stays set. A fall from 0.5 to 0.4 counts; a fall from a full
                // bar does not, and the 1e-6 ignores rounding.
                run.barWentBackwards = run.barWentBackwards || (value + 1e-6f < last && last < 1.0f);
                last = value;
                // A full bar is left out, so the maximum tells how far the bar came while the gate
                // was still waiting.
                if (value < 1.0f)
                {
                    run.highestBarBeforeOpen = std::max(run.highestBarBeforeOpen, value);
                }
            }
        }
        if (OnGame())
        {
            run.openedAt = Now();
        }
        return run;
    }
};

TEST_F(TermOfServiceTest, TheGateOpensWhenTheLastOfItsConditionsHolds)
{
    // Times are seconds after Boot, and opensAt is the latest moment at which one of the row's
    // conditions comes true. A time-out of 1 s counted from the end of the splash gives 1.75 + 1.0
    // = 2.75; with the terms accepted at 4.0 it counts from there and gives 5.0.
    struct Case
    {
        const char* name;
        bool accepted;
        double fetchAt;
        double okAt;
        float timeout;
        bool startUpFails;
        double opensAt; // Never: still closed at the limit
    };
    // The splash ends at 1.75 s; the gate then needs one frame for the load to reach 0.9, one to fill the bar and
    // one to activate.
    const Case cases[] = {
        {"the splash holds a fetch that ended early", true, 0.1, Never, 3.0f, false, 1.75},
        {"the terms hold until they are accepted", false, 0.1, 5.0, 3.0f, false, 5.0},
        {"the fetch holds until it ends", true, 2.5, Never, 3.0f, false, 2.5},
        {"the time-out opens without a fetch", true, Never, Never, 1.0f, false, 2.75},
        {"accepting the terms starts the time-out again", false, Never, 4.0, 1.0f, false, 5.0},
        {"a time-out of 0 waits for nothing", true, Never, Never, 0.0f, false, 1.75},
        {"unregistered online services wait for the time-out", true, 0.1, Never, 1.0f, true, 2.75},
        {"without a time-out or a fetch the gate stays shut", true, Never, Never, 30.0f, false, Never},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        driver.GetScene().Clear();
        driver.GetEngine().Scenes().Persistent().Clear();
        driver.Step();
        Corvane::Services::ServiceLocator::Reset();
        // A stored acceptance or a cached config file would carry one row's state into the next.
        memory.DeleteAll();
        std::filesystem::remove(folder.Path() / OnlineServicesController::CacheFileName);
        if (c.accepted)
        {
            memory.SetInt(TermOfService::AcceptedKey, TermOfService::TermsVersion);
        }
        // The previous row's client went with the persistent nodes, so the old pointer must not
        // reach RunGate.
        http = nullptr;
        StartOnline(!c.startUpFails);
        Boot();
        // The splash exists only after Boot, and the time-out has to be in place before frames
        // start to run.
        splash->remoteConfigTimeout = c.timeout;
        const double start = Now();
        // Never has to pass through unshifted: start - 1 would be a moment already past, and
        // RunGate would act on it at once.
        const auto shift = [&](double t) { return t == Never ? Never : start + t; };
        // Twelve seconds lie well after the latest expected opening, 5.0, and well before the last
        // row's 30 s time-out could run out.
        const double limit = start + 12.0;
        const int loadsBefore = gameLoads;
        const Run run = RunGate(shift(c.fetchAt), shift(c.okAt), limit);
        if (c.opensAt == Never)
        {
            EXPECT_EQ(run.openedAt, Never);
            EXPECT_FALSE(OnGame());
            continue;
        }
        ASSERT_NE(run.openedAt, Never) << "the gate never opened";
        EXPECT_GE(run.openedAt - start, c.opensAt);
        // Five frames are the three the gate needs plus two of slack.
        EXPECT_LE(run.openedAt - start, c.opensAt + 5 * Frame);
        EXPECT_EQ(gameLoads, loadsBefore + 1);
        EXPECT_FALSE(run.barWentBackwards);
        // A held load stops at 0.9, and the bar never runs ahead of it.
        EXPECT_LE(run.highestBarBeforeOpen, 0.9f + 1e-6f);
        EXPECT_TRUE(std::isfinite(run.highestBarBeforeOpen));
    }
}

TEST_F(TermOfServiceTest, AGameLoadHeldBelowNinetyPercentKeepsTheGateShut)
{
    memory.SetInt(TermOfService::AcceptedKey, TermOfService::TermsVersion);
    StartOnline();
    driver.Register("Elsewhere", [](engine::Scene&) {});
    Boot();
    // A load queued before it, held, keeps the game's load at 0.
    auto held = driver.GetEngine().Scenes().LoadAsync("Elsewhere");
    held->SetAllowSceneActivation(false);
    // The terms are accepted, the fetch is answered after 0.1 s and six seconds outlast the
    // splash, which leaves the load as the one condition that does not hold.
    const Run run = RunGate(Now() + 0.1, Never, Now() + 6.0);
    EXPECT_EQ(run.openedAt, Never);
    ASSERT_NE(splash->Operation(), nullptr);
    EXPECT_LT(splash->Operation()->Progress(), 0.9f);
    EXPECT_FALSE(splash->Operation()->AllowSceneActivation());
    EXPECT_TRUE(splash->IsRemoteConfigReady());
    // The bar follows the load, not the clock: it is still empty after six seconds because the
    // load is at 0.
    EXPECT_EQ(driver.Get("Canvas/TermOfService/LoadingBar").GetComponent<engine::Slider>()->Value(), 0.0f);
}

TEST_F(TermOfServiceTest, TheSplashFadesBothLogosInAndTheFetchedValuesAreActiveWhenTheGateOpens)
{
    memory.SetInt(TermOfService::AcceptedKey, TermOfService::TermsVersion);
    StartOnline();
    Boot();
    driver.Step();
    const TermOfService::Parts& parts = splash->GetParts();
    EXPECT_TRUE(splash->ShowingSplashScreen());
    EXPECT_TRUE(parts.splashContainer->IsActiveSelf());
    EXPECT_FALSE(parts.loadingSlider->GetNode().IsActiveSelf());
    // The checks fall at about 0.2, 1.6 and 1.8 s: before the second logo starts at 0.25, shortly
    // before the splash ends at 1.75, and shortly after it.
    driver.Advance(0.2);
    // The first logo is on its way; the second starts a quarter second later.
    EXPECT_GT(parts.splashLogo->Alpha(), 0.0f);
    EXPECT_EQ(parts.splashCreditLogo->Alpha(), 0.0f);
    driver.Advance(1.4);
    EXPECT_FLOAT_EQ(parts.splashLogo->Alpha(), 1.0f);
    EXPECT_GT(parts.splashCreditLogo->Alpha(), 0.5f);
    EXPECT_TRUE(splash->ShowingSplashScreen());
    driver.Advance(0.2);
    EXPECT_FALSE(splash->ShowingSplashScreen());
    EXPECT_FALSE(parts.splashContainer->IsActiveSelf());
    EXPECT_TRUE(parts.loadingSlider->GetNode().IsActiveSelf());
    // The fetch ends after the splash: the gate opens with its values already active.
    ASSERT_FALSE(OnGame());
    http->Answer(R"({"remote_config_version": "2.0.0"})");
    // One frame more than the three the gate needs after its last condition holds.
    driver.Step(4);
    ASSERT_TRUE(OnGame());
    // The controller sits on a persistent node, so it can be read although the splash scene is
    // gone.
    EXPECT_EQ(online->RemoteConfig()->GetString("remote_config_version"), "2.0.0");
}

TEST_F(TermOfServiceTest, TheTermsAreAskedOnceAcrossRestartsAndAgainForNewerTerms)
{
    struct Run
    {
        const char* name;
        int storedBefore; // -1: nothing stored; else the value written before the start
        bool asked;
    };
    const Run runs[] = {
        {"first start", -1, true},
        {"the next start", -2, false}, // -2: whatever the previous run left
        {"and the one after", -2, false},
        {"an acceptance of older terms", TermOfService::TermsVersion - 1, true},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.name);
        driver.GetScene().Clear();
        driver.GetEngine().Scenes().Persistent().Clear();
        driver.Step();
        Corvane::Services::ServiceLocator::Reset();
        // Each run reads the settings file afresh, as a new process does.
        engine::FileSettings file(folder.Path());
        // With -2 the file is left as the previous row wrote it. Otherwise the key is deleted
        // first and written again only for values from 0 up, so -1 ends with no key at all.
        if (r.storedBefore != -2)
        {
            file.DeleteKey(TermOfService::AcceptedKey);
            if (r.storedBefore >= 0)
            {
                file.SetInt(TermOfService::AcceptedKey, r.storedBefore);
            }
            ASSERT_TRUE(file.Save());
        }
        UseSettings(&file);
        StartOnline();
        Boot();
        // Two seconds take the scene past the end of the splash at 1.75, where either the terms or
        // the bar appears.
        driver.Advance(2.0);
        engine::Node& terms = Node("Canvas/TermOfService/TermsContainer");
        EXPECT_EQ(terms.IsActiveSelf(), r.asked);
        EXPECT_EQ(Node("Canvas/TermOfService/LoadingBar").IsActiveSelf(), !r.asked);
        if (r.asked)
        {
            // The load waits in the background, held.
            ASSERT_NE(splash->Operation(), nullptr);
            EXPECT_FALSE(splash->Operation()->AllowSceneActivation());
            // The fixture lives through all rows, so the links opened in an earlier row would
            // still be in the list.
            links.opened.clear();
            engine::testing::Tap(driver, Node("Canvas/TermOfService/TermsContainer/_termsButton"));
            engine::testing::Tap(driver, Node("Canvas/TermOfService/TermsContainer/_privacyButton"));
            EXPECT_EQ(links.opened, (std::vector<std::string>{TermOfService::TermsOfServiceUrl,
                                                              TermOfService::PrivacyPolicyUrl}));
            // Reading the documents is not accepting them: the panel stays until its OK button is
            // tapped.
            EXPECT_TRUE(terms.IsActiveSelf());
            ASSERT_NE(engine::testing::Tap(driver, Node("Canvas/TermOfService/TermsContainer/_okButton")), nullptr);
            EXPECT_FALSE(terms.IsActiveSelf());
        }
        // A second settings object reads the folder again, so this holds only if the acceptance
        // reached the disk and not just the splash's own object.
        EXPECT_EQ(engine::FileSettings(folder.Path()).GetInt(TermOfService::AcceptedKey), TermOfService::TermsVersion);
        driver.Advance(3.5); // the fetch is never answered: the time-out opens the gate
        EXPECT_TRUE(OnGame());
        // `file` dies at the end of this row, so the engine must stop pointing at it first.
        UseSettings(&memory);
    }
}

TEST_F(TermOfServiceTest, TheStoredLanguageIsFoundByItsName)
{
    struct Case
    {
        const char* name;
        const char* stored; // nullptr: nothing stored
        const char* selected;
        const char* acceptText;
    };
    const Case cases[] = {
        {"a shipped locale", "de", "de", "Akzeptieren"},
        {"nothing stored keeps the current one", nullptr, "en", "Accept"},
        {"a locale that is not shipped", "xx", "en", "Accept"},
        {"an index is not a name", "1", "en", "Accept"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        driver.GetScene().Clear();
        driver.Step();
        // Without this the "de" chosen by the first row would still be selected in the row that
        // stores nothing.
        texts.SetSelectedLocale("en");
        // This also removes the acceptance, which keeps the terms panel, whose button text is
        // checked, on screen.
        memory.DeleteAll();
        if (c.stored != nullptr)
        {
            memory.SetString("SelectedLocale", c.stored);
        }
        Boot();
        driver.Advance(2.0);
        EXPECT_EQ(texts.SelectedLocale(), c.selected);
        EXPECT_EQ(engine::testing::Text(driver, "Canvas/TermOfService/TermsContainer/_okButton/_text"), c.acceptText);
    }
}

TEST_F(TermOfServiceTest, TheScreenStaysAwakeUntilTheGameQuitsAndThenGetsItsOwnSettingBack)
{
    memory.SetInt(TermOfService::AcceptedKey, TermOfService::TermsVersion);
    // Preset before Boot, because the value is already replaced once the scene is built.
    sleep.timeout = engine::ScreenSleep::SystemSetting;
    StartOnline();
    Boot();
    EXPECT_EQ(sleep.timeout, engine::ScreenSleep::NeverSleep);
    // The fetch stays unanswered, so the wait has to cover the splash and the whole time-out.
    driver.Advance(6.0);
    ASSERT_TRUE(OnGame());
    EXPECT_EQ(sleep.timeout, engine::ScreenSleep::NeverSleep);
    // A second splash in the same run does not take "never" for the device's setting.
    driver.GetEngine().Scenes().Load(TermsOfService::FirstScene::Name);
    driver.Step(2);
    driver.Quit();
    EXPECT_EQ(sleep.timeout, engine::ScreenSleep::SystemSetting);
}
} // namespace
