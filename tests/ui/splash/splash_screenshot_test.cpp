// The first scene drawn on the offscreen GL driver and saved as PNGs beside the test program for a person to look
// at: the splash with both logos in, the terms panel in each shipped language, and the loading bar. Each shown
// label's text must stay inside its box, and a picture is never one flat colour.
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "splash_fixture.h"
#include "ui/fixtures/offscreen_shots.h"

#include <set>

namespace
{
using namespace SplashTests;
using TermsOfService::TermOfService;

class SplashScreenshotTest : public ScreenshotTests::OffscreenShots<SplashFixture>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready()) << gl.error;
        engine::UiSystem::For(driver.GetEngine()).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
        driver.GetEngine().Get<engine::Input>()->SetScreenSize(Width, Height);
    }

    void Draw(const std::string& name)
    {
        const engine::Image image = Shoot(driver, name, {0.0f, 0.0f, 0.0f, 1.0f});
        std::set<std::uint32_t> colours;
        for (int y = 0; y < image.height; y += 8)
        {
            for (int x = 0; x < image.width; x += 8)
            {
                const glm::u8vec4 p = image.Pixel(x, y);
                colours.insert((std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b);
            }
        }
        EXPECT_GT(colours.size(), 3u) << name << " is one flat colour";
    }

    void ExpectTextInside(engine::Node& root)
    {
        OffscreenShots::ExpectTextInside(driver, root, *root.GetComponentInParent<engine::Canvas>());
    }
};

TEST_F(SplashScreenshotTest, TheSplashTheTermsPanelAndTheLoadingBar)
{
    StartOnline();
    Boot();
    driver.Advance(1.6);
    ASSERT_TRUE(splash->ShowingSplashScreen());
    ExpectTextInside(Node("Canvas/TermOfService/SplashContainer"));
    Draw("splash");
    driver.Advance(0.5);
    engine::Node& terms = Node("Canvas/TermOfService/TermsContainer");
    ASSERT_TRUE(terms.IsActiveSelf());
    for (const char* locale : {"en", "de"})
    {
        SCOPED_TRACE(locale);
        // The panel's labels follow a change of language.
        texts.SetSelectedLocale(locale);
        driver.Step();
        ExpectTextInside(terms);
        Draw(std::string("splash_terms_") + locale);
    }
    EXPECT_EQ(engine::testing::Text(driver, "Canvas/TermOfService/TermsContainer/_okButton/_text"), "Akzeptieren");
    ASSERT_NE(engine::testing::Tap(driver, Node("Canvas/TermOfService/TermsContainer/_okButton")), nullptr);
    driver.Advance(1.5); // half the time-out: the bar half full
    ASSERT_TRUE(Node("Canvas/TermOfService/LoadingBar").IsActiveSelf());
    Draw("splash_loading");
}
} // namespace
