/*
 * Tests the two pieces that carry work between threads: a queue that runs posted jobs one by one
 * on its own thread, and an event whose handlers can be added and removed while another thread
 * raises it. The tests share plain variables with the worker where waitUntilIdle orders the
 * accesses, and use atomics or promises where both sides are active together.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/services/ConcurrentEvent.h"
#include "platform/services/WorkerQueue.h"

using namespace platform;

TEST(WorkerQueue, RunsJobsInOrderOnOneOtherThread) {
    WorkerQueue queue;
    std::vector<int> order;  // only the worker writes it; waitUntilIdle orders the read after
    std::vector<std::thread::id> threads;
    // The loop counter is captured by value; by reference, jobs would read it while it changes or
    // after it is gone.
    for (int i = 0; i < 50; ++i)
        queue.post([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    queue.waitUntilIdle();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    EXPECT_TRUE(std::all_of(threads.begin(), threads.end(), [&](auto id) { return id == threads.front(); }));
    EXPECT_TRUE(queue.isIdle());
}

TEST(WorkerQueue, ShutdownLetsTheRunningJobFinishAndDropsTheRest) {
    WorkerQueue queue;
    // The promises fix the order of events: the first job is known to be running before shutdown
    // is called, and it can't end until the test lets it.
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<int> ran{0};
    queue.post([&] {
        started.set_value();
        release.get_future().wait();
        ++ran;
    });
    // Each of these would add 100, so even one that slipped through would be plain in the total.
    for (int i = 0; i < 10; ++i)
        queue.post([&] { ran += 100; });
    started.get_future().wait();
    // Shutdown runs on a thread of its own because it waits for the running job, which this thread
    // has yet to release.
    std::thread stopper([&] { queue.shutdown(); });
    // Gives the stopper time to enter shutdown before the job may end; otherwise the queued jobs
    // could start first.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
    stopper.join();
    EXPECT_EQ(ran, 1);
    queue.post([&] { ran += 1000; });  // after shutdown: dropped
    queue.waitUntilIdle();
    EXPECT_EQ(ran, 1);
}

TEST(WorkerQueue, AJobMayWaitForItsOwnQueueWithoutDeadlock) {
    WorkerQueue queue;
    std::atomic<bool> done{false};
    queue.post([&] {
        // Called from inside a job, the wait can't include that job itself, or it would never
        // return.
        queue.waitUntilIdle();
        done = true;
    });
    queue.waitUntilIdle();
    EXPECT_TRUE(done);
}

// An owner that unsubscribes may die at once: the worker never calls it afterwards.
TEST(ConcurrentEvent, AfterRemoveReturnsTheHandlerNeverRunsAgain) {
    ConcurrentEvent<int> event;
    WorkerQueue network;
    std::atomic<int> calls{0};
    SubscriptionToken token = event.add([&](int) {
        ++calls;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    });
    // Far more calls than can finish early: at 50 microseconds or more each, 2000 take at least a
    // tenth of a second, so the removal lands among them.
    for (int i = 0; i < 2000; ++i)
        network.post([&event, i] { event(i); });
    // Waits until the handler is demonstrably being called, so that remove competes with a live
    // stream of calls.
    while (calls < 20)
        std::this_thread::yield();
    event.remove(token);
    // Read after remove has returned. A call still under way at that point would raise the count
    // later and fail the comparison.
    int seen = calls;
    network.waitUntilIdle();
    EXPECT_EQ(calls, seen);
    EXPECT_EQ(event.size(), 0u);
}

TEST(ConcurrentEvent, HandlersMayUnsubscribeThemselvesWhileCalled) {
    ConcurrentEvent<> event;
    int first = 0, second = 0;
    // Declared before the handler, which captures it by reference and reads it when called, by
    // which time add has stored the real token.
    SubscriptionToken self = 0;
    self = event.add([&] {
        ++first;
        event.remove(self);
    });
    event.add([&] { ++second; });
    // The first round runs both handlers, though one leaves during it; the second round runs just
    // the one that remains. That gives counts of 1 and 2.
    event();
    event();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}
