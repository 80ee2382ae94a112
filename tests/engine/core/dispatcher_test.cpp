/*
 * Checks the queue that carries actions from any thread to the one calling Drain. Post may be
 * called from several threads at once, while the actions run inside Drain on the draining thread,
 * in the order each thread posted them.
 */
#include "engine/core/log.h"
#include "engine/core/main_thread_dispatcher.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
TEST(MainThreadDispatcherTest, ActionsPostedFromManyThreadsAllRunOnceInPostOrderPerThread)
{
    engine::MainThreadDispatcher dispatcher;
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::vector<int>> seen(threads); // touched only by the draining (main) thread
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < perThread; ++i)
                {
                    // t and i are captured by value because the action runs later, when the loop
                    // has moved on.
                    dispatcher.Post([&seen, t, i] { seen[t].push_back(i); });
                }
                ++done;
            });
    }
    // Drain while the workers post, as frames would.
    std::size_t ran = 0;
    // A worker counts itself done after its last post. Reading done first means that once all four
    // are counted, an empty queue has nothing left to come; the other order could miss late posts.
    while (done.load() < threads || dispatcher.PendingCount() > 0)
    {
        ran += dispatcher.Drain();
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    ran += dispatcher.Drain();
    // 4 * 250 = 1000 actions, so none was lost or run twice.
    EXPECT_EQ(ran, static_cast<std::size_t>(threads * perThread));
    for (int t = 0; t < threads; ++t)
    {
        SCOPED_TRACE(t);
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(perThread));
        for (int i = 0; i < perThread; ++i)
        {
            EXPECT_EQ(seen[t][i], i);
        }
    }
}

TEST(MainThreadDispatcherTest, PostsMadeWhileDrainingWaitAndAThrowingActionDoesNotStopTheRest)
{
    engine::LogCapture log;
    engine::MainThreadDispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Post(
        [&]
        {
            order.push_back(1);
            dispatcher.Post([&] { order.push_back(3); });
        });
    dispatcher.Post([] { throw std::runtime_error("posted failure"); });
    dispatcher.Post([&] { order.push_back(2); });
    // The throwing action counts as run and its error is logged. The action posted during this
    // drain is left for the next one, so an action that keeps posting itself cannot hold Drain
    // forever.
    EXPECT_EQ(dispatcher.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "posted failure"));
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
} // namespace
