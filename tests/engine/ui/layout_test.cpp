// Rectangles from anchors, pivots, offsets, scale and rotation; canvas scaling; layout groups; fitters and the
// dimensions-changed notification.
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

#include <memory>

namespace ui_test
{
using engine::Node;
using engine::Rect;
using engine::RectTransform;

namespace
{
::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected)
{
    // The hundredth-of-a-unit tolerance absorbs float rounding in expectations such as 80 / 3.0f,
    // while an error of a whole unit still fails.
    auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
        near(actual.height, expected.height))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << ") expected (" << expected.x << ", " << expected.y << ", "
                                         << expected.width << ", " << expected.height << ")";
}

// A free-standing 400 x 200 root whose own units are screen units, bottom-left corner at the origin.
struct Tree
{
    // The member initialiser of root runs before this body although it is declared below it, so
    // the node already exists here. With the pivot at its lower left corner, the root spans (0, 0)
    // to size, and tests can write child rectangles directly in root coordinates.
    explicit Tree(glm::vec2 size = {400.0f, 200.0f})
    {
        RectTransform& rect = engine::RequireRect(*root);
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(size);
    }
    std::unique_ptr<Node> root = std::make_unique<Node>("Root");
};
} // namespace

TEST(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangleInItsParent)
{
    // Anchors and pivot are fractions, of the parent and of the rectangle itself; position,
    // sizeDelta and the offsets are in units. Rectangles read x, y, width, height with y growing
    // upwards.
    struct Case
    {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
        glm::vec2 offsetMin, offsetMax;
    };
    // For "stretched both ways" the anchors span the whole 400 x 200 parent, so the size is 400 -
    // 40 = 360 by 200 - 60 = 140. The pivot lands at (200 - 10, 100 - 10) = (190, 90), and half
    // the size less gives (10, 20). The offsets are the corners' distances from their anchors: the
    // upper right corner (370, 160) lies (-30, -40) from (400, 200).
    const Case cases[] = {
        {"centred, fixed size",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {150, 75, 100, 50},
         {-50, -25},
         {50, 25}},
        {"top-right corner, pivot at its top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {290, 130, 100, 50},
         {-110, -70},
         {-10, -20}},
        {"stretched both ways",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-10, -10},
         {-40, -60},
         {10, 20, 360, 140},
         {10, 20},
         {-30, -40}},
        {"stretched along the bottom edge",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 5},
         {-20, 30},
         {10, 5, 380, 30},
         {10, 5},
         {-10, 35}},
        {"anchor a quarter across, pivot bottom-left",
         {.25f, .5f},
         {.25f, .5f},
         {0, 0},
         {0, 0},
         {40, 40},
         {100, 100, 40, 40},
         {0, 0},
         {40, 40}},
        {"anchor box, no size delta, pivot top-left",
         {.1f, .2f},
         {.6f, .7f},
         {0, 1},
         {0, 0},
         {0, 0},
         {40, 40, 200, 100},
         {0, 0},
         {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Tree tree;
        RectTransform& rect = engine::RequireRect(tree.root->AddChild("Child"));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        EXPECT_TRUE(SameRect(rect.ScreenRect(), c.expected));
        // Exact comparison works because the positions and sizes are whole numbers and the pivots
        // are 0, 0.5 or 1, which floats represent exactly.
        EXPECT_EQ(rect.OffsetMin(), c.offsetMin);
        EXPECT_EQ(rect.OffsetMax(), c.offsetMax);

        // Setting the offsets back on a fresh rectangle with the same anchors gives the same placement.
        RectTransform& copy = engine::RequireRect(tree.root->AddChild("Copy"));
        copy.SetAnchors(c.anchorMin, c.anchorMax);
        copy.SetPivot(c.pivot);
        // Setting the lower offset and then the upper one must leave the lower one in place. If
        // either setter shifted the opposite corner, the copy would miss the expected rectangle.
        copy.SetOffsetMin(c.offsetMin);
        copy.SetOffsetMax(c.offsetMax);
        EXPECT_TRUE(SameRect(copy.ScreenRect(), c.expected));
    }
}

