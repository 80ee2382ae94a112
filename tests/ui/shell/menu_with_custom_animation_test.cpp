/*
 * Checks how a screen moved by its own open and close curves behaves when it is toggled midway and
 * when a curve has no keys. The height read from the layout is compared with the curve's value, so
 * position and animation fraction are tested together.
 */
#include "engine/ui/rect_transform.h"
#include "shell_fixture.h"
#include "ui/screens/store/store_menu.h"

namespace
{
using Corvane::UI::Menus::StoreMenu;

class CustomAnimationTest : public ShellTests::ShellFixture
{
protected:
    float Height() { return service_->GetMenu<StoreMenu>().LayoutRect().AnchoredPosition().y; }
};

TEST_F(CustomAnimationTest, AScreenTurnedBackMidwayResumesTheOtherCurveWhereItStands)
{
    struct Case
    {
        const char* name;
        engine::AnimationCurve open;
        engine::AnimationCurve close;
        float expectedClosePercent; // where the closing curve starts, as a fraction of its own length
    };
    // The close starts where its curve has the height reached. In the second row the open stands
    // at -200 + 200 * 0.2 / 0.8 = -150, which the close has at 0.15; starting at 1 - 0.4 = 0.6
    // would jump to -600.
    const Case cases[] = {
        {"mirrored straight curves: 40 % open starts the close at 60 %",
         engine::AnimationCurve::Linear({{0.0f, -1000.0f}, {1.0f, 0.0f}}),
         engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, -1000.0f}}), 0.6f},
        {"a fast-then-slow open (at -150 after 0.4 s) starts the close at its own -150, 15 %, not at 60 %",
         engine::AnimationCurve::Linear({{0.0f, -1000.0f}, {0.2f, -200.0f}, {1.0f, 0.0f}}),
         engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, -1000.0f}}), 0.15f},
    };
    Start();
    ASSERT_TRUE(service_->IsReady());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoreMenu& store = service_->GetMenu<StoreMenu>();
        store.menuOpenAnimation = c.open;
        store.menuCloseAnimation = c.close;
        service_->ToggleMenu<StoreMenu>();
        driver_.Advance(0.4);
        const float reached = Height();
        service_->ToggleMenu<StoreMenu>();
        EXPECT_NEAR(store.AnimationPercent(), c.expectedClosePercent, 0.03f);
        EXPECT_NEAR(Height(), reached, 20.0f) << "no jump when the screen turns back";
        // Longer than the 0.4 or 0.85 of the curve still to run, so the next row starts from a
        // closed screen.
        driver_.Advance(1.5);
        EXPECT_FALSE(store.IsActive());
        EXPECT_FLOAT_EQ(store.AnimationPercent(), 0.0f) << "a completed animation leaves no fraction behind";
    }
}

TEST_F(CustomAnimationTest, AnEmptyCurveLogsAndLeavesTheScreenInPlace)
{
    Start();
    StoreMenu& store = service_->GetMenu<StoreMenu>();
    // Replaced before the toggle, which reads the curve at once: the warning is there before any
    // frame.
    store.menuOpenAnimation = engine::AnimationCurve();
    const float before = Height();
    service_->ToggleMenu<StoreMenu>();
    EXPECT_FLOAT_EQ(Height(), before);
    EXPECT_TRUE(driver_.Log().Contains(engine::LogLevel::Warning,
                                       Dravik::UI::Menus::MenuWithCustomAnimation::EmptyCurveMessage));
    driver_.Step(2);
    EXPECT_FALSE(store.IsPlayingAnimation()) << "the show ends at once";
}
} // namespace
