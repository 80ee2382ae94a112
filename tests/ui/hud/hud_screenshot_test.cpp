// The HUD and each frame-only screen drawn on the offscreen GL driver and saved as PNGs beside the test program,
// for a person to look at; the checks are what a picture shows wrong at once: text inside its box and the HUD's
// pressable parts not covered by one another.
#include "engine/ui/ui_system.h"
#include "game/missions/mission_state.h"
#include "hud_fixture.h"
#include "ui/fixtures/offscreen_shots.h"
#include "ui/popups/daily_reward_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/boosts/boosts_menu.h"
#include "ui/screens/crates/crates_menu.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/store/store_menu.h"

#include <functional>

namespace
{
using namespace Dravik::UI::Menus;

class HudScreenshotTest : public ScreenshotTests::OffscreenShots<HudTests::HudFixture>
{
protected:
    void StartDrawing()
    {
        StartHud();
        UseWindow(driver_, *canvas_);
        driver_.Advance(3.0);
    }

    engine::Image Draw(const std::string& name)
    {
        driver_.Step();
        return Shoot(driver_, name);
    }

    // Every pressable part of the HUD that is shown takes a press at its centre.
    void ExpectHudPressable()
    {
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        for (engine::Button* button : hud_->GetNode().GetComponentsInChildren<engine::Button>())
        {
            if (!button->GetNode().IsActiveInHierarchy() || !button->IsInteractable())
            {
                continue;
            }
            const glm::vec2 at = engine::testing::ScreenPoint(button->GetNode());
            engine::Node* hit = engine::testing::HitAt(driver_, at);
            EXPECT_TRUE(hit != nullptr && hit->IsChildOf(button->GetNode()))
                << button->GetNode().Path() << " is covered by " << (hit != nullptr ? hit->Path() : "nothing");
        }
    }
};

TEST_F(HudScreenshotTest, HudOnANewGame)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    SetTutorials(true, false);
    StartDrawing();
    Draw("hud_new_game");
    ExpectHudPressable();
}

TEST_F(HudScreenshotTest, HudMidGameAndEveryFrameOnlyScreen)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    SetTutorials(true, true);
    state_.Rank = 7;
    state_.Smelter = true;
    state_.Wallet.SoftCurrency = 1500.0;
    state_.Wallet.HardCurrency = 250.0f;
    state_.Wallet.SciencePoints = 48.0f;
    StartDrawing();
    // One mission done, the others on their way, two offers counted.
    missions_->Missions()[0]->Completed = true;
    hud_->UpdateSpecialOfferIndicator(2);
    driver_.Advance(1.0);
    Draw("hud_mid_game");
    ExpectHudPressable();
    state_.RankUp = true;
    driver_.Advance(1.0);
    Draw("hud_rank_up");
    ExpectHudPressable();

    struct Shot
    {
        const char* name;
        std::function<void()> open;
    };
    const Shot shots[] = {
        {"store_menu", [&] { service_->ToggleMenu<Corvane::UI::Menus::StoreMenu>(); }},
        {"production_menu", [&] { service_->ToggleMenu<ProductionMenu>(); }},
        {"research_menu", [&] { service_->ToggleMenu<ResearchMenu>(); }},
        {"astronaut_menu", [&] { service_->ToggleMenu<Corvane::UI::Menus::AstronautMenu>(); }},
        {"boosts_menu", [&] { service_->ToggleMenu<Corvane::UI::Menus::BoostsMenu>(); }},
        {"crates_menu", [&] { service_->ToggleMenu<CratesMenu>(); }},
        {"settings_popup", [&] { hud_->OpenSettings(); }},
        {"daily_reward_popup", [&] { hud_->ShowDailyRewardPopup(); }},
    };
    for (const Shot& shot : shots)
    {
        SCOPED_TRACE(shot.name);
        shot.open();
        driver_.Advance(1.0);
        Draw(shot.name);
        if (service_->CurrentMenu() != nullptr)
        {
            service_->HandleGoBack();
        }
        service_->HideMenu<Dravik::UI::Popups::SettingsPopup>(false);
        service_->HideMenu<Dravik::UI::Popups::DailyRewardPopup>(false);
        driver_.Advance(1.0);
    }
}
} // namespace
