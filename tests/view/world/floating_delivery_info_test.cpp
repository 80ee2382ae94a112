// The delivery feedback at the mothership: which deliveries show, grouping per unloading, the pool and the curves,
// and elements whose group ends during a replay step.
#include "engine/assets/field_reader.h"
#include "engine/assets/prefab_registry.h"
#include "engine/core/log.h"
#include "engine/render/scene/world_sprite.h"
#include "engine/render/scene/world_text.h"
#include "framework/scheduling/scheduler.h"
#include "game/config/game_config.h"
#include "game/state/ticks.h"
#include "view/art/mesh_cache.h"
#include "view/art/world_look.h"
#include "view/world/floating_delivery_info.h"
#include "view/world/floating_info_element.h"
#include "view/world/world_prefabs.h"
#include "world_fixture.h"

#include <algorithm>
#include <vector>

namespace
{
using Dravik::View::FloatingDeliveryInfo;
using Dravik::View::FloatingInfoElement;
using Json = engine::FieldReader::Json;

// The smallest possible resource. Its own amount stays 0, so whether a delivery shows can depend
// only on the amount passed to ShowOre.
class Ore : public Dravik::State::IResourceItem
{
public:
    std::string Image() const override { return "ore"; }
    engine::Color Tint() const override { return engine::Color::White; }
    std::string Name() const override { return "Ore"; }
    double Amount() const override { return 0.0; }
    void SetAmount(double) override {}
    double Value() const override { return 1.0; }
    bool Auto() const override { return false; }
    void SetAuto(bool) override {}
};

// Lifetime 1 s (the height curve's last key); each scheduler step is a quarter second of game time.
constexpr float kThreshold = 1.5f;
constexpr float kSpacing = 0.5f;
constexpr std::int64_t kStep = Dravik::State::Ticks::PerSecond / 4;

// Drives the delivery feedback through the scheduler alone. The tests never step the driver's
// frames, so the per-frame work of info happens only where a test calls Update itself.
class FloatingDeliveryTest : public world_test::WorldFixture
{
protected:
    // The flags leave a curve out of the config altogether, which is how the tests reach the
    // missing-curve paths. Config, scheduler and state are registered before Boot, because info is
    // initialized inside it.
    void Build(bool withUpCurve = true, bool withHideCurve = true, int pool = 2)
    {
        Json json = {{"_floatingInfoElement", "floating_info"},
                     {"_defaultFloatingInfoElementsInstances", pool},
                     {"_maxTravelTimeToHideFloatingInfo", kThreshold},
                     {"_spaceBetweenFloatingInfoElements", kSpacing},
                     {"_shipPosition", Json::array({0.0, 0.0, 0.0})}};
        if (withUpCurve)
        {
            // Rises 2 units over the 1 s lifetime, so an element is 1 unit up at 0.5 s.
            json["_floatingInfoUpMovement"] = {{"linear", {{0, 0}, {1, 2}}}};
        }
        if (withHideCurve)
        {
            // Fades from opaque to invisible over the same second: alpha 0.5 at 0.5 s.
            json["_floatingInfoHide"] = {{"linear", {{0, 1}, {1, 0}}}};
        }
        configJson = json;
        config.Read(engine::FieldReader(configJson, "floating_test.json"));
        config.SetUseRemoteConfigValues(true);
        config.ApplyRemoteConfigValues(); // the ship speed factors: speed = ShipSpeedX at level 1
        Registry().RegisterInstance<Dravik::Data::GameConfig>(&config);
        Registry().RegisterInstance<Corvane::Scheduling::IScheduler>(&scheduler);
        state.DeltaTime = kStep;
        RegisterState();
        Dravik::View::WorldPrefabs::Register(prefabs, meshes, look);
        driver.Boot([this](engine::Scene& scene) { info.Initialize(scene.CreateNode("Base"), prefabs); });
    }
    // A deposit whose ship needs `seconds` for the trip from the mothership (speed 2, on the x axis).
    Dravik::State::DepositState& DepositAt(float seconds)
    {
        // Distance is seconds times speed, so 4 s puts the deposit at x = 8 and the trip time
        // comes out as 8 / 2 = 4. Each call adds a new deposit, and with it a separate group.
        Dravik::State::DepositState& deposit = AddDeposit({seconds * 2.0f, 0.0f, 0.0f});
        deposit.ShipSpeedX = 2.0f;
        return deposit;
    }
    std::vector<FloatingInfoElement*> Elements()
    {
        // Passing true includes inactive nodes, so this counts pooled elements as well as visible
        // ones.
        return info.Container()->GetComponentsInChildren<FloatingInfoElement>(true);
    }
    std::vector<FloatingInfoElement*> Shown()
    {
        std::vector<FloatingInfoElement*> shown;
        for (FloatingInfoElement* element : Elements())
        {
            if (element->GetNode().IsActiveSelf())
            {
                shown.push_back(element);
            }
        }
        return shown;
    }
    void Steps(int count)
    {
        // One update is a quarter second of game time. A group needs five: the first closes and
        // shows it at time 0, the next four carry it to 1 s.
        for (int i = 0; i < count; ++i)
        {
            scheduler.Update();
        }
    }