// The child keeps its default placement, centred on (200, 100). Scaling makes it 200 x 50, and the
// quarter turn makes that 50 x 200, hence 175 to 225 across and 0 to 200 up. Scaling has to come
// before turning: the other order would stretch the turned rectangle sideways instead.
TEST(RectTransformTest, ScaleAndZRotationTurnTheRectangleAboutItsPivot)
{
    Tree tree;
    RectTransform& rect = engine::RequireRect(tree.root->AddChild("Child"));
    rect.SetSizeDelta({100, 50});
    rect.SetLocalScale({2, 1});
    rect.SetZRotation(90);
    EXPECT_NEAR(rect.ZRotation(), 90.0f, 1e-3f);
    EXPECT_TRUE(SameRect(rect.ScreenRect(), {175, 0, 50, 200}));
    auto corners = rect.WorldCorners();
    // From the pivot this corner lies at (-50, -25), scaled to (-100, -25). A counter-clockwise
    // quarter turn maps (x, y) to (-y, x), giving (25, -100), so it ends at (225, 0). A clockwise
    // turn would put it at the upper left.
    EXPECT_NEAR(corners[0].x, 225.0f, 1e-3f); // bottom-left turned to the lower right
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
    EXPECT_TRUE(rect.ContainsScreenPoint({200, 190}));
    // The scaled but unturned rectangle would span 100 to 300 by 75 to 125, which holds this point
    // but not (200, 190). The two checks together show that hit testing follows the rotation.
    EXPECT_FALSE(rect.ContainsScreenPoint({290, 100})); // inside the unrotated rectangle only
    // The size is the rectangle's own, before scale and rotation.
    EXPECT_EQ(rect.Size(), glm::vec2(100, 50));
}

TEST(RectTransformTest, InsetFromEdgeAndSizeWithAnchorsKeepTheOtherAxis)
{
    Tree tree;
    RectTransform& rect = engine::RequireRect(tree.root->AddChild("Child"));
    rect.SetPivot({0.5f, 0.5f});
    // The right edge sits 30 in from 400, at 370, so the left one is at 370 - 80 = 290. The second
    // call does the same vertically: 200 - 10 - 40 = 150. It must leave the horizontal result of
    // the first call alone.
    rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, 30, 80);
    rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 10, 40);
    EXPECT_TRUE(SameRect(rect.ScreenRect(), {290, 150, 80, 40}));

    RectTransform& stretched = engine::RequireRect(tree.root->AddChild("Stretched"));
    stretched.Stretch();
    // The anchors stay stretched, so a width of 100 inside a 400 wide parent needs a size delta of
    // -300. The rectangle shrinks about its centre, which puts its left edge at 150, and keeps the
    // full height.
    stretched.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 100);
    EXPECT_TRUE(SameRect(stretched.ScreenRect(), {150, 0, 100, 200}));
}

