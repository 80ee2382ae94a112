// Toggles with and without a group, sliders dragged along each direction, labels that lay out only when needed,
// and the UI tweens.
#include "engine/core/node.h"
#include "engine/render/null/null_renderer.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace ui_test
{
using engine::Node;
namespace ut = engine::testing;

namespace
{
// Puts three toggles side by side and logs what they report. A ToggleGroup sits on their parent
// node, but being its children does not make the toggles members: a test that wants the group's
// rules has to call SetGroup itself, and the first test counts on them being independent.
class ToggleTest : public UiTest
{
protected:
    ToggleTest()
    {
        Node& groupNode = Box(*canvasNode, "Tabs", {0, 0}, {900, 200});
        group = &groupNode.AddComponent<engine::ToggleGroup>();
        for (int i = 0; i < 3; ++i)
        {
            // The tabs are centred at x = -300, 0 and 300 and are 250 wide, which leaves 50 units
            // between neighbours, so a tap in the middle of one cannot touch another.
            Node& node = Panel(groupNode, "Tab" + std::to_string(i), {-300.0f + 300.0f * i, 0}, {250, 150});
            Node& check = Panel(node, "Check", {0, 0}, {50, 50}, engine::Color::Green);
            // The check mark lies over the middle of its tab. Taken out of raycasts, it leaves
            // presses there to the tab's own image.
            check.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
            auto& toggle = node.AddComponent<engine::Toggle>();
            toggle.SetGraphic(check.GetComponent<engine::UiImage>());
            // The index is captured by value because the listener runs long after the loop
            // variable is gone.
            toggle.OnValueChanged().AddListener([this, i](bool on) { changes.push_back({i, on}); });
            toggles.push_back(&toggle);
            nodes.push_back(&node);
        }
        driver.Step();
    }

    engine::ToggleGroup* group = nullptr;
    std::vector<engine::Toggle*> toggles;
    std::vector<Node*> nodes;
    // Toggle index and new state, in the order the listeners ran; tests clear it before a step
    // whose reports they want to see alone.
    std::vector<std::pair<int, bool>> changes;
};
} // namespace

TEST_F(ToggleTest, TapFlipsAToggleAndShowsItsGraphicOnlyWhileOn)
{
    engine::Toggle& toggle = *toggles[0];
    EXPECT_FALSE(toggle.GetGraphic()->IsEnabled());
    ut::Tap(driver, *nodes[0]);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.GetGraphic()->IsEnabled());
    ut::Tap(driver, *nodes[0]);
    EXPECT_FALSE(toggle.IsOn());
    // Each flip is reported once, switching off as well as switching on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));

    changes.clear();
    // The silent call changes the state and the graphic but tells nobody. The list stays empty
    // only if neither this call nor the equal one after it reports.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true); // equal: nothing to tell
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggle.GetGraphic()->IsEnabled());

    // The toggle is on at this point, so a tap that got through would switch it off and the check
    // below would fail.
    toggle.SetInteractable(false);
    ut::Tap(driver, *nodes[0]);
    EXPECT_TRUE(toggle.IsOn()) << "a non-interactable toggle ignores taps";
}

TEST_F(ToggleTest, InAGroupOneIsOnAndTheLastOneStaysOnUnlessSwitchingOffIsAllowed)
{
    // All three are off when they join, so joining changes nothing yet and the log starts with the
    // first tap.
    for (engine::Toggle* toggle : toggles)
    {
        toggle->SetGroup(group);
    }
    ut::Tap(driver, *nodes[0]);
    ut::Tap(driver, *nodes[2]);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The order matters: the toggle that loses its place reports off before the tapped one reports
    // on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<engine::Toggle*>{toggles[2]});

    changes.clear();
    // Tapping the toggle that is on would leave the group with none, so the tap is refused and no
    // report is sent, not even an off followed by an on.
    ut::Tap(driver, *nodes[2]);
    EXPECT_TRUE(toggles[2]->IsOn()) << "the group keeps its last toggle on";
    EXPECT_TRUE(changes.empty());

    group->SetAllowSwitchOff(true);
    ut::Tap(driver, *nodes[2]);
    EXPECT_FALSE(group->AnyTogglesOn());

    // A toggle that is on when it joins turns the others off.
    toggles[1]->SetGroup(nullptr);
    // With toggle 1 outside the group, both can be on at once: 0 as the group's only active one, 1
    // on its own. That sets up the conflict which joining has to settle in favour of the newcomer.
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    toggles[1]->SetGroup(group);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
}

