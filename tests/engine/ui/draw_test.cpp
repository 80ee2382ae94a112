// What the canvases hand the renderer, checked on the null renderer: masks through the stencil (nested too),
// tree order across canvases and scenes, faded groups, and the RenderSystem overlay; plus template copies and
// the driver's multi-finger helpers.
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "engine/render/scene/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace ui_test
{
using engine::Color;
using engine::Node;
using engine::StencilState;
namespace ut = engine::testing;

namespace
{
// Fixture that draws the UI by hand into its own null renderer. The helpers look at two ends of
// the same draw: Stencils reads the batches the renderer was given, Colors the quads the UI
// produced.
class DrawTest : public UiTest
{
protected:
    // Steps no engine frame, so a test may rearrange nodes and draw again at once; the renderer
    // needs the UI's draw between its frame begin and end.
    void Draw()
    {
        renderer.BeginFrame(540, 960, glm::vec4(0.0f));
        Ui().Draw(renderer);
        renderer.EndFrame();
    }
    // One entry per batch, not per quad. The mask test can list its panels one by one because no
    // two neighbours there share a stencil state.
    std::vector<StencilState> Stencils() const
    {
        std::vector<StencilState> states;
        for (const engine::Batch2D& batch : renderer.LastBatches())
        {
            states.push_back(batch.stencil);
        }
        return states;
    }
    std::vector<glm::vec4> Colors()
    {
        std::vector<glm::vec4> colors;
        for (const engine::Quad2D& quad : Ui().LastQuads())
        {
            colors.push_back(quad.color);
        }
        return colors;
    }
    // The RenderSystem tests hand this same renderer to the system, which then fills it during
    // driver.Step() with no call to Draw().
    engine::NullRenderer renderer;
};
} // namespace

TEST_F(DrawTest, MasksWriteTheStencilAroundTheirChildrenAndUndoItAfter)
{
    Panel(*canvasNode, "Before", {0, 0}, {100, 100}, Color::Red);
    Node& outer = Panel(*canvasNode, "Outer", {0, 0}, {500, 500}, Color::Gray);
    // Hiding the mask graphic does not remove its shape: it still has to reach the stencil, or the
    // children would have nothing to be tested against. Only the second argument of Increment
    // turns false.
    outer.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    Panel(outer, "Child", {0, 0}, {600, 100}, Color::Green);
    Node& inner = Panel(outer, "Inner", {0, 0}, {200, 200}, Color::Blue);
    inner.AddComponent<engine::Mask>();
    Panel(inner, "Grandchild", {0, 0}, {300, 50}, Color::Yellow);
    // Placed after the nested mask so that the list shows depth 1 restored before Outer's next
    // child is drawn.
    Panel(outer, "After inner", {0, 0}, {50, 50}, Color::Cyan);
    Panel(*canvasNode, "After", {0, 0}, {100, 100}, Color::Magenta);
    Draw();
    // The numbers follow the mask depth. Increment carries the depth a shape is drawn at, 0 for
    // Outer and 1 for Inner; children test one deeper, at 1 and 2. Decrement carries the depth
    // being left, 2 and then 1, so the last panel is back to no stencil at all.
    EXPECT_EQ(Stencils(), (std::vector<StencilState>{
                              StencilState::Off(),               // Before
                              StencilState::Increment(0, false), // Outer's shape, unseen
                              StencilState::Test(1),             // Child
                              StencilState::Increment(1, true),  // Inner's shape, seen, inside Outer only
                              StencilState::Test(2),             // Grandchild
                              StencilState::Decrement(2),        // Inner undone
                              StencilState::Test(1),             // After inner
                              StencilState::Decrement(1),        // Outer undone
                              StencilState::Off(),               // After
                          }));
}

TEST_F(DrawTest, CanvasesDrawInTreeOrderAndFadedGroupsDrawNothing)
{
    Panel(*canvasNode, "First", {0, 0}, {10, 10}, Color::Red);
    engine::Scene& scene = driver.GetScene();
    Node& second = scene.CreateNode("Second");
    second.AddComponent<engine::Canvas>();
    Panel(second, "Second item", {0, 0}, {10, 10}, Color::Green);
    // Canvases of the persistent scene come after those of the current one: blue stays last below
    // even when the current scene's roots change places.
    Node& persistent = driver.GetEngine().Scenes().Persistent().CreateNode("Persistent");
    persistent.AddComponent<engine::Canvas>();
    Panel(persistent, "Persistent item", {0, 0}, {10, 10}, Color::Blue);
    Node& hidden = Panel(*canvasNode, "Hidden", {0, 0}, {10, 10}, Color::Yellow);
    // Zero alpha has to drop the node's own quad and its child's. Both are yellow, so a yellow
    // entry in either list would show that one slipped through.
    hidden.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    Panel(hidden, "Under hidden", {0, 0}, {10, 10}, Color::Yellow);
    // The first canvas's root moved last among the scene's roots draws last among them.
    Draw();
    EXPECT_EQ(Colors(), (std::vector<glm::vec4>{Color::Red.ToVec4(), Color::Green.ToVec4(), Color::Blue.ToVec4()}));

    canvasNode->SetAsLastSibling();
    Draw();
    EXPECT_EQ(Colors(), (std::vector<glm::vec4>{Color::Green.ToVec4(), Color::Red.ToVec4(), Color::Blue.ToVec4()}));
    // Later canvases lie on top for the finger too.
    Node* top = ut::HitAt(driver, Screen({0, 0}));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "Persistent item");
}