TEST_F(UiTest, CanvasScalesTheReferenceLayoutToTheScreen)
{
    struct Case
    {
        const char* what;
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 canvasSize;
    };
    // The reference layout is 1080 x 1920. A match of 0 takes the width ratio and 1 the height
    // ratio; the canvas size is the screen divided by the scale, as in 1600 / (720 / 1080) = 2400.
    // The blend is geometric, not linear: ratios 1 and 0.5625 at 0.5 give sqrt(0.5625) = 0.75,
    // where a plain average would give 0.78.
    const Case cases[] = {
        {"half the reference", {540, 960}, 0.0f, 0.5f, {1080, 1920}},
        {"taller phone, width matched", {720, 1600}, 0.0f, 720.0f / 1080.0f, {1080, 2400}},
        {"taller phone, height matched", {720, 1600}, 1.0f, 1600.0f / 1920.0f, {864, 1920}},
        {"square screen, blended", {1080, 1080}, 0.5f, 0.75f, {1440, 1440}},
    };
    // The corner box is built once and reused for the four screens, so it also shows that an
    // existing child follows later changes of scale.
    Node& corner = Box(*canvasNode, "Corner", {-10, -10}, {100, 100}, {1, 1});
    engine::RequireRect(corner).SetPivot({1, 1});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        driver.GetEngine().Require<engine::Input>().SetScreenSize(static_cast<int>(c.screen.x),
                                                                  static_cast<int>(c.screen.y));
        canvas->SetMatchWidthOrHeight(c.match);
        // No layout pass runs in this loop, so the scale, the canvas size and the child's
        // rectangle must already be current when read after the screen size or the match changes.
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.05f);
        // A child pinned to the top-right corner stays there, its margin and size scaled.
        Rect r = engine::RequireRect(corner).ScreenRect();
        EXPECT_NEAR(r.x + r.width, c.screen.x - 10 * c.scale, 0.01f);
        EXPECT_NEAR(r.y + r.height, c.screen.y - 10 * c.scale, 0.01f);
        EXPECT_NEAR(r.width, 100 * c.scale, 0.01f);
    }
}

namespace
{
// A 300 x 200 group root with five children: three laid out (50x20, 60x30, 70x40), one inactive and one that
// ignores layout; the last two must keep their placement.
struct GroupTree : Tree
{
    // The inactive and the ignored child come after the three laid out ones. Both are 10 x 10, so
    // a group that counted them by mistake would shift or resize its other children and fail the
    // expected rectangles as well.
    GroupTree() : Tree({300.0f, 200.0f})
    {
        const glm::vec2 sizes[] = {{50, 20}, {60, 30}, {70, 40}};
        for (int i = 0; i < 3; ++i)
        {
            RectTransform& rect = engine::RequireRect(root->AddChild("Child" + std::to_string(i)));
            rect.SetSizeDelta(sizes[i]);
            children.push_back(&rect);
        }
        Node& inactive = root->AddChild("Inactive");
        engine::RequireRect(inactive).SetSizeDelta({10, 10});
        inactive.SetActive(false);
        Node& ignored = root->AddChild("Ignored");
        engine::RequireRect(ignored).SetSizeDelta({10, 10});
        ignored.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        bystanders = {&engine::RequireRect(inactive), &engine::RequireRect(ignored)};
    }
    // Default placement centres a 10 x 10 child on (150, 100) in the 300 x 200 root, hence (145,
    // 95). This holds only while the root keeps that size.
    void CheckBystanders() const
    {
        for (const RectTransform* rect : bystanders)
        {
            EXPECT_TRUE(SameRect(rect->ScreenRect(), {145, 95, 10, 10})) << rect->GetNode().Name();
        }
    }
    // These pointers do not own anything: the rectangles belong to nodes under root and live as
    // long as the tree.
    std::vector<RectTransform*> children;
    std::vector<RectTransform*> bystanders;
};
} // namespace

