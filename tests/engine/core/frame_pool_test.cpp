// Counts heap allocations with a replaced global operator new, to show routine frames come from the pool.
#include "engine/core/frame_routine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace
{
// Gates the count, so that setup, warm-up and the test framework's own allocations stay out of it.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Replaces the allocator for the whole program, so it has to keep the standard contract: return
// non-null or throw bad_alloc.
void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would be taken for a failure, so a size of zero asks for
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The memory comes from malloc, so every delete form, sized or not, has to end in free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace
{
engine::FrameRoutine Child(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await engine::NextFrame();
    }
}

engine::FrameRoutine Busy(int& finished)
{
    int local = 0;
    co_await engine::WaitSeconds(0.05);
    co_await engine::WaitRealSeconds(0.05);
    // False on the first two checks, true on the third. The counter lives in the coroutine frame,
    // so the reference holds across suspensions.
    co_await engine::WaitUntil([&local] { return ++local > 2; });
    co_await Child(2);
    ++finished;
}

TEST(FramePoolTest, StartingAndResumingRoutinesAllocatesNothingAfterWarmUp)
{
    engine::testing::Driver driver;
    driver.Boot([](engine::Scene& scene) { scene.CreateNode("Host"); });
    engine::Node& host = driver.Get("Host");
    int finished = 0;
    auto round = [&]
    {
        for (int i = 0; i < 4; ++i)
        {
            host.StartRoutine(Busy(finished));
        }
        driver.Step(20);
    };
    // Warm-up: four routines at once let the pool grow to what the later rounds need.
    round();
    ASSERT_EQ(finished, 4);

    allocations = 0;
    counting = true;
    round();
    round();
    counting = false;
    // Three rounds of four routines; without this check, routines that stalled early could also
    // show zero allocations.
    EXPECT_EQ(finished, 12) << "the routines must have run to the end";
    EXPECT_EQ(allocations.load(), 0);
}
} // namespace