    Json configJson;
    Dravik::Data::GameConfig config;
    Corvane::Scheduling::Scheduler scheduler{8};
    Dravik::View::MeshCache meshes{&renderer};
    Dravik::View::WorldLook look;
    engine::PrefabRegistry prefabs;
    FloatingDeliveryInfo info;
    Ore ore;
};

TEST_F(FloatingDeliveryTest, OnlyNonZeroDeliveriesOfSlowTripsOnTheMainThreadShow)
{
    Build();
    ASSERT_EQ(info.UnusedCount(), 2u);
    ASSERT_EQ(Elements().size(), 2u);
    struct Case
    {
        const char* name;
        double amount;
        float tripSeconds;
        bool replay;
        bool shown;
    };
    // Each rejected case differs from the first in a single condition. The equal-trip case pins
    // the comparison as strict: 1.5 s against a threshold of 1.5 must not show.
    const Case cases[] = {
        {"a slow trip", 5.0, kThreshold + 0.5f, false, true},
        {"amount 0", 0.0, kThreshold + 0.5f, false, false},
        {"trip time equal to the threshold", 5.0, kThreshold, false, false},
        {"a fast trip", 5.0, kThreshold / 2.0f, false, false},
        {"a delivery during a replay", 5.0, kThreshold + 0.5f, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Dravik::State::DepositState& deposit = DepositAt(c.tripSeconds);
        ASSERT_FLOAT_EQ(info.GetTimeOnReach(deposit), c.tripSeconds);
        // Counts are taken anew for each case, since the scheduler is never stepped here and the
        // group of the first case stays open.
        std::size_t routines = scheduler.Count();
        std::size_t used = info.UsedCount();
        if (c.replay)
        {
            auto replay = mainThread.AsWorker();
            info.ShowOre(&ore, c.amount, &deposit);
        }
        else
        {
            info.ShowOre(&ore, c.amount, &deposit);
        }
        EXPECT_EQ(info.UsedCount(), used + (c.shown ? 1u : 0u));
        EXPECT_EQ(scheduler.Count(), routines + (c.shown ? 1u : 0u));
    }
}

TEST_F(FloatingDeliveryTest, AnUnloadingStacksOneGroupThatRisesFadesAndReturnsEveryElement)
{
    // Four deliveries against a pool of 2 force two more elements to be created.
    Build(true, true, 2);
    Dravik::State::DepositState& deposit = DepositAt(4.0f);
    Dravik::State::DepositState& other = DepositAt(5.0f);
    // Three ore kinds from one deposit and one from another, all in one step: the pool of 2 has to grow.
    for (int i = 0; i < 3; ++i)
    {
        info.ShowOre(&ore, 10.0 + i, &deposit);
    }
    info.ShowOre(&ore, 1.0, &other);
    EXPECT_EQ(scheduler.Count(), 2u) << "one group per deposit";
    EXPECT_EQ(info.UsedCount(), 4u);
    EXPECT_EQ(info.UnusedCount(), 0u);
    EXPECT_TRUE(Shown().empty()) << "a collecting group is not shown yet";

    Steps(1); // the groups close and show
    ASSERT_EQ(Shown().size(), 4u);
    std::vector<float> heights;
    for (FloatingInfoElement* element : Shown())
    {
        EXPECT_FLOAT_EQ(element->OreImage()->color.a, 1.0f);
        // The x filter keeps only elements moved toward their deposit; one left at the mothership
        // would make the size check below fail.
        if (element->GetNode().LocalPosition().x > 2.0f)
        {
            heights.push_back(element->GetNode().LocalPosition().y);
        }
    }
    ASSERT_EQ(heights.size(), 4u) << "every element sits 3 units toward its deposit (+x)";
    std::sort(heights.begin(), heights.end());
    // The group of three stacks at 0, 0.5 and 1, and the single element of the other deposit
    // starts its own stack at 0, hence the two zeros.
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 0.0f, kSpacing, 2.0f * kSpacing}));

    Steps(2); // half the lifetime
    for (FloatingInfoElement* element : Shown())
    {
        EXPECT_NEAR(element->OreImage()->color.a, 0.5f, 1e-5f);
        EXPECT_NEAR(element->Amount()->color.a, 0.5f, 1e-5f);
    }
    float lowest = 1e9f;
    for (FloatingInfoElement* element : Shown())
    {
        // The bottom of a stack has no spacing added, so its height is the curve value alone.
        lowest = std::min(lowest, element->GetNode().LocalPosition().y);
    }
    EXPECT_NEAR(lowest, 1.0f, 1e-5f) << "the height curve at half the lifetime";

    // A delivery from the deposit while its group animates starts a new group.
    info.ShowOre(&ore, 2.0, &deposit);
    // The two animating groups still run, so the new one makes three. It also takes a fifth
    // element, as the pool is empty.
    EXPECT_EQ(scheduler.Count(), 3u);

    // The new group needs five steps and the older ones two more, so eight ends them all.
    Steps(8);
    EXPECT_EQ(scheduler.Count(), 0u);
    EXPECT_EQ(info.UsedCount(), 0u);
    EXPECT_EQ(info.UnusedCount(), 5u) << "every element is back in the pool, the grown ones included";
    EXPECT_EQ(Elements().size(), 5u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FloatingDeliveryTest, WithoutAHeightCurveNothingShowsAndTheElementsStillReturn)
{
    Build(false, true, 1);
    Dravik::State::DepositState& deposit = DepositAt(4.0f);
    info.ShowOre(&ore, 3.0, &deposit);
    info.ShowOre(&ore, 4.0, &deposit);
    // The step that closes the group finds no height curve, logs the error and gives both elements
    // back without showing them.
    Steps(1);
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Error, FloatingDeliveryInfo::UpAnimationMissing));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(scheduler.Count(), 0u);
    EXPECT_EQ(info.UsedCount(), 0u);
    EXPECT_EQ(info.UnusedCount(), 2u) << "a group without a height curve kept its elements out of the pool";
}

