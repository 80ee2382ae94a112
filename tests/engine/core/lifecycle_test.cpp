/*
 * Records lifecycle calls in a journal and compares it with exact sequences, while handlers
 * destroy, activate, disable or add objects in the middle of a frame. Awake and OnEnable come as
 * soon as a component is added to an active node; Start, Update and LateUpdate come with the
 * frames. Destroying only marks an object, and OnDisable and OnDestroy follow at the end of the
 * frame, after which handles to it test false. Trees without an engine have no frame end, so there
 * a child is removed at once.
 */
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "recorder.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using coretest::Journal;
using coretest::Recorder;
using engine::Node;
using engine::Scene;

TEST(LifecycleTest, CallsComeInDocumentedOrderThroughDestroyAtEndOfFrame)
{
    Journal journal; // before the driver: teardown writes to it
    engine::testing::Driver driver;
    engine::Handle<Node> node;
    engine::Handle<Recorder> recorder;
    driver.Boot(
        [&](Scene& scene)
        {
            node = scene.CreateNode("A");
            recorder = node->AddComponent<Recorder>(journal, "A");
        });
    // Written during Boot, before any frame; Start is held back until the first step.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    driver.Step(2);
    // Installed after two full frames, so the destroy falls in the third. That frame has an Update
    // but no LateUpdate, because a node marked for destruction gets no more frame calls.
    recorder->On("Update", [](Recorder& self) { engine::Destroy(self.GetNode()); });
    driver.Step(1);
    EXPECT_FALSE(node);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                                "A.LateUpdate", "A.Update", "A.OnDisable", "A.OnDestroy"}));
}

// Two roots "A" and "B" with recorders; each case changes the tree from inside a handler.
struct ReentrantCase
{
    const char* name;
    // Applied before B gets its recorder, so B's Awake and OnEnable are held back as well.
    bool bStartsInactive;
    // Installs the handlers after Boot and before the first step, so they cannot affect calls made
    // during Boot.
    std::function<void(Recorder& a, Recorder& b, Journal& journal)> arrange;
    int frames;
    // The whole journal, including the Awake and OnEnable entries from Boot, but read before
    // teardown adds its own.
    Journal expected;
};

TEST(LifecycleTest, ChangesFromInsideHandlersAreDeliveredSafely)
{
    const ReentrantCase cases[] = {
        {"deactivate own node in Update",
         false,
         [](Recorder& a, Recorder&, Journal&)
         { a.On("Update", [](Recorder& self) { self.GetNode().SetActive(false); }); },
         2,
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update", "A.OnDisable", "B.Update",
          "B.LateUpdate", "B.Update", "B.LateUpdate"}},
        {"activate an inactive node in Update: Start comes next frame",
         true,
         [](Recorder& a, Recorder& b, Journal&)
         {
             // Copied into the handler as a pointer, because the handler runs long after this
             // function has returned.
             Node* target = &b.GetNode();
             // B wakes inside A's Update, yet gets no Update or LateUpdate in frame 1. Its Start
             // comes in frame 2, ahead of that frame's updates.
             a.On("Update", [target](Recorder&) { target->SetActive(true); });
         },
         2,
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate", "B.Start",
          "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        {"destroy a later node in Start: it gets no more calls",
         false,
         [](Recorder& a, Recorder& b, Journal&)
         {
             Node* target = &b.GetNode();
             // B's own Start was still due in this frame. Marking it for destruction cancels that
             // too, leaving only OnDisable and OnDestroy at the end.
             a.On("Start", [target](Recorder&) { engine::Destroy(*target); });
         },
         1,
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "B.OnDisable",
          "B.OnDestroy"}},
        {"add a component in Update: awake at once, started next frame",
         false,
         [](Recorder& a, Recorder&, Journal& journal)
         {
             a.On("Update",
                  [&journal](Recorder& self)
                  {
                      // Clears the handler so that it acts once; otherwise frame 2 would add
                      // another component.
                      self.On("Update", nullptr);
                      // C wakes before AddComponent returns but sits out the rest of frame 1. From
                      // frame 2 on it runs between A and B, because updates go node by node.
                      self.GetNode().AddComponent<Recorder>(journal, "C");
                  });
         },
         2,
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update", "C.Awake", "C.OnEnable",
          "B.Update", "A.LateUpdate", "B.LateUpdate", "C.Start", "A.Update", "C.Update", "B.Update", "A.LateUpdate",
          "C.LateUpdate", "B.LateUpdate"}},
        {"destroy another node from OnDestroy: both go in the same frame",
         false,
         [](Recorder& a, Recorder& b, Journal&)
         {
             Node* target = &b.GetNode();
             // B is marked while the end-of-frame destruction is already under way, and that same
             // pass still has to pick it up. B was unmarked during the frame, so it got its Update
             // and LateUpdate.
             a.On("OnDestroy", [target](Recorder&) { engine::Destroy(*target); });
             a.On("Update", [](Recorder& self) { engine::Destroy(self.GetNode()); });
         },
         1,
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update", "B.Update",
          "B.LateUpdate", "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}},
        {"disable a component in OnEnable of another",
         false,
         [](Recorder& a, Recorder& b, Journal&)
         {
             Recorder* target = &b;
             a.On("Update",
                  [target](Recorder& self)
                  {
                      self.On("Update", nullptr);
                      // Both changes are delivered at once, between A.Update and B.Update. B has
                      // already started, so enabling it again brings no second Start and it still
                      // updates in this frame.
                      target->SetEnabled(false);
                      target->SetEnabled(true);
                  });
         },
         1,
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update", "B.OnDisable",
          "B.OnEnable", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
    };
    for (const ReentrantCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Journal journal; // before the driver: teardown writes to it
        engine::testing::Driver driver;
        Recorder* a = nullptr;
        Recorder* b = nullptr;
        driver.Boot(
            [&](Scene& scene)
            {
                a = &scene.CreateNode("A").AddComponent<Recorder>(journal, "A");
                Node& bNode = scene.CreateNode("B");
                // Has to come before AddComponent, which would otherwise wake the recorder on an
                // active node.
                bNode.SetActive(!test.bStartsInactive);
                b = &bNode.AddComponent<Recorder>(journal, "B");
            });
        test.arrange(*a, *b, journal);
        driver.Step(test.frames);
        EXPECT_EQ(journal, test.expected);
    }
}

