// Scroll views: cross-axis drags handed to the ancestors by a subclass, edge behaviour per movement type,
// inertia, and normalized positions.
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

#include <functional>

namespace ui_test
{
using engine::Node;
using engine::PointerEventData;
using engine::ScrollRect;
namespace ut = engine::testing;

namespace
{
// A vertical list that hands drags across its axis to the views around it, the way a list inside horizontally
// swiped pages must: it decides at begin-drag from the movement and keeps that route until the drag ends.
class RoutingScroll : public ScrollRect
{
public:
    void OnInitializePotentialDrag(PointerEventData& e) override
    {
        ForParents<engine::IInitializePotentialDragHandler>([&](auto& h) { h.OnInitializePotentialDrag(e); });
        ScrollRect::OnInitializePotentialDrag(e);
    }
    void OnBeginDrag(PointerEventData& e) override
    {
        bool across = (!Horizontal() && std::abs(e.delta.x) > std::abs(e.delta.y)) ||
                      (!Vertical() && std::abs(e.delta.x) < std::abs(e.delta.y));
        routeToParent = across;
        if (across)
        {
            ForParents<engine::IBeginDragHandler>([&](auto& h) { h.OnBeginDrag(e); });
        }
        else
        {
            ScrollRect::OnBeginDrag(e);
        }
    }
    void OnDrag(PointerEventData& e) override
    {
        if (routeToParent)
        {
            ForParents<engine::IDragHandler>([&](auto& h) { h.OnDrag(e); });
        }
        else
        {
            ScrollRect::OnDrag(e);
        }
    }
    void OnEndDrag(PointerEventData& e) override
    {
        if (routeToParent)
        {
            ForParents<engine::IEndDragHandler>([&](auto& h) { h.OnEndDrag(e); });
        }
        else
        {
            ScrollRect::OnEndDrag(e);
        }
        routeToParent = false;
    }

    bool routeToParent = false;

private:
    template <class H> void ForParents(const std::function<void(H&)>& action)
    {
        for (Node* n = GetNode().Parent(); n != nullptr; n = n->Parent())
        {
            for (H* handler : n->GetComponents<H>())
            {
                action(*handler);
            }
        }
    }
};

class Pager : public engine::Component,
              public engine::IInitializePotentialDragHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler
{
public:
    void OnInitializePotentialDrag(PointerEventData&) override { ++potential; }
    void OnBeginDrag(PointerEventData&) override { ++begun; }
    void OnDrag(PointerEventData& e) override { moved += e.delta; }
    void OnEndDrag(PointerEventData&) override { ++ended; }
    int potential = 0, begun = 0, ended = 0;
    glm::vec2 moved{0.0f};
};

class ScrollTest : public UiTest
{
protected:
    ScrollTest()
    {
        Node& pages = Panel(*canvasNode, "Pages", {0, 0}, {800, 800});
        pager = &pages.AddComponent<Pager>();
        Node& list = Panel(pages, "List", {0, 0}, {400, 400});
        scroll = &list.AddComponent<RoutingScroll>();
        scroll->SetHorizontal(false);
        Node& contentNode = Box(list, "Content", {0, 0}, {0, 1200});
        content = &engine::RequireRect(contentNode);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        row = &Panel(contentNode, "Row", {0, -50}, {400, 100}, engine::Color::Green);
        engine::RequireRect(*row).SetAnchors({0.5f, 1}, {0.5f, 1});
        row->AddComponent<engine::Button>().OnClick().AddListener([this] { ++rowClicks; });
        scroll->SetContent(content);
        driver.Step();
    }

    Pager* pager = nullptr;
    RoutingScroll* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    Node* row = nullptr;
    int rowClicks = 0;
};
} // namespace

TEST_F(ScrollTest, AlongTheAxisTheListScrollsAndAcrossItThePagesMove)
{
    // 10 moves of 10 pixels up: the drag begins at the first (5 pixels of threshold on this screen) and the list
    // follows the finger from where it went down, 100 pixels, 200 canvas units.
    ut::Drag(driver, *row, {0, 100}, 10);
    EXPECT_GE(content->AnchoredPosition().y, 200.0f - 0.01f);
    EXPECT_EQ(content->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(pager->begun, 0);
    EXPECT_EQ(pager->potential, 1) << "every press is announced to the ancestors";
    EXPECT_EQ(rowClicks, 0);
    // The fling goes on after the finger lifts and dies down.
    float released = content->AnchoredPosition().y;
    driver.Advance(0.1);
    EXPECT_GT(content->AnchoredPosition().y, released);
    driver.Advance(5.0);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));