TEST(LayoutGroupTest, HorizontalAndVerticalGroupsPlaceAndSizeChildren)
{
    using engine::TextAnchor;
    struct Case
    {
        const char* what;
        bool vertical;
        TextAnchor alignment;
        bool controlWidth, expandWidth;
        Rect expected[3];
    };
    // The padding of 10, 20, 30, 40 is left, right, top, bottom, leaving an area 270 wide from x =
    // 10 and 130 high from y = 40. The row needs 50 + 60 + 70 + 2 * 5 = 190, so centred it starts
    // at 10 + 80 / 2 = 50; when the children share the free 80, each grows by 80 / 3. The lower
    // right column rests its last child on y = 40 and stacks upwards from there.
    const Case cases[] = {
        {"row from the upper left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 150, 50, 20}, {65, 140, 60, 30}, {130, 130, 70, 40}}},
        {"row centred both ways",
         false,
         TextAnchor::MiddleCenter,
         false,
         false,
         {{50, 95, 50, 20}, {105, 90, 60, 30}, {170, 85, 70, 40}}},
        {"row whose children share the free width",
         false,
         TextAnchor::UpperLeft,
         true,
         true,
         {{10, 150, 50 + 80 / 3.0f, 20},
          {15 + 50 + 80 / 3.0f, 140, 60 + 80 / 3.0f, 30},
          {20 + 110 + 160 / 3.0f, 130, 70 + 80 / 3.0f, 40}}},
        {"column at the lower right, full width",
         true,
         TextAnchor::LowerRight,
         true,
         true,
         {{10, 120, 270, 20}, {10, 85, 270, 30}, {10, 40, 270, 40}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GroupTree tree;
        // Both groups are configured through their common base, so rows and columns go through the
        // same setup and differ in direction alone.
        engine::HorizontalOrVerticalLayoutGroup* group;
        if (c.vertical)
        {
            group = &tree.root->AddComponent<engine::VerticalLayoutGroup>();
        }
        else
        {
            group = &tree.root->AddComponent<engine::HorizontalLayoutGroup>();
        }
        group->SetPadding({10, 20, 30, 40});
        group->SetSpacing(5);
        group->SetChildAlignment(c.alignment);
        // Height is neither controlled nor expanded, so the children keep their 20, 30 and 40 in
        // rows and columns alike. Only the width flags vary between cases.
        group->SetChildControlSize(c.controlWidth, false);
        group->SetChildForceExpand(c.expandWidth, false);
        engine::UiSystem::UpdateLayout(*tree.root);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(SameRect(tree.children[i]->ScreenRect(), c.expected[i])) << "child " << i;
        }
        tree.CheckBystanders();
    }
}

TEST(LayoutGroupTest, GridFillsCellsByConstraintCornerAndAxis)
{
    using Grid = engine::GridLayoutGroup;
    struct Case
    {
        const char* what;
        Grid::Constraint constraint;
        int count;
        Grid::Corner corner;
        Grid::Axis axis;
        engine::TextAnchor alignment;
        // Columns first, then rows.
        glm::ivec2 grid;
        glm::vec2 expected[5]; // bottom-left corners
    };
    // Padding leaves 280 x 180, and a cell with its gap takes 90 x 60. The flexible grid fits (280
    // + 10) / 90, rounded down, so 3 columns, and its count of 2 plays no part. The second grid is
    // 170 wide and aligned left, so its right-hand column starts at x = 100. The third is 260 x
    // 110, so centring adds 10 and 35 to the padding: its first cell is at (20, 45).
    const Case cases[] = {
        {"as many columns as fit, rows from the top",
         Grid::Constraint::Flexible,
         2,
         Grid::Corner::UpperLeft,
         Grid::Axis::Horizontal,
         engine::TextAnchor::UpperLeft,
         {3, 2},
         {{10, 140}, {100, 140}, {190, 140}, {10, 80}, {100, 80}}},
        {"two columns from the upper right",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Corner::UpperRight,
         Grid::Axis::Horizontal,
         engine::TextAnchor::UpperLeft,
         {2, 3},
         {{100, 140}, {10, 140}, {100, 80}, {10, 80}, {100, 20}}},
        {"two rows filled by column from the lower left, centred",
         Grid::Constraint::FixedRowCount,
         2,
         Grid::Corner::LowerLeft,
         Grid::Axis::Vertical,
         engine::TextAnchor::MiddleCenter,
         {3, 2},
         {{20, 45}, {20, 105}, {110, 45}, {110, 105}, {200, 45}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Tree tree({300, 200});
        std::vector<RectTransform*> cells;
        // Five cells leave the last row or column partly filled, which shows that the missing cell
        // falls at the end of the fill order. The cells get no size of their own; the expected 80
        // x 50 comes from the grid.
        for (int i = 0; i < 5; ++i)
        {
            cells.push_back(&engine::RequireRect(tree.root->AddChild("Cell" + std::to_string(i))));
        }
        auto& grid = tree.root->AddComponent<Grid>();
        grid.SetPadding({10, 10, 10, 10});
        grid.SetCellSize({80, 50});
        grid.SetSpacing({10, 10});
        grid.SetConstraint(c.constraint, c.count);
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.axis);
        grid.SetChildAlignment(c.alignment);
        // The grid size is asked for before the first layout pass, so it must follow from the
        // settings, the root's size and the given child count.
        EXPECT_EQ(grid.GridSize(5), c.grid);
        engine::UiSystem::UpdateLayout(*tree.root);
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_TRUE(SameRect(cells[i]->ScreenRect(), {c.expected[i].x, c.expected[i].y, 80, 50})) << "cell " << i;
        }
    }
    Tree tree;
    // A fixed count of zero is refused as soon as it is set, without waiting for a layout pass.
    EXPECT_THROW(tree.root->AddComponent<Grid>().SetConstraint(Grid::Constraint::FixedColumnCount, 0),
                 engine::InvalidArgumentError);
}

TEST(LayoutGroupTest, SwitchedOffGroupLeavesMovedChildrenAndForcedRebuildPlacesThemAgain)
{
    GroupTree tree;
    auto& group = tree.root->AddComponent<engine::VerticalLayoutGroup>();
    engine::UiSystem::UpdateLayout(*tree.root);
    Rect laidOut = tree.children[1]->ScreenRect();

    // Switching the group off must not undo its placement: the child is moved relative to where
    // the group left it, and the next pass has to keep that shift.
    group.SetEnabled(false);
    tree.children[1]->SetAnchoredPosition(tree.children[1]->AnchoredPosition() + glm::vec2(33, -7));
    engine::UiSystem::UpdateLayout(*tree.root);
    EXPECT_TRUE(SameRect(tree.children[1]->ScreenRect(), {laidOut.x + 33, laidOut.y - 7, 60, 30}));

    // The group is still disabled and no UpdateLayout follows, so the forced rebuild has to place
    // the children by itself, at once.
    group.ForceRebuild();
    EXPECT_TRUE(SameRect(tree.children[1]->ScreenRect(), laidOut));

    // A child added while enabled is placed by the next pass, after the others.
    group.SetEnabled(true);
    RectTransform& late = engine::RequireRect(tree.root->AddChild("Late"));
    late.SetSizeDelta({20, 10});
    engine::UiSystem::UpdateLayout(*tree.root);
    // The three laid out children take 20 + 30 + 40 = 90 from the top and the new one is 10 high,
    // so its bottom is at 100. The inactive and the ignored child stand before it in the tree but
    // take no room.
    EXPECT_TRUE(SameRect(late.ScreenRect(), {0, 200 - 90 - 10, 20, 10}));
}

// A group keeps its child list and sizes from pass to pass: a later pass must see only the children it has then.
TEST(LayoutGroupTest, APassAfterChildrenChangedPlacesThemAsAFreshGroupWould)
{
    for (const bool reverse : {false, true})
    {
        SCOPED_TRACE(reverse ? "reversed row" : "row");
        auto build = [reverse](GroupTree& tree)
        {
            auto& group = tree.root->AddComponent<engine::HorizontalLayoutGroup>();
            group.SetSpacing(5);
            group.SetReverseArrangement(reverse);
            group.SetChildControlSize(true, false);
            group.SetChildForceExpand(true, false);
        };
        GroupTree kept;
        build(kept);
        engine::UiSystem::UpdateLayout(*kept.root);
        // With the first child gone, 300 - 60 - 70 - 5 = 165 is free and the other two grow by
        // 82.5 each, to 142.5 and 152.5. A list still holding three children would share out less
        // and leave a gap.
        kept.children[0]->GetNode().SetActive(false);
        engine::UiSystem::UpdateLayout(*kept.root);

        GroupTree fresh;
        // Here the child is inactive before the group exists, so this group never sees it and can
        // serve as the reference. The comparison starts at 1 because child 0 is not laid out.
        fresh.children[0]->GetNode().SetActive(false);
        build(fresh);
        engine::UiSystem::UpdateLayout(*fresh.root);
        for (int i = 1; i < 3; ++i)
        {
            EXPECT_TRUE(SameRect(kept.children[i]->ScreenRect(), fresh.children[i]->ScreenRect())) << "child " << i;
        }
        kept.CheckBystanders();
    }
}

TEST(LayoutGroupTest, FittedListsTakeTheirChildrenSizeInOnePassEvenWhenNested)
{
    Tree tree({500, 500});
    Node& list = tree.root->AddChild("List");
    auto& listRect = engine::RequireRect(list);
    // Anchors and pivot at the upper left make the list grow right and down as it is fitted, while
    // its top edge stays at y = 500. The row's expected position counts down from there.
    listRect.SetAnchors({0, 1}, {0, 1});
    listRect.SetPivot({0, 1});
    auto& outer = list.AddComponent<engine::VerticalLayoutGroup>();
    outer.SetPadding({5, 5, 5, 5});
    outer.SetSpacing(10);
    auto& outerFit = list.AddComponent<engine::ContentSizeFitter>();
    outerFit.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    outerFit.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    engine::RequireRect(list.AddChild("Header")).SetSizeDelta({200, 40});
    Node& row = list.AddChild("Row");
    row.AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(4);
    row.AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    row.GetComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
    {
        engine::RequireRect(row.AddChild("Item" + std::to_string(i))).SetSizeDelta({100, 60});
    }

    // One pass has to be enough, so the row must get its fitted size before the list measures it.
    // The row is 3 * 100 + 2 * 4 = 308 wide; a list measured first would see the row's old size.
    engine::UiSystem::UpdateLayout(*tree.root);
    EXPECT_EQ(engine::RequireRect(row).Size(), glm::vec2(308, 60));
    EXPECT_EQ(listRect.Size(), glm::vec2(5 + 308 + 5, 5 + 40 + 10 + 60 + 5));
    EXPECT_TRUE(SameRect(engine::RequireRect(row).ScreenRect(), {5, 500 - 5 - 40 - 10 - 60, 308, 60}));
}

namespace
{
// Counts notifications that reach a component through the listener interface. It registers nowhere
// itself; being attached to the node is enough.
struct SizeWatcher : engine::Component, engine::IRectDimensionsListener
{
    void OnRectTransformDimensionsChange() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST(RectTransformTest, DimensionsChangedFiresAtFirstLayoutAndThenOnlyOnRealChanges)
{
    Tree tree;
    Node& child = tree.root->AddChild("Stretched");
    RectTransform& rect = engine::RequireRect(child);
    // Stretching ties the child's size to the root's, so the later resize of the root reaches it
    // without touching the child.
    rect.Stretch();
    int listened = 0;
    rect.AddDimensionsChangedListener([&] { ++listened; });
    auto& watcher = child.AddComponent<SizeWatcher>();
    auto& switchedOff = child.AddComponent<SizeWatcher>();
    // Switched off before the first pass, so it must miss even the initial notification.
    switchedOff.SetEnabled(false);

    engine::UiSystem::UpdateLayout(*tree.root);
    EXPECT_EQ(listened, 1) << "the first layout notifies";
    EXPECT_EQ(watcher.calls, 1);

    rect.SetAnchoredPosition({12, 3});
    engine::UiSystem::UpdateLayout(*tree.root);
    EXPECT_EQ(listened, 1) << "moving is no change of dimensions";

    engine::RequireRect(*tree.root).SetSizeDelta({300, 200});
    engine::UiSystem::UpdateLayout(*tree.root);
    EXPECT_EQ(listened, 2) << "the parent's new width changes the stretched child";
    EXPECT_EQ(watcher.calls, 2);
    EXPECT_EQ(switchedOff.calls, 0) << "a disabled component hears nothing";
}
} // namespace ui_test
