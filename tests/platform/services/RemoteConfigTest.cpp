/*
 * Drives the remote config client through fetching, activating and reading values, with a
 * simulated service that answers from a file or from text in the settings. A fetch gives back a
 * task, and its values stay hidden until activateFetched makes them the ones that getInt64 reads;
 * registered defaults fill what is absent. Continuations normally run on a worker thread, so
 * results cross threads through atomics, and tests either step the world or wait on the task
 * before they look. The wall clock is fixed and moved by hand, which makes cache ages, throttling
 * and fetch times exact.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/RemoteConfigClient.h"

using namespace platform;

namespace {

// A quarter of a second is exact in binary, so advancing 0.5 seconds takes two whole frames
// without rounding.
constexpr float kFrame = 0.25f;

// Members are destroyed in reverse order, so the world and the client in it go before the folder
// that the client reads from. The world owns the client; the pointer here is just a view of it.
struct RemoteConfig : ::testing::Test {
    TempDir folder;
    World world;
    RemoteConfigClient* client = nullptr;
    const std::chrono::system_clock::time_point moment =
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 1};

    void SetUp() override {
        // With a fixed clock, fetch times can be compared for equality with a computed moment.
        world.wallClock().setFixed(moment);
        RemoteConfigSettings settings;
        settings.serverFile = folder.path() / "remote_config.json";
        client = world.addSystem(std::make_unique<RemoteConfigClient>(world, settings));
        // These defaults differ from the served values (300 and 500), so a reading shows which
        // source it came from.
        client->setDefaults({{"admob_video_rewarded", 10}, {"admob_interstitial", 100}});
    }
    // Writing again replaces the previous answer; a later fetch that really asks the service sees
    // the new one.
    void serve(const std::string& answer) { folder.write("remote_config.json", answer); }
    // Gives the fixed moment in the unit that the client uses for its fetch and throttle times:
    // milliseconds since the epoch.
    std::int64_t momentMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    }
    // What the game's completion step records: only values, under a lock or in atomics.
    struct Completion {
        std::atomic<bool> ran{false};
        std::atomic<TaskStatus> status{TaskStatus::Running};
        // Not atomic itself: it is written before ran is set, so a reader that has seen ran as
        // true may read it without a race.
        std::thread::id thread;
        // The handler keeps a pointer to this object, which therefore has to outlive the
        // continuation.
        RemoteConfigClient::Continuation handler() {
            return [this](RemoteConfigClient&, const ConfigTask& task) {
                thread = std::this_thread::get_id();
                status = task.status();
                // Set last, because it publishes the two values above to the test thread.
                ran = true;
            };
        }
    };
};

}  // namespace

TEST_F(RemoteConfig, ASuccessfulFetchServesItsValuesOnceActivatedAndDefaultsFillTheGaps) {
    serve(R"({"admob_interstitial": 300, "unrelated": "x"})");
    Completion completion;
    auto task = client->fetch(0, completion.handler());
    world.step(kFrame);  // answers arrive before the next frame's updates
    ASSERT_TRUE(completion.ran);
    EXPECT_NE(completion.thread, std::this_thread::get_id());
    EXPECT_EQ(completion.status, TaskStatus::Completed);
    EXPECT_TRUE(task->isCompleted());

    FetchInfo info = client->lastFetchInfo();
    EXPECT_EQ(info.status, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, momentMilliseconds());
    EXPECT_EQ(client->getInt64("admob_interstitial"), 100);  // fetched, not yet active
    EXPECT_TRUE(client->activateFetched());
    EXPECT_EQ(client->getInt64("admob_interstitial"), 300);
    EXPECT_EQ(client->getInt64("admob_video_rewarded"), 10);  // the server has no value: the default
    EXPECT_EQ(client->getInt64("no_such_key"), 0);
    EXPECT_FALSE(client->activateFetched());  // nothing new
}

TEST_F(RemoteConfig, AMissingOrMalformedAnswerFaultsAndTheDefaultsStay) {
    struct Case {
        const char* what;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"no answer file (offline)", std::nullopt},
        {"not JSON", std::string(R"({"admob_interstitial": 3)")},
        {"JSON but not an object", std::string("[300, 10]")},
    };
    for (const Case& c : cases) {
        // Each case starts with no answer on disk, so the first one really is offline and no case
        // can pass on the file of the one before.
        std::filesystem::remove(folder.path() / "remote_config.json");
        if (c.answer) serve(*c.answer);
        LogCapture log;
        auto task = client->fetch(0);
        ASSERT_TRUE(task->wait()) << c.what;
        EXPECT_TRUE(task->isFaulted()) << c.what;
        EXPECT_FALSE(task->error().empty()) << c.what;
        FetchInfo info = client->lastFetchInfo();
        EXPECT_EQ(info.status, LastFetchStatus::Failure) << c.what;
        EXPECT_EQ(info.reason, FetchFailureReason::Error) << c.what;
        // A failed attempt leaves no fetch time, and none of these cases ever succeeds, so it
        // stays 0.
        EXPECT_EQ(info.fetchTime, 0) << c.what;
        EXPECT_FALSE(client->activateFetched()) << c.what;
        EXPECT_EQ(client->getInt64("admob_interstitial"), 100) << c.what;
        EXPECT_EQ(client->getInt64("admob_video_rewarded"), 10) << c.what;
        // The warning is about content, so it is expected for the two bad answers and not for the
        // absent file.
        EXPECT_EQ(log.contains(LogLevel::Warning, "is not a JSON object"), c.answer.has_value()) << c.what;
    }
}

TEST_F(RemoteConfig, ValuesConvertToWholeNumbers) {
    // The lambda is called on the spot: it takes a copy of the current settings, adds the answer
    // as text, and hands the copy over. No answer file is written in this test.
    client->setSettings([&] {
        RemoteConfigSettings settings = client->settings();
        settings.serverText =
            R"({"text": "300", "flag": true, "fraction": 12.9, "word": "soon", "nothing": null,
                                  "big": 9007199254740993, "negative": "-5"})";
        return settings;
    }());
    ASSERT_TRUE(client->fetch(0)->wait());
    client->activateFetched();
    struct Case {
        const char* key;
        std::int64_t value;
    };
    // Numeric text is parsed, true counts as 1, and 12.9 loses its fraction instead of rounding to
    // 13. Text without a number and null both give 0. The big value is 2^53 + 1, which a double
    // can't hold: going through one would give 9007199254740992.
    for (const Case& c : {Case{"text", 300}, Case{"flag", 1}, Case{"fraction", 12}, Case{"word", 0},
                          Case{"nothing", 0}, Case{"big", 9007199254740993}, Case{"negative", -5}})
        EXPECT_EQ(client->getInt64(c.key), c.value) << c.key;
}

TEST_F(RemoteConfig, ARecentAnswerIsReusedWithinTheCacheExpiry) {
    serve(R"({"admob_interstitial": 300})");
    ASSERT_TRUE(client->fetch(0)->wait());
    client->activateFetched();
    // The service now has a different answer, so reading 300 later proves that it wasn't asked.
    serve(R"({"admob_interstitial": 500})");

    // Ten minutes are 600 seconds, well inside the 3600 that the next fetch allows.
    world.wallClock().advance(std::chrono::minutes(10));
    auto cached = client->fetch(3600);
    ASSERT_TRUE(cached->wait());
    EXPECT_TRUE(cached->isCompleted());
    // The reused fetch completes but brings nothing to activate, since its values are already
    // active.
    EXPECT_FALSE(client->activateFetched());
    EXPECT_EQ(client->getInt64("admob_interstitial"), 300);

    auto fresh = client->fetch(0);  // a zero expiry always asks the service
    ASSERT_TRUE(fresh->wait());
    EXPECT_TRUE(client->activateFetched());
    EXPECT_EQ(client->getInt64("admob_interstitial"), 500);
    // The time is that of the fresh fetch: the first moment plus ten minutes, or 600,000
    // milliseconds.
    EXPECT_EQ(client->lastFetchInfo().fetchTime, momentMilliseconds() + 10 * 60 * 1000);
}

TEST_F(RemoteConfig, AThrottledFetchSaysUntilWhen) {
    serve(R"({"admob_interstitial": 300})");
    // One minute ahead of the fixed clock, so the fetch below falls inside the throttled period.
    std::int64_t until = momentMilliseconds() + 60'000;
    client->setThrottledUntil(until);
    auto task = client->fetch(0);
    ASSERT_TRUE(task->wait());
    EXPECT_TRUE(task->isFaulted());
    FetchInfo info = client->lastFetchInfo();
    EXPECT_EQ(info.status, LastFetchStatus::Failure);
    EXPECT_EQ(info.reason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.throttledEndTime, until);

    // Two minutes on, the clock is past the end of the throttling, and the same call succeeds
    // without any reset.
    world.wallClock().advance(std::chrono::minutes(2));
    ASSERT_TRUE(client->fetch(0)->wait());
    EXPECT_EQ(client->lastFetchInfo().status, LastFetchStatus::Success);
}

TEST_F(RemoteConfig, AFetchCancelledBeforeTheServiceAnswers) {
    serve(R"({"admob_interstitial": 300})");
    RemoteConfigSettings settings = client->settings();
    // With a one-second latency, half a second of frames leaves the fetch open, which gives the
    // test a moment to cancel in.
    settings.latency = 1.0;
    client->setSettings(settings);
    Completion completion;
    auto task = client->fetch(0, completion.handler());
    world.advance(0.5, kFrame);
    EXPECT_FALSE(task->isDone());
    EXPECT_EQ(client->lastFetchInfo().status, LastFetchStatus::Pending);
    client->cancelPendingFetches();
    // A full second more takes the world past the time when the answer would have come, so a
    // cancelled fetch that still delivered would show here.
    world.advance(1.0, kFrame);
    EXPECT_TRUE(task->isCancelled());
    // Cancelling still runs the continuation, with the Cancelled status, so a caller waiting for
    // it isn't left hanging.
    EXPECT_TRUE(completion.ran);
    EXPECT_EQ(completion.status, TaskStatus::Cancelled);
    EXPECT_EQ(client->lastFetchInfo().status, LastFetchStatus::Pending);  // that call never finished
    EXPECT_FALSE(client->activateFetched());
}

// The game's start-up: check the dependencies, then from that continuation (on the worker) register
// the defaults and fetch, then from the fetch's continuation activate and read the values.
TEST_F(RemoteConfig, TheStartUpChainRunsFromTheWorkerThread) {
    serve(R"({"admob_interstitial": 300})");
    // Written by continuations on the worker and read here, hence atomic. The lambdas hold
    // references to them, so they are declared outside the chain.
    std::atomic<std::int64_t> interstitial{0}, video{0};
    std::atomic<int> dependencyStatus{-1};
    client->checkAndFixDependencies([&](RemoteConfigClient& remote, const ConfigTask& check) {
        dependencyStatus = check.result();
        // A status other than 0 ends the chain before any default is registered or any fetch is
        // made.
        if (check.result() != 0) return;
        remote.setDefaults({{"admob_video_rewarded", 10}, {"admob_interstitial", 100}});
        remote.fetch(0, [&](RemoteConfigClient& again, const ConfigTask& fetched) {
            // Both conditions have to hold before the values are read: the task completed, and the
            // client recorded the fetch as a success.
            if (!fetched.isCompleted() || again.lastFetchInfo().status != LastFetchStatus::Success) return;
            again.activateFetched();
            video = again.getInt64("admob_video_rewarded");
            interstitial = again.getInt64("admob_interstitial");
        });
    });
    world.step(kFrame);  // the check answers; the fetch asked from the worker starts at the frame's end
    world.step(kFrame);
    EXPECT_EQ(dependencyStatus, 0);
    EXPECT_EQ(interstitial, 300);
    EXPECT_EQ(video, 10);

    RemoteConfigSettings settings = client->settings();
    // A non-zero status is still an answer: the check finishes and carries the number as its
    // result, which is what the early return in the chain above tests for.
    settings.dependencyStatus = 2;
    client->setSettings(settings);
    auto check = client->checkAndFixDependencies();
    ASSERT_TRUE(check->wait());
    EXPECT_EQ(check->result(), 2);
}

TEST_F(RemoteConfig, CallerDeliveryRunsTheContinuationInTheCall) {
    serve(R"({"admob_interstitial": 300})");
    RemoteConfigSettings settings = client->settings();
    // The fetch finishes inside the call itself, so the checks below come without a wait or a
    // step.
    settings.delivery = DeliveryThread::Caller;
    client->setSettings(settings);
    Completion completion;
    auto task = client->fetch(0, completion.handler());
    EXPECT_TRUE(task->isCompleted());
    EXPECT_EQ(completion.thread, std::this_thread::get_id());
}

// The latency of 10 seconds far exceeds the single quarter-second frame, so the task is still open
// when the scope destroys the world. The shared pointer outside the scope keeps the task readable
// afterwards, and anyone holding it finds it cancelled instead of running forever.
TEST(RemoteConfigLifetime, TasksStillOpenWhenTheWorldEndsAreCancelled) {
    std::shared_ptr<ConfigTask> task;
    {
        World world;
        RemoteConfigSettings settings;
        settings.latency = 10;
        auto* client = world.addSystem(std::make_unique<RemoteConfigClient>(world, settings));
        task = client->fetch(0);
        world.step(kFrame);
    }
    EXPECT_TRUE(task->isCancelled());
}
