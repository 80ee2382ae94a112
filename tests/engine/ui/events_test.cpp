// Raycasts, bubbling, blocking, clicks, drags and their threshold, cross-axis drag routing through a scroll
// view subclass, selection and the pointer-over query, all through Input and the driver's helpers.
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace ui_test
{
using engine::Node;
using engine::PointerEventData;
namespace ut = engine::testing;

namespace
{
// Writes down every event it receives, with its name.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler
{
public:
    // The log is shared, not copied: several components can write to one vector, which gives the
    // order of events across nodes. It has to exist for as long as events can arrive.
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Add("potential"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    // Sums the deltas, so that a test can compare the movement reported to the handler with the
    // distance the finger really went.
    void OnDrag(PointerEventData& e) override
    {
        Add("drag");
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    glm::vec2 dragged{0.0f};

private:
    // Entries read "node:event", for example "Area:begin".
    void Add(const char* what) { _log.push_back(GetNode().Name() + ":" + what); }
    std::vector<std::string>& _log;
};

// Counts the clicks of the named buttons.
struct Clicks
{
    // The node must already have a Button, as the pointer is used unchecked. The listener keeps a
    // copy of the name but points back to this object, so the object must stay where it is while
    // clicks can arrive.
    void Watch(Node& node)
    {
        node.GetComponent<engine::Button>()->OnClick().AddListener([this, name = node.Name()] { log.push_back(name); });
    }
    std::vector<std::string> log;
};

// Fixture with a layered screen. Later siblings lie on top: a full-screen Back button, then the
// Panel with its group, the Ok button and a masked Window, then a full-screen Overlay that starts
// inactive. Tests tap points in canvas units and read the names of the clicked buttons from the
// shared log.
class HitTest : public UiTest
{
protected:
    HitTest()
    {
        back = &Panel(*canvasNode, "Back", {0, 0}, {0, 0});
        engine::RequireRect(*back).Stretch();
        back->AddComponent<engine::Button>();
        panel = &Panel(*canvasNode, "Panel", {0, 0}, {600, 600}, engine::Color::Gray);
        group = &panel->AddComponent<engine::CanvasGroup>();
        ok = &Panel(*panel, "Ok", {0, -100}, {200, 100}, engine::Color::Green);
        okButton = &ok->AddComponent<engine::Button>();
        // Covers the whole of Ok, so every tap on the button also falls on the label; this is what
        // shows that labels let raycasts through.
        Node& caption = Box(*ok, "Caption", {0, 0}, {200, 100});
        caption.AddComponent<engine::Label>().SetText("OK");
        Panel(*ok, "Icon", {60, 0}, {40, 40}, engine::Color::Yellow);
        Node& window = Panel(*panel, "Window", {0, 150}, {200, 100}, engine::Color::Blue);
        window.AddComponent<engine::Mask>();
        // Deliberately wider than its mask. Inner runs from x = -50 to 350, Window from -100 to
        // 100, so only -50 to 100 can be hit: a tap at x = 80 finds Inner, one at x = 200 finds
        // the Panel behind.
        inner = &Panel(window, "Inner", {150, 0}, {400, 50}, engine::Color::Red);
        inner->AddComponent<engine::Button>();
        // The clear colour makes it invisible, yet it remains a raycast target.
        overlay = &Panel(*canvasNode, "Overlay", {0, 0}, {0, 0}, engine::Color::Clear);
        engine::RequireRect(*overlay).Stretch();
        overlay->AddComponent<engine::Button>();
        overlay->SetActive(false);
        // Overlay is watched while still inactive, so its listener is in place when a case
        // switches it on.
        for (Node* node : {back, ok, inner, overlay})
        {
            clicks.Watch(*node);
        }
        driver.Step();
    }

public:
    Node* back = nullptr;
    Node* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    Node* ok = nullptr;
    engine::Button* okButton = nullptr;
    Node* inner = nullptr;
    Node* overlay = nullptr;
    Clicks clicks;
};
} // namespace

TEST_F(HitTest, TapsReachTheNearestClickHandlerUnderTheTopmostTarget)
{
    // The node hit and the button clicked are checked separately, because a click may bubble from
    // the hit node to a parent or reach no button.
    struct Case
    {
        const char* what;
        std::function<void(HitTest&)> setup;
        glm::vec2 at; // canvas units from the centre
        const char* hit;
        const char* clicked; // nullptr: no click at all
    };
    // Ok covers x from -100 to 100 and y from -150 to -50, Icon only x from 40 to 80. So (-50,
    // -100) and (-80, -100) fall on Ok beside the icon, and (60, -100) on the icon itself. Where a
    // case expects Panel to be hit, no click follows: Back lies behind Panel but is its sibling,
    // not its parent, so bubbling does not get there.
    const Case cases[] = {
        {"the button itself", [](HitTest&) {}, {-50, -100}, "Ok", "Ok"},
        {"its icon bubbles up to it", [](HitTest&) {}, {60, -100}, "Icon", "Ok"},
        {"a label does not take raycasts", [](HitTest&) {}, {-80, -100}, "Ok", "Ok"},
        {"a non-interactable button still covers what is behind it",
         [](HitTest& t) { t.okButton->SetInteractable(false); },
         {-50, -100},
         "Ok",
         nullptr},
        {"a group that does not block raycasts lets the tap through",
         [](HitTest& t) { t.group->SetBlocksRaycasts(false); },
         {-50, -100},
         "Back",
         "Back"},
        {"a non-interactable group disables the buttons under it",
         [](HitTest& t) { t.group->SetInteractable(false); },
         {-50, -100},
         "Ok",
         nullptr},
        {"a graphic that is no raycast target is skipped",
         [](HitTest& t) { t.ok->GetComponent<engine::UiImage>()->SetRaycastTarget(false); },
         {-50, -100},
         "Panel",
         nullptr},
        {"an invisible full-screen target takes the tap",
         [](HitTest& t) { t.overlay->SetActive(true); },
         {-50, -100},
         "Overlay",
         "Overlay"},
        {"inside the mask", [](HitTest&) {}, {80, 150}, "Inner", "Inner"},
        {"outside the mask the masked child is not there", [](HitTest&) {}, {200, 150}, "Panel", nullptr},
        {"an inactive panel is not hit", [](HitTest& t) { t.panel->SetActive(false); }, {-50, -100}, "Back", "Back"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same fixture, not a new one: the cases share their nodes, so each switch a setup
        // touches is put back first. A new case that changes anything else needs a matching reset
        // here.
        HitTest& fresh = *this;
        okButton->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
        ok->GetComponent<engine::UiImage>()->SetRaycastTarget(true);
        overlay->SetActive(false);
        panel->SetActive(true);
        c.setup(fresh);
        clicks.log.clear();

        Node* hit = ut::Tap(driver, Screen(c.at));
        // Stops the whole test, not just this case, since the next line needs the node.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), c.hit);
        if (c.clicked == nullptr)
        {
            // The message is built only when the expectation fails, which means the log has an
            // entry, so front() does not run on an empty one.
            EXPECT_TRUE(clicks.log.empty()) << "clicked " << clicks.log.front();
        }
        else
        {
            EXPECT_EQ(clicks.log, std::vector<std::string>{c.clicked});
        }
    }
}

TEST_F(HitTest, RaycastAllListsEveryTargetTopmostFirst)
{
    // The point lies on Icon, and the list goes from child to parent and then to the sibling
    // behind. The caption covers the point as well but is absent, being no raycast target.
    std::vector<engine::RaycastResult> hits = Events().RaycastAll(Screen({60, -100}));
    std::vector<std::string> names;
    for (const auto& hit : hits)
    {
        names.push_back(hit.node->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Icon", "Ok", "Panel", "Back"}));
}

TEST_F(HitTest, ClickListenersAddedAndRemovedByIdOrByOwner)
{
    // Two methods on one type and two objects of it, so that removal can be shown to match the
    // pair of object and method rather than either alone.
    struct Owner
    {
        void Count() { ++count; }
        void Other() { ++other; }
        int count = 0;
        int other = 0;
    };
    Owner first;
    Owner second;
    engine::UiEvent<>& onClick = okButton->OnClick();
    int byId = 0;
    engine::UiListenerId id = onClick.AddListener([&] { ++byId; });
    onClick.AddListener(&first, &Owner::Count);
    onClick.AddListener(&first, &Owner::Other);
    onClick.AddListener(&second, &Owner::Count);

    ut::Tap(driver, *ok);
    EXPECT_EQ(byId, 1);
    EXPECT_EQ(first.count, 1);

    // The result tells whether a listener was found and removed, so repeating a removal gives
    // false.
    EXPECT_TRUE(onClick.RemoveListener(id));
    EXPECT_TRUE(onClick.RemoveListener(&first, &Owner::Count));
    EXPECT_FALSE(onClick.RemoveListener(&first, &Owner::Count)) << "already gone";
    // Only Other on the first owner and Count on the second are still registered, hence 2 for
    // those and 1 for the rest.
    ut::Tap(driver, *ok);
    EXPECT_EQ(byId, 1);
    EXPECT_EQ(first.count, 1) << "only that owner's pair went";
    EXPECT_EQ(first.other, 2);
    EXPECT_EQ(second.count, 2);

    // A listener removed during a raise is not called in it; one added during it waits for the next.
    int late = 0;
    onClick.RemoveAllListeners();
    // Declared ahead of the listener that captures it by reference, because the id to remove is
    // known only after the second AddListener.
    engine::UiListenerId victim = 0;
    // Changes the listener list from inside its own raise. The victim was added after this
    // listener, so its turn would come later in the same raise if the removal did not take effect
    // at once.
    onClick.AddListener(
        [&]
        {
            onClick.RemoveListener(victim);
            onClick.AddListener([&] { ++late; });
        });
    victim = onClick.AddListener([&] { ADD_FAILURE() << "removed listener was called"; });
    ut::Tap(driver, *ok);
    EXPECT_EQ(late, 0);
    // The first tap registered one late listener without calling it. This tap calls that one and
    // registers another that has to wait, so the count is 1 and not 2.
    ut::Tap(driver, *ok);
    EXPECT_EQ(late, 1);
}

TEST_F(HitTest, HoldPressesAndScalesUntilTheFingerLiftsAndCancelNeverClicks)
{
    okButton->SetPressedScale(0.96f);
    // The colours are normal, pressed and disabled, in that order; the pressed and disabled tints
    // are checked below.
    okButton->SetColors(engine::Color::White, engine::Color(0.5f, 0.5f, 0.5f), engine::Color(1, 1, 1, 0.4f));
    glm::vec2 at = ut::ScreenPoint(*ok);
    ut::TouchDown(driver, 0, at);
    driver.Step();
    EXPECT_TRUE(okButton->IsPressed());
    EXPECT_FLOAT_EQ(ok->LocalScale().x, 0.96f);
    EXPECT_EQ(ok->GetComponent<engine::UiImage>()->Tint(), engine::Color(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Events().IsPointerOverGameObject(0));
    EXPECT_FALSE(Events().IsPointerOverGameObject(1)) << "no such finger";
    // A full second of holding must still end in a click: the length of a press does not cancel
    // it.
    driver.Advance(1.0);
    ut::TouchUp(driver, 0, at);
    driver.Step();
    EXPECT_FALSE(okButton->IsPressed());
    EXPECT_FLOAT_EQ(ok->LocalScale().x, 1.0f);
    EXPECT_EQ(clicks.log, std::vector<std::string>{"Ok"});

    clicks.log.clear();
    ut::TouchDown(driver, 0, at);
    driver.Step();
    // A cancelled touch ends the press like a lift does, but without a click, although the finger
    // is still over the button.
    ut::TouchCancel(driver, 0, at);
    driver.Step();
    EXPECT_TRUE(clicks.log.empty());
    EXPECT_FALSE(okButton->IsPressed());

    // Lifting over another button is no click of either.
    ut::TouchDown(driver, 0, at);
    driver.Step();
    // This point is on Inner. A click needs the press and the release to lead to the same handler,
    // so neither Ok nor Inner gets one.
    ut::TouchUp(driver, 0, Screen({80, 150}));
    driver.Step();
    EXPECT_TRUE(clicks.log.empty());

    // Disabled by its group: the disabled tint shows without anyone telling the button.
    group->SetInteractable(false);
    // The button takes up the group's state when a frame runs, so the tint is read only after this
    // step.
    driver.Step();
    EXPECT_EQ(ok->GetComponent<engine::UiImage>()->Tint(), engine::Color(1, 1, 1, 0.4f));
    EXPECT_FALSE(ut::Interactable(*ok));
}

TEST_F(HitTest, PressSelectsTheInteractableSelectableAndOtherTapsClearIt)
{
    ut::Tap(driver, *ok);
    EXPECT_EQ(Events().CurrentSelectedGameObject(), ok);
    ut::Tap(driver, Screen({-250, 250})); // the panel: no selectable on it or above it but Back
    // Panel has no Button, and Back, being behind it rather than above it in the tree, is not
    // considered. A press that finds no selectable clears the selection.
    EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
    // Selection can also be set from code, without any touch.
    Events().SetSelectedGameObject(inner);
    EXPECT_EQ(Events().CurrentSelectedGameObject(), inner);
    Events().ClearSelection();
    EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
}

namespace
{
// A tap target that is nothing else, so drags go past it to the area's recorder.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler, public engine::IPointerUpHandler
{
public:
    // Entries use the fixed prefix "button", while the area's recorder writes its node's name, so
    // the shared log shows who received what.
    explicit ClickOnly(std::vector<std::string>& log) : _log(log) {}
    void OnPointerClick(PointerEventData&) override { _log.push_back("button:click"); }
    // Logged only when the button side holds the press. With DownTaker disabled the area holds it,
    // and the up event goes there instead.
    void OnPointerUp(PointerEventData&) override { _log.push_back("button:up"); }

private:
    std::vector<std::string>& _log;
};

// Takes the press, so the button (not the area) holds it until a drag begins.
class DownTaker : public engine::Component, public engine::IPointerDownHandler
{
public:
    // A component of its own so that a test can disable it alone: the press then bubbles up to the
    // area while ClickOnly still handles the click.
    explicit DownTaker(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { _log.push_back("button:down"); }

private:
    std::vector<std::string>& _log;
};

// Fixture with a button inside a larger draggable area, all writing to one log. The button has no
// drag handlers, so a drag that starts on it has to be routed to the area.
class DragTest : public UiTest
{
protected:
    DragTest()
    {
        area = &Panel(*canvasNode, "Area", {0, 0}, {800, 800});
        recorder = &area->AddComponent<Recorder>(log);
        button = &Panel(*area, "Button", {0, 0}, {300, 300});
        button->AddComponent<ClickOnly>(log);
        downTaker = &button->AddComponent<DownTaker>(log);
        driver.Step();
    }

    std::vector<std::string> log;
    Node* area = nullptr;
    Node* button = nullptr;
    Recorder* recorder = nullptr;
    DownTaker* downTaker = nullptr;
};
} // namespace

TEST_F(DragTest, DragBeginsPastTheThresholdScaledToTheScreenAndCancelsTheClick)
{
    struct Case
    {
        const char* what;
        glm::vec2 screen;
        float threshold;
        glm::vec2 move; // screen pixels
        bool drags;
    };
    // On 540 x 960 a canvas unit is half a pixel: the default threshold of 10 is 5 pixels.
    const Case cases[] = {
        {"short of the threshold", {540, 960}, 10, {4, 0}, false},
        {"past it", {540, 960}, 10, {0, 6}, true},
        {"diagonal short of it", {540, 960}, 10, {3, 3}, false},
        {"diagonal just on it", {540, 960}, 10, {4, 3}, true},
        {"a larger threshold", {540, 960}, 20, {0, 6}, false},
        {"a reference-sized screen needs the full 10 pixels", {1080, 1920}, 10, {0, 6}, false},
    };
    // The table runs twice, because a drag must behave the same whether the button or the area was
    // holding the press.
    for (bool buttonTakesPress : {true, false})
    {
        downTaker->SetEnabled(buttonTakesPress);
        const std::string presser = buttonTakesPress ? "button" : "Area";
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (buttonTakesPress ? ", button takes the press" : ", area takes it"));
            // Screen size and threshold persist between cases, so both are set anew for each one
            // before the drag.
            driver.GetEngine().Require<engine::Input>().SetScreenSize(static_cast<int>(c.screen.x),
                                                                      static_cast<int>(c.screen.y));
            Events().SetPixelDragThreshold(c.threshold);
            log.clear();
            // The recorder keeps adding up, so the previous case's movement has to be cleared
            // along with the log.
            recorder->dragged = {};
            // The press starts on the button in both rounds; only who handles it differs.
            ut::Drag(driver, *button, c.move, 4);
            if (!c.drags)
            {
                // The click goes to the button even when the area took the press: the click
                // handler is looked up separately from the press handler. The area hears of a
                // potential drag in either case, before it is known whether one will follow.
                EXPECT_EQ(log, (std::vector<std::string>{presser + ":down", "Area:potential", presser + ":up",
                                                         "button:click"}));
                continue;
            }
            // Gives the index of the first such entry, or log.size() when there is none.
            auto at = [&](const std::string& what) { return std::find(log.begin(), log.end(), what) - log.begin(); };
            // Guards the indexed reads and back() below against a short log.
            ASSERT_GE(log.size(), 5u);
            EXPECT_EQ(log[0], presser + ":down");
            EXPECT_EQ(log[1], "Area:potential");
            EXPECT_EQ(log.back(), "Area:end");
            EXPECT_EQ(std::count(log.begin(), log.end(), "button:click"), 0) << "a drag is no tap";
            // The holder of the press gets exactly one up event, whether it comes when the drag
            // takes over or when the finger lifts.
            EXPECT_EQ(std::count(log.begin(), log.end(), presser + ":up"), 1);
            if (buttonTakesPress)
            {
                // The button's press ends as the drag takes over, before any drag movement.
                EXPECT_LT(at("button:up"), at("Area:drag"));
                // Together with the check above this fixes the order: begin, the button's up, then
                // the first drag.
                EXPECT_GT(at("button:up"), at("Area:begin"));
            }
            // Drags carry the movement from the frame the drag began on, never more than the finger moved.
            EXPECT_GT(glm::length(recorder->dragged), 0.0f);
            EXPECT_LE(glm::length(recorder->dragged), glm::length(c.move) + 1e-3f);
        }
    }
}
} // namespace ui_test