namespace
{
// Builds a slider of 800 x 80 units, which is 400 x 40 pixels on the fixture's half-scale screen,
// and logs each value it reports.
class SliderTest : public UiTest
{
protected:
    SliderTest()
    {
        Node& node = Panel(*canvasNode, "Volume", {0, 0}, {800, 80}, engine::Color::Gray);
        slider = &node.AddComponent<engine::Slider>();
        Node& area = Box(node, "Fill Area", {0, 0}, {0, 0});
        // The area has to cover the whole track, because the slider places fill and handle by
        // anchors that are fractions of this area; only then does a fraction of the track match
        // the same fraction of the value.
        engine::RequireRect(area).Stretch();
        Node& fill = Panel(area, "Fill", {0, 0}, {0, 0}, engine::Color::Green);
        engine::RequireRect(fill).Stretch();
        Node& handle = Panel(area, "Handle", {0, 0}, {40, 0}, engine::Color::White);
        // Equal x anchors keep the handle 40 units wide wherever it goes, while y anchors of 0 and
        // 1 with no extra size give it the height of the track.
        engine::RequireRect(handle).SetAnchors({0, 0}, {0, 1});
        slider->SetFillRect(&engine::RequireRect(fill));
        slider->SetHandleRect(&engine::RequireRect(handle));
        slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
        sliderNode = &node;
        driver.Step();
    }

    // A screen point at `fraction` of the track along x and y.
    glm::vec2 Along(float fx, float fy) const
    {
        // Fractions are not clamped, so values below 0 or above 1 give points off the track, which
        // the clamping cases need. Along(0.25, 0.5) is 100 pixels right of the left edge, at half
        // height.
        engine::Rect r = engine::RequireRect(*sliderNode).ScreenRect();
        return {r.x + r.width * fx, r.y + r.height * fy};
    }

    engine::Slider* slider = nullptr;
    Node* sliderNode = nullptr;
    std::vector<float> values;
};
} // namespace

