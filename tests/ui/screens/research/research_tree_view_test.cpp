// The research tree as a player moves about it on the real data: dragged by the mouse (also when the press lands
// on a node), zoomed by the wheel and by a pinch about the point between the fingers within the zoom limits, and
// every node can be brought into view at either limit.
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "ui/screens/production/real_game.h"
#include "ui/screens/research/research_item.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/research/research_popup.h"
#include "ui/screens/research/zoom_scroll_rect.h"

#include <algorithm>

namespace
{
using Dravik::UI::ResearchItem;
using Dravik::UI::ZoomScrollRect;
using Dravik::UI::Menus::ResearchMenu;
namespace ut = engine::testing;

// The tests queue raw mouse and touch events, let the driver's frames turn them into drags and
// zooms, and measure where the content ends up on the screen. The usual check takes the content
// point under a finger or the mouse, moves or zooms, and asks where that same point shows now.
// OpenTree must run first in each test, since the three pointers are null until then.
class ResearchTreeViewTest : public ScreenTests::RealGame
{
protected:
    void OpenTree()
    {
        Boot();
        engine::Node* button = ShownButton("_researchButton");
        ASSERT_NE(button, nullptr);
        TapOn(*button);
        driver.Advance(1.0);
        menu = &service->GetMenu<ResearchMenu>();
        ASSERT_TRUE(menu->IsActive());
        view = menu->GetNode().GetComponentInChildren<ZoomScrollRect>();
        ASSERT_NE(view, nullptr);
        content = view->Content();
        // Brings the rectangles up to date, so that a test can measure positions straight away
        // without running a frame first.
        ui().UpdateLayout();
    }

    engine::UiSystem& ui() { return engine::UiSystem::For(driver.GetEngine()); }
    engine::Input& input() { return *driver.GetEngine().Get<engine::Input>(); }

    // The mouse is moved first so that the zoom has its point. One notch multiplies the zoom by
    // 0.8 or 1.2, so a notch out and one back in give 0.96 of the start, not the start itself.
    void Wheel(glm::vec2 at, float notches)
    {
        input().Queue(engine::RawInputEvent::MouseMove(at));
        input().Queue(engine::RawInputEvent::MouseWheel(at, notches));
        driver.Step(4); // the emulated fingers go down, move, and lift once the wheel rests
    }

    // Where the content point now under `at` shows after whatever happened since.
    glm::vec2 Shown(glm::vec2 local) const
    {
        const glm::vec3 p = content->LocalToScreen() * glm::vec3(local, 1.0f);
        return {p.x, p.y};
    }

    glm::vec2 ViewCentre() const { return view->Viewport().ScreenCenter(); }

