// The boosts screen with running timers and the time-boost popup mid-replay, drawn on the offscreen GL driver and
// saved as PNGs beside the test program for a person to look at; the checks are what a picture shows wrong at
// once: every row's button pressable where it is drawn.
#include "boosts_fixture.h"
#include "engine/render/image.h"
#include "engine/testing/offscreen_gl.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/ui_system.h"
#include "ui/screens/boosts/time_boost_popup.h"

namespace
{
using namespace BoostTests;

class BoostsScreenshotTest : public BoostsFixture
{
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    static void SetUpTestSuite() { gl = engine::testing::OffscreenGl::Create(Width, Height); }
    static void TearDownTestSuite() { gl.Reset(); }

    void StartDrawing()
    {
        Open();
        engine::UiSystem::For(driver_.GetEngine()).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
        canvas_->SetScreenSizeOverride(glm::vec2(Width, Height));
        driver_.Step();
    }

    void Draw(const std::string& name)
    {
        driver_.Step();
        engine::UiSystem& ui = engine::UiSystem::For(driver_.GetEngine());
        gl.renderer->BeginFrame(Width, Height, {0.043f, 0.063f, 0.149f, 1.0f});
        ui.Draw(*gl.renderer);
        gl.renderer->EndFrame();
        EXPECT_TRUE(gl.renderer->ReadPixels().WritePng(std::string(OREBIT_TEST_BUILD_DIR) + "/" + name + ".png"));
    }

    static inline engine::testing::OffscreenGl gl;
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
