// The reward popups and the desktop video overlay drawn on the offscreen GL driver and saved as PNGs beside the
// test program, for a person to look at; each shown label's text must stay inside its box.
#include "engine/device/desktop_rewarded_video.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "popup_fixture.h"
#include "engine/device/memory_settings.h"
#include "engine/text/localization.h"
#include "game/core/settings_data.h"
#include "ui/fixtures/offscreen_shots.h"
#include "ui/popups/daily_reward_popup.h"
#include "ui/popups/rate_me_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/seven_days_away_reward_popup.h"
#include "ui/popups/video_ad_popup.h"
#include "ui/popups/welcome_back_popup.h"

#include <functional>

namespace
{
using namespace PopupTests;
using namespace Dravik::UI::Popups;

// Each test calls StartDrawing once, then opens a popup, calls Draw and only then
// ExpectTextInside: Draw lets a second pass, so the text is measured in the state that was saved.
class PopupsScreenshotTest : public ScreenshotTests::OffscreenShots<PopupFixture>
{
protected:
    // StartPopups comes first, since it starts the HUD whose canvas UseWindow then takes. The
    // input gets the picture's size too, so that touches and drawing share one screen size.
    void StartDrawing()
    {
        StartPopups();
        UseWindow(driver_, *canvas_);
        driver_.GetEngine().Get<engine::Input>()->SetScreenSize(Width, Height);
        driver_.Advance(2.0);
    }

    void Draw(const std::string& name)
    {
        driver_.Advance(1.0);
        Shoot(driver_, name);
    }

    // Every shown label under `root` lays its text out within its rectangle.
    void ExpectTextInside(engine::Node& root) { OffscreenShots::ExpectTextInside(driver_, root, *canvas_); }
};

TEST_F(PopupsScreenshotTest, EachRewardPopup)
{
    // Asserted before StartDrawing, so without a GL context the test ends here with the driver's
    // error.
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    StartDrawing();
    struct Shot
    {
        const char* name;
        // The lambdas below spell out their return type because a deduced one would drop the
        // reference and try to return a Menu by value.
        std::function<Halbrook::UI::Menu&()> open;
    };
    const Shot shots[] = {
        {"video_ad_relics",
         [&]() -> Halbrook::UI::Menu&
         {
             Menu<VideoAdPopup>().UpdateAdType(true);
             return service_->ShowMenu<VideoAdPopup>(false);
         }},
        {"video_ad_cash",
         [&]() -> Halbrook::UI::Menu&
         {
             state_.SetPlanetValueLarge(123456.0);
             Menu<VideoAdPopup>().UpdateAdType(false);
             return service_->ShowMenu<VideoAdPopup>(false);
         }},
        {"welcome_back",
         [&]() -> Halbrook::UI::Menu&
         {
             state_.IdleTime = 10.0f;
             state_.AdvanceTime = true;
             Menu<WelcomeBackPopup>().ShowWelcomeBack(185, false, false);
             // Sent after the popup is shown, so the picture catches it part way, at 0.4.
             events_.OfflineSystem.OnProgress(0.4f);
             return Menu<WelcomeBackPopup>();
         }},
        {"welcome_back_done",
         [&]() -> Halbrook::UI::Menu&
         {
             // Nothing is shown anew: the popup from the shot before is still up, and only
             // AdvanceTime changes.
             state_.AdvanceTime = false;
             return Menu<WelcomeBackPopup>();
         }},
        {"seven_days", [&]() -> Halbrook::UI::Menu& { return service_->ShowMenu<SevenDaysAwayRewardPopup>(false); }},
        {"daily_reward",
         [&]() -> Halbrook::UI::Menu&
         {
             // Two increments and then a clock moved on by 24 hours put the popup part way through
             // a streak, with a day gone by since the last increment.
             state_.DailyReward.IncrementStreak(state_, 7, driver_.Clock());
             state_.DailyReward.IncrementStreak(state_, 7, driver_.Clock());
             driver_.Clock().Advance(24h);
             return service_->ShowMenu<DailyRewardPopup>(false);
         }},
    };
    for (const Shot& shot : shots)
    {
        SCOPED_TRACE(shot.name);
        Halbrook::UI::Menu& popup = shot.open();
        Draw(std::string("popup_") + shot.name);
        ExpectTextInside(popup.GetNode());
        // The welcome_back popup stays up for welcome_back_done; every other one is hidden to keep
        // it out of the next picture. The std::string makes != compare the text rather than two
        // pointers.
        if (std::string(shot.name) != "welcome_back")
        {
            popup.Hide(false);
        }
    }
}

TEST_F(PopupsScreenshotTest, TheDesktopVideoOverlay)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    StartDrawing();
    driver_.GetEngine().Set<engine::RewardedVideo>(nullptr);
    engine::DesktopRewardedVideo desktop(driver_.GetEngine());
    // One object serves as listener for all three calls. The bodies are empty since the test looks
    // at the overlay, not at what is reported.
    struct Listener : engine::IRewardedVideoInitializationListener,
                      engine::IRewardedVideoLoadListener,
                      engine::IRewardedVideoShowListener
    {
        void OnInitializationComplete() override {}
        void OnInitializationFailed(engine::AdError, const std::string&) override {}
        void OnAdLoaded(const std::string&) override {}
        void OnAdFailedToLoad(const std::string&, engine::AdError, const std::string&) override {}
        void OnAdShowFailure(const std::string&, engine::AdError, const std::string&) override {}
        void OnAdShowStart(const std::string&) override {}
        void OnAdShowClick(const std::string&) override {}
        void OnAdShowComplete(const std::string&, engine::AdShowCompletionState) override {}
    } listener;
    desktop.Initialize("game", true, listener);
    driver_.Step();
    desktop.Load("rewardedVideo", listener);
    driver_.Step();
    desktop.Show("rewardedVideo", listener);
    ASSERT_NE(desktop.Overlay(), nullptr);
    // The overlay has a Canvas of its own, so it is given the picture's size here.
    desktop.Overlay()->GetComponent<engine::Canvas>()->SetScreenSizeOverride(glm::vec2(Width, Height));
    Draw("video_overlay");
    ExpectTextInside(*desktop.Overlay());
    // Locals are destroyed in reverse order, the listener before the desktop service, so the
    // service has to drop its pointer to it first.
    desktop.Forget(&listener);
}
} // namespace

