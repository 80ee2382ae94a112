// The boosts screen with running timers and the time-boost popup mid-replay, drawn on the offscreen GL driver and
// saved as PNGs beside the test program for a person to look at; the checks are what a picture shows wrong at
// once: every row's button pressable where it is drawn.
#include "boosts_fixture.h"
#include "engine/ui/ui_system.h"
#include "ui/fixtures/offscreen_shots.h"
#include "ui/screens/boosts/time_boost_popup.h"

namespace
{
using namespace BoostTests;

class BoostsScreenshotTest : public ScreenshotTests::OffscreenShots<BoostsFixture>
{
protected:
    void StartDrawing()
    {
        Open();
        UseWindow(driver_, *canvas_);
        driver_.Step();
    }

    void Draw(const std::string& name)
    {
        driver_.Step();
        Shoot(driver_, name);
    }
};

TEST_F(BoostsScreenshotTest, ListWithRunningTimersAndTheTimeBoostPopup)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    state_.Wallet.HardCurrency = 120.0f;
    state_.IdleTime = 2.5f;
    ads_.ready = true;
    StartDrawing();
    Boost("MiningBoost").Amount = 1;
    Boost("DepositBoost").Amount = 3;
    TapOn(*Row("MiningBoost").GetNode().Find("_boostBtn"));
    Tick(12.0);
    driver_.Step();
    Draw("boosts_menu_running");
    engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
    for (BoostItemDisplay* row : Menu().Rows())
    {
        for (engine::Button* button : row->GetNode().GetComponentsInChildren<engine::Button>())
        {
            const glm::vec2 at = engine::testing::ScreenPoint(button->GetNode());
            engine::Node* hit = engine::testing::HitAt(driver_, at);
            EXPECT_TRUE(hit != nullptr && hit->IsChildOf(button->GetNode()))
                << button->GetNode().Path() << " is covered by " << (hit != nullptr ? hit->Path() : "nothing");
        }
    }

    // The popup as a replay two fifths through leaves it, two seconds after it came up.
    Registry().Resolve<Dravik::Data::Boosts::IBoostScreens>()->ShowTimeBoostPopup();
    auto& popup = manager_->GetMenu<Dravik::UI::Popups::TimeBoostPopup>();
    popup.OfflineSystem_Progress(0.4f);
    driver_.Advance(2.2);
    Draw("time_boost_popup");
}
} // namespace