TEST(LifecycleTest, HandlesStayValidUntilTheEndOfFrameThenTestFalse)
{
    Journal journal; // before the driver: teardown writes to it
    engine::testing::Driver driver;
    driver.Boot([&](Scene& scene)
                { scene.CreateNode("Parent").AddChild("Child").AddComponent<Recorder>(journal, "C"); });
    engine::Handle<Node> parent = driver.Find("Parent");
    engine::Handle<Node> child = driver.Find("Parent/Child");
    // A handle to the base class, to show that it expires just like one to the node.
    engine::Handle<engine::Component> component = child->GetComponent<Recorder>();
    engine::Handle<Node> copy = child;

    // Called between frames, so the nodes stay alive until the end of the next step. The child is
    // marked together with its parent.
    engine::Destroy(*parent);
    EXPECT_TRUE(parent) << "destroy waits for the end of the frame";
    EXPECT_TRUE(child->IsDestroying());
    driver.Step();

    // A copied handle has to expire like the one it was copied from; otherwise it would point to a
    // freed node.
    for (const engine::Handle<Node>* handle : {&parent, &child, &copy})
    {
        EXPECT_FALSE(*handle);
        EXPECT_EQ(handle->Get(), nullptr);
        // Going through an expired handle throws instead of dereferencing null. The cast discards
        // the unused result.
        EXPECT_THROW((void)(*handle)->Name(), engine::InvalidOperationError);
    }
    EXPECT_FALSE(component);
    // The child goes down with its parent, and must be told so exactly once.
    EXPECT_EQ(coretest::Only(journal, "C.OnDestroy").size(), 1u);
    EXPECT_EQ(driver.Find("Parent"), nullptr);
}

TEST(LifecycleTest, DelayedDestroyWaitsForScaledTime)
{
    Journal journal; // before the driver: teardown writes to it
    engine::testing::Driver driver(0.25);
    driver.Boot([&](Scene& scene) { scene.CreateNode("A").AddComponent<Recorder>(journal, "A"); });
    engine::Handle<Node> node = driver.Find("A");
    // At 0.25 s a frame, 1.0 s is due in the fourth scaled frame. Three steps reach 0.75 s, four
    // steps at scale 0 add nothing, and one more step completes the second.
    engine::Destroy(*node, 1.0f);
    driver.Step(3);
    EXPECT_TRUE(node);
    EXPECT_EQ(coretest::Only(journal, "A.Update").size(), 3u) << "a node waiting for a delayed destroy still runs";
    driver.GetEngine().GetTime().SetTimeScale(0.0f);
    driver.Step(4);
    EXPECT_TRUE(node) << "the delay is in scaled time";
    driver.GetEngine().GetTime().SetTimeScale(1.0f);
    driver.Step(1);
    EXPECT_FALSE(node);
}

TEST(LifecycleTest, DestroyingAComponentLeavesTheNodeAndItsOtherComponents)
{
    Journal journal; // before the driver: teardown writes to it
    engine::testing::Driver driver;
    driver.Boot(
        [&](Scene& scene)
        {
            Node& node = scene.CreateNode("A");
            node.AddComponent<Recorder>(journal, "A1");
            node.AddComponent<Recorder>(journal, "A2");
        });
    Node& node = driver.Get("A");
    // Both components have the same type; the lookup returns the one added first, A1.
    engine::Handle<Recorder> first = node.GetComponent<Recorder>();
    driver.Step();
    engine::Destroy(*first);
    driver.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(node.ComponentCount(), 1u);
    EXPECT_EQ(coretest::Only(journal, "A1.").back(), "A1.OnDestroy");
    // A1 updates in the first frame only, since the destroy was requested before the second began;
    // A2 updates in both.
    EXPECT_EQ(coretest::Only(journal, "A1.Update").size(), 1u);
    EXPECT_EQ(coretest::Only(journal, "A2.Update").size(), 2u);
}

