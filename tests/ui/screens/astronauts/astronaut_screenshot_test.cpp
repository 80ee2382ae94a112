// The collection with some astronauts found and the rest still silhouettes, and one astronaut's details, drawn on
// the offscreen GL driver and saved as PNGs beside the test program for a person to look at; the check is what a
// picture shows wrong at once: every found card pressable where it is drawn.
#include "astronaut_fixture.h"
#include "engine/render/image.h"
#include "engine/testing/offscreen_gl.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/ui_system.h"

namespace
{
using namespace AstronautTests;

class AstronautScreenshotTest : public AstronautScreensTest
{
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    static void SetUpTestSuite() { gl = engine::testing::OffscreenGl::Create(Width, Height); }
    static void TearDownTestSuite() { gl.Reset(); }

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

TEST_F(AstronautScreenshotTest, CollectionAndDetails)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    auto deposit = &AddDeposit(game_.near0, true);
    Astronaut(0).SetCollected(true);
    Astronaut(0).SetCardsOwned(4); // promotable
    Astronaut(3).SetCollected(true);
    Astronaut(3).SetLevel(2);
    Astronaut(3).SetCardsOwned(2);
    state_.Wallet.SciencePoints = 40.0f;
    Start();
    ASSERT_TRUE(Dravik::Core::AstronautRules::Deploy(state_, 3, deposit));
    engine::UiSystem::For(driver_.GetEngine()).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
    canvas_->SetScreenSizeOverride(glm::vec2(Width, Height));
    service_->ToggleMenu<AstronautMenu>();
    driver_.Advance(1.0);
    Draw("astronaut_collection");
    engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
    for (AstronautCard* card : Menu().FoundCards())
    {
        engine::Node* hit = engine::testing::HitAt(driver_, engine::testing::ScreenPoint(card->GetNode()));
        EXPECT_TRUE(hit != nullptr && hit->IsChildOf(card->GetNode())) << card->GetNode().Path() << " is covered";
    }
    TapOn(FoundCard(0)->GetNode());
    driver_.Advance(0.5);
    Draw("astronaut_details");
}
} // namespace