TEST_F(FloatingDeliveryTest, WithoutAnAlphaCurveTheGroupRisesOpaque)
{
    Build(true, false, 1);
    Dravik::State::DepositState& deposit = DepositAt(4.0f);
    info.ShowOre(&ore, 3.0, &deposit);
    info.ShowOre(&ore, 4.0, &deposit);
    Steps(1);
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Error, FloatingDeliveryInfo::HideAnimationMissing));
    Steps(2);
    ASSERT_EQ(Shown().size(), 2u);
    for (FloatingInfoElement* element : Shown())
    {
        EXPECT_FLOAT_EQ(element->OreImage()->color.a, 1.0f) << "an empty alpha curve hid the element";
        EXPECT_FLOAT_EQ(element->Amount()->color.a, 1.0f);
        // At 0.5 s the two elements stand at 1 and 1.5, so the lower one sets the bound.
        EXPECT_GE(element->GetNode().LocalPosition().y, 1.0f - 1e-5f) << "not rising along the height curve";
    }
    // These steps reach 1 s. The group ends on the main thread, so its elements are hidden without
    // a call to Update.
    Steps(2);
    EXPECT_EQ(info.UnusedCount(), 2u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FloatingDeliveryTest, ElementsReturnedDuringAReplayAreHiddenInTheNextFrame)
{
    Build(true, true, 1);
    Dravik::State::DepositState& deposit = DepositAt(4.0f);
    info.ShowOre(&ore, 3.0, &deposit);
    Steps(4); // shown, then 0.75 s of its 1 s
    ASSERT_EQ(Shown().size(), 1u);
    {
        // The final step runs as a worker: the element goes back to the pool at once, but hiding
        // its node is left to the next Update.
        auto replay = mainThread.AsWorker();
        Steps(1);
    }
    EXPECT_EQ(scheduler.Count(), 0u) << "the group ends in the replay step";
    EXPECT_EQ(info.UnusedCount(), 1u);
    info.Update();
    EXPECT_TRUE(Shown().empty()) << "an element returned during a replay stayed visible";

    // The same element, returned in a replay step and taken again before the frame: it belongs to the new group.
    info.ShowOre(&ore, 3.0, &deposit);
    Steps(4);
    {
        auto replay = mainThread.AsWorker();
        Steps(1);
    }
    // With a pool of 1 this takes the element just returned, while its hiding is still pending.
    // Update must then drop that request, as the new group has already shown the node.
    info.ShowOre(&ore, 3.0, &deposit);
    Steps(1);
    info.Update();
    EXPECT_EQ(Shown().size(), 1u) << "the frame hid an element that a new group shows";
    // Still one element in total, which proves the same one was reused and not a newly created
    // one.
    EXPECT_EQ(Elements().size(), 1u);
}
} // namespace