TEST_F(SliderTest, PressAndDragSetTheValueAlongItsDirection)
{
    using Direction = engine::Slider::Direction;
    struct Case
    {
        const char* what;
        Direction direction;
        glm::vec2 press; // fractions of the track
        float pressed;
        glm::vec2 dragTo;
        float dragged;
    };
    // Values run from 0 to 1. Right to left mirrors the fraction: a press at 0.25 gives 1 - 0.25 =
    // 0.75 and a drag to 0.9 gives 0.1. Points at 1.5 and -1 lie off the track and end at 1 and 0.
    const Case cases[] = {
        {"left to right", Direction::LeftToRight, {0.25f, 0.5f}, 0.25f, {0.75f, 0.5f}, 0.75f},
        {"right to left", Direction::RightToLeft, {0.25f, 0.5f}, 0.75f, {0.9f, 0.5f}, 0.1f},
        {"bottom to top", Direction::BottomToTop, {0.5f, 0.25f}, 0.25f, {0.5f, 1.5f}, 1.0f},
        {"dragged off the start clamps", Direction::LeftToRight, {0.5f, 0.5f}, 0.5f, {-1.0f, 0.5f}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one slider, so the start value is put back silently and the log emptied;
        // values.back() below can then only be a report from this case.
        slider->SetValueWithoutNotify(0.5f);
        slider->SetDirection(c.direction);
        values.clear();
        ut::TouchDown(driver, 0, Along(c.press.x, c.press.y));
        driver.Step();
        EXPECT_NEAR(slider->Value(), c.pressed, 1e-3f);
        // No threshold for sliders: the first movement already moves the value.
        glm::vec2 nudge = c.direction == Direction::BottomToTop ? glm::vec2(0, 1) : glm::vec2(1, 0);
        // One pixel is 1/400 of the value along x and 1/40 along y, small but enough to differ
        // from the pressed value.
        ut::TouchMove(driver, 0, Along(c.press.x, c.press.y) + nudge);
        driver.Step();
        EXPECT_NE(slider->Value(), c.pressed);
        ut::TouchMove(driver, 0, Along(c.dragTo.x, c.dragTo.y));
        driver.Step();
        ut::TouchUp(driver, 0, Along(c.dragTo.x, c.dragTo.y));
        driver.Step();
        EXPECT_NEAR(slider->Value(), c.dragged, 1e-3f);
        EXPECT_NEAR(values.back(), c.dragged, 1e-3f);
    }
}

TEST_F(SliderTest, RangeWholeNumbersAndTheFillAndHandleFollowTheValue)
{
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    values.clear();
    // 0.73 of the range 0 to 10 is 7.3, which rounds to 7.
    ut::Tap(driver, Along(0.73f, 0.5f));
    EXPECT_EQ(slider->Value(), 7.0f);
    EXPECT_EQ(values, std::vector<float>{7.0f});
    // Fill and handle are placed from the rounded value, 7 / 10 = 0.7, and not from the press at
    // 0.73.
    EXPECT_NEAR(slider->FillRect()->AnchorMax().x, 0.7f, 1e-5f);
    EXPECT_NEAR(slider->HandleRect()->AnchorMin().x, 0.7f, 1e-5f);
    EXPECT_NEAR(slider->HandleRect()->AnchorMax().x, 0.7f, 1e-5f);
    // The fill reaches the handle's centre on screen.
    engine::Rect fill = slider->FillRect()->ScreenRect();
    EXPECT_NEAR(fill.x + fill.width, slider->HandleRect()->ScreenCenter().x, 0.01f);

    // 7.4 rounds to 7 again, so the log still holds just the first report.
    ut::Tap(driver, Along(0.74f, 0.5f));
    EXPECT_EQ(values.size(), 1u) << "the same whole number is no change";
    slider->SetValue(42);
    EXPECT_EQ(slider->Value(), 10.0f);
    slider->SetRange(2, 5);
    EXPECT_EQ(slider->Value(), 5.0f) << "a new range clamps the value";
    EXPECT_THROW(slider->SetRange(5, 1), engine::InvalidArgumentError);
}

TEST_F(UiTest, LabelLaysOutOnlyWhenItsTextOrSizeChanges)
{
    Node& node = Box(*canvasNode, "Title", {0, 0}, {600, 100});
    auto& label = node.AddComponent<engine::Label>();
    auto& group = node.AddComponent<engine::CanvasGroup>();
    label.SetText("<color=#FF0000>Hi</color><br>there");
    engine::NullRenderer renderer;
    // Draws one whole frame. The layout counts are read after a draw, when a layout that was due
    // has had its chance to run.
    auto draw = [&]
    {
        renderer.BeginFrame(540, 960, glm::vec4(0.0f));
        Ui().Draw(renderer);
        renderer.EndFrame();
    };
    draw();
    EXPECT_EQ(label.LayoutCount(), 1u);
    EXPECT_EQ(ut::Text(node), "Hi\nthere");
    // The tags and the line break give no quads: 2 glyphs of "Hi" and 5 of "there". This is an
    // ASSERT because front() and back() below need a list that is not empty.
    ASSERT_EQ(Ui().LastQuads().size(), 7u) << "one quad per glyph";
    EXPECT_NE(Ui().LastQuads().front().texture, 0u) << "glyphs are drawn from the atlas page";
    EXPECT_EQ(glm::vec3(Ui().LastQuads().front().color), glm::vec3(1, 0, 0)) << "the colour tag";

    label.SetText("<color=#FF0000>Hi</color><br>there");
    label.SetAlpha(0.5f);
    group.SetAlpha(0.5f);
    draw();
    EXPECT_EQ(label.LayoutCount(), 1u) << "an equal text and a fade do not lay out again";
    EXPECT_FLOAT_EQ(Ui().LastQuads().back().color.a, 0.25f) << "label alpha times group alpha";

    engine::RequireRect(node).SetSizeDelta({300, 100});
    draw();
    EXPECT_EQ(label.LayoutCount(), 2u);
    label.SetText("Bye");
    draw();
    EXPECT_EQ(label.LayoutCount(), 3u);
    EXPECT_EQ(ut::Text(driver, "Canvas/Title"), "Bye");
    // Adds a child without a label and finds it again through its parent; asking such a node for
    // its text throws.
    EXPECT_THROW(ut::Text(*canvasNode->AddChild("Empty").Parent()->FindChild("Empty")), engine::MissingKeyError);
}

TEST_F(UiTest, UiTweensMoveResizeFadeAndPunch)
{
    Node& node = Panel(*canvasNode, "Card", {0, 0}, {100, 100});
    auto& rect = engine::RequireRect(node);
    auto& image = *node.GetComponent<engine::UiImage>();
    auto& group = node.AddComponent<engine::CanvasGroup>();
    auto& label = Box(node, "Caption", {0, 0}, {100, 40}).AddComponent<engine::Label>();

    // Linear easing makes the halfway values easy to state: after 0.5 of 1 second x is 100 of 200
    // and the image's alpha is 0.5.
    engine::TweenAnchoredPosition(rect, {200, -100}, 1.0f).SetEase(engine::Ease::Linear);
    engine::TweenSizeDelta(rect, {300, 50}, 1.0f).SetEase(engine::Ease::Linear);
    engine::TweenAlpha(image, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine::TweenAlpha(label, 0.5f, 1.0f).SetEase(engine::Ease::Linear);
    engine::TweenAlpha(group, 0.2f, 1.0f).SetEase(engine::Ease::Linear);
    driver.Advance(0.5);
    EXPECT_NEAR(rect.AnchoredPosition().x, 100.0f, 2.0f);
    EXPECT_NEAR(image.Alpha(), 0.5f, 0.02f);
    // 1.1 seconds in total is past the end of all five tweens, so the targets can be compared
    // exactly.
    driver.Advance(0.6);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(200, -100));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(300, 50));
    EXPECT_EQ(image.Alpha(), 0.0f);
    EXPECT_EQ(label.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.2f);

    engine::TweenHandle punch = engine::PunchAnchoredPosition(rect, {0, 30}, 0.5f);
    driver.Advance(0.1);
    EXPECT_NE(rect.AnchoredPosition(), glm::vec2(200, -100)) << "the punch moves it";
    driver.Advance(0.5);
    EXPECT_TRUE(punch.IsComplete());
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(200, -100)) << "and ends where it began";

    engine::TweenHandle moving = engine::TweenAnchoredPositionY(rect, 0.0f, 1.0f);
    // The tween still has nearly its whole second to run, so two frames later it can only be done
    // because its node went away. The references taken above are not used after this.
    engine::Destroy(node);
    driver.Step(2);
    EXPECT_TRUE(moving.IsDone()) << "destroying the node ends its tweens";
}
} // namespace ui_test