    ResearchMenu* menu = nullptr;
    ZoomScrollRect* view = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ResearchTreeViewTest, TheMouseDragsTheTreeEvenFromANodeAndTheWheelAndAPinchZoomItWithinItsLimits)
{
    OpenTree();
    ResearchItem* smelter = menu->ItemOf(Research("Smelter"));
    ASSERT_NE(smelter, nullptr);
    const glm::vec2 from = engine::RequireRect(smelter->GetNode()).ScreenCenter();
    // Makes sure that the press really lands on a node, as otherwise the drag would only prove
    // that the empty background can be dragged.
    engine::Node* hit = ut::HitAt(driver, from);
    ASSERT_TRUE(hit != nullptr && hit->IsChildOf(smelter->GetNode()))
        << "the first node shows when the tree opens; hit " << (hit != nullptr ? hit->Path() : "nothing");
    // The whole movement in one frame, as a quick mouse drag on a slow frame brings it.
    input().Queue(engine::RawInputEvent::MouseMove(from));
    input().Queue(engine::RawInputEvent::MouseDown(0, from));
    driver.Step();
    input().Queue(engine::RawInputEvent::MouseMove(from + glm::vec2(-300.0f, -200.0f)));
    driver.Step();
    // Measured while the button is still down, so no glide after the release can add to the
    // distance.
    const glm::vec2 moved = engine::RequireRect(smelter->GetNode()).ScreenCenter() - from;
    EXPECT_NEAR(moved.x, -300.0f, 0.5f) << "the node stays under the mouse";
    EXPECT_NEAR(moved.y, -200.0f, 0.5f);
    input().Queue(engine::RawInputEvent::MouseUp(0, from + glm::vec2(-300.0f, -200.0f)));
    driver.Step(2);
    EXPECT_FALSE(service->GetMenu<Dravik::UI::Popups::ResearchPopup>().IsActive()) << "a drag is no tap";
    driver.Advance(0.5);
    EXPECT_TRUE(menu->IsActive()) << "dragging the tree down is no swipe that closes the screen";

    // One notch away from the player zooms out about the mouse: the point under it stays under it.
    view->SetNormalizedPosition({0.5f, 0.5f});
    driver.Step();
    // Off the centre on purpose. A zoom about the middle of the view would bring this point from
    // (60, -40) to (48, -32), which is 12 and 8 pixels away and well outside the tolerance of 1.
    const glm::vec2 at = ViewCentre() + glm::vec2(60.0f, -40.0f);
    const glm::vec2 under = *content->ScreenToLocal(at);
    Wheel(at, -1.0f);
    EXPECT_NEAR(view->Zoom(), 0.8f, 0.01f) << "the emulated fingers close from 100 to 80 pixels apart";
    EXPECT_NEAR(Shown(under).x, at.x, 1.0f);
    EXPECT_NEAR(Shown(under).y, at.y, 1.0f);

    // Without a limit the thirteen notches so far would multiply the zoom by 0.8 each time, down
    // to about 0.055.
    for (int i = 0; i < 12; ++i)
    {
        Wheel(ViewCentre(), -1.0f);
    }
    EXPECT_FLOAT_EQ(view->Zoom(), ResearchMenu::MinZoom) << "never below the lower limit";
    driver.Step();
    const engine::Rect tree = content->ScreenRect();
    const engine::Rect shown = view->Viewport().ScreenRect();
    EXPECT_LE(tree.height, shown.height) << "at the lower limit the tree's whole height is in view";
    EXPECT_GE(tree.y, shown.y - 0.5f);
    EXPECT_LE(tree.y + tree.height, shown.y + shown.height + 0.5f);

    // Turning back zooms in at once, up to the upper limit.
    Wheel(ViewCentre(), 1.0f);
    // Exactly one notch above the limit: the notches that went past it were dropped and do not
    // have to be wound back first.
    EXPECT_NEAR(view->Zoom(), ResearchMenu::MinZoom * 1.2f, 0.01f);
    for (int i = 0; i < 12; ++i)
    {
        Wheel(ViewCentre(), 1.0f);
    }
    EXPECT_FLOAT_EQ(view->Zoom(), ResearchMenu::MaxZoom) << "never above the upper limit";

    // Two fingers spread from 200 to 300 pixels: half as large again, and the tree rests when they lift.
    view->SetZoom(0.5f, ViewCentre());
    view->SetNormalizedPosition({0.5f, 0.5f});
    driver.Step();
    ut::Pinch(driver, ViewCentre(), 200.0f, 300.0f);
    EXPECT_NEAR(view->Zoom(), 0.75f, 0.01f);
    EXPECT_FALSE(view->IsPinching());
    // Taken right after the fingers lift and compared exactly a second later, so even a slow glide
    // would show.
    const glm::vec2 resting = content->AnchoredPosition();
    driver.Advance(1.0);
    EXPECT_EQ(content->AnchoredPosition(), resting) << "no glide from the pinch";
}

TEST_F(ResearchTreeViewTest, AFingerLeftOnTheTreeAfterAPinchDragsOnWithoutAJump)
{
    OpenTree();
    view->SetZoom(0.6f, ViewCentre());
    view->SetNormalizedPosition({0.5f, 0.5f});
    // With inertia off, any movement measured later comes from the finger alone.
    view->SetInertia(false);
    driver.Step();
    const glm::vec2 a = ViewCentre() - glm::vec2(100.0f, 0.0f);
    const glm::vec2 b = ViewCentre() + glm::vec2(100.0f, 0.0f);
    ut::TouchDown(driver, 0, a);
    ut::TouchDown(driver, 1, b);
    driver.Step();
    // Each finger moves 50 outwards, so the gap grows from 200 to 300 and the zoom from 0.6 to 0.6
    // * 1.5 = 0.9.
    ut::TouchMove(driver, 0, a - glm::vec2(50.0f, 0.0f));
    ut::TouchMove(driver, 1, b + glm::vec2(50.0f, 0.0f));
    driver.Step();
    EXPECT_TRUE(view->IsPinching());
    EXPECT_NEAR(view->Zoom(), 0.9f, 0.01f);
    ut::TouchUp(driver, 1, b + glm::vec2(50.0f, 0.0f));
    driver.Step(2);
    EXPECT_FALSE(view->IsPinching());
    const glm::vec2 held = a - glm::vec2(50.0f, 0.0f);
    // Read only after the second finger has lifted and the pinch has ended. The tree's place at
    // that moment is the baseline, so a jump when the drag takes over would add to the 60 pixels
    // expected below.
    const glm::vec2 under = *content->ScreenToLocal(held);
    // The targets are both counted from the held point, so the finger travels 60 in all and not
    // 90.
    ut::TouchMove(driver, 0, held + glm::vec2(0.0f, 30.0f));
    driver.Step();
    ut::TouchMove(driver, 0, held + glm::vec2(0.0f, 60.0f));
    driver.Step();
    EXPECT_NEAR(Shown(under).x, held.x, 0.5f) << "the tree follows the finger from where it was";
    EXPECT_NEAR(Shown(under).y, held.y + 60.0f, 0.5f);
    ut::TouchUp(driver, 0, held + glm::vec2(0.0f, 60.0f));
    driver.Step(2);
    EXPECT_NEAR(view->Zoom(), 0.9f, 0.01f);
}

TEST_F(ResearchTreeViewTest, EveryNodeCanBeBroughtIntoViewAtEitherZoomLimit)
{
    OpenTree();
    ASSERT_EQ(menu->Items().size(), config->Research().size()) << "every definition of the data is enabled";
    // The natural size is tried along with both limits. The centre of the view stays the fixed
    // point of each change.
    for (const float zoom : {1.0f, ResearchMenu::MinZoom, ResearchMenu::MaxZoom})
    {
        SCOPED_TRACE(zoom);
        view->SetZoom(zoom, ViewCentre());
        driver.Step();
        for (ResearchItem* item : menu->Items())
        {
            // Scroll as far as the bounds let towards centring the node.
            const engine::Rect bounds = view->ContentBounds();
            const engine::Rect sight = view->ViewBounds();
            // The node's centre is put into the viewport's own space, the one the bounds are
            // compared in. All three are read again for every node, because the scroll for the
            // previous one has moved the content.
            const glm::vec2 at = *view->Viewport().ScreenToLocal(engine::RequireRect(item->GetNode()).ScreenCenter());
            glm::vec2 wanted{0.0f};
            const float sightSize[2] = {sight.width, sight.height};
            const float boundsSize[2] = {bounds.width, bounds.height};
            const float boundsMin[2] = {bounds.x, bounds.y};
            for (int axis = 0; axis < 2; ++axis)
            {
                // The range is how far the content can travel along the axis. With a content from
                // -1000 to 2000, a view of 1000 and a node at 500, it is 2000 and the result is
                // (500 + 1000 - 500) / 2000 = 0.5. Nodes near an end are clamped to 0 or 1. Where
                // the content fits in the view there is nothing to divide by, and the middle is
                // used.
                const float range = boundsSize[axis] - sightSize[axis];
                wanted[axis] =
                    range > 0.0f ? std::clamp((at[axis] - boundsMin[axis] - sightSize[axis] * 0.5f) / range, 0.0f, 1.0f)
                                 : 0.5f;
            }
            view->SetNormalizedPosition(wanted);
            driver.Step();
            const engine::Rect node = engine::RequireRect(item->GetNode()).ScreenRect();
            const engine::Rect shown = view->Viewport().ScreenRect();
            // The whole node must be in view, not just its centre, with half a pixel allowed on
            // each side for rounding.
            const bool inside = node.x >= shown.x - 0.5f && node.y >= shown.y - 0.5f &&
                                node.x + node.width <= shown.x + shown.width + 0.5f &&
                                node.y + node.height <= shown.y + shown.height + 0.5f;
            EXPECT_TRUE(inside) << item->GetNode().Path() << " "
                                << Dravik::Data::Research::ResearchNode::Of(item->Research())->Name()
                                << " cannot be scrolled into view";
        }
    }
}
} // namespace