    float resting = content->AnchoredPosition().y;
    ut::Drag(driver, *row, {100, 10}, 10);
    EXPECT_EQ(pager->begun, 1);
    EXPECT_EQ(pager->ended, 1);
    // The frame that begins the drag delivers its movement as the first drag, so the pages get all of it.
    EXPECT_NEAR(pager->moved.x, 100.0f, 0.01f);
    EXPECT_EQ(content->AnchoredPosition().y, resting) << "a routed drag does not scroll";
    EXPECT_FALSE(scroll->routeToParent);

    ut::Tap(driver, *row);
    EXPECT_EQ(rowClicks, 1) << "a tap still reaches the row";
}

TEST_F(ScrollTest, AMouseOrFingerDragMovesTheListAllTheWayHoweverFewFramesItTakes)
{
    // A slow frame can get a whole drag's movement at once (a quick mouse drag): the list still follows it all.
    struct Case
    {
        const char* what;
        bool mouse;
        int moves;
    };
    const Case cases[] = {
        {"mouse, one jump", true, 1},
        {"mouse, five steps", true, 5},
        {"finger, one jump", false, 1},
        {"finger, ten steps", false, 10},
    };
    scroll->SetInertia(false);
    engine::Input& input = *driver.GetEngine().Get<engine::Input>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        content->SetAnchoredPosition({0, 0});
        const glm::vec2 from = ut::ScreenPoint(*row);
        const glm::vec2 to = from + glm::vec2(0, 100);
        if (c.mouse)
        {
            input.Queue(engine::RawInputEvent::MouseMove(from));
            input.Queue(engine::RawInputEvent::MouseDown(0, from));
            driver.Step();
            for (int i = 1; i <= c.moves; ++i)
            {
                input.Queue(engine::RawInputEvent::MouseMove(
                    from + (to - from) * (static_cast<float>(i) / static_cast<float>(c.moves))));
                driver.Step();
            }
            input.Queue(engine::RawInputEvent::MouseUp(0, to));
            driver.Step(2);
        }
        else
        {
            ut::Drag(driver, from, to - from, c.moves);
        }
        EXPECT_NEAR(content->AnchoredPosition().y, 200.0f, 0.01f) << "100 pixels are 200 units";
        EXPECT_EQ(rowClicks, 0) << "a drag is no tap";
        EXPECT_FALSE(scroll->IsDragging());
    }
}

TEST_F(ScrollTest, EdgesAreElasticClampedOrFreePerMovementType)
{
    struct Case
    {
        const char* what;
        ScrollRect::MovementType movement;
        float heldMin, heldMax; // content y while the finger holds it 220 units past the top
        float settled;          // after letting go
    };
    const Case cases[] = {
        {"elastic: gives way less than the finger, then springs back", ScrollRect::MovementType::Elastic, -219.0f,
         -1.0f, 0.0f},
        {"clamped: never past the edge", ScrollRect::MovementType::Clamped, -0.01f, 0.01f, 0.0f},
        {"unrestricted: follows the finger and stays", ScrollRect::MovementType::Unrestricted, -220.01f, -219.99f,
         -220.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        content->SetAnchoredPosition({0, 0});
        scroll->SetMovement(c.movement);
        scroll->SetInertia(false);
        glm::vec2 from = ut::ScreenPoint(*row);
        ut::TouchDown(driver, 0, from);
        driver.Step();
        ut::TouchMove(driver, 0, from + glm::vec2(0, -10)); // begins the drag
        driver.Step();
        ut::TouchMove(driver, 0, from + glm::vec2(0, -110)); // 110 pixels from the press: 220 units
        driver.Step();
        float held = content->AnchoredPosition().y;
        EXPECT_GE(held, c.heldMin);
        EXPECT_LE(held, c.heldMax);
        ut::TouchUp(driver, 0, from + glm::vec2(0, -110));
        driver.Step();
        driver.Advance(1.5);
        EXPECT_NEAR(content->AnchoredPosition().y, c.settled, 0.5f);
    }
}

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop)
{
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "the list starts at its top";
    glm::vec2 reported{-1.0f};
    scroll->OnValueChanged().AddListener([&](glm::vec2 p) { reported = p; });
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 800.0f);
    EXPECT_NEAR(reported.y, 0.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
    driver.Advance(1.0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f) << "a position inside the range stays put";
}
} // namespace ui_test
