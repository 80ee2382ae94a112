// Each screen drawn on the offscreen GL driver and saved as a PNG beside the test program, for a person to look at;
// the test checks that the panel was drawn where the screen stands.
#include "engine/ui/ui_system.h"
#include "game/research/smelter_time.h"
#include "game/state/resource_ore_state.h"
#include "game/state/resource_recipe_state.h"
#include "ui/fixtures/offscreen_shots.h"
#include "ui/screens/buildings/building_menu.h"
#include "ui/screens/buildings/building_menu_prefab.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_alternate.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/screen_fixture.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/screens/resources/resources_menu_alternate.h"
#include "ui/screens/resources/resources_menu_prefab.h"

namespace
{
using namespace Dravik::UI::Menus;

class ScreensScreenshotTest : public ScreenshotTests::OffscreenShots<ScreenTests::ScreenFixture>
{
protected:
    ScreensScreenshotTest() : OffscreenShots(OREBIT_SOURCE_DIR "/tests/ui/playthrough/data")
    {
        DepositMenuPrefab::Register(prefabs_);
        ResourcesMenuPrefab::Register(prefabs_);
        BuildingMenuPrefab::Register(prefabs_);
    }

    engine::Image Draw(const std::string& name)
    {
        driver_.Step();
        return Shoot(driver_, name);
    }
};

TEST_F(ScreensScreenshotTest, EveryScreenDrawsItsPanelInTheLowerPart)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    AddDeposit(game_.far0, true).Mined[0].Amount = 1234.0;
    auto* ore =
        state_.Resources.Ores.emplace_back(std::make_unique<Dravik::State::ResourceOreState>(&game_.iron)).get();
    ore->SetAmount(42.0);
    state_.Resources.Ores.emplace_back(std::make_unique<Dravik::State::ResourceOreState>(&game_.gold))->SetAuto(true);
    Dravik::Data::Research::SmelterTime faster;
    faster.SetName("Smelter Time");
    game_.config.SetResearch({&faster});
    state_.Wallet.SoftCurrency = 1.0;
    Start();
    UseWindow(driver_, *canvas_);

    struct Shot
    {
        const char* name;
        std::function<void()> open;
    };
    // Each screen opened as the game opens it, through the menu service, and drawn once it has slid in.
    const Shot shots[] = {
        {"deposit_menu", [&] { manager_->GetMenu<DepositMenu>().DepositTapped(state_.Deposits[0].get()); }},
        {"deposit_menu_alternate",
         [&] { manager_->GetMenu<DepositMenuAlternate>().DepositTapped(state_.Deposits[0].get()); }},
        {"resources_menu",
         [&]
         {
             service_->ToggleMenu<ResourcesMenu>();
             events_.Resources.OnSelected(ore);
         }},
        {"resources_menu_alternate", [&] { service_->ToggleMenu<ResourcesMenuAlternate>(); }},
        {"building_menu", [&] { service_->ToggleMenu<BuildingMenu>(); }},
    };
    for (const Shot& shot : shots)
    {
        SCOPED_TRACE(shot.name);
        shot.open();
        driver_.Advance(1.0);
        ASSERT_NE(service_->CurrentMenu(), nullptr);
        engine::Image image = Draw(shot.name);
        // A third of the way up, in the middle: inside every screen's panel, never the backdrop.
        const glm::ivec4 pixel(image.Pixel(Width / 2, Height - 1 - Height / 3));
        EXPECT_NE(glm::ivec3(pixel), glm::ivec3(11, 16, 38)) << "nothing drawn over the backdrop";
        service_->HandleGoBack();
        driver_.Advance(1.0);
    }
}
} // namespace