TEST(LifecycleTest, ComponentsOnInactiveNodesWaitForActivationEvenFramesLater)
{
    Journal journal; // before the driver: teardown writes to it
    engine::testing::Driver driver;
    driver.Boot(
        [&](Scene& scene)
        {
            Node& parent = scene.CreateNode("Parent");
            // Deactivated before the child exists, so the child's component is added under an
            // inactive parent. The child stays active in itself but not in the hierarchy, and
            // three frames pass without even an Awake.
            parent.SetActive(false);
            parent.AddChild("Child").AddComponent<Recorder>(journal, "C");
        });
    driver.Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(driver.Get("Parent/Child").IsActiveInHierarchy());
    EXPECT_TRUE(driver.Get("Parent/Child").IsActiveSelf());
    driver.Get("Parent").SetActive(true);
    driver.Step();
    // Activation catches up on Awake and OnEnable, and the following step brings the first full
    // frame.
    EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
}

TEST(LifecycleTest, ApplicationCallsReachOnlyActiveEnabledComponentsOnChange)
{
    Journal journal; // before the driver: teardown writes to it
    engine::testing::Driver driver;
    driver.Boot(
        [&](Scene& scene)
        {
            scene.CreateNode("On").AddComponent<Recorder>(journal, "On");
            // Shares the label "Off" with the recorder on the inactive node, so an entry from
            // either would break the comparison.
            scene.CreateNode("Disabled").AddComponent<Recorder>(journal, "Off").SetEnabled(false);
            Node& inactive = scene.CreateNode("Inactive");
            inactive.SetActive(false);
            inactive.AddComponent<Recorder>(journal, "Off");
        });
    engine::Node& kept = driver.GetScene().CreateNode("Kept");
    // A node kept across scene loads lives outside the scene's own tree but must still get
    // application calls; they come after those of the scene.
    driver.GetEngine().Scenes().DontDestroyOnLoad(kept);
    kept.AddComponent<Recorder>(journal, "Kept");
    // Removes the entries from waking up, so that only the application calls below are compared.
    journal.clear();

    driver.SetFocus(false);
    // Focus is already lost, so the repeated call changes nothing and reaches nobody. The second
    // Quit behaves the same way.
    driver.SetFocus(false);
    driver.SetPause(true);
    driver.Quit();
    driver.Quit();
    EXPECT_EQ(journal, (Journal{"On.Focus(false)", "Kept.Focus(false)", "On.Pause(true)", "Kept.Pause(true)", "On.Quit",
                                "Kept.Quit"}));
    EXPECT_TRUE(driver.GetEngine().IsQuitRequested());
}

TEST(LifecycleTest, FreeStandingTreesRunLifecycleWithoutAnEngine)
{
    Journal journal;
    {
        Node root("Root");
        root.AddComponent<Recorder>(journal, "R");
        Node& child = root.AddChild("Child");
        child.AddComponent<Recorder>(journal, "C");
        // Without an engine nothing can carry out a destroy later, and the root here is a local
        // variable that its own scope ends.
        EXPECT_THROW(engine::Destroy(root), engine::InvalidOperationError);
        engine::Destroy(child);
        EXPECT_EQ(root.ChildCount(), 0u) << "no engine, no end of frame: a child goes at once";
    }
    // The child goes at the Destroy call; the root's last two entries come from its destructor at
    // the end of the block, which is why the journal sits outside it.
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable", "C.OnDisable", "C.OnDestroy",
                                "R.OnDisable", "R.OnDestroy"}));
}

TEST(LifecycleTest, ExceptionInAHandlerIsLoggedAndTheFrameGoesOn)
{
    Journal journal; // before the driver: teardown writes to it
    engine::testing::Driver driver;
    driver.Boot(
        [&](Scene& scene)
        {
            scene.CreateNode("A")
                .AddComponent<Recorder>(journal, "A")
                .On("Update", [](Recorder&) { throw std::runtime_error("boom"); });
            scene.CreateNode("B").AddComponent<Recorder>(journal, "B");
        });
    // The throw costs A only the rest of that handler: A still gets its LateUpdate, and B its
    // Update.
    driver.Step();
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Error, "boom"));
    // The log entry has to name the component type as well as the exception's message.
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Error, "Recorder"));
    EXPECT_EQ(coretest::Only(journal, "B.Update").size(), 1u);
    EXPECT_EQ(coretest::Only(journal, "A.LateUpdate").size(), 1u);
}
} // namespace
