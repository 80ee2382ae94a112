// The label toggle colour, the safe area with its strips, and the frames-per-second overlay.
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/testing/driver.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/toggle.h"
#include "framework/services/service_locator.h"
#include "framework/widgets/fps_counter.h"
#include "framework/widgets/i_notch_camera.h"
#include "framework/widgets/safe_area.h"
#include "framework/widgets/safe_area_background.h"
#include "framework/widgets/toggle_label_color.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
using Dravik::UI::SafeArea;
using Dravik::UI::SafeAreaBackground;
using Dravik::UI::SafeAreaBackgroundPosition;

// The toggle is switched on before the colour component exists, so the first check covers picking
// up the initial state during a step. The later checks run without a step, so the colour has to
// change within SetIsOn itself.
TEST(ToggleLabelColorTest, OnColourWhileOnWhiteWhileOff)
{
    engine::testing::Driver driver;
    driver.Boot([](engine::Scene&) {});
    engine::Node& toggleNode = driver.GetScene().CreateNode("Sound");
    engine::RequireRect(toggleNode);
    engine::Toggle& toggle = toggleNode.AddComponent<engine::Toggle>();
    toggle.SetIsOn(true);
    engine::Node& labelNode = toggleNode.AddChild("Label");
    engine::Label& label = labelNode.AddComponent<engine::Label>();
    const engine::Color green(0.2f, 0.9f, 0.3f, 1.0f);
    labelNode.AddComponent<ToggleLabelColor>(green);
    driver.Step();
    EXPECT_EQ(label.GetColor(), green) << "starts on";
    toggle.SetIsOn(false);
    EXPECT_EQ(label.GetColor(), engine::Color::White);
    toggle.SetIsOn(true);
    EXPECT_EQ(label.GetColor(), green);
}

struct Camera : Dravik::UI::INotchCamera
{
    // Starts at a value that neither case expects, so the offset of 0 in the case without a notch
    // proves that the camera was really told.
    float offset = -1.0f;
    void SetNotchOffset(float value) override { offset = value; }
};

TEST(SafeAreaTest, PanelFollowsTheSafeAreaAndTheTopStripTellsTheCamera)
{
    struct Case
    {
        const char* what;
        std::optional<engine::PixelRect> safe;
        float bottom;
        float top;
    };
    // Anchors are fractions of the 1920 pixel screen height: the bottom is 96 / 1920 = 0.05 and
    // the top is (96 + 1728) / 1920 = 0.95. Without a safe area the panel covers the full height,
    // from 0 to 1.
    const Case cases[] = {
        {"notch and home bar", engine::PixelRect{0.0f, 96.0f, 1080.0f, 1728.0f}, 0.05f, 0.95f},
        {"no notch", std::nullopt, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Corvane::Services::ServiceLocator::Reset();
        Camera camera;
        // The locator keeps the address of this local camera and outlives the loop body, so it is
        // reset at the end of each case as well as at the start.
        Corvane::Services::ServiceLocator::Instance().RegisterInstance<Dravik::UI::INotchCamera>(&camera);
        engine::testing::Driver driver;
        driver.Boot([](engine::Scene&) {});
        engine::testing::EnsureUi(driver);
        engine::Input& input = driver.GetEngine().Require<engine::Input>();
        input.SetScreenSize(1080, 1920);
        if (c.safe)
        {
            input.SetSafeArea(*c.safe);
        }
        engine::Node& root = driver.GetScene().CreateNode("Root");
        engine::Node& panel = root.AddChild("SafeArea");
        engine::RequireRect(panel).Stretch();
        engine::Node& upNode = root.AddChild("Up");
        engine::RequireRect(upNode).Stretch();
        auto& up = upNode.AddComponent<SafeAreaBackground>(SafeAreaBackgroundPosition::Up);
        engine::Node& downNode = root.AddChild("Down");
        engine::RequireRect(downNode).Stretch();
        auto& down = downNode.AddComponent<SafeAreaBackground>(SafeAreaBackgroundPosition::Down);
        SafeArea& area = panel.AddComponent<SafeArea>();
        area.AddBackground(&up);
        area.AddBackground(&down);

        // Called by hand because the strips were attached after the component was created, and the
        // checks below follow without a step.
        area.OnRectTransformDimensionsChange();
        const engine::RectTransform& rect = *panel.GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rect.AnchorMin().y, c.bottom, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().y, c.top, 1e-5f);
        // The strips fill what the panel leaves free: the lower one ends where the panel begins,
        // and the upper one begins where the panel ends. With the notch the camera hears the
        // height of the upper strip, 1 - 0.95 = 0.05.
        EXPECT_NEAR(downNode.GetComponent<engine::RectTransform>()->AnchorMax().y, c.bottom, 1e-5f);
        EXPECT_NEAR(upNode.GetComponent<engine::RectTransform>()->AnchorMin().y, c.top, 1e-5f);
        EXPECT_NEAR(camera.offset, 1.0f - c.top, 1e-5f);
        Corvane::Services::ServiceLocator::Reset();
    }
}

TEST(FPSCounterTest, ShowsTheRateEveryHalfSecondAndSurvivesAZeroLengthFrame)
{
    engine::testing::Driver driver;
    driver.Boot([](engine::Scene&) {});
    engine::Node& node = driver.GetScene().CreateNode("FPS");
    engine::Label& label = node.AddComponent<engine::Label>();
    node.AddComponent<Dravik::Utils::FPSCounter>(&label, true);
    // Powers of two are exact in binary floating point, so the frame times add up without rounding
    // and the text can be compared exactly.
    driver.SetFrameDelta(1.0 / 64.0);
    driver.Step(2);
    EXPECT_EQ(label.Text(), "64 FPS") << "the second frame refreshes";
    // A frame without duration would give an infinite rate if it were divided by on its own. The
    // range check in the loop below would catch such a value in the text.
    driver.GetEngine().Frame(0.0);
    driver.SetFrameDelta(1.0 / 32.0);
    // Forty frames of 1/32 second last 1.25 seconds, more than two refresh periods. A refresh in
    // between may mix fast and slow frames and show a rate between 32 and 64, but the last one has
    // only slow frames to count.
    for (int frame = 0; frame < 40; ++frame)
    {
        driver.Step();
        // atoi reads the leading digits of a text such as "64 FPS" and returns 0 when there are
        // none, so an empty or non-numeric label fails the range check.
        const int shown = std::atoi(label.Text().c_str());
        EXPECT_TRUE(shown >= 32 && shown <= 64) << "frame " << frame << " shows \"" << label.Text() << "\"";
    }
    EXPECT_EQ(label.Text(), "32 FPS");
}

TEST(FPSCounterTest, OutsideDevelopmentBuildsTheOverlayIsNeverShown)
{
    engine::testing::Driver driver;
    driver.Boot([](engine::Scene&) {});
    engine::Node& node = driver.GetScene().CreateNode("FPS");
    engine::Label& label = node.AddComponent<engine::Label>();
    node.AddComponent<Dravik::Utils::FPSCounter>(&label, false);
    // A full second is twice the refresh period, so the empty label cannot be explained by a
    // refresh that was still due.
    driver.Advance(1.0);
    EXPECT_FALSE(node.IsActiveSelf());
    EXPECT_EQ(label.Text(), "");
}
} // namespace