TEST_F(DrawTest, TheRenderSystemDrawsTheCanvasesAsAnOverlay)
{
    Panel(*canvasNode, "Item", {0, 0}, {10, 10}, Color::Red);
    // Has to exist before the step, since the step is what makes it draw the canvases.
    engine::RenderSystem system(driver.GetEngine(), renderer, {540, 960});
    driver.Step();
    EXPECT_EQ(Colors(), std::vector<glm::vec4>{Color::Red.ToVec4()});
    EXPECT_GE(renderer.Stats().quads, 1);
}

TEST_F(DrawTest, WorldTextsBecomeOneBillboardPerGlyph)
{
    engine::RenderSystem system(driver.GetEngine(), renderer, {540, 960});
    Node& eye = driver.GetScene().CreateNode("Eye");
    eye.SetPosition({0, 0, 10});
    eye.AddComponent<engine::Camera>().isMain = true;
    driver.GetScene().CreateNode("Gain").AddComponent<engine::WorldText>().text = "+120 <color=#FF0000>x</color>";
    driver.Step();
    // The colour tag is markup and yields no glyphs: '+', '1', '2', '0' and 'x' make five.
    EXPECT_EQ(renderer.Stats().billboards, 5) << "glyphs with ink; the space has none";
}

TEST_F(UiTest, CopiedTemplatesPointAtTheirOwnParts)
{
    Node& original = Panel(*canvasNode, "Template", {0, 0}, {100, 100});
    auto& button = original.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    Node& check = Panel(original, "Check", {0, 0}, {50, 50});
    auto& toggle = original.AddComponent<engine::Toggle>();
    // A reference from the template to its own child. Instantiate must redirect it to the copy's
    // child, or the copy's toggle would go on driving the template's check mark.
    toggle.SetGraphic(check.GetComponent<engine::UiImage>());
    // The original lies at the same place as the copy, so it is switched off before the tap. The
    // copy is switched on explicitly below.
    original.SetActive(false);

    Node& copy = engine::Instantiate(original, *canvasNode);
    copy.SetActive(true);
    driver.Step();
    EXPECT_EQ(copy.GetComponent<engine::Toggle>()->GetGraphic(),
              copy.FindChild("Check")->GetComponent<engine::UiImage>());
    // The test never sets a target graphic; the button is expected to use the image on its own
    // node, and for the copy that means the copy's image.
    EXPECT_EQ(copy.GetComponent<engine::Button>()->TargetGraphic(), copy.GetComponent<engine::UiImage>());
    // A single tap serves both components on the node: the toggle turns on while the button raises
    // a click that has no listener.
    ut::Tap(driver, copy);
    EXPECT_EQ(clicks, 0) << "listeners stay with the original";
    EXPECT_TRUE(copy.GetComponent<engine::Toggle>()->IsOn());
    EXPECT_EQ(copy.GetComponent<engine::RectTransform>()->SizeDelta(), glm::vec2(100, 100));
}

namespace
{
// Writes down the fingers Input shows in each frame.
class FingerWatch : public engine::Component
{
public:
    // Every frame adds a count, but only a frame with exactly two fingers adds a spread, so the
    // two lists can differ in length.
    void Update() override
    {
        const auto& touches = GetEngine()->Require<engine::Input>().Touches();
        counts.push_back(static_cast<int>(touches.size()));
        if (touches.size() == 2)
        {
            spreads.push_back(glm::length(touches[0].position - touches[1].position));
        }
    }
    std::vector<int> counts;
    std::vector<float> spreads;
};
} // namespace

TEST_F(UiTest, PinchAndSwipeHelpersMoveRealFingers)
{
    auto& watch = driver.GetScene().CreateNode("Watch").AddComponent<FingerWatch>();
    driver.Step();
    // Drops the entry of the step above, which ran without fingers.
    watch.counts.clear();
    ut::Pinch(driver, {270, 480}, 100, 300, 4);
    // 1 + 4 + 1 = 6 frames. An assertion rather than an expectation, because front() and back()
    // below need a filled list.
    ASSERT_EQ(watch.spreads.size(), 6u) << "down, four moves and up, each with both fingers";
    EXPECT_FLOAT_EQ(watch.spreads.front(), 100.0f);
    EXPECT_FLOAT_EQ(watch.spreads.back(), 300.0f);
    // Equal neighbours still count as sorted, so an up frame that repeats the last spread is
    // accepted.
    EXPECT_TRUE(std::is_sorted(watch.spreads.begin(), watch.spreads.end()));

    // Removes the pinch's frames, leaving the eight of the swipe: 1 + 6 + 1.
    watch.counts.clear();
    ut::Swipe(driver, {100, 100}, {400, 100}, 0.1);
    EXPECT_EQ(watch.counts, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1})) << "down, six moves, up";
    EXPECT_FALSE(Events().IsPointerOverGameObject(7)) << "the finger is up and there is no UI under it anyway";
}
} // namespace ui_test
