/*
 * Checks a paged horizontal scroll view: where its pages rest, how far a drag must go to turn one,
 * and who receives a drag across its axis. The fixture builds a canvas with one view, its content
 * and a snap component, and a step of the driver lets the snap measure the pages. The paging tests
 * then call the snap's drag handlers directly and set the scroll position by hand. The routing
 * test sends its drags to the scroll view instead, because that is where the choice of receiver is
 * made.
 */
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/scroll_view_extension.h"
#include "framework/widgets/scroll_view_horizontal_snap.h"

#include <gtest/gtest.h>

namespace
{
class SnapTest : public ::testing::Test
{
protected:
    // The content gets 100 units per page in a view of 100, so five pages leave 400 units to
    // scroll and one page is 100 / 400 = 0.25 of the normalized range. With no pages it still gets
    // one view's width, which leaves nothing to scroll.
    void Build(int pages)
    {
        driver_.Boot([](engine::Scene&) {});
        engine::Node& canvas = driver_.GetScene().CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>().SetScreenSizeOverride(glm::vec2(1080.0f, 1920.0f));
        engine::Node& view = canvas.AddChild("Crates");
        engine::RequireRect(view).SetSizeDelta({100.0f, 100.0f});
        scroll_ = &view.AddComponent<ScrollViewExtension>();
        scroll_->SetVertical(false);
        scroll_->SetMovement(engine::ScrollRect::MovementType::Unrestricted);
        content_ = &view.AddChild("Content");
        engine::RectTransform& content = engine::RequireRect(*content_);
        content.SetSizeDelta({100.0f * static_cast<float>(std::max(pages, 1)), 100.0f});
        for (int i = 0; i < pages; ++i)
        {
            engine::RequireRect(content_->AddChild("Page" + std::to_string(i)));
        }
        scroll_->SetContent(&content);
        snap_ = &view.AddComponent<ScrollViewHorizontalSnap>();
        driver_.Step();
    }

    // A drag from the current position to `to`, then the snap's frames.
    void DragTo(float to)
    {
        engine::PointerEventData data;
        // The start must be reported before the position changes, because the snap judges the
        // distance from where the drag began.
        snap_->OnBeginDrag(data);
        scroll_->SetHorizontalNormalizedPosition(to);
        snap_->OnDrag(data);
        snap_->OnEndDrag(data);
        driver_.Advance(3.0);
    }

    engine::testing::Driver driver_;
    ScrollViewExtension* scroll_ = nullptr;
    engine::Node* content_ = nullptr;
    ScrollViewHorizontalSnap* snap_ = nullptr;
};

TEST_F(SnapTest, FivePagesSitAtQuartersAndADragTurnsOnePageOnlyWhenItMovedEnough)
{
    Build(5);
    EXPECT_EQ(snap_->ElementsPositions(), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    // Each drag starts where the previous one snapped.
    struct Case
    {
        const char* what;
        float to;
        int page;
    };
    // The order matters, as the page reached in one case is the start of the next. From page 0,
    // 0.04 is too short and 0.06 is enough; 0.25 to 0.9 covers more than two pages but ends on
    // page 2; 0.5 to 0.44 is the same 0.06 backwards.
    const Case cases[] = {
        {"0.04 falls back", 0.04f, 0}, {"0.06 turns a page", 0.06f, 1}, {"a big drag still turns one page", 0.9f, 2},
        {"back by 0.06", 0.44f, 1},    {"on to the third", 0.5f, 2},    {"on to the fourth", 0.75f, 3},
        {"on to the last", 1.0f, 4},   {"past the last page", 1.2f, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DragTo(c.to);
        EXPECT_EQ(snap_->CurrentElement(), c.page);
        EXPECT_FALSE(snap_->IsSnapping());
        EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), snap_->ElementsPositions()[c.page], 1e-3f);
    }
}

TEST_F(SnapTest, OnePageOrNoneStaysAtZero)
{
    for (int pages : {0, 1})
    {
        SCOPED_TRACE(pages);
        Build(pages);
        DragTo(0.5f);
        EXPECT_EQ(snap_->CurrentElement(), 0);
        EXPECT_EQ(snap_->ElementsPositions(), std::vector<float>{0.0f});
        EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.0f, 1e-3f);
    }
}

TEST_F(SnapTest, PagesAreCountedAgainWhenTheContentChanges)
{
    Build(2);
    EXPECT_EQ(snap_->TotalElements(), 2);
    engine::RequireRect(content_->AddChild("Page2"));
    // The new page is counted during a step, not when it is added. The content keeps its width of
    // 200, so the new stops 0, 1/2 and 1 come from the number of pages.
    driver_.Step();
    EXPECT_EQ(snap_->TotalElements(), 3);
    EXPECT_EQ(snap_->ElementsPositions(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST_F(SnapTest, CrossAxisDragGoesToTheParentsHandlers)
{
    struct Pages : engine::Component, engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler
    {
        int begins = 0, drags = 0, ends = 0;
        void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
        void OnDrag(engine::PointerEventData&) override { ++drags; }
        void OnEndDrag(engine::PointerEventData&) override { ++ends; }
    };
    Build(3);
    Pages& pages = scroll_->GetNode().Parent()->AddComponent<Pages>();
    engine::PointerEventData data;
    data.delta = {0.0f, 12.0f}; // vertical, and this view scrolls only horizontally
    scroll_->OnBeginDrag(data);
    scroll_->OnDrag(data);
    EXPECT_TRUE(scroll_->RouteToParent());
    scroll_->OnEndDrag(data);
    EXPECT_FALSE(scroll_->RouteToParent());
    // One begin, one drag and one end. The later check that begins is still 1 shows that the
    // horizontal drag was not passed on.
    EXPECT_EQ(pages.begins + pages.drags + pages.ends, 3);

    data.delta = {12.0f, 0.0f};
    scroll_->OnBeginDrag(data);
    EXPECT_FALSE(scroll_->RouteToParent());
    scroll_->OnEndDrag(data);
    EXPECT_EQ(pages.begins, 1) << "a drag along the view's own axis scrolls it";
}
} // namespace
