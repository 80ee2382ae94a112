// The crates screen and the reveal drawn on the offscreen GL driver and saved as PNGs beside the test program, for
// a person to look at; the test checks that the crate's colour and the lifted card were drawn where they stand.
#include "crates_fixture.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "ui/fixtures/offscreen_shots.h"

#include <glm/vec3.hpp>

namespace
{
class CratesScreenshotTest : public ScreenshotTests::OffscreenShots<CrateTests::CratesFixture>
{
protected:
    engine::Image Draw(const std::string& name)
    {
        driver_.Step();
        return Shoot(driver_, name);
    }

    // The pixel at a point of the canvas (origin bottom left, in screen pixels).
    static glm::ivec3 At(const engine::Image& image, glm::vec2 point)
    {
        return glm::ivec3(image.Pixel(static_cast<int>(point.x), Height - 1 - static_cast<int>(point.y)));
    }
};

TEST_F(CratesScreenshotTest, TheCratesScreenAndTheReelStoppedOnItsWinner)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    state_.Wallet.HardCurrency = 30.0f;
    state_.FreeCommonCrates = 1;
    Start();
    UseWindow(driver_, *canvas_);
    service_->ToggleMenu<CratesMenu>();
    driver_.Advance(1.0);
    Menu().SwitchToEpicCrate();
    driver_.Advance(0.6);

    engine::Image screen = Draw("crates_menu");
    engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
    // The epic crate's glyph, in the epic colour, stands in the middle of the view.
    const glm::vec2 art = engine::RequireRect(*CrateAt(1).GetNode().FindChild("_crateArt")).ScreenCenter();
    const glm::ivec3 purple = At(screen, art);
    EXPECT_GT(purple.r, purple.g + 30) << "no epic crate drawn at " << art.x << "," << art.y;
    EXPECT_GT(purple.b, purple.g + 30);

    CrateAt(1).Model().OpenCrate();
    driver_.Advance(1.0);
    Draw("crate_reel_scrolling");
    RunReveal();
    ASSERT_TRUE(Popup().IsClaimShown());
    engine::Image reel = Draw("crate_reel_stopped");
    engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
    engine::Node* lifted = Popup().CardObjects()[static_cast<std::size_t>(Popup().Reel().IndexToCenter())];
    const glm::vec2 centre = engine::RequireRect(*lifted).ScreenCenter();
    EXPECT_NEAR(centre.x, Width / 2.0f, 1.0f) << "the winner stopped off the centre";
    // The lifted card's face covers the claim step's dark backdrop at the card's centre.
    EXPECT_NE(At(reel, centre + glm::vec2(0.0f, -40.0f)), glm::ivec3(11, 16, 38));
}
} // namespace