namespace
{
using namespace Dravik::UI::Popups;
// The settings popup's three panels and the rate-me popup in every shipped language.
class SettingsScreenshotTest : public PopupsScreenshotTest
{
protected:
    SettingsScreenshotTest()
    {
        Registry().RegisterInstance<engine::Localization>(&texts_);
        driver_.GetEngine().Set<engine::Localization>(&texts_);
    }
    // texts_ still exists while this body runs but is gone when PopupFixture's destructor clears
    // the scene again, so nodes that use it must go here.
    ~SettingsScreenshotTest() override
    {
        driver_.GetScene().Clear();
        driver_.GetEngine().Set<engine::Localization>(nullptr);
    }
    engine::Localization texts_{OREBIT_SOURCE_DIR "/data/locales"};
};

TEST_F(SettingsScreenshotTest, SettingsAndRateMeInEveryLanguage)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    engine::MemorySettings store;
    Dravik::Data::Settings::SettingsData settings(store);
    Registry().RegisterInstance<Dravik::Data::Settings::SettingsData>(&settings);
    StartDrawing();
    // Each locale gives four pictures, three settings panels and the rate-me popup, so two locales
    // would give eight.
    for (const std::string& locale : texts_.Locales())
    {
        SCOPED_TRACE(locale);
        texts_.SetSelectedLocale(locale);
        auto& popup = service_->ShowMenu<SettingsPopup>(false);
        for (const char* panel : {"settings", "help", "language"})
        {
            // False for settings, true for help and false again for language, so the help panel is
            // closed before the language panel opens.
            popup.OpenFAQ(std::string(panel) == "help");
            if (std::string(panel) == "language")
            {
                popup.OpenLanguageContainer(true);
            }
            Draw("settings_" + std::string(panel) + "_" + locale);
            ExpectTextInside(popup.GetNode());
        }
        popup.ClosePopup();
        auto& rate = service_->ShowMenu<RateMePopup>(false);
        Draw("rate_me_" + locale);
        ExpectTextInside(rate.GetNode());
        rate.Hide(false);
    }
}
} // namespace
