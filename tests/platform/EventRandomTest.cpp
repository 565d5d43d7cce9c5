/*
 * Exercises events, single-slot callbacks, seeded random numbers and log capture, without needing
 * a world. The event tests let handlers record into locals captured by reference, then compare who
 * was called and how often. The random tests rely on a seed fixing the whole sequence, so the
 * statistical check repeats from run to run too.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Random.h"

using namespace platform;

TEST(Event, SubscribersMayRemoveThemselvesAndOthersDuringACall) {
    Event<int> changed;
    std::vector<std::string> calls;
    SubscriptionToken second = 0;
    // The handler names `first` inside its own initializer; this works because it captures by
    // reference and runs only at changed(1), when both tokens are set.
    SubscriptionToken first = changed.add([&](int value) {
        calls.push_back("first " + std::to_string(value));
        changed.remove(first);
        changed.remove(second);  // removed before its turn: not called
    });
    second = changed.add([&](int) { calls.push_back("second"); });
    changed.add([&](int) { calls.push_back("third"); });
    changed(1);
    changed(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third", "third"}));
    EXPECT_EQ(changed.size(), 1u);
}

TEST(Event, AssignReplacesEveryoneAndRemoveByTokenIsExact) {
    Event<> done;
    int a = 0, b = 0;
    auto tokenA = done.add([&] { ++a; });
    done.add([&] { ++a; });
    done.remove(tokenA);
    done.remove(tokenA);  // a second removal changes nothing
    done();
    EXPECT_EQ(a, 1);
    // Assigning also drops the second ++a handler, which the removal had left in place.
    done.assign([&] { ++b; });
    done();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    {
        ScopedSubscription<> scoped(done, [&] { ++b; });
        done();
    }
    done();
    // One call from the assigned handler, two while the scoped one is there as well, one after it
    // has gone: 1 + 2 + 1.
    EXPECT_EQ(b, 4);
}

TEST(Callback, SingleSlotReplacesAndEmptyDoesNothing) {
    Callback<int> request;
    request(1);  // nothing bound: nothing happens
    int last = 0;
    request = [&](int v) { last = v; };
    request = [&](int v) { last = v * 10; };
    request(2);
    EXPECT_EQ(last, 20);
}

TEST(Random, ASeedGivesTheSameNumbersForever) {
    Random random(42);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(random.range(0, 52));
    // Pinned: a change here changes every seeded deal.
    EXPECT_EQ(drawn, (std::vector<int>{2, 6, 17, 13, 28, 32, 30, 39}));
    Random again(42);
    for (int value : drawn)
        EXPECT_EQ(again.range(0, 52), value);
}

TEST(Random, RangesHonourTheirBounds) {
    Random random(7);
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) {
        int value = random.range(2, 5);
        ASSERT_GE(value, 2);
        // Integers stop below the upper bound, so only 2, 3 and 4 can come; the float check lets
        // the bound itself through.
        ASSERT_LT(value, 5);
        ++counts[value];
        float f = random.range(1.5f, 3.0f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(counts.size(), 3u);
    // An even spread gives about 3333 each; 3000 leaves room for chance but not for a clear bias.
    for (auto& [value, count] : counts)
        EXPECT_GT(count, 3000) << value;
    EXPECT_EQ(random.range(5, 5), 5);  // empty range
    EXPECT_EQ(random.range(-3, -2), -3);
}

TEST(Random, QueuedResultsComeFirst) {
    Random random(1);
    random.queueInt(3);
    random.queueInt(99);  // clamped into [0, 10)
    random.queueFloat(2.0f);
    EXPECT_EQ(random.range(0, 10), 3);
    EXPECT_EQ(random.range(0, 10), 9);
    EXPECT_EQ(random.range(1.5f, 3.0f), 2.0f);
}

TEST(Log, MessagesHaveTheGameForm) {
    EXPECT_EQ(log::message("MyResourceManager", "LoadSprite", "Could not find file \"x\""),
              "[MyResourceManager] LoadSprite(): Could not find file \"x\"");
    LogCapture capture;
    log::info("hello");
    log::warning("careful");
    log::error("broken");
    EXPECT_EQ(capture.lines(LogLevel::Info), (std::vector<std::string>{"hello"}));
    EXPECT_EQ(capture.lines(LogLevel::Warning), (std::vector<std::string>{"careful"}));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "broken"));
    EXPECT_FALSE(capture.contains(LogLevel::Info, "broken"));
}
